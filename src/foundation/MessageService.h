#pragma once

#include <QString>

#include <optional>

namespace tervix {

// Message boxes and input boxes. Windows and procedures never open a dialog themselves:
// they ask this service, whose default shows Qt dialogs and whose test double records the
// message and gives the scripted answer.
class MessageService
{
public:
    enum class Buttons { Ok, YesNo, YesNoCancel, OkCancel };
    enum class Answer { Ok, Yes, No, Cancel };
    enum class Icon { None, Information, Question, Warning, Critical };

    virtual ~MessageService() = default;

    // A box with no title of its own carries the program's title.
    Answer show(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
                const QString& title = QString())
    {
        return showBox(text, buttons, icon, title);
    }
    // An input box; nullopt when the user cancels.
    std::optional<QString> input(const QString& prompt, const QString& title = QString(),
                                 const QString& defaultText = QString())
    {
        return inputBox(prompt, title, defaultText);
    }

    void inform(const QString& text) { show(text, Buttons::Ok, Icon::Information); }
    void warn(const QString& text) { show(text, Buttons::Ok, Icon::Warning); }
    bool ask(const QString& text) { return show(text, Buttons::YesNo, Icon::Question) == Answer::Yes; }

    static QString programTitle() { return QStringLiteral("Tervix"); }

protected:
    virtual Answer showBox(const QString& text, Buttons buttons, Icon icon, const QString& title) = 0;
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                            const QString& defaultText) = 0;
};

} // namespace tervix
