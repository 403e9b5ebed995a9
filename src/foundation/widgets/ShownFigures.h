#pragma once

#include "data/OneAction.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace tervix {

class MessageService;

// The figures a window shows over the books: a day's debits, credits and balance, the book's
// balance, a list's total. Each figure is computed into its boxes (labels or read-only fields).
// When a book refuses it (an amount stored that no sum takes, named with its file, field and row;
// a file that cannot be read) the boxes of that figure are left empty, their tip saying why, and
// stay so until the figure can be computed again: a "0,00" there would be a figure that the
// books do not hold. The reasons are told once each, when the window's refresh is over.
// A refresh is one action (OneAction): a file another program holds is waited for once, and the
// figures read from it after that are left empty at once, with the same reason.
class ShownFigures
{
public:
    // Quiet: nothing is told, only the tips say why (a window reading its books again each time
    // it comes to the front, where a message box would bring it back to the front again). Nor is a
    // held file waited for: the window must not freeze each time it is clicked; the next action of
    // the window waits for it and tells it.
    enum class Telling { Told, Quiet };

    explicit ShownFigures(MessageService& messages, Telling telling = Telling::Told);
    // Tells the reasons gathered, each once.
    ~ShownFigures();
    ShownFigures(const ShownFigures&) = delete;
    ShownFigures& operator=(const ShownFigures&) = delete;

    // Runs `compute`, which writes the figure into `boxes`; on a refusal the boxes are emptied.
    // False then.
    bool show(const QList<QWidget*>& boxes, const std::function<void()>& compute);
    // The same, for a figure whose boxes are not widgets of their own (cells of a grid): `clear`
    // empties them, with the reason it is given.
    bool show(const std::function<void(const QString& reason)>& clear, const std::function<void()>& compute);

    // Empties `boxes` with `reason` as their tip (a label or a line edit).
    static void empty(const QList<QWidget*>& boxes, const QString& reason);
    // Why the first of `boxes` that was left empty holds no figure; nothing when each holds one.
    // What prints or hands on the figures shown asks it first.
    static std::optional<QString> refused(const QList<QWidget*>& boxes);

private:
    MessageService& m_messages;
    Telling m_telling;
    QStringList m_reasons;
    OneAction m_action;
};

} // namespace tervix
