#pragma once

#include "ticket/SaleLine.h"

#include <QList>
#include <QString>

namespace tervix {

class DataFile;
class DataFolder;
class Transaction;

// The sales register (regi.mdb): the lines of every recorded sale. Each call opens the file for
// its action and closes it; every value is bound; a failing file throws DataError.
class SaleLineStore
{
public:
    static constexpr int NumberWidth = 6;
    static QString fileName() { return QStringLiteral("regi.mdb"); }

    explicit SaleLineStore(const DataFolder& folder) : m_folder(folder) {}

    // The lines recorded for a ticket, in the order they were written.
    QList<SaleLine> linesOf(const QString& ticket) const;
    // --- Inside a caller's transaction (regi.mdb its own connection or attached to it).
    static void attach(DataFile& connection);
    // The number of the next recorded sale, read from the index inside the transaction.
    static QString nextNumber(DataFile& connection);
    static void post(Transaction& transaction, const SaleLine& line);
    // Deletes the ticket's lines and answers them as they were (the deletion of a ticket returns
    // the products' stock).
    static QList<SaleLine> removeTicket(Transaction& transaction, const QString& ticket);

private:
    const DataFolder& m_folder;
};

} // namespace tervix
