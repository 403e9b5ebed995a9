#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

namespace tervix {

// Dates are stored as ISO text so SQL compares and orders them right; the screen shows dd/MM/yyyy.
namespace dates {

QString toStored(const QDate& d);            // "2026-12-14", empty for an invalid date
QDate fromStored(const QString& text);       // reads "yyyy-MM-dd"; invalid otherwise
QVariant bindable(const QDate& d);           // the value to bind: ISO text, or NULL for no date
QString toDisplay(const QDate& d);           // "14/12/2026", empty for an invalid date
QString storedToDisplay(const QString& iso); // "2026-12-14" -> "14/12/2026"
// Reads a date as typed: "14/12/2026" or the eight digits "14122026" of a masked field.
// Invalid (a null QDate) for anything else, including 31/02/2026.
QDate fromDisplay(const QString& text);

QString timeToStored(const QTime& t); // "09:30"
QTime timeFromStored(const QString& text);

} // namespace dates
} // namespace tervix
