#include "foundation/widgets/InputConventions.h"

#include "data/Clock.h"
#include "data/Dates.h"
#include "foundation/DecimalKeyFilter.h"
#include "foundation/widgets/WindowProcedures.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace tervix {

namespace {
const char* const PropertyName = "tervixInputConventions";

bool isInputField(QWidget* w)
{
    // The editor inside a combo box or a spin box belongs to its owner.
    if (QWidget* p = w->parentWidget();
        p && (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p)))
        return false;
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
           qobject_cast<QTextEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w);
}

// The program's character code of a key: 13 for Enter, 8 for Backspace, the character otherwise.
int keyCodeOf(const QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return 13;
    if (e->key() == Qt::Key_Backspace)
        return 8;
    if (e->key() == Qt::Key_Escape)
        return 27;
    if (e->key() == Qt::Key_Delete || e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
        return -1;
    // A chord with Ctrl, Alt or the system key is a command (select all, copy, paste, undo, a
    // menu's letter), never a character typed into the field.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return -1;
    const QString t = e->text();
    if (t.size() == 1)
        return t.at(0).unicode();
    return -1; // arrows, function keys, Tab: not a character
}

// Enter on a focused push or picture button presses it, in every window of the program: a
// button made after its window's conventions, in a window without them, in a dialog or a message.
// Enter as Tab leads the user onto the buttons, so there Enter must act.
class EnterPressesButtons : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || !(qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button)) ||
            !button->isEnabled() || !button->hasFocus())
            return false;
        if (!key->isAutoRepeat())
            button->click(); // may close the window: nothing is read after it
        return true;
    }
};

bool leftForAnotherWindow(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
           reason == Qt::MenuBarFocusReason;
}

QString textOf(QWidget* w)
{
    if (auto* le = qobject_cast<QLineEdit*>(w))
        return le->text();
    if (auto* cb = qobject_cast<QComboBox*>(w))
        return cb->currentText();
    if (auto* pe = qobject_cast<QPlainTextEdit*>(w))
        return pe->toPlainText();
    if (auto* te = qobject_cast<QTextEdit*>(w))
        return te->toPlainText();
    if (auto* sb = qobject_cast<QAbstractSpinBox*>(w))
        return sb->text();
    return {};
}

void selectWholeText(QWidget* w)
{
    if (auto* le = qobject_cast<QLineEdit*>(w))
        le->selectAll();
    else if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->lineEdit())
        cb->lineEdit()->selectAll();
    else if (auto* pe = qobject_cast<QPlainTextEdit*>(w))
        pe->selectAll();
    else if (auto* te = qobject_cast<QTextEdit*>(w))
        te->selectAll();
    else if (auto* sb = qobject_cast<QAbstractSpinBox*>(w))
        sb->selectAll();
}
} // namespace

InputConventions::InputConventions(QWidget* window) : QObject(window), m_window(window) {}

void InputConventions::pressButtonsOnEnter()
{
    static const char* const Installed = "tervixEnterPressesButtons";
    if (!qApp || qApp->property(Installed).toBool())
        return;
    qApp->installEventFilter(new EnterPressesButtons(qApp));
    qApp->setProperty(Installed, true);
}

InputConventions* InputConventions::install(QWidget* window)
{
    pressButtonsOnEnter();
    if (auto* existing = of(window))
        return existing;
    auto* conventions = new InputConventions(window);
    window->setProperty(PropertyName, QVariant::fromValue(static_cast<QObject*>(conventions)));
    const auto children = window->findChildren<QWidget*>();
    for (QWidget* w : children) {
        if (isInputField(w))
            conventions->addField(w);
        // Enter on a focused button presses it, in every window and not only in dialogs.
        else if (auto* button = qobject_cast<QPushButton*>(w))
            button->setAutoDefault(true);
    }
    return conventions;
}

InputConventions* InputConventions::of(QWidget* window)
{
    if (!window)
        return nullptr;
    return qobject_cast<InputConventions*>(window->property(PropertyName).value<QObject*>());
}

