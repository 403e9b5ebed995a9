/*
 * Lists reminders by handing rowid queries to the paged base class, then formats the values of
 * each cell through cellText().
 */
#include "appointments/ReminderListModel.h"

#include "data/Dates.h"

namespace tervix {

// The stored columns and the headers run in parallel and follow the Column enum: A4 is column 0,
// Date, which is the one cellText() converts for display.
ReminderListModel::ReminderListModel(const DataFolder& folder, QObject* parent)
    : PagedRowsModel(folder, QStringLiteral("lembra.mdb"), QStringLiteral("LEMBRA"),
                     {QStringLiteral("A4"), QStringLiteral("A13"), QStringLiteral("CD")},
                     {QStringLiteral("Data"), QStringLiteral("Lembrete"), QStringLiteral("Controle")}, parent)
{
}

void ReminderListModel::showAll()
{
    // The date index holds each date's reminders by number: the list comes straight from it.
    list(QStringLiteral("SELECT rowid FROM LEMBRA ORDER BY A4, CD"));
}

void ReminderListModel::showDay(const QDate& day)
{
    list(QStringLiteral("SELECT rowid FROM LEMBRA WHERE A4 = ? ORDER BY CD"), {dates::bindable(day)});
}

QString ReminderListModel::cellText(int column, const QVariant& value) const
{
    return column == Date ? dates::storedToDisplay(value.toString()) : value.toString();
}

} // namespace tervix
