#include "data/Transaction.h"

#include "data/DataFile.h"

#include <QSqlQuery>

namespace tervix {

Transaction::Transaction(DataFile& file) : m_file(file)
{
    m_file.exec(QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction()
{
    if (!m_done) {
        // Never throws from here: a failed rollback leaves SQLite to undo the journal on the next open.
        QSqlQuery q(m_file.database());
        q.exec(QStringLiteral("ROLLBACK"));
    }
}

void Transaction::commit()
{
    m_file.exec(QStringLiteral("COMMIT"));
    m_done = true;
}

} // namespace tervix
