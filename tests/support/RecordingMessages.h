#pragma once

#include "foundation/MessageService.h"

#include <QList>
#include <QQueue>
#include <QStringList>

namespace tervix::test {

// Records every message and input box, and answers from a script. With nothing scripted, a
// question is answered Yes, an Ok box Ok, an input box with its default text.
class RecordingMessages : public MessageService
{
public:
    struct Shown
    {
        QString text;
        Buttons buttons;
        QString title;
    };

protected:
    Answer showBox(const QString& text, Buttons buttons, Icon icon, const QString& title) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;

public:
    void answer(Answer a) { m_answers.enqueue(a); }
    void answerInput(std::optional<QString> text) { m_inputs.enqueue(std::move(text)); }

    QStringList texts() const;
    QString last() const { return m_shown.isEmpty() ? QString() : m_shown.last().text; }
    const QList<Shown>& shown() const { return m_shown; }
    QStringList prompts() const { return m_prompts; }
    void clear()
    {
        m_shown.clear();
        m_prompts.clear();
    }

private:
    QList<Shown> m_shown;
    QStringList m_prompts;
    QQueue<Answer> m_answers;
    QQueue<std::optional<QString>> m_inputs;
};

} // namespace tervix::test
