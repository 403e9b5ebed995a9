/*
 * Makes a read of stored amounts stop at a value that cannot be added up, and tells the user which
 * one it was. checked(), columns() and sum() write SQL that passes amounts through one SQL
 * function, which registerOn() must have put on the connection before such a statement is
 * prepared. The function returns a good integer unchanged; otherwise it fails the statement with a
 * text that carries the value's place. Rows::fail() hands that text to refusal(), which splits it,
 * looks up the row's code and words the message.
 */
#include "data/StoredAmount.h"

#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/FixedPoint.h"
#include "data/Schema.h"

#include <QDate>
#include <QStringList>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace tervix::storedamount {

namespace {

// The function's name and the start of its error text; the rest is the schema, the table, the
// field, the fault (Invalid or OutOfBounds) and the rowid, separated by Separator. Its sixth
// argument is the bound of the field's values, 0 for none (a balance).
constexpr char Function[] = "tervix_amount";
constexpr char Marker[] = "tervix_amount:";
// A control character, so that names with blanks, commas or dots come whole through the split in
// refusal().
constexpr QChar Separator = u'\x1f';
constexpr char Invalid[] = "invalido";
constexpr char OutOfBounds[] = "limite";

void amountFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    const char* fault = Invalid;
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 value = sqlite3_value_int64(argv[0]);
        const sqlite3_int64 bound = sqlite3_value_int64(argv[5]);
        // The bound is inclusive on both sides. It is the bound that is negated, not the value,
        // because the smallest 64-bit integer has no positive counterpart.
        if (bound <= 0 || (value <= bound && value >= -bound)) {
            sqlite3_result_int64(context, value);
            return;
        }
        fault = OutOfBounds;
        break;
    }
    case SQLITE_NULL:
        sqlite3_result_null(context);
        return;
    default:
        break;
    }
    QString where = QString::fromLatin1(Marker);
    for (int i = 2; i < 5; ++i)
        where += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[i]))) + Separator;
    where += QString::fromLatin1(fault) + Separator + QString::number(sqlite3_value_int64(argv[1]));
    const QByteArray text = where.toUtf8();
    // SQLite copies the text, so the byte array may go when the function returns.
    sqlite3_result_error(context, text.constData(), int(text.size()));
}

// lineName() of one line of a table whose lines share their code, read by its rowid.
QString lineOf(DataFile& file, const QString& schemaName, const TableDef& table, qint64 rowid)
{
    // The item and date are read bare, not through checked(), so this read cannot raise the same
    // refusal again.
    Rows q = file.query(QStringLiteral("SELECT %1, %2 FROM %3.%4 WHERE rowid = ?")
                            .arg(schema::quoted(table.lineItem), schema::quoted(table.lineDate),
                                 schema::quoted(schemaName), schema::quoted(table.name)),
                        {rowid});
    if (!q.next())
        return QStringLiteral("linha %1").arg(rowid);
    return lineName(q.value(0).toString(), q.value(1), rowid);
}

QString literal(const QString& text)
{
    QString q = text;
    q.replace(u'\'', QStringLiteral("''"));
    return u'\'' + q + u'\'';
}

} // namespace

const FieldDef* codeField(const TableDef& table)
{
    // The first match in declaration order wins. A Text counts only with a width, which marks it
    // as numbered like a code.
    for (const FieldDef& f : table.fields)
        if (f.type == FieldType::Code || f.type == FieldType::AutoId ||
            (f.type == FieldType::Text && f.width > 0))
            return &f;
    return nullptr;
}

// outOfBounds tells the two refusals apart: true for an integer past the bound, false for a value
// that is no integer. It may be null. A NULL value is summable, as SUM skips it.
bool isSummable(const QVariant& value, const FieldDef& field, bool* outOfBounds)
{
    if (outOfBounds)
        *outOfBounds = false;
    if (value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UInt: {
        const qint64 bound = amountlimit::largest().raw();
        const qint64 v = value.toLongLong();
        const bool fits = field.balance || (v <= bound && v >= -bound);
        if (outOfBounds)
            *outOfBounds = !fits;
        return fits;
    }
    default:
        return false;
    }
}

