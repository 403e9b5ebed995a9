/*
 * Writes rows for tests straight into the data files. Each builder names the fields its record
 * needs, lays the caller's extra over them and hands the map to insertRow, which adds folded
 * copies, converts the values and binds them in one INSERT. fillFoldedNames goes another way: it
 * prepares the same path again and fails the test when that reports failures.
 */
#include "Records.h"

#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/Dates.h"
#include "data/Schema.h"
#include "data/TextCollation.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace tervix::test {

namespace {

// Only values whose type is exactly QDate or Money are converted; the rest are bound as they came.
// Money goes in as its raw integer of ten-thousandths, so 12,50 is stored as 125000.
QVariant stored(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<QDate>())
        return dates::bindable(v.toDate());
    if (v.metaType() == QMetaType::fromType<Money>())
        return QVariant::fromValue<qlonglong>(v.value<Money>().raw());
    return v;
}

// insert replaces the value of a key already there, so extra wins: a TP in extra takes the place
// of the builder's. Keys compare by letter case, so "tp" would stand as a second field beside
// "TP".
QVariantMap with(QVariantMap base, const QVariantMap& extra)
{
    for (auto it = extra.begin(); it != extra.end(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

} // namespace

void insertRow(DataFolder& folder, const QString& file, const QString& table, const QVariantMap& given)
{
    // As the program's writers do, a name with a folded copy is written with it.
    QVariantMap fields = given;
    // A file or table the schema does not know gets no copies. A copy the caller names itself is
    // kept, so a test can store one that does not match its source.
    if (const FileDef* fileDef = schema::findFile(file))
        if (const TableDef* tableDef = fileDef->table(table))
            for (const FieldDef& f : tableDef->fields)
                if (schema::isCopy(f) && fields.contains(f.source) && !fields.contains(f.name))
                    fields.insert(f.name, schema::copyOf(f, fields.value(f.source).toString()));
    QStringList names, marks;
    QVariantList values;
    // The three lists grow together in the map's key order, so the nth mark belongs to the nth
    // name and value.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        names << schema::quoted(it.key());
        marks << QStringLiteral("?");
        values << stored(it.value());
    }
    DataFile f(folder, file);
    // Names cannot be bound as values can, so they go into the text quoted.
    f.exec(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(schema::quoted(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
        values);
}

void fillFoldedNames(const DataFolder& folder)
{
    // A second DataFolder on the same path plays the next start; the caller's object is left as it
    // is.
    DataFolder again(folder.path());
    const QStringList failures = again.prepare();
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
}

void addClient(DataFolder& folder, const QString& code, const QString& name, const QVariantMap& extra)
{
    insertRow(folder, QStringLiteral("CLIENTE.Mdb"), QStringLiteral("CLIENTE"),
              with({{QStringLiteral("CD"), code},
                    {QStringLiteral("A1"), name},
                    {QStringLiteral("A11"), QStringLiteral("ATIVO")}},
                   extra));
}

void addCashEntry(DataFolder& folder, const QString& code, const QDate& date, const QString& kind,
                  Money amount, const QString& history, const QVariantMap& extra)
{
    insertRow(folder, QStringLiteral("Caixa.Mdb"), QStringLiteral("CADA"),
              with({{QStringLiteral("CODIGO"), code},
                    {QStringLiteral("A1"), date},
                    {QStringLiteral("A2"), kind},
                    {QStringLiteral("A5"), QVariant::fromValue(amount)},
                    {QStringLiteral("A6"), history}},
                   extra));
}

void addTicket(DataFolder& folder, const QString& code, const QString& client, const QDate& date, Money total,
               const QVariantMap& extra)
{
    insertRow(folder, QStringLiteral("FECHA.mdb"), QStringLiteral("CADA"),
              with({{QStringLiteral("CODIGO"), code},
                    {QStringLiteral("A2"), client},
                    {QStringLiteral("DATA"), date},
                    {QStringLiteral("TOTAL"), QVariant::fromValue(total)},
                    {QStringLiteral("TP"), QStringLiteral("FECHADO")}},
                   extra));
}

void addSaleLine(DataFolder& folder, const QString& saleNumber, const QString& client, const QDate& date,
                 const QString& item, Money subtotal, const QVariantMap& extra)
{
    // One amount fills both subtot and total; a line where they differ passes its total in extra.
    insertRow(folder, QStringLiteral("regi.mdb"), QStringLiteral("regi"),
              with({{QStringLiteral("nr"), saleNumber},
                    {QStringLiteral("CLI"), client},
                    {QStringLiteral("data"), date},
                    {QStringLiteral("produto"), item},
                    {QStringLiteral("subtot"), QVariant::fromValue(subtotal)},
                    {QStringLiteral("total"), QVariant::fromValue(subtotal)}},
                   extra));
}

void addReceivable(DataFolder& folder, const QString& code, const QString& client, const QDate& due,
                   Money amount, const QString& status, const QVariantMap& extra)
{
    insertRow(folder, QStringLiteral("Receber.mdb"), QStringLiteral("CADA"),
              with({{QStringLiteral("CODIGO"), code},
                    {QStringLiteral("C6"), client},
                    {QStringLiteral("C2"), due},
                    {QStringLiteral("C5"), QVariant::fromValue(amount)},
                    {QStringLiteral("TP"), status}},
                   extra));
}

} // namespace tervix::test
