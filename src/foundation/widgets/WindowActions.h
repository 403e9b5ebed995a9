#pragma once

#include "data/DataError.h"
#include "data/FixedPoint.h"
#include "foundation/MessageService.h"

#include <QApplication>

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

} // namespace tervix
