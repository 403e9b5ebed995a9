#pragma once

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QObject>

#include <functional>

namespace tervix {

// A field that takes a text of its own each time the user enters it (Tab, a click, a shortcut),
// before the input conventions select it: the quantity that starts from one, the amount received
// that starts from the total. A return from another window or a message box is no entry.
class TextOnEntry : public QObject
{
public:
    static void install(QLineEdit* field, std::function<QString()> text)
    {
        field->installEventFilter(new TextOnEntry(field, std::move(text)));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason)
                static_cast<QLineEdit*>(watched)->setText(m_text());
        }
        return false;
    }

private:
    TextOnEntry(QLineEdit* field, std::function<QString()> text) : QObject(field), m_text(std::move(text)) {}
    std::function<QString()> m_text;
};

} // namespace tervix
