#pragma once

#include "reports/ReportRequest.h"

#include <QDate>
#include <QString>

namespace tervix {

class DataFolder;

// The printed agenda of a day: the whole day of every professional (agenda6.rpt over the
// appointments), the day of one professional (AGE.rpt over the buffer TMP50.MDB) and a blank
// sheet of the day (agenda1X.rpt over the appointments).
namespace agendareports {

enum class Report { FullDay, OneProfessional, Blank };

// The day's selection: {agenda.A4} >= Date ( 2024,3,5) and  {agenda.A4} <= Date ( 2024,3,5)
QString dayFormula(const QDate& day);

// Data file, template and selection of a report of `day` (the buffer must be filled first for
// the professional's day).
ReportRequest request(Report report, const QDate& day);

// Empties TMP50.MDB and writes the professional's day sheet into it (appointmentbook::daySheet:
// a line per time slot, in slot order, each booked slot with the professional's appointment), read
// afresh from the files whatever the book's grid shows, every line with the professional, the day
// and its weekday name. One transaction: a failure leaves the buffer as
// the last run left it. Throws DataError.
void fillProfessionalDay(const DataFolder& folder, const QString& professional, const QDate& day);

} // namespace agendareports
} // namespace tervix
