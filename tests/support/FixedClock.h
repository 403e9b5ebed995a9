#pragma once

#include "data/Clock.h"

namespace tervix::test {

// A clock that says what the test tells it.
class FixedClock : public Clock
{
public:
    explicit FixedClock(QDateTime now = QDateTime(QDate(2026, 12, 17), QTime(10, 30))) : m_now(now) {}
    QDateTime now() const override { return m_now; }
    void set(const QDateTime& now) { m_now = now; }
    void setDate(const QDate& d) { m_now.setDate(d); }

private:
    QDateTime m_now;
};

} // namespace tervix::test
