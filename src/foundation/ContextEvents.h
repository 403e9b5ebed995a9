#pragma once

#include <QObject>

namespace tervix {

// What a window tells the others through the application's context when it changes data they
// show, so that no window reaches into another's fields to refresh them.
class ContextEvents : public QObject
{
    Q_OBJECT
public:
    ContextEvents() = default;

signals:
    // The salon's own data were saved: the main screen shows the new name and phone at once.
    void salonProfileSaved();
};

} // namespace tervix