void InputConventions::addField(QWidget* field)
{
    if (!field || m_fields.contains(field))
        return;
    m_fields.insert(field);
    field->installEventFilter(this);
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit()) {
        // Our completion takes the place of Qt's own, which keeps the typed case.
        combo->setCompleter(nullptr);
        combo->lineEdit()->installEventFilter(this);
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(field))
        spin->installEventFilter(this);
    if (qobject_cast<QPlainTextEdit*>(field) || qobject_cast<QTextEdit*>(field))
        m_keepEnter.insert(field);
    connect(field, &QObject::destroyed, this, [this, field] {
        m_fields.remove(field);
        m_decimal.remove(field);
        m_whole.remove(field);
        m_keepEnter.remove(field);
        m_keepCaret.remove(field);
        m_keepTyped.remove(field);
        m_away.remove(field);
        m_clickedIn.remove(field);
        m_exit.remove(field);
        m_settling.remove(field);
    });
}

void InputConventions::onExit(QWidget* field, std::function<void()> handler)
{
    addField(field);
    m_exit.insert(field, std::move(handler));
    m_settling.remove(field);
}

void InputConventions::settleOnExit(QWidget* field, std::function<void()> rule)
{
    onExit(field, std::move(rule));
    m_settling.insert(field);
}

void InputConventions::commitFocusedField(QWidget* window)
{
    InputConventions* conventions = of(window);
    if (!conventions || !window)
        return;
    // The window's own focus widget: the field stays focused while a menu or a message is open.
    QWidget* focused = window->window()->focusWidget();
    QWidget* field = focused ? conventions->fieldOf(focused) : nullptr;
    if (!field || !conventions->m_settling.contains(field))
        return;
    if (auto it = conventions->m_exit.find(field); it != conventions->m_exit.end()) {
        auto rule = it.value();
        rule();
    }
}

void InputConventions::dateField(QLineEdit* field, const Clock& clock)
{
    settleOnExit(field, [field, &clock] { keepValidDate(field, clock); });
}

void InputConventions::keepValidDate(QLineEdit* field, const Clock& clock)
{
    if (!dates::fromDisplay(field->text()).isValid())
        field->setText(dates::toDisplay(clock.today()));
}

void InputConventions::decimalField(QLineEdit* field)
{
    addField(field);
    m_decimal.insert(field);
}

void InputConventions::wholeNumberField(QLineEdit* field, std::function<void()> decimalMark)
{
    addField(field);
    m_whole.insert(field, std::move(decimalMark));
}

void InputConventions::keepEnter(QWidget* field)
{
    m_keepEnter.insert(field);
}

void InputConventions::keepCaret(QWidget* field)
{
    addField(field);
    m_keepCaret.insert(field);
}

void InputConventions::keepTyped(QWidget* combo)
{
    addField(combo);
    m_keepTyped.insert(combo);
}

QWidget* InputConventions::fieldOf(QObject* watched) const
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w)
        return nullptr;
    if (m_fields.contains(w))
        return w;
    // The line edit inside an editable combo box stands for the combo.
    if (auto* parent = w->parentWidget(); parent && m_fields.contains(parent))
        return parent;
    return nullptr;
}

void InputConventions::setBackground(QWidget* field, quint32 bbggrr)
{
    QPalette p = field->palette();
    p.setColor(QPalette::Base, vbColor(bbggrr));
    field->setPalette(p);
}

