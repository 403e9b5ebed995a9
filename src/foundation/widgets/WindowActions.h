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
// to the user in Portuguese (the engine's own text goes to the log) and the window goes on.
// Returns false then.
template <class F> bool runGuarded(MessageService& messages, F&& action)
{
    try {
        std::forward<F>(action)();
        return true;
    } catch (const DataError& e) {
        qWarning("%s", qPrintable(e.detail()));
        messages.warn(e.message());
    } catch (const FixedPointOverflow& e) {
        messages.warn(QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace tervix
