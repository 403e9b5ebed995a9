#pragma once

#include "data/FixedPoint.h"
#include "data/PagedRowsModel.h"

#include <QDate>

namespace tervix {

// What left the cash in a period, as the results' "Débitos em caixa no período" lists it: the
// cash-book entries whose operation is "Débito" (letter case ignored) dated within the period, both
// days included, in date order, then code order. Every kind counts: vouchers, settled payables, the
// closing, hand entries. Each row shows "DATA" (dd/mm/yyyy), "HISTÓRICO", "TIPO", "NR. DOC.",
// "VLR. PAGO" ("###,##0.00"; "valor inválido" for one the files refuse) and "CONTROLE". Rows are read a page
// at a time (PagedRowsModel), so a long period lists at once.
class CashDebitListModel : public PagedRowsModel
{
    Q_OBJECT
public:
    enum Column { Date, History, Type, Document, Amount, Code, ColumnCount };

    explicit CashDebitListModel(const DataFolder& folder, QObject* parent = nullptr);

    // Lists the period's debits and sums them (in SQLite); an invalid bound lists none. Throws
    // DataError, leaving the list empty and the total zero.
    void showPeriod(const QDate& from, const QDate& to);
    // The sum of the listed debits.
    Money total() const { return m_total; }

private:
    QString cellText(int column, const QVariant& value) const override;
    const DataFolder& m_folder;
    Money m_total;
};

} // namespace tervix
