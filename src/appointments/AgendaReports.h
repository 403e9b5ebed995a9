#pragma once

#include "reports/ReportRequest.h"

#include <QDate>
#include <QList>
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

// One line of the professional's day as AGE.rpt prints it.
struct DayLine
{
    QString time;
    QString service;
    QString client;
    QString phone; // as the lists show it, "(##)####-####"
};

// The professional's day: one line per time slot, in slot order, each booked slot with the
// professional's appointment in it (the professional's whole name, ignoring letter case);
// several appointments of one slot each take a line, and appointments booked on a time that is
// no slot follow the slots, in time order, so that every appointment of the day is printed.
QList<DayLine> professionalDay(const DataFolder& folder, const QString& professional, const QDate& day);

// Empties TMP50.MDB and writes the professional's day into it, every line with the
// professional, the day and its weekday name. One transaction: a failure leaves the buffer as
// the last run left it. Throws DataError.
void fillProfessionalDay(const DataFolder& folder, const QString& professional, const QDate& day);

// "Domingo" … "Sábado"
QString weekdayName(const QDate& day);

} // namespace agendareports
} // namespace tervix
