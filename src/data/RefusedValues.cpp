/*
 * Searches a file's guarded fields for values that are not integers or pass the program's bound,
 * and words what it finds for the start and the repair. For each table it builds one SELECT, runs
 * it through a reader and turns each row into one entry per refused field; past the listing limit,
 * a second statement counts instead. The SELECT and the code that reads its rows share a fixed
 * cell layout and must change together. Separate helpers pack the mark and a folded schema version
 * into user_version.
 */
#include "data/RefusedValues.h"

#include "data/DataFile.h"
#include "data/FixedPoint.h"
#include "data/Schema.h"
#include "data/StoredAmount.h"

#include <QSqlRecord>

#include <algorithm>

namespace tervix::refusedvalues {

using namespace Qt::StringLiterals;

namespace {

QString bound()
{
    return QString::number(amountlimit::largest().raw());
}

// 1 when the guard refuses the field's value (as a condition).
QString refused(const FieldDef& field)
{
    const QString f = schema::quoted(field.name);
    // NULL passes as an absent amount. Text and reals are refused whatever number they hold, so
    // 12.5 fails here although it lies within the bound.
    QString sql = QStringLiteral("typeof(%1) NOT IN ('integer', 'null')").arg(f);
    // A balance is held only to being an integer; the other guarded fields must also lie between
    // -bound and +bound, both ends included.
    if (!field.balance)
        sql += QStringLiteral(" OR %1 > %2 OR %1 < -%2").arg(f, bound());
    return u'(' + sql + u')';
}

// 1 when the value is not an integer, 2 when it is one beyond the bound, 0 otherwise.
QString kind(const FieldDef& field)
{
    const QString f = schema::quoted(field.name);
    // The type is tested first because SQLite sorts text above every number: '12,50' would
    // otherwise pass for a value beyond the bound and get kind 2.
    QString sql = QStringLiteral("CASE WHEN typeof(%1) NOT IN ('integer', 'null') THEN 1").arg(f);
    if (!field.balance)
        sql += QStringLiteral(" WHEN %1 > %2 OR %1 < -%2 THEN 2").arg(f, bound());
    return sql + QStringLiteral(" ELSE 0 END");
}

// "no campo C5 do registro 000002" ("o campo …" as the subject of a sentence); a row without a
// code is named by its rowid, as stock sqlite3 finds it.
QString where(const RefusedValue& v, bool subject = false)
{
    const QString field = (subject ? QStringLiteral("o campo ") : QStringLiteral("no campo ")) + v.field;
    return v.code.isEmpty() ? QStringLiteral("%1 da linha %2").arg(field).arg(v.rowid)
                            : field + u' ' + storedamount::recordName(v.code, v.line);
}

// "um valor inválido ('12,50')"
QString what(const RefusedValue& v)
{
    if (!v.outOfBounds)
        return QStringLiteral("um valor inválido (%1)").arg(v.stored);
    bool ok = false;
    const qint64 raw = v.stored.toLongLong(&ok);
    // The integer counts ten-thousandths, so 9999999999901 stands for 999999999.9901, and all four
    // decimals are needed to show by how little it passes the bound.
    return QStringLiteral("um valor fora dos limites do programa (%1)")
        .arg(ok ? fixed::format(raw, 4) : v.stored);
}

// How the program keeps its amounts, for whoever mends the values.
QString howStored(const QList<RefusedValue>& found)
{
    bool invalid = false, outOfBounds = false;
    // The conditional picks which of the two flags to set, so a mixed list sets both and gets both
    // explanations.
    for (const RefusedValue& v : found)
        (v.outOfBounds ? outOfBounds : invalid) = true;
    QStringList out;
    if (invalid)
        out << QStringLiteral(
            "Os valores são guardados como números inteiros, em décimos de milésimo (12,50 é "
            "125000).");
    if (outOfBounds)
        out << QStringLiteral("O programa aceita valores de até 999.999.999,99.");
    return out.join(u' ');
}

QString andMore(qsizetype more)
{
    return more == 1 ? QStringLiteral("e mais 1 valor assim")
                     : QStringLiteral("e mais %1 valores assim").arg(more);
}

// The statement that reads one table for them (none for a table without guard), with at most
// `limit` rows: the rowid, the code, the line's item and date (see TableDef::lineItem; empty for a
// table whose code is its own), then each guarded field's kind and quoted value.
QString findSql(const FileDef& def, const TableDef& table, int limit)
{
    const QList<const FieldDef*> fields = schema::guardedFields(def, table);
    if (fields.isEmpty())
        return {};
    const FieldDef* code = storedamount::codeField(table);
    // The first four cells are always present, with '' standing in for a missing code, item or
    // date. That keeps the first field's kind at cell 4, where fromRow() looks for it.
    QStringList cells{QStringLiteral("rowid"), code ? schema::quoted(code->name) : QStringLiteral("''")};
    if (table.lineItem.isEmpty())
        cells << QStringLiteral("''") << QStringLiteral("''");
    else
        cells << schema::quoted(table.lineItem) << schema::quoted(table.lineDate);
    QStringList conditions;
    for (const FieldDef* f : fields) {
        // Field i fills cells 4 + 2i and 5 + 2i. quote() keeps the quotation marks on text, so the
        // message tells '12.5' stored as text from the real 12.5.
        cells << kind(*f) << QStringLiteral("quote(%1)").arg(schema::quoted(f->name));
        // One refused field is enough to select the row, so its other fields may be good; their
        // kind of 0 tells fromRow() to pass over them.
        conditions << refused(*f);
    }
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY rowid LIMIT %4")
        .arg(cells.join(QStringLiteral(", ")), schema::quoted(table.name),
             conditions.join(QStringLiteral(" OR ")))
        .arg(limit);
}

// How many rows of the table hold one.
QString countSql(const FileDef& def, const TableDef& table)
{
    const QList<const FieldDef*> fields = schema::guardedFields(def, table);
    if (fields.isEmpty())
        return {};
    QStringList terms;
    for (const FieldDef* f : fields)
        terms << refused(*f);
    // SUM over an empty table is NULL, which COALESCE turns into 0.
    return QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM %2")
        .arg(terms.join(QStringLiteral(" + ")), schema::quoted(table.name));
}

// The values one row of findSql's answer holds.
QList<RefusedValue> fromRow(const FileDef& def, const TableDef& table, const QStringList& cells)
{
    QList<RefusedValue> out;
    const QList<const FieldDef*> fields = schema::guardedFields(def, table);
    // Compares addresses, not names: `table` must be the element inside def.tables itself, since a
    // copy would never count as the first and its fields would gain the table's name.
    const bool first = !def.tables.isEmpty() && &def.tables.first() == &table;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        // value() answers an empty text past the end of the list, so a row that is too short
        // yields nothing here instead of failing.
        const QString k = cells.value(4 + 2 * i);
        if (k != QLatin1String("1") && k != QLatin1String("2"))
            continue;
        RefusedValue v;
        v.field = first ? fields[i]->name : table.name + u'.' + fields[i]->name;
        v.code = cells.value(1);
        v.rowid = cells.value(0).toLongLong();
        if (!table.lineItem.isEmpty())
            v.line = storedamount::lineName(cells.value(2), cells.value(3), v.rowid);
        v.stored = cells.value(5 + 2 * i);
        // Keeps the message readable: a longer text is cut to 37 characters plus the three dots,
        // 40 in all.
        if (v.stored.size() > 40)
            v.stored = v.stored.left(37) + QStringLiteral("...");
        v.outOfBounds = k == QLatin1String("2");
        out << v;
    }
    return out;
}

} // namespace

