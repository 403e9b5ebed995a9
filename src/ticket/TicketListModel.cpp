/*
 * Lists the tickets of a period by handing the base model a query of row ids and turning stored
 * values into display text. showPeriod() chooses the rows and their order, and cellText() formats
 * one value by its column.
 */
#include "ticket/TicketListModel.h"

#include "data/Dates.h"
#include "data/FixedPoint.h"
#include "ticket/TicketHeaderStore.h"

namespace tervix {

// The fields stand in the order of the Column enum, which cellText() switches on; moving one
// without the other would format the wrong column.
TicketListModel::TicketListModel(const DataFolder& folder, const QStringList& headings, QObject* parent)
    : PagedRowsModel(folder, TicketHeaderStore::fileName(), QStringLiteral("CADA"),
                     {QStringLiteral("DATA"), QStringLiteral("CODIGO"), QStringLiteral("A2"),
                      QStringLiteral("s"), QStringLiteral("p"), QStringLiteral("TOTAL"),
                      QStringLiteral("TP")},
                     headings, parent)
{
}

void TicketListModel::showPeriod(const QDate& from, const QDate& to, const std::optional<QString>& position)
{
    if (!from.isValid() || !to.isValid()) {
        clear();
        return;
    }
    // The DATA index gives the rows in date order and, within a day, in the order they were added.
    QVariantList values{dates::bindable(from), dates::bindable(to)};
    // Each condition added to the text must add its value at the same point: with a position there
    // are three marks and three values. A start after the end needs no check, as BETWEEN then
    // matches no row.
    QString sql = QStringLiteral("SELECT rowid FROM CADA WHERE DATA BETWEEN ? AND ?");
    if (position) {
        sql += QStringLiteral(" AND TP = ?");
        values << *position;
    }
    list(sql + QStringLiteral(" ORDER BY DATA, rowid"), values);
}

QString TicketListModel::cellText(int column, const QVariant& value) const
{
    switch (column) {
    case Date:
        return dates::storedToDisplay(value.toString());
    case Services:
    case Products:
    case Total:
        return listedAmount(value).toString();
    default:
        return value.toString();
    }
}

} // namespace tervix
