#include "support/KeptTotals.h"
#include "support/TempFolder.h"

#include "accounts/AccountSearch.h"
#include "banks/BankStatement.h"
#include "cash/CardSales.h"
#include "cash/CashBook.h"
#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/FixedPoint.h"
#include "data/Schema.h"
#include "reports/ReportRunner.h"

#include <QFile>

#include <functional>

#include <gtest/gtest.h>

using namespace tervix;
using tervix::test::TempFolder;

namespace {

// Every decimal field of every book, with its file and table.
struct Decimal
{
    const FileDef* file;
    const TableDef* table;
    const FieldDef* field;
};
QList<Decimal> everyGuardedDecimal()
{
    QList<Decimal> out;
    for (const FileDef& f : schema::dataFiles())
        for (const TableDef& t : f.tables)
            if (!schema::guardNames(f, t).isEmpty())
                for (const FieldDef& d : t.fields)
                    if (d.type == FieldType::Decimal)
                        out << Decimal{&f, &t, &d};
    return out;
}

QString guardsOf(const DataFolder& folder, const FileDef& file)
{
    DataFile f(folder, file.name);
    return f
        .column(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND name LIKE "
                               "'%_amounts_%' ORDER BY name"))
        .join(u' ');
}

} // namespace

// Whoever writes, stock sqlite3 included, a decimal field of a book takes only an integer: the
// text another tool's user types ("12,50") and a REAL are refused by the file itself with a
// message that says the value is invalid, and an amount beyond the bound with the bound's.
TEST(AmountGuard, EveryDecimalOfEveryBookRefusesWhatIsNotAnIntegerWithinTheBound)
{
    TempFolder t;
    const QList<Decimal> decimals = everyGuardedDecimal();
    // The books of money, of the sale and of the stock are all there.
    QStringList named;
    for (const Decimal& d : decimals)
        named << d.file->name + u'.' + d.field->name;
    for (const char* must :
         {"Caixa.Mdb.A5", "Receber.mdb.C5", "Pagar.mdb.C14", "FECHA.mdb.TOTAL", "TABE.mdb.VL",
          "regi.mdb.subtot", "regi.mdb.quant", "cartao.mdb.valor", "RECI.Mdb.R9", "Ban.Mdb.D5",
          "vale.mdb.valor", "produ.mdb.A9", "ponto3.mdb.PONTO"})
        EXPECT_TRUE(named.contains(QString::fromLatin1(must))) << must;
    // Neither a report's scratch file nor a table of kept totals.
    for (const char* mustNot : {"Rela2.Mdb.SALDO", "TMP01.MDB.total", "Caixa.Mdb.CAIXAANO"})
        EXPECT_FALSE(named.contains(QString::fromLatin1(mustNot))) << mustNot;

    const QString largest = QString::number(amountlimit::largest().raw());
    const QString beyond = QString::number(amountlimit::largest().raw() + 100);
    for (const Decimal& d : decimals) {
        const QString where = d.file->name + u'.' + d.table->name + u'.' + d.field->name;
        SCOPED_TRACE(where.toStdString());
        const QString path = t.file(d.file->name);
        const QString table = schema::quoted(d.table->name), field = schema::quoted(d.field->name);
        const auto insert = [&](const QString& value) {
            return test::anotherProgramSays(
                path, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, field, value));
        };
        const QString invalid = schema::invalidValue(d.file->name, d.field->name);
        ASSERT_EQ(test::anotherProgramSays(path, QStringLiteral("DELETE FROM %1").arg(table)), QString());
        EXPECT_EQ(insert(QStringLiteral("'12,50'")), invalid);
        EXPECT_EQ(insert(QStringLiteral("12.5")), invalid);
        EXPECT_EQ(insert(QStringLiteral("'abc'")), invalid);
        // A balance is a sum: held to integers, not to the bound.
        for (const QString& value : {beyond, QStringLiteral("-") + beyond}) {
            EXPECT_EQ(insert(value), d.field->balance ? QString() : amountlimit::tooLarge());
            EXPECT_EQ(test::anotherProgramSays(path, QStringLiteral("DELETE FROM %1").arg(table)), QString());
        }
        ASSERT_EQ(insert(largest), QString());
        // A row already there is changed the same way.
        EXPECT_EQ(
            test::anotherProgramSays(path, QStringLiteral("UPDATE %1 SET %2 = '12,50'").arg(table, field)),
            invalid);
        EXPECT_EQ(
            test::anotherProgramSays(path, QStringLiteral("UPDATE %1 SET %2 = 1250000.5").arg(table, field)),
            invalid);
        EXPECT_EQ(
            test::anotherProgramSays(path, QStringLiteral("UPDATE %1 SET %2 = %2 + 100").arg(table, field)),
            d.field->balance ? QString() : amountlimit::tooLarge());
        EXPECT_EQ(
            test::anotherProgramSays(path, QStringLiteral("UPDATE %1 SET %2 = 125000").arg(table, field)),
            QString());
        // Through the program's own connection: a DataError with the same message.
        DataFile file(t.folder(), d.file->name);
        try {
            file.exec(QStringLiteral("UPDATE %1 SET %2 = ?").arg(table, field), {QStringLiteral("12,50")});
            ADD_FAILURE() << "taken";
        } catch (const DataError& e) {
            EXPECT_EQ(e.message(), invalid);
        }
        try {
            file.exec(QStringLiteral("UPDATE %1 SET %2 = ?").arg(table, field),
                      {qlonglong(-10'000'000'000'000)});
            EXPECT_TRUE(d.field->balance);
        } catch (const DataError& e) {
            EXPECT_EQ(e.message(), amountlimit::tooLarge());
        }
        EXPECT_EQ(file.column(QStringLiteral("SELECT typeof(%1) FROM %2").arg(field, table)),
                  QStringList{QStringLiteral("integer")});
    }
    EXPECT_FALSE(
        schema::invalidValue(QStringLiteral("Caixa.Mdb"), QStringLiteral("A5")).contains(u"overflow"));
}

