#pragma once

#include <QString>

namespace tervix::kepttotals {

// A row of a book that its kept totals cannot add up (see TableDef::unsummable): an amount that
// is no integer or beyond the program's bounds, written by another tool while the triggers that
// keep the totals were gone.
struct Unsummable
{
    QString row;              // the row's code
    bool outOfBounds = false; // beyond the bounds; otherwise no integer
};

// What the start tells of it, once, naming the file and the row.
QString toldAtStart(const QString& fileName, const Unsummable& fault);
// Why the maintenance leaves the file as it was (the repair puts the file's name before it).
QString toldByRepair(const Unsummable& fault);

} // namespace tervix::kepttotals
