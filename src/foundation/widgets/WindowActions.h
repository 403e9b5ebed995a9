#pragma once

#include "data/DataError.h"
#include "data/FixedPoint.h"
#include "foundation/MessageService.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QList>

#include <functional>
#include <utility>

namespace tervix {

// The hourglass while a window reads or writes the books.
struct WaitCursor
{
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Runs a window's data action. A data file that fails, or an amount too large to hold, is told
// to the user in Portuguese (the engine's own text goes to the log), followed by `notDone` when
// given (what the action did not do: "A conta não foi gravada."), and the window goes on.
// Returns false then.
template <class F> bool runGuarded(MessageService& messages, F&& action, const QString& notDone = {})
{
    const auto tell = [&](const QString& what) {
        messages.warn(notDone.isEmpty() ? what : what + u'\n' + notDone);
    };
    try {
        std::forward<F>(action)();
        return true;
    } catch (const DataError& e) {
        qWarning("%s", qPrintable(e.detail()));
        tell(e.message());
    } catch (const FixedPointOverflow& e) {
        tell(QString::fromUtf8(e.what()));
    }
    return false;
}

// A deletion asked about only when it can happen. `refusal` reads, without deleting anything, why
// the row may not go (empty when it may); a refusal is told and no question is asked. A data file
// that fails is told, followed by `notDone` when given. True when the person answered Yes to
// `question`; the deletion itself checks again inside its own transaction.
template <class F>
bool askDeletion(MessageService& messages, F&& refusal, const QString& question, const QString& notDone = {})
{
    QString refused;
    const auto read = [&] { refused = std::forward<F>(refusal)(); };
    if (!runGuarded(messages, read, notDone))
        return false;
    if (!refused.isEmpty()) {
        messages.warn(refused);
        return false;
    }
    return messages.ask(question);
}

// Runs `action` whenever one of `triggers` fires: a menu entry's triggered or a button's clicked.
// Most commands of a window have both, the picture button repeating the menu entry.
inline void onTriggered(const QList<QObject*>& triggers, QObject* context,
                        const std::function<void()>& action)
{
    for (QObject* trigger : triggers) {
        if (auto* entry = qobject_cast<QAction*>(trigger))
            QObject::connect(entry, &QAction::triggered, context, [action] { action(); });
        else if (auto* button = qobject_cast<QAbstractButton*>(trigger))
            QObject::connect(button, &QAbstractButton::clicked, context, [action] { action(); });
    }
}

} // namespace tervix
