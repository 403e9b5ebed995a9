#pragma once

#include "data/PagedRowsModel.h"

namespace tervix {

// The ticket window's "04- Histórico de serviços ao cliente": a client's PurchaseHistory with the
// notes, a row per line shown: the date ("dd/mm/yyyy"), the service or product, its value
// ("###,##0.00"; 0,00 where the register holds none), the professional and the note. Rows are read
// a page at a time (PagedRowsModel), so a client of many years lists at once.
class PurchaseHistoryModel : public PagedRowsModel
{
    Q_OBJECT
public:
    enum Column { Date, Item, Value, Professional, Note, ColumnCount };

    explicit PurchaseHistoryModel(const DataFolder& folder, QObject* parent = nullptr);

    // Throws DataError, leaving the list empty.
    void showClient(const QString& client);

private:
    QString cellText(int column, const QVariant& value) const override;
};

} // namespace tervix
