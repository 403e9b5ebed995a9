#pragma once

#include <QString>

namespace tervix::test {

// Statements run by another tool on a data file after it rebuilt the file's tables: every trigger
// of the file (the guards that refuse what is no amount of the program, the kept totals') is gone
// first, so `sql` stores what the files would refuse. A plain SQLite connection of its own.
void storeAsAnotherTool(const QString& path, const QString& sql);

// Another program's fault: the latter half of `table`'s leaf pages (its last rows in rowid order)
// overwritten with bytes no page holds, the rest of the file (its first page, the indexes, the
// other tables) left as it was. Reads that reach those rows find the file damaged.
void overwriteLastLeafPages(const QString& path, const QString& table);

} // namespace tervix::test
