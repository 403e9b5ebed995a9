#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tervix {

// The meaning of a field decides how it is stored:
enum class FieldType {
    Text,    // TEXT, '' when empty
    Code,    // TEXT of zero-padded digits, UNIQUE; the next one from nextCode()
    AutoId,  // INTEGER PRIMARY KEY AUTOINCREMENT: numbered by the data file itself
    Integer, // INTEGER: counts, numbers of days
    Decimal, // INTEGER ten-thousandths: money, quantities, percentages, points (see FixedPoint)
    Date,    // TEXT "yyyy-MM-dd", NULL when there is no date
    Time,    // TEXT "HH:mm", NULL when there is no time
    Folded,  // TEXT: the case-folded copy of another field (see FieldDef::source), NULL until filled
    SortKey, // TEXT: another field's letters without case or accent (text::sortKey), NULL until filled
};

struct FieldDef
{
    QString name;
    FieldType type = FieldType::Text;
    // Code, and a Text numbered like a code but shared by several rows (the lines of one stock
    // movement): the zero-padded width. The next number comes from nextCode().
    int width = 0;
    // Folded, SortKey: the field whose copy this is.
    QString source;
    // Decimal: a balance the program keeps by adding to it (a product's stock, a client's
    // points). Held to integers like every decimal, but a sum, so not to the one bound of an
    // amount (amountlimit).
    bool balance = false;
};

// A trigger of a data file: its name and its statement exactly as sqlite_master keeps it, so that
// a trigger of another text (an earlier version's, or one another tool changed) is told apart.
struct TriggerDef
{
    QString name;
    QString sql;
};

// An index over only the rows in a given state (the open tickets among years of closed ones):
// small, and a query that repeats `condition` word for word (a constant, not a bound value, so
// SQLite knows when it is written) reads just those rows. Named ix_TABLE_FIELD…_NAME.
struct PartialIndex
{
    QString name;
    QStringList fields;
    QString condition;
};

struct TableDef
{
    QString name;
    QList<FieldDef> fields;
    // Plain (not unique) indexes, each over the fields named, for the columns that the views
    // filter, join or order by. Codes get their unique index from their type.
    QList<QStringList> indexes;
    QList<PartialIndex> partialIndexes;
    // A table of totals that the file keeps itself (the cash book's by year): `setup` makes its
    // unique key, `triggers` add each row of the book it sums up as the row is written, changed or
    // deleted, in the writer's own transaction, whoever writes (stock sqlite3 too); `fill` adds up
    // the rows already there when the table is new in an existing file, or when its triggers were
    // missing or of another text at the opening. Such a table holds nothing of its own: it is
    // declared after the table it sums up.
    QStringList setup;
    QList<TriggerDef> triggers;
    QString fill;
    // Whether the kept totals still count every row of their book and no other: one value, 1
    // when they do. Another tool's REPLACE (INSERT OR REPLACE, REPLACE INTO, UPDATE OR REPLACE)
    // takes the replaced row away without its delete trigger, which leaves the kept count above
    // the book's; the counts are read through indexes, so the check costs little at ten years.
    // Each kept row also carries a seal (SELO) that only the triggers and `fill` write: a row another
    // program wrote or changed by hand (a sum, a count, its period or keys) fails it.
    // 0 when the counts differ or a seal fails; 2 when they agree but a kept total is no integer
    // (the mark of totals that cannot be added up, see `unsummable`, or an earlier version's sum).
    QString check;
    // The first row of the book that the totals cannot add up, if any: the amount's field, the
    // row's code (empty when it has none), its rowid, and 1 when its amount is beyond the program's
    // bounds (0: it is no integer). Reads the whole book.
    QString unsummable;
    // A table of kept totals: the table it sums up.
    QString book;
    // A table whose lines share their code (the sale lines of one ticket, the lines of one stock
    // movement): the fields that tell one line from the others to the salon, its item and its
    // date, named beside the code wherever a line is named. Empty for a table whose code is its own.
    QString lineItem;
    QString lineDate;
    // The unique index over the period and keys that `setup` makes (ux_TABLE_PERIOD): the
    // triggers' upsert needs it, so a kept table found without it is added up again.
    QString keyIndex;
    const FieldDef* field(const QString& name) const; // case-insensitive; nullptr when unknown
};

struct FileDef
{
    QString name; // canonical spelling in the program's folder
    QList<TableDef> tables;
    // A report's scratch file, emptied and written by the report itself before each run: no
    // book, so its figures (totals, balances) have no guard of the file.
    bool reportBuffer = false;
    const TableDef* table(const QString& name) const; // case-insensitive
};

