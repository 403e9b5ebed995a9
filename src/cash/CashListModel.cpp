#include "cash/CashListModel.h"

#include "cash/CashBook.h"
#include "data/Dates.h"
#include "data/FixedPoint.h"

namespace tervix {

CashListModel::CashListModel(const DataFolder& folder, QObject* parent)
    : PagedRowsModel(folder, QStringLiteral("Caixa.Mdb"), QStringLiteral("CADA"),
                     {QStringLiteral("A2"), QStringLiteral("A3"), QStringLiteral("A4"), QStringLiteral("A6"),
                      QStringLiteral("A5"), QStringLiteral("PLANO"), QStringLiteral("CODIGO"),
                      QStringLiteral("A1")},
                     paddedHeaders({{"Operação", 18},
                                    {"Nº Documento", 14},
                                    {"Tipo", 31},
                                    {"Descritivo / Histórico", 59},
                                    {"Valor", 18},
                                    {"Plano de contas", 66},
                                    {"Controle", 12},
                                    {"Data", 18}}),
                     parent)
{
}

void CashListModel::showDay(const QDate& day)
{
    list(QStringLiteral("SELECT rowid FROM CADA WHERE A1 = ? ORDER BY CODIGO"), {dates::bindable(day)});
}

void CashListModel::showAll()
{
    // The date index holds each date's rows in the order they were written, so the whole book
    // is listed straight from it, without a sort. Entries without a date come first.
    list(QStringLiteral("SELECT rowid FROM CADA ORDER BY A1, rowid"));
}

QString CashListModel::cellText(int column, const QVariant& value) const
{
    switch (column) {
    case Amount:
        return CashBook::listAmount(listedAmount(value));
    case Date:
        return dates::storedToDisplay(value.toString());
    default:
        return value.toString();
    }
}

} // namespace tervix
