#include "ticket/PurchaseHistory.h"

#include "data/DataFile.h"
#include "data/Dates.h"
#include "data/StoredAmount.h"
#include "data/TextCollation.h"

namespace tervix {

PurchaseHistory::PurchaseHistory(const DataFolder& folder) : m_folder(folder) {}

QString PurchaseHistory::grouped(Notes notes, const QString& columns)
{
    return QStringLiteral("SELECT %1 FROM regi WHERE NOMEBUSCA = ? "
                          "GROUP BY nr, data, profissi COLLATE CASEFOLD, subtot, NOME COLLATE CASEFOLD, "
                          "produto COLLATE CASEFOLD%2 "
                          "ORDER BY data, nr, MIN(rowid)")
        .arg(columns, notes == Notes::Listed ? QStringLiteral(", MEMO2 COLLATE CASEFOLD") : QString());
}

QList<PurchaseHistory::Line> PurchaseHistory::of(const QString& client, Notes notes) const
{
    DataFile register_(m_folder, QStringLiteral("regi.mdb"));
    // The client through its folded copy (one index search); the texts of a group compare as the
    // data files compare them, ignoring letter case, and show as its first recorded line holds
    // them (SQLite takes a group's other columns from the row of its one MIN).
    // The amount through the check a sum makes: a line holding a value the files refuse stops the
    // history naming the file, the field and the line.
    const bool listed = notes == Notes::Listed;
    Rows q = register_.query(
        grouped(notes, QStringLiteral("data, produto, %1, profissi, %2, MIN(rowid)")
                           .arg(storedamount::checked(QStringLiteral("regi"), QStringLiteral("subtot")),
                                listed ? QStringLiteral("MEMO2") : QStringLiteral("NULL"))),
        {text::folded(client)});
    QList<Line> lines;
    while (q.next()) {
        Line line{dates::fromStored(q.value(0).toString()), q.value(1).toString(), std::nullopt,
                  q.value(3).toString(), q.value(4).toString()};
        if (!q.value(2).isNull())
            line.subtotal = Money::fromStored(q.value(2));
        lines.append(line);
    }
    return lines;
}

} // namespace tervix
