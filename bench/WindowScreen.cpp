/*
 * Runs pending deleteLater() deletions first, so malloc_trim can release their memory.
 */
#include "WindowScreen.h"

#include <QApplication>
#include <QEvent>

#include <malloc.h>

namespace tervix {

void giveMemoryBack()
{
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    malloc_trim(0);
}

} // namespace tervix
