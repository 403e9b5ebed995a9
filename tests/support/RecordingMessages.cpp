/*
 * Stands in for the user: each box or prompt is recorded first, then answered from the front of
 * its queue, or by a default once that queue is empty. Message boxes and input boxes have separate
 * queues.
 */
#include "RecordingMessages.h"

namespace tervix::test {

MessageService::Answer RecordingMessages::showBox(const QString& text, Buttons buttons, Icon,
                                                  const QString& title)
{
    m_shown.append({text, buttons, title});
    if (!m_answers.isEmpty())
        return m_answers.dequeue();
    return buttons == Buttons::Ok || buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
}

std::optional<QString> RecordingMessages::inputBox(const QString& prompt, const QString&,
                                                   const QString& defaultText)
{
    m_prompts.append(prompt);
    // The queue decides, not the value: a scripted nullopt is returned as it is and does not fall
    // back to the default.
    if (!m_inputs.isEmpty())
        return m_inputs.dequeue();
    return defaultText;
}

QStringList RecordingMessages::texts() const
{
    QStringList out;
    for (const auto& s : m_shown)
        out << s.text;
    return out;
}

} // namespace tervix::test