// Goes by table name over the declared files: one file where the field is a balance, or the table
// has a fill, is enough to lift the bound. A table or field found nowhere is held to it.
bool isBounded(const QString& table, const QString& field)
{
    for (const FileDef& file : schema::dataFiles())
        if (const TableDef* t = file.table(table))
            if (const FieldDef* f = t->field(field); f && (f->balance || !t->fill.isEmpty()))
                return false;
    return true;
}

// Joins the parts that are known, the rowid last: item "Corte" with "2024-03-05" in row 12 gives
// "Corte, 05/03/2024, linha 12". A text that is no date is shown as stored, an empty one left out.
QString lineName(const QString& item, const QVariant& storedDate, qint64 rowid)
{
    QStringList parts;
    if (!item.trimmed().isEmpty())
        parts << item.trimmed();
    const QDate date = QDate::fromString(storedDate.toString(), Qt::ISODate);
    if (date.isValid())
        parts << date.toString(QStringLiteral("dd/MM/yyyy"));
    else if (!storedDate.toString().isEmpty())
        parts << storedDate.toString();
    parts << QStringLiteral("linha %1").arg(rowid);
    return parts.join(QStringLiteral(", "));
}

QString recordName(const QString& code, const QString& line)
{
    return line.isEmpty() ? QStringLiteral("do registro %1").arg(code)
                          : QStringLiteral("do registro %1 (%2)").arg(code, line);
}

namespace {

// `refused` is what the value keeps from being done until it is corrected.
QString invalidValueMessage(const QString& fileName, const QString& field, const QString& code,
                            bool outOfBounds, qint64 rowid, const QString& line, const QString& refused)
{
    // The place is told by the best name at hand: the code, else the rowid, else the field alone.
    // line is used only beside a code.
    const QString where = !code.isEmpty()
                              ? QStringLiteral("no campo %1 %2").arg(field, recordName(code, line))
                          : rowid > 0 ? QStringLiteral("no campo %1 da linha %2").arg(field).arg(rowid)
                                      : QStringLiteral("no campo %1").arg(field);
    // The limit is plain text here, while the tests use amountlimit::largest(); a change of the
    // bound has to reach both.
    if (outOfBounds)
        return QStringLiteral("O arquivo %1 tem um valor fora dos limites do programa %2: %3 enquanto o "
                              "valor não for corrigido (o programa aceita valores de até 999.999.999,99).")
            .arg(fileName, where, refused);
    return QStringLiteral("O arquivo %1 tem um valor inválido %2: %3 enquanto o valor não for corrigido (os "
                          "valores são guardados como números inteiros, em décimos de milésimo: 12,50 é "
                          "125000).")
        .arg(fileName, where, refused);
}

} // namespace

QString invalidMessage(const QString& fileName, const QString& field, const QString& code, bool outOfBounds,
                       qint64 rowid, const QString& line)
{
    return invalidValueMessage(fileName, field, code, outOfBounds, rowid, line,
                               QStringLiteral("o total não pode ser feito"));
}

QString invalidRowMessage(const QString& fileName, const QString& field, const QString& code,
                          const QString& refused, bool outOfBounds)
{
    return invalidValueMessage(fileName, field, code, outOfBounds, 0, {}, refused);
}

// Field A5 with alias v, schema main and table T gives tervix_amount(v."A5", v.rowid, 'main', 'T',
// 'A5', bound). The rowid must come from the same alias as the value, or refusal() would name
// another row. The alias goes in unquoted.
QString checked(const QString& table, const QString& field, const QString& alias, const QString& schemaName)
{
    const QString row = alias.isEmpty() ? QString() : alias + u'.';
    const qint64 bound = isBounded(table, field) ? amountlimit::largest().raw() : 0;
    return QStringLiteral("%1(%2%3, %2rowid, %4, %5, %6, %7)")
        .arg(QString::fromLatin1(Function), row, schema::quoted(field), literal(schemaName), literal(table),
             literal(field), QString::number(bound));
}

// Names are compared exactly, case included, after trimming. An amount comes out as a function
// call without an alias, so read it by position; the order of the columns is kept.
QString columns(const QString& table, const QString& columns, const QString& amounts,
                const QString& schemaName)
{
    const auto names = [](const QString& list) {
        QStringList out = list.split(u',', Qt::SkipEmptyParts);
        for (QString& name : out)
            name = name.trimmed();
        return out;
    };
    const QStringList amountNames = names(amounts);
    QStringList out;
    for (const QString& column : names(columns))
        out << (amountNames.contains(column) ? checked(table, column, {}, schemaName) : column);
    return out.join(QStringLiteral(", "));
}

