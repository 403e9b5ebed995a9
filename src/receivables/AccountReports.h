#pragma once

#include <QDate>
#include <QString>

namespace tervix::accountreports {

// The selection formula of an accounts report (receivables and payables alike): the state, the
// filter field equal to the typed value when there is one (quoted so that no typed text can change
// the formula), and the period over a date field, both days included:
//   ({CADA.TP} =  'A') and ({CADA.c6} =  'MARIA') and {CADA.C2} >= Date ( 2024,3,1) and  {CADA.C2} <=
//   Date ( 2024,3,31)
QString selection(const QString& state, const QString& filterField, const QString& filterValue,
                  const QString& dateField, const QDate& from, const QDate& to);

} // namespace tervix::accountreports
