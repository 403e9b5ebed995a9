#pragma once

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSet>

#include <functional>
#include <optional>

class QLineEdit;
class QWidget;

namespace tervix {

class Clock;

// The feel every window shares, installed once per window instead of copied into each handler:
// - entering a field selects its whole text and turns it light yellow; leaving turns it white;
//   entered by a mouse click, the field selects its whole text again when the button is released
//   (the press and a hand's small move place the caret), unless the mouse dragged a selection;
// - Enter moves to the next field (not in multi-line notes), and presses a focused button;
// - editable combo boxes complete the typed prefix from their list;
// - money and quantity fields take only digits and one decimal comma (decimalField()); an amount
//   typed with thousands points, "1.500,00", is that amount (ThousandsPointBefore);
// "Leaving a field" is focus moving to another control of the same window: focus lost because
// another window, a menu or a message box opened is not an exit, so onExit() handlers never run
// then (F1 opening a window must not run the login).
class InputConventions : public QObject
{
    Q_OBJECT
public:
    // Installs the conventions on every input field the window holds now (and, once for the
    // program, pressButtonsOnEnter()).
    static InputConventions* install(QWidget* window);
    // Enter on a focused push or picture button presses it, in every window of the program,
    // whenever the button was made and whether or not its window installed the conventions.
    static void pressButtonsOnEnter();
    // The conventions of a window, or nullptr.
    static InputConventions* of(QWidget* window);

    // Adds a field created after install().
    void addField(QWidget* field);
    // Runs `handler` when the user leaves `field` for another control of the window.
    void onExit(QWidget* field, std::function<void()> handler);
    // Like onExit(), for a rule that settles the field's own value (a date made valid, a number
    // formatted, an empty amount made "0,00"); commitFocusedField() runs it too.
    void settleOnExit(QWidget* field, std::function<void()> rule);
    // A menu entry leaves the focus in the field being typed, so its exit has not run yet: a save
    // calls this first, whatever started it, and reads the value the field's rule gives. Runs the
    // settling rule of the window's focused field; look-ups registered with onExit() do not run
    // (choosing a menu entry asks nothing). Does nothing without conventions or a focused field.
    static void commitFocusedField(QWidget* window);
    // A date field's rule: a text that is not a valid date becomes today's date when the field
    // is left (or committed before a save).
    void dateField(QLineEdit* field, const Clock& clock);
    // That rule applied now to `field`.
    static void keepValidDate(QLineEdit* field, const Clock& clock);
    // Marks a line edit as a money or quantity field (DecimalKeyFilter).
    void decimalField(QLineEdit* field);
    // Marks a line edit as a whole-number field (a percentage kept without decimals): digits and
    // Backspace pass, other keys are dropped; a comma or a full stop is dropped too, but
    // `decimalMark` runs first so that the window says why ("35,5" must not silently become 355).
    void wholeNumberField(QLineEdit* field, std::function<void()> decimalMark);
    // Leaves Enter to the field (a button that must act on Enter, a multi-line text).
    void keepEnter(QWidget* field);
    // Entering the field colours it but leaves its text unselected, the caret where the click put it.
    void keepCaret(QWidget* field);
    // An editable list whose typed text stays as typed: no completion from its entries.
    void keepTyped(QWidget* combo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit InputConventions(QWidget* window);
    QWidget* fieldOf(QObject* watched) const;
    void setBackground(QWidget* field, quint32 bbggrr);

    QPointer<QWidget> m_window;
    QSet<QWidget*> m_fields;
    QSet<QWidget*> m_decimal;
    QHash<QWidget*, std::function<void()>> m_whole; // whole-number fields and their refusal
    QSet<QWidget*> m_keepEnter;
    QSet<QWidget*> m_keepCaret;
    QSet<QWidget*> m_keepTyped;
    QSet<QWidget*> m_away; // left for another window: its next focus is a return, not an entry
    // Entered by a mouse press not yet released, and where the press was (none until it arrives).
    QHash<QWidget*, std::optional<QPoint>> m_clickedIn;
    QHash<QWidget*, std::function<void()>> m_exit;
    QSet<QWidget*> m_settling;
};

} // namespace tervix