// As with any SQL SUM, no rows or only NULLs give NULL, not 0.
QString sum(const QString& table, const QString& field, const QString& alias, const QString& schemaName)
{
    return QStringLiteral("SUM(%1)").arg(checked(table, field, alias, schemaName));
}

// The count of 6 must match the arguments checked() writes, since SQLite finds a function by name
// and count. The function is known only to the connection given.
void registerOn(sqlite3* db)
{
    // Not deterministic in SQLite's sense: it fails on some values, and must never be folded away.
    sqlite3_create_function(db, Function, 6, SQLITE_UTF8, nullptr, amountFunction, nullptr, nullptr);
}

// Returns nothing for a text without the marker, so that Rows::fail() goes on to the other causes.
// It runs reads of its own on the same file, after Rows::fail() has finished the stopped
// statement.
std::optional<QString> refusal(DataFile& file, const QString& engineText)
{
    const qsizetype at = engineText.indexOf(QLatin1String(Marker));
    if (at < 0)
        return std::nullopt;
    QString rest = engineText.mid(at + qsizetype(sizeof(Marker) - 1));
    const QStringList parts = rest.split(Separator);
    if (parts.size() < 5)
        return std::nullopt;
    const QString& schemaName = parts[0];
    const QString& tableName = parts[1];
    const QString& field = parts[2];
    const bool outOfBounds = parts[3] == QLatin1String(OutOfBounds);
    // Words may follow the rowid after a blank: "42 Unable to fetch row" gives 42.
    const qint64 rowid = parts[4].section(u' ', 0, 0).toLongLong();
    QString fileName = file.fileOf(schemaName);
    QString code;
    QString line;
    QString named = field;
    bool beyond = outOfBounds;
    qint64 row = rowid;
    if (const FileDef* def = schema::findFile(fileName)) {
        fileName = def->name;
        const TableDef* table = def->table(tableName);
        try {
            // The rowid that came with the error belongs to the kept total, so row is 0 until the
            // query gives the book's own.
            if (table && !table->unsummable.isEmpty()) {
                // A kept total marked as one its book cannot add up: the book's row is named.
                row = 0;
                Rows q = file.query(table->unsummable);
                // With no such row in the book, no single amount can be blamed, so the message
                // speaks of adding the totals up again.
                if (!q.next())
                    return QStringLiteral(
                               "O arquivo %1 tem totais guardados (%2) que precisam ser somados de "
                               "novo: eles são somados outra vez quando o programa for aberto de novo.")
                        .arg(fileName, table->name);
                named = q.value(0).toString();
                code = q.value(1).toString();
                row = q.value(2).toLongLong();
                beyond = q.value(3).toInt() == 1;
                // row is now a rowid of the book, so the line is read from the book's table and
                // not from the kept one.
                if (const TableDef* book = def->table(table->book); book && !book->lineItem.isEmpty())
                    line = lineOf(file, schemaName, *book, row);
            } else if (const FieldDef* c = table ? codeField(*table) : nullptr) {
                // The row's code and, for a line among those sharing it, its item and date, in one read.
                const bool shared = !table->lineItem.isEmpty();
                QString cells = schema::quoted(c->name);
                if (shared)
                    cells +=
                        u", "_s + schema::quoted(table->lineItem) + u", "_s + schema::quoted(table->lineDate);
                Rows q = file.query(QStringLiteral("SELECT %1 FROM %2.%3 WHERE rowid = ?")
                                        .arg(cells, schema::quoted(schemaName), schema::quoted(table->name)),
                                    {rowid});
                // When the row is gone the code stays empty, and the message falls back to the
                // rowid.
                if (q.next()) {
                    code = q.value(0).toString();
                    if (shared)
                        line = lineName(q.value(1).toString(), q.value(2), rowid);
                }
            }
        } catch (const DataError&) {
            // The message goes out without the code.
        }
    }
    return invalidMessage(fileName, named, code, beyond, row, line);
}

} // namespace tervix::storedamount
