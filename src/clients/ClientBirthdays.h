#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace tervix {

class DataFolder;

// The birthday lists of the registry's notes page: the clients whose stored birthday (A9, four
// digits day then month, "1412" for 14 December) falls on a day or in a month. Active and
// inactive clients alike, in code order. A birthday not stored as its four digits (empty, or
// with a slash) never matches; "2902" shows only on a 29 February.
class ClientBirthdays
{
public:
    struct Row
    {
        QString name;     // A1
        QString phone;    // A2
        QString birthday; // A9 as stored
        QString email;    // A14
    };

    explicit ClientBirthdays(const DataFolder& folder);

    // Born on the day and month of `day`.
    QList<Row> ofDay(const QDate& day) const;
    // How many clients were born on the day and month of `day` (the notices of the day).
    int countOfDay(const QDate& day) const;
    // Born in the month of `day`, whatever the day of birth.
    QList<Row> ofMonth(const QDate& day) const;

private:
    QList<Row> select(const QString& condition, const QString& value) const;

    const DataFolder& m_folder;
};

} // namespace tervix
