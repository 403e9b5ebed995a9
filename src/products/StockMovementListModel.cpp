#include "products/StockMovementListModel.h"

#include "data/Dates.h"
#include "data/FixedPoint.h"

namespace tervix {

StockMovementListModel::StockMovementListModel(const DataFolder& folder, QObject* parent)
    : PagedRowsModel(folder, QStringLiteral("movi.mdb"), QStringLiteral("movi"),
                     {QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("a4"), QStringLiteral("a5"),
                      QStringLiteral("a6"), QStringLiteral("cd")},
                     {QStringLiteral("Operação"), QStringLiteral("Data"), QStringLiteral("Nr. Doc."),
                      QStringLiteral("Fornecedor"), QStringLiteral("Valor Total"),
                      QStringLiteral("Controle")},
                     parent)
{
}

void StockMovementListModel::showAll()
{
    // Lines alike in the six header fields are one movement; any of its lines shows the header.
    // Dates are stored as dates, so the latest movement comes first by the calendar. Grouped and
    // ordered as the header index holds them, read backwards.
    list(QStringLiteral("SELECT MIN(rowid) FROM movi GROUP BY a2, cd, a1, a4, a5, a6 "
                        "ORDER BY a2 DESC, cd DESC, a1 DESC, a4 DESC, a5 DESC, a6 DESC"));
}

QString StockMovementListModel::cellText(int column, const QVariant& value) const
{
    switch (column) {
    case Date:
        return dates::storedToDisplay(value.toString());
    case Total:
        return listedAmount(value).toString(2);
    default:
        return value.toString();
    }
}

} // namespace tervix
