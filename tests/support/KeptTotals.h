#pragma once

#include <QString>

namespace tervix {
class DataFolder;
}

namespace tervix::test {

// The totals a file keeps of its book, and the same figures added up from the book's rows, each
// as one text ("period|keys|amount|count;…" in key order): equal when the kept totals are right.
struct KeptAndBook
{
    QString kept;
    QString book;
};
// Statements run on a data file by another program: a plain SQLite connection, without the
// program's functions and without recursive triggers.
void runAsAnotherProgram(const QString& path, const char* sql);
// The same, for statements another program may be refused: what SQLite said, empty when it took
// them.
QString anotherProgramSays(const QString& path, const QString& sql);
// Every trigger of every data file of the folder, as a plain SQLite connection reads them
// ("FILE NAME: SQL", in file and name order).
QStringList triggerTexts(const QString& folder);

// Caixa.Mdb: CAIXAANO (per year and operation) against the cash book CADA.
KeptAndBook cashYears(DataFolder& folder);
// regi.mdb: REGIMES (quantities per month, item and code) against the sales register regi.
KeptAndBook registerMonths(DataFolder& folder);

} // namespace tervix::test
