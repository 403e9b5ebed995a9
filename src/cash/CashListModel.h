#pragma once

#include "data/PagedRowsModel.h"

#include <QDate>

namespace tervix {

// The entry list of the cash window: the entries of one day in code order, or every entry of the
// book in date order (entries of one date in the order they were written). Each row shows
// "Operação", "Nº Documento", "Tipo", "Descritivo / Histórico", "Valor" ("###,###.00"), "Plano de
// contas", "Controle" and "Data" (dd/mm/yyyy); the headers are padded with blanks, as the window
// sizes each column to its padded header. Rows are read a page at a time (PagedRowsModel).
class CashListModel : public PagedRowsModel
{
    Q_OBJECT
public:
    enum Column { Operation, Document, Type, History, Amount, Plan, Code, Date, ColumnCount };

    explicit CashListModel(const DataFolder& folder, QObject* parent = nullptr);

    // Throw DataError, leaving the list empty.
    void showDay(const QDate& day);
    void showAll();

private:
    QString cellText(int column, const QVariant& value) const override;
};

} // namespace tervix