// A file of an earlier version, or one whose triggers another tool dropped (rebuilding a table the
// usual SQLite way drops them), gets its guard back when the folder is opened; a guard of another
// form gives way to today's.
TEST(AmountGuard, AFileWithoutItsGuardGetsItWhenOpened)
{
    TempFolder t;
    const FileDef* receivables = schema::findFile(QStringLiteral("Receber.mdb"));
    const FileDef* sales = schema::findFile(QStringLiteral("regi.mdb"));
    const QString guards = guardsOf(t.folder(), *receivables);
    EXPECT_EQ(guards, QStringLiteral("BAIXA_amounts_insert BAIXA_amounts_update CADA_amounts_insert "
                                     "CADA_amounts_update"));
    EXPECT_EQ(test::anotherProgramSays(
                  t.file(QStringLiteral("Receber.mdb")),
                  QStringLiteral("DROP TRIGGER CADA_amounts_insert; DROP TRIGGER CADA_amounts_update;")),
              QString());
    // An earlier form that took anything.
    EXPECT_EQ(test::anotherProgramSays(
                  t.file(QStringLiteral("regi.mdb")),
                  QStringLiteral("DROP TRIGGER regi_amounts_insert; CREATE TRIGGER regi_amounts_insert "
                                 "BEFORE INSERT ON regi BEGIN SELECT 1; END;")),
              QString());
    EXPECT_EQ(
        test::anotherProgramSays(t.file(QStringLiteral("Receber.mdb")),
                                 QStringLiteral("INSERT INTO CADA (CODIGO, C5) VALUES ('000001', '12,50')")),
        QString());
    EXPECT_EQ(
        test::anotherProgramSays(t.file(QStringLiteral("regi.mdb")),
                                 QStringLiteral("INSERT INTO regi (nr, subtot) VALUES ('000001', '12,50')")),
        QString());

    DataFolder reopened(t.path());
    reopened.prepare();
    EXPECT_EQ(guardsOf(reopened, *receivables), guards);
    EXPECT_EQ(
        test::anotherProgramSays(t.file(QStringLiteral("Receber.mdb")),
                                 QStringLiteral("INSERT INTO CADA (CODIGO, C5) VALUES ('000002', '12,50')")),
        schema::invalidValue(QStringLiteral("Receber.mdb"), QStringLiteral("C5")));
    EXPECT_EQ(
        test::anotherProgramSays(t.file(QStringLiteral("regi.mdb")),
                                 QStringLiteral("INSERT INTO regi (nr, subtot) VALUES ('000002', 12.5)")),
        schema::invalidValue(QStringLiteral("regi.mdb"), QStringLiteral("subtot")));
    // The rows stored without the guard stay as they were: the opening changes no row.
    DataFile f(reopened, QStringLiteral("Receber.mdb"));
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT C5 FROM CADA WHERE CODIGO = '000001'")).toString(),
              QStringLiteral("12,50"));
    (void)sales;
}

namespace {

struct Stored
{
    const char* name;
    const char* file;
    // Another program's rows, written with the file's guard dropped: the first good, the second not.
    const char* rows;
    // A figure over the rows; throws when it cannot be made.
    std::function<void(DataFolder&)> figure;
    // What names the row in the message.
    const char* code;
};

} // namespace