namespace {

int rememberedSchema(qint64 schemaVersion)
{
    // For a version of 0 or more the result runs from 1 to 0x3FFFFFFF. Shifted left by one and
    // joined with the mark it still fits a positive int, and a user_version of 0 matches no
    // schema.
    return int(schemaVersion % 0x3FFFFFFF) + 1;
}

} // namespace

bool remembersSchema(const FileDef& def)
{
    return std::any_of(def.tables.cbegin(), def.tables.cend(),
                       [&def](const TableDef& t) { return !schema::guardedFields(def, t).isEmpty(); });
}

int withSchema(int userVersion, qint64 schemaVersion)
{
    // Only the mark survives from the old value; the version remembered before is dropped. Schema
    // version 5 in a marked file gives (6 << 1) | 1 = 13.
    return (rememberedSchema(schemaVersion) << 1) | (userVersion & Mark);
}

bool remembers(int userVersion, qint64 schemaVersion)
{
    // The shift drops the mark, so marked and unmarked files compare alike: 13 >> 1 is 6, which
    // matches schema version 5.
    return (userVersion >> 1) == rememberedSchema(schemaVersion);
}

bool isMarked(DataFile& file)
{
    return (file.scalar(QStringLiteral("PRAGMA user_version")).toInt() & Mark) != 0;
}

