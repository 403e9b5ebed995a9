#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace tervix {

// "Today" for the whole program. Nothing reads the system date directly, so tests can fix it.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
    QTime time() const { return now().time(); }
};

class SystemClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace tervix