// A value that is not an integer, or one beyond the bound, stored before the guard or while a tool
// had dropped it, is never summed into a figure: every total, balance and report over it is an
// error told, naming the file and the row. Whatever the value: a text "12,50", a REAL, two REALs
// that would add up to a whole number, an integer past 999.999.999,99 either way.
TEST(AmountGuard, AValueThatIsNotAnIntegerIsNeverSummedIntoAFigure)
{
    const QDate day(2026, 3, 12);
    const Stored cases[] = {
        {"receivables total", "Receber.mdb",
         "INSERT INTO CADA (CODIGO, TP, C1, C2, C6, C5) VALUES ('000001', 'A', '2026-03-01', '2026-03-12', "
         "'ANA', 1500000), ('000002', 'A', '2026-03-01', '2026-03-12', 'BIA', %1)",
         [&](DataFolder& f) {
             accountsearch::total(f, QStringLiteral("Receber.mdb"),
                                  AccountQuery::allOf(AccountQuery::State::Open));
         },
         "000002"},
        {"card sales total", "cartao.mdb",
         "INSERT INTO cartao (data, cartao, valor) VALUES ('2026-03-12', 'VISA', 1500000), "
         "('2026-03-12', 'VISA', %1)",
         [&](DataFolder& f) { cardsales::totalByPeriod(f, day, day); }, "2"},
        {"bank sums", "Ban.Mdb",
         "INSERT INTO BAN (CODIGO, E1, D1, D2, D5) VALUES ('0000001', '1', '2026-03-12', 'Crédito', "
         "1500000), "
         "('0000002', '1', '2026-03-12', 'Crédito', %1)",
         [&](DataFolder& f) {
             bankstatement::sumMovements(f, QStringLiteral("1"), bankstatement::DateField::Operation, day,
                                         day);
         },
         "0000002"},
        {"cash day total", "Caixa.Mdb",
         // The kept years' triggers refuse it too: a tool that rebuilt the table dropped them all.
         "DROP TRIGGER CAIXAANO_insert; "
         "INSERT INTO CADA (CODIGO, A1, A2, A5) VALUES ('0000001', '2026-03-12', 'Crédito', 1500000), "
         "('0000002', '2026-03-12', 'Crédito', %1)",
         [&](DataFolder& f) { CashBook(f).totalsBetween(day, day); }, "0000002"},
        {"whole book's balance", "Caixa.Mdb",
         "INSERT INTO CADA (CODIGO, A1, A2, A5) VALUES ('0000001', '2026-03-12', 'Crédito', 1500000), "
         "('0000002', NULL, 'Crédito', %1)",
         [&](DataFolder& f) { CashBook(f).bookTotals(); }, "0000002"},
        {"receivables report", "Receber.mdb",
         "INSERT INTO CADA (CODIGO, TP, C1, C2, C6, C5) VALUES ('000001', 'A', '2026-03-01', '2026-03-12', "
         "'ANA', 1500000), ('000002', 'A', '2026-03-01', '2026-03-12', 'BIA', %1)",
         [&](DataFolder& f) {
             ReportRequest r;
             r.dataFile = QStringLiteral("\\Receber.mdb");
             r.templateName = QStringLiteral("\\RG.rpt");
             buildReport(r, ReportEnvironment{f, QStringLiteral("SALÃO"), day});
         },
         "000002"},
    };
    for (const Stored& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* value : {"'12,50'", "12.5", "'abc'", "9999999999901", "-9999999999901"}) {
            // An integer beyond the bound is no more a figure than a text.
            const bool beyond = QByteArray(value).endsWith("01");
            SCOPED_TRACE(value);
            TempFolder t;
            const QString path = t.file(QString::fromLatin1(c.file));
            DataFile(t.folder(), QString::fromLatin1(c.file)); // made with its guard
            // The tool drops every guard of the file first.
            QStringList drops;
            for (const TableDef& table : schema::findFile(QString::fromLatin1(c.file))->tables)
                for (const QString& name :
                     schema::guardNames(*schema::findFile(QString::fromLatin1(c.file)), table))
                    drops << QStringLiteral("DROP TRIGGER \"%1\";").arg(name);
            ASSERT_EQ(test::anotherProgramSays(
                          path, drops.join(u' ') + QString::fromUtf8(c.rows).arg(QString::fromLatin1(value))),
                      QString());
            try {
                c.figure(t.folder());
                ADD_FAILURE() << "summed into a figure";
            } catch (const DataError& e) {
                EXPECT_TRUE(e.message().contains(schema::findFile(QString::fromLatin1(c.file))->name))
                    << e.message().toStdString();
                EXPECT_TRUE(
                    e.message().contains(QStringLiteral("registro %1").arg(QString::fromLatin1(c.code))))
                    << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(beyond ? QStringLiteral("valor fora dos limites do programa")
                                                        : QStringLiteral("valor inválido")))
                    << e.message().toStdString();
            }
        }
    }
    // Two REALs that add up to a whole number are no figure either.
    TempFolder t;
    DataFile(t.folder(), QStringLiteral("cartao.mdb"));
    ASSERT_EQ(test::anotherProgramSays(
                  t.file(QStringLiteral("cartao.mdb")),
                  QStringLiteral("DROP TRIGGER cartao_amounts_insert; INSERT INTO cartao (data, valor) "
                                 "VALUES ('2026-03-12', 12.5), ('2026-03-12', 7.5)")),
              QString());
    EXPECT_THROW(cardsales::totalByPeriod(t.folder(), day, day), DataError);
}

// What a list or a single read meets: a text that is not a number is no zero.
TEST(AmountGuard, AStoredValueThatIsNoneOfTheProgramsIsNotReadAsANumber)
{
    EXPECT_EQ(Money::fromStored(QVariant(QStringLiteral("125000"))),
              Money::fromUnits(12) + Money::fromHundredths(50));
    for (const QVariant& v :
         {QVariant(QStringLiteral("12,50")), QVariant(QStringLiteral("abc")), QVariant(12.5)})
        EXPECT_THROW(Money::fromStored(v), StoredValueInvalid) << v.toString().toStdString();
}
