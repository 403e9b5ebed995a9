#pragma once

#include "data/FixedPoint.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tervix {

class DataFolder;

// What a client of the agenda has bought: the lines of the client's recorded sales in the sales
// register (regi.mdb), read only. The client is compared ignoring letter case ("MARIA" finds lines
// stored for "Maria"). Lines of one sale that agree in date, professional, value, salon and
// description show once; the same service bought in two sales shows twice.
class PurchaseHistory
{
public:
    struct Line
    {
        QDate date;
        QString item;                  // the service or product sold
        std::optional<Money> subtotal; // none when the register holds no value
        QString professional;
    };

    explicit PurchaseHistory(const DataFolder& folder);

    // Oldest first; lines of one day in the order they were recorded. Throws DataError.
    QList<Line> of(const QString& client) const;

private:
    const DataFolder& m_folder;
};

} // namespace tervix
