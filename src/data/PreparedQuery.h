#pragma once

#include "data/Rows.h"

#include <QString>
#include <QVariantList>

namespace tervix {

class DataFile;

// One statement of a DataFile prepared once and run again for each row with that row's values
// (the rows of a report buffer): SQLite parses and plans it once, not once per row. The values are
// bound as DataFile::query binds them. Lives no longer than its DataFile.
class PreparedQuery
{
public:
    // Prepares the statement. Throws DataError.
    PreparedQuery(DataFile& file, const QString& sql);

    // Binds the values in order, one for each mark of the statement, and runs it. Throws DataError.
    Rows& run(const QVariantList& values);

private:
    DataFile& m_file;
    QString m_fileName;
    QString m_sql;
    Rows m_rows;
};

} // namespace tervix
