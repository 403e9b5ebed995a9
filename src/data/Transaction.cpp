#include "data/Transaction.h"

#include "data/DataFile.h"
#include "data/HeldFile.h"

#include <QSqlQuery>

namespace tervix {

Transaction::Transaction(DataFile& file) : m_file(file)
{
    m_file.exec(QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction()
{
    if (!m_done)
        rollback();
}

void Transaction::commit()
{
    try {
        m_file.exec(QStringLiteral("COMMIT"));
    } catch (const FileHeld& held) {
        // The commit waited in vain for another program to let go of a file (a reader keeps it
        // from being written). What this transaction wrote is undone first: its own locks would
        // hide which file the other program holds.
        rollback();
        throw heldfile::error(m_file, held.detail(), true);
    }
    m_done = true;
}

void Transaction::rollback()
{
    // Never throws: a failed rollback leaves SQLite to undo the journal on the next open.
    QSqlQuery q(m_file.database());
    q.exec(QStringLiteral("ROLLBACK"));
    m_done = true;
}

} // namespace tervix