bool InputConventions::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* field = fieldOf(watched);
    if (!field)
        return QObject::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::FocusIn: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        setBackground(field, FieldEntryColor);
        // Focus coming back from a message box, a pop-up or another program is not an entry: the
        // text keeps its caret. The first focus of a window that has just been shown arrives the
        // same way (as the window becomes active) and is an entry like any other.
        const bool cameBack = m_away.remove(field) && leftForAnotherWindow(reason);
        if (cameBack || m_keepCaret.contains(field))
            break;
        selectWholeText(field);
        // The press that gave the focus places the caret after this event, and any move of the
        // hand before the release drags the selection back to it: the release selects again.
        if (reason == Qt::MouseFocusReason || QApplication::mouseButtons() != Qt::NoButton)
            m_clickedIn.insert(field, std::nullopt);
        // A masked field puts the caret on its first blank after this event: select again once
        // it is done, unless something was typed meanwhile or the button that entered is still
        // down (its release selects, or keeps what the mouse dragged).
        QPointer<QWidget> guard(field);
        QTimer::singleShot(0, this, [this, guard, before = textOf(field)] {
            if (guard && guard->hasFocus() && textOf(guard) == before && !m_clickedIn.contains(guard))
                selectWholeText(guard);
        });
        break;
    }
    case QEvent::MouseButtonPress: {
        if (auto clicked = m_clickedIn.find(field); clicked != m_clickedIn.end() && !clicked->has_value())
            *clicked = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto clicked = m_clickedIn.find(field);
        if (clicked == m_clickedIn.end())
            break;
        const std::optional<QPoint> pressedAt = *clicked;
        m_clickedIn.erase(clicked);
        // A drag across the text is the user's own selection.
        const QPoint moved =
            static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - pressedAt.value_or(QPoint());
        if (!pressedAt || moved.manhattanLength() < QApplication::startDragDistance())
            selectWholeText(field); // the release itself keeps a selection as it finds it
        break;
    }
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus moving into the combo's own line edit (or back) is not leaving the field.
        QWidget* now = QApplication::focusWidget();
        if (now && (now == field || field->isAncestorOf(now)))
            break;
        m_clickedIn.remove(field);
        setBackground(field, FieldExitColor);
        const bool sameWindow = now && m_window && now->window() == m_window->window();
        if (leftForAnotherWindow(reason) || !sameWindow) {
            m_away.insert(field);
        } else {
            if (auto it = m_exit.find(field); it != m_exit.end()) {
                auto handler = it.value(); // the handler may close the window
                handler();
            }
        }
        break;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        int code = keyCodeOf(key);
        if (code < 0)
            break;
        const int typed = code;
        if (auto* combo = qobject_cast<QComboBox*>(field)) {
            if (code >= 32 && !m_keepTyped.contains(field) && AutoCompleteCombo(combo, code))
                return true;
        }
        if (code == 13 && !m_keepEnter.contains(field)) {
            EnterAsTab(m_window, code);
            return true;
        }
        if (auto whole = m_whole.find(field); whole != m_whole.end()) {
            if ((code >= '0' && code <= '9') || code == 8 || code == 13 || code == 27)
                break;
            if (code == ',' || code == '.') {
                auto refuse = whole.value(); // it shows a message, which may change the fields
                refuse();
            }
            return true;
        }
        if (m_decimal.contains(field)) {
            auto* le = qobject_cast<QLineEdit*>(field);
            if (code == 13 || code == 27)
                break;
            // The key replaces the selected text, so a comma inside the selection does not count
            // (",50" typed over a selected "0,00" keeps its comma).
            QString kept = le ? le->text() : QString();
            qsizetype caret = le ? le->cursorPosition() : 0;
            if (le && le->hasSelectedText()) {
                kept.remove(le->selectionStart(), le->selectedText().size());
                caret = le->selectionStart();
            }
            // "1.500,00" typed: the decimal comma, or the next thousands point, shows the comma
            // that the first point became to be a thousands point.
            if (le && (code == ',' || code == '.') && caret == kept.size()) {
                if (const QString regrouped = ThousandsPointBefore(kept); !regrouped.isEmpty()) {
                    le->setText(regrouped + u',');
                    return true;
                }
            }
            DecimalKeyFilter(kept, code);
            if (code == 0)
                return true;
            if (code != typed && le) {
                le->insert(QString(QChar(code)));
                return true;
            }
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tervix
