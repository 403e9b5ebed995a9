#pragma once

#include "data/FixedPoint.h"
#include "data/PagedRowsModel.h"

#include <QDate>

namespace tervix {

// The list of the card-sale search: the card sales of a period, in date order (sales of one date
// in the order they were recorded), of every payment form or of one, with the total of the listed
// amounts. Each row shows "Data" (dd/mm/yyyy), "Comanda", "Cliente", "Cartão", "Valor"
// ("###,###.00"), "Atendido por" and "Controle" (the sale's number); the headers are padded with
// blanks, as the window sizes each column to its padded header. Rows are read a page at a time
// (PagedRowsModel).
class CardSaleListModel : public PagedRowsModel
{
    Q_OBJECT
public:
    enum Column { Date, Ticket, Client, PaymentForm, Amount, ServedBy, Number, ColumnCount };

    explicit CardSaleListModel(const DataFolder& folder, QObject* parent = nullptr);

    // The sales dated from `from` through `to`, both included; with a non-empty `paymentForm` only
    // those whose payment form is exactly that text (case and blanks count). Throws DataError,
    // leaving the list empty.
    void showPeriod(const QDate& from, const QDate& to, const QString& paymentForm = QString());
    // The sum of the listed amounts.
    Money total() const { return m_total; }

private:
    QString cellText(int column, const QVariant& value) const override;
    Money m_total;
};

} // namespace tervix