namespace schema {

// Every data file of the program, with its tables and fields.
const QList<FileDef>& dataFiles();
// The file a name refers to, whatever its case and with or without the program's leading "\".
const FileDef* findFile(const QString& name);
// "\CLIENTE.Mdb" -> "CLIENTE.Mdb"
QString bareName(const QString& name);
// The SQL that creates a table as declared (no custom collation or function: stock sqlite3 reads it).
QString createTableSql(const TableDef& table);
QString columnSql(const FieldDef& field);
// The SQL that creates one of the table's plain indexes, named ix_TABLE_FIELD[_FIELD…].
QString createIndexSql(const TableDef& table, const QStringList& fields);
QString createPartialIndexSql(const TableDef& table, const PartialIndex& index);
// The SQL of the small index that holds only the codes of a numbered field longer than its width
// (typed by hand, or numbers past the width's last one), named ix_TABLE_FIELD_overWIDTH, so that
// nextCode() finds the largest of them without reading every row. Its condition is
// longerThanWidth(), which a query must repeat word for word for SQLite to use it.
QString createLongCodeIndexSql(const TableDef& table, const FieldDef& field);
QString longerThanWidth(const FieldDef& field);
QString quoted(const QString& identifier);
// The statements that add a table of kept totals up again from its book, whatever it held (rows
// repeated, missing or of other sums, its unique index dropped): the table emptied, its index made,
// its rows added up from the book. None for another table. Run them in one transaction.
QStringList rebuildKeptSql(const TableDef& table);
// The guard of the file itself over a table's decimals (amounts, quantities, percentages, points):
// two triggers, "TABLE_amounts_insert" (BEFORE INSERT) and "TABLE_amounts_update" (BEFORE UPDATE OF
// the decimals), so that whoever writes, stock sqlite3 too, a value that is not an integer
// (another tool's "12,50" or 12.5) is refused with invalidValue()'s message, and an amount beyond
// the one bound with amountlimit::tooLarge(). A balance is held to integers only. Made for every
// table with decimals except the kept totals (their own triggers keep them) and report buffers;
// none for another table. Each statement is the trigger as sqlite_master keeps it.
QStringList guardSql(const FileDef& file, const TableDef& table);
// The guard triggers' names, in guardSql's order (empty when the table has none).
QStringList guardNames(const FileDef& file, const TableDef& table);
// The triggers that keep a table's copies of names (Folded, SortKey) honest whoever writes: a name
// changed by a statement that left its folded copy as it was (stock sqlite3's UPDATE of the name
// alone) has its copies emptied, so the next start makes them again from the name (the opening
// fills every empty copy). A change of letter case alone keeps them: the copies ignore case, and so
// does LIKE (the program's for every letter, stock sqlite3's for A-Z), so the program's own save of
// "Maria" as "MARIA" is found at once. Plain SQL: stock sqlite3 writes the file through them.
// "TABLE_COPY_of_SOURCE" (CLIENTE_NOMEBUSCA_of_A1), one per folded copy.
QList<TriggerDef> copyTriggers(const TableDef& table);
// Every trigger a file made new has: its kept totals', its guards' and its copies', in the order
// they are made.
QList<TriggerDef> triggersOf(const FileDef& file);
// The same, for one of its tables.
QList<TriggerDef> triggersOf(const FileDef& file, const TableDef& table);
// The decimals a table's guard holds: every decimal field, but none of a report buffer's or of a
// table of kept totals (its own triggers keep it).
QList<const FieldDef*> guardedFields(const FileDef& file, const TableDef& table);
// The guard's refusals of a value as the file itself words them: an amount that is not an integer
// (invalidValue) and one beyond the bound (amountlimit::tooLarge), as RAISE statements of a
// trigger's body over `value` ("NEW.A5"); none of the second for a balance.
QString guardCases(const FileDef& file, const FieldDef& field, const QString& value);
// The guard's refusal of a value that is not an integer.
QString invalidValue(const QString& fileName, const QString& field);
// The Portuguese message of a write refused by a guard, from the engine's error text; nothing for
// another error.
std::optional<QString> guardRefusal(const QString& engineText);
// Whether the field is a copy kept from another one (Folded, SortKey), and that copy of `source`.
bool isCopy(const FieldDef& field);
QString copyOf(const FieldDef& field, QStringView source);

} // namespace schema
} // namespace tervix
