#pragma once

#include <QString>
#include <QVariantList>

namespace tervix {

struct TableDef;

// A report's record selection turned into a WHERE clause with "?" placeholders and the values
// to bind. The clause names only declared fields; every value typed by the user is bound.
struct BoundFilter
{
    QString where; // empty: every row
    QVariantList values;
};

// Reads a selection formula of the program's formula language:
//   {TABLE.FIELD} op value       op: = <> < <= > >=
//   value: 'text' ('' for a quote inside), "text", a number, or Date ( y,m,d)
//   terms joined by and / or, negated by not, grouped in parentheses.
// `TABLE` must be the report's table (or its data file's name). Text compares ignoring letter
// case, as the salon's data files always did; dates compare as dates. Anything else is refused
// with a ReportError carrying a Portuguese message: an unread formula never reaches the data file.
BoundFilter compileSelection(const QString& formula, const TableDef& table, const QString& dataFileName = {});

} // namespace tervix
