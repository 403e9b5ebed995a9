#pragma once

#include <QString>

namespace tervix::test {

// Statements run by another tool on a data file after it rebuilt the file's tables: every trigger
// of the file (the guards that refuse what is no amount of the program, the kept totals') is gone
// first, so `sql` stores what the files would refuse. A plain SQLite connection of its own.
void storeAsAnotherTool(const QString& path, const QString& sql);

} // namespace tervix::test
