/*
 * Lists a client's purchases by rowid: the shared grouped query picks one rowid per line shown,
 * the base class is told which table and fields to read, and cellText turns each stored value into
 * the text of its cell.
 */
#include "ticket/PurchaseHistoryModel.h"

#include "data/Dates.h"
#include "data/FixedPoint.h"
#include "data/TextCollation.h"
#include "ticket/PurchaseHistory.h"

namespace tervix {

// Fields and headings stand in the order of the Column enum, which cellText switches on, so a
// column is moved in all three places together.
PurchaseHistoryModel::PurchaseHistoryModel(const DataFolder& folder, QObject* parent)
    : PagedRowsModel(folder, QStringLiteral("regi.mdb"), QStringLiteral("regi"),
                     {QStringLiteral("data"), QStringLiteral("produto"), QStringLiteral("subtot"),
                      QStringLiteral("profissi"), QStringLiteral("MEMO2")},
                     {QStringLiteral("Em"), QStringLiteral("Serviço"), QStringLiteral("Vlr. Unitário"),
                      QStringLiteral("Profissional"), QStringLiteral("Observações")},
                     parent)
{
}

void PurchaseHistoryModel::showClient(const QString& client)
{
    // Each group's first recorded line is the one shown: its rowid lists it.
    list(PurchaseHistory::grouped(PurchaseHistory::Notes::Listed, QStringLiteral("MIN(rowid)")),
         {text::folded(client)});
}

QString PurchaseHistoryModel::cellText(int column, const QVariant& value) const
{
    switch (column) {
    case Date:
        return dates::storedToDisplay(value.toString());
    case Value:
        return listedAmount(value).toString();
    default:
        return value.toString();
    }
}

} // namespace tervix
