#pragma once

#include "data/PagedRowsModel.h"

namespace tervix {

// The recorded stock movements of "Movimento de Estoque", one row per movement (its lines share the
// header), the latest date first: "Operação", "Data" (dd/mm/yyyy), "Nr. Doc.", "Fornecedor",
// "Valor Total" and "Controle". Each movement is listed by the rowid of its first line, and the
// header fields are read a page at a time when the list shows them (PagedRowsModel), so ten years
// of movements open without reading every line's fields.
class StockMovementListModel : public PagedRowsModel
{
    Q_OBJECT
public:
    enum Column { Operation, Date, Document, Supplier, Total, Control, ColumnCount };

    explicit StockMovementListModel(const DataFolder& folder, QObject* parent = nullptr);

    // Lists every recorded movement. Throws DataError, leaving the list empty.
    void showAll();

private:
    QString cellText(int column, const QVariant& value) const override;
};

} // namespace tervix
