#pragma once

#include "data/FixedPoint.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tervix {

class DataFolder;

// What a client has bought, as the agenda's history and the ticket's history list it: the lines of
// the client's recorded sales in the sales register (regi.mdb), read only. The client is compared
// ignoring letter case ("MARIA" finds lines stored for "Maria"). Lines of one sale that read the
// same (date, professional, value, salon and description, and the note where the list shows it;
// letter case ignored) show once; the same service bought in two sales shows twice.
class PurchaseHistory
{
public:
    struct Line
    {
        QDate date;
        QString item;                  // the service or product sold
        std::optional<Money> subtotal; // none when the register holds no value
        QString professional;
        QString note; // the service's note, only when the notes are listed
    };

    // Whether a line's note tells it apart from the other lines of its sale: the ticket's history
    // shows the notes, the agenda's does not.
    enum class Notes { Left, Listed };

    explicit PurchaseHistory(const DataFolder& folder);

    // Oldest first; lines of one day by sale, a sale's lines in the order they were recorded.
    // Throws DataError.
    QList<Line> of(const QString& client, Notes notes = Notes::Left) const;

    // The query behind `of` (and the ticket's lazy list of it, PurchaseHistoryModel): a row per
    // line shown, in list order, with `columns` of each group (its first recorded line's fields
    // beside MIN(rowid)); the client's folded name is its one value.
    static QString grouped(Notes notes, const QString& columns);

private:
    const DataFolder& m_folder;
};

} // namespace tervix