QList<RefusedValue> find(const FileDef& def, const RowReader& read, qsizetype* more,
                         const std::function<bool(const TableDef&)>& present)
{
    QList<RefusedValue> found;
    qsizetype beyond = 0;
    for (const TableDef& table : def.tables) {
        // One row more than can be named: each selected row holds at least one refused value, so
        // the extra row proves that the list overflows without reading the rest.
        const QString sql = findSql(def, table, Listed + 1);
        if (sql.isEmpty() || (present && !present(table)))
            continue;
        QList<RefusedValue> inTable;
        for (const QStringList& cells : read(sql))
            inTable << fromRow(def, table, cells);
        // The limit is shared by all the tables. With 15 values already found the room is 5, so a
        // table whose count is 8 adds 5 to the list and 3 to `beyond`.
        const qsizetype room = std::max<qsizetype>(0, Listed - found.size());
        if (inTable.size() > room) {
            // More than are named: the rest are counted, not read.
            beyond += read(countSql(def, table)).value(0).value(0).toLongLong() - room;
            inTable = inTable.mid(0, room);
        }
        found << inTable;
    }
    if (more)
        *more = beyond;
    return found;
}

QList<RefusedValue> find(DataFile& file, const FileDef& def, qsizetype* more)
{
    return find(
        def,
        [&file](const QString& sql) {
            QList<QStringList> rows;
            Rows q = file.query(sql);
            // The column count comes from the statement, so this reader needs no knowledge of the
            // cell layout.
            const int columns = q.record().count();
            while (q.next()) {
                QStringList cells;
                for (int c = 0; c < columns; ++c)
                    cells << q.value(c).toString();
                rows << cells;
            }
            return rows;
        },
        more);
}

QStringList toldAtStart(const QString& fileName, const QList<RefusedValue>& found, qsizetype more)
{
    if (found.isEmpty())
        return {};
    const QString after = howStored(found);
    if (found.size() == 1 && more == 0)
        return {
            // The texts go in through one arg() call, which replaces all the places in a single
            // pass; a "%2" inside a stored value is therefore left as it is.
            QStringLiteral("O arquivo de dados %1 tem %2 %3: os totais e saldos que o incluem não podem ser "
                           "calculados até que ele seja corrigido. %4")
                .arg(fileName, where(found.first()), what(found.first()), after)};
    QStringList lines{
        QStringLiteral("O arquivo de dados %1 tem valores que o programa não aceita: os totais e "
                       "saldos que os incluem não podem ser calculados até que eles sejam "
                       "corrigidos. %2")
            .arg(fileName, after)};
    for (const RefusedValue& v : found)
        lines << QStringLiteral("- %1, %2").arg(where(v), what(v));
    if (more > 0)
        lines << u"- "_s + andMore(more);
    // The whole message is a single element with line breaks inside, so the result holds one text
    // or none.
    return {lines.join(u'\n')};
}

QString toldByRepair(const QList<RefusedValue>& found, qsizetype more)
{
    QStringList parts;
    for (const RefusedValue& v : found)
        parts << QStringLiteral("%1 tem %2").arg(where(v, true), what(v));
    if (more > 0)
        parts << andMore(more);
    // The singular needs one named value and none merely counted; otherwise the sentence ends in
    // "eles sejam corrigidos".
    const bool one = found.size() == 1 && more == 0;
    return QStringLiteral("%1, e os totais do arquivo não podem ser somados até que %2 corrigido%3. %4")
        .arg(parts.join(QStringLiteral("; ")),
             one ? QStringLiteral("ele seja") : QStringLiteral("eles sejam"),
             one ? QString() : QStringLiteral("s"), howStored(found));
}

} // namespace tervix::refusedvalues
