#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include "data/DataError.h"

#include <optional>

struct sqlite3;

namespace tervix {

class DataFile;
struct FieldDef;
struct TableDef;

// Sums over the amounts of the files (and their quantities, percentages and points): every SQL
// SUM over a decimal field goes through sum() (or checked(), inside a CASE), never a plain SUM.
// The files refuse a value that is not an integer (schema::guardSql), but one may be there
// anyway, stored before the guard or while another tool had dropped it: SQLite would add a text
// "12,50" as 12 ten-thousandths and a REAL as a fraction, and an amount beyond the program's bound
// as any other. Such a value (but for a balance, held to integers only: see FieldDef::balance)
// makes the statement fail,
// and the data layer tells it as a DataError naming the file, the field and the row's code, so
// a total, a balance or a report over it is an error told, never a figure.
// The failure of a sum over such a value: a DataError whose message names the file, the field
// and the row. The file itself is readable: a list over it still shows its rows (the value as
// "valor inválido"), only the figure is refused.
class UnsummableAmount : public DataError
{
public:
    using DataError::DataError;
};

namespace storedamount {

// The field as a sum takes it: the value when it is an integer or NULL, the statement's failure
// otherwise. `table` is the table's declared name; `alias` how the query names the row ("c" in
// "JOIN main.CADA c"; empty in a query over that table alone); `schemaName` the schema the table is
// reached under ("main", or an attached file's alias). The SQL text has only the program's own
// names and is read through the table's indexes as the plain field is (rowid is in every index).
QString checked(const QString& table, const QString& field, const QString& alias = {},
                const QString& schemaName = QStringLiteral("main"));
// The columns of a read, as it takes them: `columns` in their order ("CD, A1, A9"), each one that
// is also among `amounts` ("A9") through checked(). A row whose amount the files refuse (another tool's
// "12,50", an amount beyond the program's bound) then stops the read naming the file, the field and the row,
// so nothing is shown, priced, posted or added up over it. Reads that take a record's amounts to
// use them (a product, a service, a ticket's lines) go through here, not through the plain fields.
QString columns(const QString& table, const QString& columns, const QString& amounts,
                const QString& schemaName = QStringLiteral("main"));
// "SUM(" + checked(…) + ")".
QString sum(const QString& table, const QString& field, const QString& alias = {},
            const QString& schemaName = QStringLiteral("main"));

// The message of such a value: the file, the field and the row's code (left out when empty), and
// whether the value is an integer beyond the bound or no integer at all.
// A row without a code is named by its rowid, when known; a line among those sharing its code is
// told apart by `line` (see lineName).
QString invalidMessage(const QString& fileName, const QString& field, const QString& code,
                       bool outOfBounds = false, qint64 rowid = 0, const QString& line = {});
// What tells a line from the others that share its code (TableDef::lineItem, lineDate), as the
// salon and stock sqlite3 find it: "ESCOVA, 05/03/2025, linha 12" (the date as stored in the
// file, ISO; the rowid last).
QString lineName(const QString& item, const QVariant& storedDate, qint64 rowid);
// "do registro 000001" or, for such a line, "do registro 000001 (ESCOVA, 05/03/2025, linha 12)".
QString recordName(const QString& code, const QString& line);
// The same message where one row is read to be shown or used rather than summed: `refused` says
// what the value keeps from being done, in place of the total ("a conta não pode ser mostrada").
QString invalidRowMessage(const QString& fileName, const QString& field, const QString& code,
                          const QString& refused, bool outOfBounds = false);
// Whether a value read from a decimal field is one a sum takes: an integer within the bound (any
// integer for a balance), or nothing. `outOfBounds` tells an integer beyond the bound.
bool isSummable(const QVariant& value, const FieldDef& field, bool* outOfBounds = nullptr);
// Whether the sums take the field's values within the bound: false for a balance, which is a sum
// (a table's field of that name in any file), and for a table of kept totals (see
// TableDef::setup), whose values are sums too. Over such a table, checked() refuses its mark of a
// book it cannot add up, and the refusal names the book's row.
bool isBounded(const QString& table, const QString& field);
// The field that names a row of the table to the salon: its code, or the number its lines share;
// nullptr when it has none.
const FieldDef* codeField(const TableDef& table);

// Registers the function that checked() calls on a connection (DataFile does, on each one).
void registerOn(sqlite3* db);

// The Portuguese message of a statement that met such a value, from the engine's error text
// (nothing for another error): the file, the field and the row's code, looked up on `file`.
std::optional<QString> refusal(DataFile& file, const QString& engineText);

} // namespace storedamount
} // namespace tervix
