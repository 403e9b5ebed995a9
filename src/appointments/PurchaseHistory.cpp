#include "appointments/PurchaseHistory.h"

#include "data/DataFile.h"
#include "data/Dates.h"
#include "data/TextCollation.h"

#include <QSqlQuery>

namespace tervix {

PurchaseHistory::PurchaseHistory(const DataFolder& folder) : m_folder(folder) {}

QList<PurchaseHistory::Line> PurchaseHistory::of(const QString& client) const
{
    DataFile register_(m_folder, QStringLiteral("regi.mdb"));
    // The client through its folded copy (one index search); the texts of a group compare as the
    // data files compare them, ignoring letter case.
    QSqlQuery q = register_.query(
        QStringLiteral("SELECT data, produto, subtot, profissi FROM regi WHERE NOMEBUSCA = ? "
                       "GROUP BY nr, data, profissi COLLATE CASEFOLD, subtot, NOME COLLATE CASEFOLD, "
                       "produto COLLATE CASEFOLD "
                       "ORDER BY data, MIN(rowid)"),
        {text::folded(client)});
    QList<Line> lines;
    while (q.next()) {
        Line line{dates::fromStored(q.value(0).toString()), q.value(1).toString(), std::nullopt,
                  q.value(3).toString()};
        if (!q.value(2).isNull())
            line.subtotal = Money::fromRaw(q.value(2).toLongLong());
        lines.append(line);
    }
    return lines;
}

} // namespace tervix
