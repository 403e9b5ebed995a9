#include "data/StoredAmount.h"

#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/Schema.h"

#include <QStringList>

#include <sqlite3.h>

namespace tervix::storedamount {

namespace {

// The function's name and the start of its error text; the rest is the schema, the table, the
// field and the rowid, separated by Separator.
constexpr char Function[] = "tervix_amount";
constexpr char Marker[] = "tervix_amount:";
constexpr QChar Separator = u'\x1f';

void amountFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER:
        sqlite3_result_int64(context, sqlite3_value_int64(argv[0]));
        return;
    case SQLITE_NULL:
        sqlite3_result_null(context);
        return;
    default:
        break;
    }
    QString where = QString::fromLatin1(Marker);
    for (int i = 2; i < 5; ++i)
        where += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[i]))) + Separator;
    where += QString::number(sqlite3_value_int64(argv[1]));
    const QByteArray text = where.toUtf8();
    sqlite3_result_error(context, text.constData(), int(text.size()));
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
    for (const FieldDef& f : table.fields)
        if (f.type == FieldType::Code || f.type == FieldType::AutoId ||
            (f.type == FieldType::Text && f.width > 0))
            return &f;
    return nullptr;
}

bool isSummable(const QVariant& value)
{
    if (value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UInt:
        return true;
    default:
        return false;
    }
}

QString invalidMessage(const QString& fileName, const QString& field, const QString& code)
{
    const QString where = code.isEmpty() ? QStringLiteral("no campo %1").arg(field)
                                         : QStringLiteral("no campo %1 do registro %2").arg(field, code);
    return QStringLiteral("O arquivo %1 tem um valor inválido %2: o total não pode ser feito enquanto o "
                          "valor não for corrigido (os valores são guardados como números inteiros, em "
                          "décimos de milésimo: 12,50 é 125000).")
        .arg(fileName, where);
}

QString checked(const QString& table, const QString& field, const QString& alias, const QString& schemaName)
{
    const QString row = alias.isEmpty() ? QString() : alias + u'.';
    return QStringLiteral("%1(%2%3, %2rowid, %4, %5, %6)")
        .arg(QString::fromLatin1(Function), row, schema::quoted(field), literal(schemaName), literal(table),
             literal(field));
}

QString sum(const QString& table, const QString& field, const QString& alias, const QString& schemaName)
{
    return QStringLiteral("SUM(%1)").arg(checked(table, field, alias, schemaName));
}

void registerOn(sqlite3* db)
{
    // Not deterministic in SQLite's sense: it fails on some values, and must never be folded away.
    sqlite3_create_function(db, Function, 5, SQLITE_UTF8, nullptr, amountFunction, nullptr, nullptr);
}

std::optional<QString> refusal(DataFile& file, const QString& engineText)
{
    const qsizetype at = engineText.indexOf(QLatin1String(Marker));
    if (at < 0)
        return std::nullopt;
    QString rest = engineText.mid(at + qsizetype(sizeof(Marker) - 1));
    const QStringList parts = rest.split(Separator);
    if (parts.size() < 4)
        return std::nullopt;
    const QString& schemaName = parts[0];
    const QString& tableName = parts[1];
    const QString& field = parts[2];
    const qint64 rowid = parts[3].section(u' ', 0, 0).toLongLong();
    QString fileName = file.fileOf(schemaName);
    QString code;
    if (const FileDef* def = schema::findFile(fileName)) {
        fileName = def->name;
        const TableDef* table = def->table(tableName);
        if (const FieldDef* c = table ? codeField(*table) : nullptr) {
            try {
                code = file.scalar(QStringLiteral("SELECT %1 FROM %2.%3 WHERE rowid = ?")
                                       .arg(schema::quoted(c->name), schema::quoted(schemaName),
                                            schema::quoted(table->name)),
                                   {rowid})
                           .toString();
            } catch (const DataError&) {
                // The message goes out without the code.
            }
        }
    }
    return invalidMessage(fileName, field, code);
}

} // namespace tervix::storedamount
