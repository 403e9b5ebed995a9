#pragma once

#include <QDate>
#include <QString>

namespace tervix::accountreports {

// Which field of the search window a filtered report compares: the party (the client of a
// receivable, the payee of a payable), the type or the plan of accounts.
enum class Filter { None, Party, Type, Plan, Client = Party, Name = Party };

// The account's field a filter compares, as the report formula names it: "c6", "c4" or "c10".
QString filterField(Filter filter);
// The control of the search window whose text a filter takes: "c6", "c4" or "C10".
QString searchControl(Filter filter);
// Told when the search window's type or plan is empty.
QString typeMissing();
QString planMissing();

// The selection formula of an accounts report (receivables and payables alike): the state, the
// filter field equal to the typed value when there is one (quoted so that no typed text can change
// the formula), and the period over a date field, both days included:
//   ({CADA.TP} =  'A') and ({CADA.c6} =  'MARIA') and {CADA.C2} >= Date ( 2024,3,1) and  {CADA.C2} <=
//   Date ( 2024,3,31)
QString selection(const QString& state, const QString& filterField, const QString& filterValue,
                  const QString& dateField, const QDate& from, const QDate& to);

} // namespace tervix::accountreports
