/*
 * Fills the card-sale search list and keeps the total that goes with it. showPeriod() builds one
 * date and payment-form filter, hands the paged base class a query for the matching numbers, then
 * has cardsales sum the same rows over the list's own connection. Its WHERE clause and the one in
 * cardsales::totalByPeriod must select the same rows, or the total stops matching the list.
 */
#include "cash/CardSaleListModel.h"

#include "cash/CardSales.h"
#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/Dates.h"
#include "data/StoredAmount.h"

namespace tervix {

// Fields and headers run in the order of enum Column, because cellText() picks the format by that
// position.
CardSaleListModel::CardSaleListModel(const DataFolder& folder, QObject* parent)
    : PagedRowsModel(folder, QStringLiteral("cartao.mdb"), QStringLiteral("cartao"),
                     {QStringLiteral("data"), QStringLiteral("comanda"), QStringLiteral("cliente"),
                      QStringLiteral("cartao"), QStringLiteral("valor"), QStringLiteral("atendido"),
                      QStringLiteral("cd")},
                     paddedHeaders({{"Data", 16},
                                    {" Comanda", 14},
                                    {" Cliente", 75},
                                    {" Cartão", 41},
                                    {" Valor", 18},
                                    {" Atendido por", 30},
                                    {" Controle", 12}}),
                     parent)
{
}

void CardSaleListModel::showPeriod(const QDate& from, const QDate& to, const QString& paymentForm)
{
    // Zeroed before any query, so a failure never leaves the previous period's sum beside the new
    // rows.
    m_total = Money();
    QString where = QStringLiteral(" FROM cartao WHERE data >= ? AND data <= ?");
    QVariantList values{dates::bindable(from), dates::bindable(to)};
    if (!paymentForm.isEmpty()) {
        where += QStringLiteral(" AND cartao = ?"); // exact, as typed
        values << paymentForm;
    }
    // cd is the rowid: the date index gives each date's sales in the order they were recorded.
    list(QStringLiteral("SELECT cd") + where + QStringLiteral(" ORDER BY data, cd"), values);
    try {
        m_total = cardsales::totalByPeriod(file(), from, to, paymentForm);
    } catch (const UnsummableAmount&) {
        // Caught ahead of DataError, whose handler would clear the rows.
        throw; // the rows stay listed, the amount that cannot be summed shown as invalid
    } catch (const DataError&) {
        clear();
        throw;
    }
}

QString CardSaleListModel::cellText(int column, const QVariant& value) const
{
    switch (column) {
    case Date:
        return dates::storedToDisplay(value.toString());
    case Amount:
        return cardsales::listAmount(listedAmount(value));
    default:
        return value.toString();
    }
}

} // namespace tervix
