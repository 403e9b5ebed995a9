#pragma once

#include "data/PagedRowsModel.h"

#include <QDate>

#include <optional>

namespace tervix {

// The tickets of a period (FECHA.mdb), as the ticket window's "03 - Comandas Fechadas" and the
// simple ticket's search list them: every ticket opened from one day to another, both included,
// in date order (tickets of one day in the order they were opened). Open tickets are listed too,
// with the zero totals they carry until recorded. Each row shows the date ("dd/mm/yyyy"), the
// number, the client, the services, products and total ("###,##0.00") and the position; a list
// given six headings leaves the position out. Rows are read a page at a time (PagedRowsModel), so
// a long period lists at once.
class TicketListModel : public PagedRowsModel
{
    Q_OBJECT
public:
    enum Column { Date, Number, Client, Services, Products, Total, Position, ColumnCount };

    TicketListModel(const DataFolder& folder, const QStringList& headings, QObject* parent = nullptr);

    // The tickets of the period, all of them or those whose position is exactly `position`
    // (letter case included); a period whose start is after its end, or an invalid bound, lists
    // none. Throws DataError, leaving the list empty.
    void showPeriod(const QDate& from, const QDate& to,
                    const std::optional<QString>& position = std::nullopt);

private:
    QString cellText(int column, const QVariant& value) const override;
};

} // namespace tervix
