// What the opening of a folder does with what this version did not write itself: triggers of an
// earlier version or of another tool, values stored while a tool had dropped the files' guards,
// and data files gone from the folder. Everything "another program" does goes through a plain
// SQLite connection.
#include "support/KeptTotals.h"
#include "support/Records.h"
#include "support/TempFolder.h"

#include "accounts/AccountSearch.h"
#include "cash/CashBook.h"
#include "cash/CashEntry.h"
#include "clients/ClientStore.h"
#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/FixedPoint.h"
#include "data/NamePageModel.h"
#include "data/Schema.h"
#include "data/StoredAmount.h"
#include "data/TextCollation.h"
#include "receivables/ReceivableSearch.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

using namespace tervix;
using tervix::test::TempFolder;

namespace {

// The cash book's kept years as the earlier version made them: a text amount ("12,50") passes
// its test of the type and is added as 12; nothing is refused beyond the bound.
const char* const EarlierCashTriggers =
    "DROP TRIGGER CAIXAANO_insert; DROP TRIGGER CAIXAANO_update; "
    "CREATE TRIGGER \"CAIXAANO_insert\" AFTER INSERT ON CADA BEGIN SELECT RAISE(ABORT, 'integer overflow') "
    "WHERE EXISTS (SELECT 1 FROM CAIXAANO WHERE ANO = substr(NEW.A1, 1, 4) AND A2 = NEW.A2 AND typeof(A5) = "
    "'integer' AND typeof(A5 + NEW.A5) <> 'integer'); SELECT RAISE(ABORT, 'integer overflow') WHERE NEW.A1 "
    "IS "
    "NOT NULL AND typeof(NEW.A5) = 'real'; INSERT INTO CAIXAANO (ANO, A2, A5, N) SELECT substr(NEW.A1, 1, "
    "4), "
    "NEW.A2, NEW.A5, 1 WHERE NEW.A1 IS NOT NULL ON CONFLICT (ANO, A2) DO UPDATE SET A5 = A5 + excluded.A5, N "
    "= N "
    "+ 1; END; "
    "CREATE TRIGGER \"CAIXAANO_update\" AFTER UPDATE OF A1, A2, A5 ON CADA BEGIN SELECT RAISE(ABORT, "
    "'integer "
    "overflow') WHERE EXISTS (SELECT 1 FROM CAIXAANO WHERE ANO = substr(OLD.A1, 1, 4) AND A2 = OLD.A2 AND "
    "typeof(A5) = 'integer' AND typeof(A5 - OLD.A5) <> 'integer'); UPDATE CAIXAANO SET A5 = A5 - OLD.A5, N = "
    "N - "
    "1 WHERE ANO = substr(OLD.A1, 1, 4) AND A2 = OLD.A2; DELETE FROM CAIXAANO WHERE N <= 0 AND ANO = "
    "substr(OLD.A1, 1, 4) AND A2 = OLD.A2; SELECT RAISE(ABORT, 'integer overflow') WHERE EXISTS (SELECT 1 "
    "FROM "
    "CAIXAANO WHERE ANO = substr(NEW.A1, 1, 4) AND A2 = NEW.A2 AND typeof(A5) = 'integer' AND typeof(A5 + "
    "NEW.A5) <> 'integer'); SELECT RAISE(ABORT, 'integer overflow') WHERE NEW.A1 IS NOT NULL AND "
    "typeof(NEW.A5) = 'real'; INSERT INTO CAIXAANO (ANO, A2, A5, N) SELECT substr(NEW.A1, 1, 4), NEW.A2, "
    "NEW.A5, "
    "1 WHERE NEW.A1 IS NOT NULL ON CONFLICT (ANO, A2) DO UPDATE SET A5 = A5 + excluded.A5, N = N + 1; END; ";
// The earlier version had no guard on the books' amounts.
const char* const NoCashGuards = "DROP TRIGGER CADA_amounts_insert; DROP TRIGGER CADA_amounts_update; ";

// A day of the cash book written by the program: 600,00 in, 65,00 out ("SALDO GERAL:" 535,00).
void writeCashDay(DataFolder& folder)
{
    DataFile cash(folder, QStringLiteral("Caixa.Mdb"));
    cash.exec(
        QStringLiteral("INSERT INTO CADA (CODIGO, A1, A2, A5) VALUES ('0000001', '2026-03-05', 'Crédito', "
                       "6000000), ('0000002', '2026-03-05', 'Débito', 650000)"));
}

// The guards' names of a file, in a folder made new.
QStringList guardsOf(const char* file)
{
    const FileDef* def = schema::findFile(QString::fromLatin1(file));
    QStringList names;
    for (const TableDef& table : def->tables)
        names << schema::guardNames(*def, table);
    return names;
}

QString dropGuardsOf(const char* file)
{
    QString sql;
    for (const QString& name : guardsOf(file))
        sql += QStringLiteral("DROP TRIGGER \"%1\"; ").arg(name);
    return sql;
}

} // namespace

// Whatever the triggers a folder holds at the opening (an earlier version's, none, a tool's own),
// once the folder is open every trigger of every file reads as in a folder made new, and the kept
// totals whose triggers were made again agree with their books.
TEST(FolderOpening, EveryTriggerReadsAsInAFolderMadeNew)
{
    TempFolder fresh;
    const QStringList made = test::triggerTexts(fresh.path());
    ASSERT_FALSE(made.isEmpty());

    const struct
    {
        const char* name;
        const char* file;
        std::string sql;
    } cases[] = {
        {"the earlier version's kept years", "Caixa.Mdb", std::string(EarlierCashTriggers) + NoCashGuards},
        {"a kept total's trigger of another text", "regi.mdb",
         "DROP TRIGGER REGIMES_delete; CREATE TRIGGER REGIMES_delete AFTER DELETE ON regi BEGIN SELECT 1; "
         "END;"},
        {"a guard of an earlier body", "Receber.mdb",
         "DROP TRIGGER CADA_amounts_update; CREATE TRIGGER CADA_amounts_update BEFORE UPDATE OF C5 ON CADA "
         "BEGIN SELECT CASE WHEN typeof(NEW.C5) = 'real' THEN RAISE(ABORT, 'x') END; END;"},
        {"every guard dropped", "cartao.mdb", dropGuardsOf("cartao.mdb").toStdString()},
        {"a name's copy trigger of another text", "CLIENTE.Mdb",
         "DROP TRIGGER CLIENTE_NOMEBUSCA_of_A1; CREATE TRIGGER CLIENTE_NOMEBUSCA_of_A1 AFTER UPDATE OF A1 ON "
         "CLIENTE BEGIN SELECT 1; END;"},
        {"a folder of the version before the names' triggers", "Receber.mdb",
         "DROP TRIGGER CADA_NOMEBUSCA_of_C6;"},
        {"triggers this version does not make", "Caixa.Mdb",
         "CREATE TRIGGER CAIXAANO_ins AFTER INSERT ON CADA BEGIN UPDATE CAIXAANO SET A5 = A5 + 1; END; "
         "CREATE TABLE registro (x); CREATE TRIGGER CADA_registro AFTER INSERT ON CADA BEGIN INSERT INTO "
         "registro VALUES (NEW.CODIGO); END;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder t;
        writeCashDay(t.folder());
        test::runAsAnotherProgram(t.file(QString::fromLatin1(c.file)), c.sql.c_str());
        ASSERT_NE(test::triggerTexts(t.path()), made);

        DataFolder opened(t.path());
        opened.prepare();
        EXPECT_EQ(test::triggerTexts(t.path()), made);
        const test::KeptAndBook cash = test::cashYears(opened);
        EXPECT_EQ(cash.kept, cash.book);
        const test::KeptAndBook sales = test::registerMonths(opened);
        EXPECT_EQ(sales.kept, sales.book);
        // What the program writes next is kept by today's triggers alone.
        DataFile(opened, QStringLiteral("Caixa.Mdb"))
            .exec(QStringLiteral(
                "INSERT INTO CADA (CODIGO, A1, A2, A5) VALUES ('0000003', '2026-03-06', 'Crédito', 100000)"));
        const test::KeptAndBook later = test::cashYears(opened);
        EXPECT_EQ(later.kept, later.book);
        EXPECT_EQ(later.book, QStringLiteral("2026|Crédito|6100000|2;2026|Débito|650000|1"));
    }
}

// A folder of the earlier version: its kept years' triggers add another tool's "12,50" as 12 and
// take an amount beyond the bound. The opening makes those triggers again and adds the years up
// again from the book, so the year holding the value is no figure; the start names the value; and
// from then on the kept years' triggers refuse such a value themselves, in the words of the guard,
// should a tool drop the guard again.
TEST(FolderOpening, TheKeptTotalsOfAnEarlierVersionAreMadeAgainAndAddedUpAgain)
{
    const struct
    {
        const char* stored;
        QString told;
    } cases[] = {
        {"'12,50'",
         QStringLiteral(
             "O arquivo de dados Caixa.Mdb tem no campo A5 do registro 0000009 um valor inválido "
             "('12,50'): os totais e saldos que o incluem não podem ser calculados até que ele seja "
             "corrigido. Os valores são guardados como números inteiros, em décimos de milésimo "
             "(12,50 é 125000).")},
        {"9999999999901",
         QStringLiteral(
             "O arquivo de dados Caixa.Mdb tem no campo A5 do registro 0000009 um valor fora dos "
             "limites do programa (999.999.999,9901): os totais e saldos que o incluem não podem ser "
             "calculados até que ele seja corrigido. O programa aceita valores de até "
             "999.999.999,99.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        TempFolder t;
        writeCashDay(t.folder());
        const QString path = t.file(QStringLiteral("Caixa.Mdb"));
        test::runAsAnotherProgram(path, (std::string(EarlierCashTriggers) + NoCashGuards).c_str());
        test::runAsAnotherProgram(path,
                                  QStringLiteral("INSERT INTO CADA (CODIGO, A1, A2, A5) VALUES ('0000009', "
                                                 "'2026-03-05', 'Crédito', %1)")
                                      .arg(QString::fromLatin1(c.stored))
                                      .toUtf8()
                                      .constData());

        DataFolder opened(t.path());
        EXPECT_EQ(opened.prepare(), QStringList{c.told});
        // "SALDO GERAL:" is an error that names the row, not 535,0012.
        for (const auto& balance :
             {std::function<void()>([&] { CashBook(opened).bookTotals(); }), std::function<void()>([&] {
                  CashBook(opened).totalsBetween(QDate(2026, 1, 1), QDate(2026, 12, 31));
              })}) {
            try {
                balance();
                ADD_FAILURE() << "a figure";
            } catch (const DataError& e) {
                EXPECT_TRUE(e.message().startsWith(QStringLiteral("O arquivo Caixa.Mdb tem um valor")))
                    << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(QStringLiteral("no campo A5 do registro 0000009")))
                    << e.message().toStdString();
            }
        }
        // Mended, the next start adds the year up again and the balance is a figure.
        test::runAsAnotherProgram(path, "UPDATE CADA SET A5 = 125000 WHERE CODIGO = '0000009'");
        DataFolder mended(t.path());
        EXPECT_EQ(mended.prepare(), QStringList());
        EXPECT_EQ(CashBook(mended).bookTotals().balance(), Money::fromUnits(547) + Money::fromHundredths(50));

        // The guards dropped again, the kept years' own triggers refuse what the guard would, and
        // say so as the guard does.
        test::runAsAnotherProgram(path, NoCashGuards);
        const auto insert = [&](const char* value) {
            return test::anotherProgramSays(path,
                                            QStringLiteral("INSERT INTO CADA (CODIGO, A1, A2, A5) VALUES "
                                                           "('0000010', '2026-03-06', 'Crédito', %1)")
                                                .arg(QString::fromLatin1(value)));
        };
        const QString invalid = schema::invalidValue(QStringLiteral("Caixa.Mdb"), QStringLiteral("A5"));
        EXPECT_EQ(insert("'12,50'"), invalid);
        EXPECT_EQ(insert("12.5"), invalid);
        EXPECT_EQ(insert("9999999999901"), amountlimit::tooLarge());
        EXPECT_EQ(insert("-9999999999901"), amountlimit::tooLarge());
        EXPECT_EQ(insert("9999999999900"), QString());
    }
}

namespace {

// A book whose guard another tool dropped to write values the program refuses, and the message
// the start gives about them (nothing for what the guard takes).
struct Refused
{
    const char* name;
    const char* file;
    const char* rows;
    const char* mend;
    QString told;
};

const QString AfterOne = QStringLiteral(
    ": os totais e saldos que o incluem não podem ser calculados até que ele seja corrigido. ");
const QString HowStored = QStringLiteral(
    "Os valores são guardados como números inteiros, em décimos de milésimo (12,50 é 125000).");
const QString Bound = QStringLiteral("O programa aceita valores de até 999.999.999,99.");

} // namespace

// A book whose guard was missing at the opening (the only way such a value gets in) is read for
// the values the guard refuses, whatever the book, and the start names each with the file, the
// field and the row, once per start and at every start until it is mended; the next starts read
// the file no more. A balance (stock, points) is held to integers only, not to the bound.
TEST(FolderOpening, AValueTheGuardsRefuseIsNamedAtEveryStartInEveryBookUntilItIsMended)
{
    const Refused cases[] = {
        {"receivables, text and beyond the bound", "Receber.mdb",
         "INSERT INTO CADA (CODIGO, TP, C5) VALUES ('000001', 'A', 1500000), ('000002', 'A', '12,50'), "
         "('000003', 'A', 9999999999999)",
         "UPDATE CADA SET C5 = 10000 WHERE CODIGO <> '000001'",
         QStringLiteral(
             "O arquivo de dados Receber.mdb tem valores que o programa não aceita: os totais e saldos "
             "que os incluem não podem ser calculados até que eles sejam corrigidos. ") +
             HowStored + u' ' + Bound +
             QStringLiteral("\n- no campo C5 do registro 000002, um valor inválido ('12,50')"
                            "\n- no campo C5 do registro 000003, um valor fora dos limites do programa "
                            "(999.999.999,9999)")},
        {"a settlement's record", "Pagar.mdb", "INSERT INTO BAIXA (CODIGO, C12) VALUES ('000004', '5,00')",
         "UPDATE BAIXA SET C12 = 50000",
         QStringLiteral("O arquivo de dados Pagar.mdb tem no campo BAIXA.C12 do registro 1 um valor inválido "
                        "('5,00')") +
             AfterOne + HowStored},
        {"card sales", "cartao.mdb", "INSERT INTO cartao (data, valor) VALUES ('2026-03-05', 12.5)",
         "UPDATE cartao SET valor = 125000",
         QStringLiteral(
             "O arquivo de dados cartao.mdb tem no campo valor do registro 1 um valor inválido (12.5)") +
             AfterOne + HowStored},
        {"bank movements, below the bound", "Ban.Mdb",
         "INSERT INTO BAN (CODIGO, E1, D5) VALUES ('0000001', '1', -10000000000000)",
         "UPDATE BAN SET D5 = -1",
         QStringLiteral(
             "O arquivo de dados Ban.Mdb tem no campo D5 do registro 0000001 um valor fora dos limites "
             "do programa (-1.000.000.000,0000)") +
             AfterOne + Bound},
        {"a ticket's line, named by its ticket, service and date", "TABE.mdb",
         "INSERT INTO TABE (A1, A4, DATA, VL) VALUES ('00000001', 'CORTE', '2025-03-05', '30,00')",
         "UPDATE TABE SET VL = 300000",
         QStringLiteral(
             "O arquivo de dados TABE.mdb tem no campo VL do registro 00000001 (CORTE, 05/03/2025, "
             "linha 1) um valor inválido ('30,00')") +
             AfterOne + HowStored},
        {"a voucher's line, which has no code", "vale.mdb",
         "INSERT INTO vale (profi, a3) VALUES ('ANA', '30,00')", "UPDATE vale SET a3 = 300000",
         QStringLiteral(
             "O arquivo de dados vale.mdb tem no campo a3 da linha 1 um valor inválido ('30,00')") +
             AfterOne + HowStored},
        {"a stock that is no integer", "produ.mdb", "INSERT INTO CLIENTE (CD, A9) VALUES ('00001', '3,5')",
         "UPDATE CLIENTE SET A9 = 35000",
         QStringLiteral("O arquivo de dados produ.mdb tem no campo A9 do registro 00001 um valor inválido "
                        "('3,5')") +
             AfterOne + HowStored},
        {"a stock beyond the bound, which is no amount", "produ.mdb",
         "INSERT INTO CLIENTE (CD, A9) VALUES ('00001', 9999999999999)", "", QString()},
    };
    const QStringList made = test::triggerTexts(TempFolder().path());
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder t;
        const QString path = t.file(QString::fromLatin1(c.file));
        test::runAsAnotherProgram(path,
                                  (dropGuardsOf(c.file) + QString::fromLatin1(c.rows)).toUtf8().constData());
        const QStringList told = c.told.isEmpty() ? QStringList() : QStringList{c.told};

        // Which files each start reads for such values.
        QStringList read;
        DataFile::setStatementObserver([&read](DataFile& file, const QString& sql, const QVariantList&) {
            if (sql.contains(QStringLiteral("quote(")))
                read << file.fileName();
        });
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE(start);
            read.clear();
            DataFolder folder(t.path());
            EXPECT_EQ(folder.prepare(), told);
            // The file whose guard was missing, and then while it holds such values; no other.
            read.removeDuplicates();
            EXPECT_EQ(read, start == 1 || !told.isEmpty() ? QStringList{QString::fromLatin1(c.file)}
                                                          : QStringList());
            // The guard is back from the first start: the file refuses the next such value itself.
            EXPECT_EQ(test::triggerTexts(t.path()), made);
        }
        if (c.told.isEmpty()) {
            DataFile::setStatementObserver({});
            continue;
        }
        test::runAsAnotherProgram(path, c.mend);
        for (int start = 3; start <= 4; ++start) {
            SCOPED_TRACE(start);
            read.clear();
            DataFolder folder(t.path());
            EXPECT_EQ(folder.prepare(), QStringList());
            // Read once more to see it mended, then no more.
            read.removeDuplicates();
            EXPECT_EQ(read, start == 3 ? QStringList{QString::fromLatin1(c.file)} : QStringList());
        }
        DataFile::setStatementObserver({});
    }
}

// A value beyond the bound is as unsummable as one that is no integer: every total over it is an
// error that names the file, the field and the row.
TEST(FolderOpening, ATotalOverAValueBeyondTheBoundIsAnErrorNamingTheRow)
{
    TempFolder t;
    test::runAsAnotherProgram(
        t.file(QStringLiteral("Receber.mdb")),
        (dropGuardsOf("Receber.mdb") +
         QStringLiteral("INSERT INTO CADA (CODIGO, TP, C1, C2, C6, C5) VALUES ('000001', 'A', '2026-03-01', "
                        "'2026-03-12', 'ANA', 1500000), ('000002', 'A', '2026-03-01', '2026-03-12', 'BIA', "
                        "9999999999999)"))
            .toUtf8()
            .constData());
    try {
        accountsearch::total(t.folder(), QStringLiteral("Receber.mdb"),
                             AccountQuery::allOf(AccountQuery::State::Open));
        ADD_FAILURE() << "a figure";
    } catch (const UnsummableAmount& e) {
        EXPECT_EQ(
            e.message(),
            QStringLiteral("O arquivo Receber.mdb tem um valor fora dos limites do programa no campo C5 do "
                           "registro 000002: o total não pode ser feito enquanto o valor não for corrigido "
                           "(o programa aceita valores de até 999.999.999,99)."));
    }
    // The bound itself is summed.
    test::runAsAnotherProgram(t.file(QStringLiteral("Receber.mdb")),
                              "UPDATE CADA SET C5 = -9999999999900 WHERE CODIGO = '000002'");
    EXPECT_EQ(accountsearch::total(t.folder(), QStringLiteral("Receber.mdb"),
                                   AccountQuery::allOf(AccountQuery::State::Open)),
              Money::fromUnits(150) - amountlimit::largest());
    // A balance is a sum: held to integers, not to the bound.
    test::runAsAnotherProgram(
        t.file(QStringLiteral("produ.mdb")),
        (dropGuardsOf("produ.mdb") +
         QStringLiteral("INSERT INTO CLIENTE (CD, A9) VALUES ('00001', 99999999999990000)"))
            .toUtf8()
            .constData());
    DataFile products(t.folder(), QStringLiteral("produ.mdb"));
    EXPECT_EQ(products
                  .scalar(QStringLiteral("SELECT %1 FROM CLIENTE")
                              .arg(storedamount::sum(QStringLiteral("CLIENTE"), QStringLiteral("A9"))))
                  .toLongLong(),
              99999999999990000LL);
}

// A data file gone from a folder that holds the program's others (deleted by hand, moved away,
// taken by a sync tool) is made again, since the program needs it, and the start says which, and
// that a backup should take its place if it held data, before anything is written into it. A
// first start in an empty folder, and a report's scratch file, say nothing.
TEST(FolderOpening, ADataFileGoneFromTheFolderIsMadeAgainAndNamed)
{
    const QString restore = QStringLiteral("Se ele tinha dados (foi apagado, movido ou levado por um "
                                           "programa de sincronização), feche o programa "
                                           "agora e coloque no lugar dele a cópia do último backup antes de "
                                           "gravar qualquer coisa: o que for gravado "
                                           "no arquivo novo se perde quando o backup for restaurado.");
    const struct
    {
        const char* name;
        QStringList gone;
        QString told; // %1: the folder
    } cases[] = {
        {"the cash book",
         {QStringLiteral("Caixa.Mdb")},
         QStringLiteral(
             "O arquivo de dados Caixa.Mdb não estava na pasta do programa (%1) e foi criado vazio. ") +
             restore},
        {"three books",
         {QStringLiteral("Receber.mdb"), QStringLiteral("Caixa.Mdb"), QStringLiteral("Ban.Mdb")},
         QStringLiteral(
             "Os arquivos de dados Caixa.Mdb, Receber.mdb e Ban.Mdb não estavam na pasta do programa (%1) e "
             "foram "
             "criados vazios. Se eles tinham dados (foram apagados, movidos ou levados por um programa de "
             "sincronização), feche o programa agora e coloque no lugar deles as cópias do último backup "
             "antes "
             "de gravar qualquer coisa: o que for gravado nos arquivos novos se perde quando o backup for "
             "restaurado.")},
        {"a report's scratch file", {QStringLiteral("TMP01.MDB")}, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder t;
        writeCashDay(t.folder());
        for (const QString& name : c.gone)
            ASSERT_TRUE(QFile::remove(t.file(name)));
        DataFolder opened(t.path());
        const QStringList told = opened.prepare();
        EXPECT_EQ(told, c.told.isEmpty() ? QStringList()
                                         : QStringList{c.told.arg(QDir::toNativeSeparators(t.path()))});
        // Made again, with nothing in it.
        for (const QString& name : c.gone) {
            const FileDef* def = schema::findFile(name);
            ASSERT_TRUE(QFile::exists(opened.filePath(name)));
            DataFile file(opened, name);
            for (const TableDef& table : def->tables)
                EXPECT_EQ(
                    file.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(schema::quoted(table.name)))
                        .toInt(),
                    0);
        }
    }
    // The first start in an empty folder makes every file without a word.
    QTemporaryDir empty;
    DataFolder first(empty.path() + QStringLiteral("/salao"));
    EXPECT_EQ(first.prepare(), QStringList());
    EXPECT_EQ(DataFolder(first.path()).prepare(), QStringList());
}

namespace {

// What a backup tool sees of every data file of a folder: its schema's version (which every change
// of a table, an index or a trigger moves), its header's count of writes, and its bytes and time.
QStringList filesAsABackupSeesThem(const QString& folder)
{
    QStringList out;
    const DataFolder names(folder);
    for (const FileDef& def : schema::dataFiles()) {
        const QString path = names.filePath(def.name);
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << def.name.toStdString();
            continue;
        }
        const QByteArray bytes = f.readAll();
        const auto header = [&bytes](int at) {
            return bytes.size() < at + 4
                       ? 0u
                       : (quint32(quint8(bytes[at])) << 24 | quint32(quint8(bytes[at + 1])) << 16 |
                          quint32(quint8(bytes[at + 2])) << 8 | quint32(quint8(bytes[at + 3])));
        };
        // Offsets 24 and 40 of the header: the file change counter and the schema cookie.
        out << QStringLiteral("%1 schema %2 writes %3 bytes %4 time %5")
                   .arg(def.name)
                   .arg(header(40))
                   .arg(header(24))
                   .arg(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()))
                   .arg(QFileInfo(path).lastModified().toMSecsSinceEpoch());
    }
    return out;
}

// A sale line written by the program.
void writeSaleLine(DataFolder& folder)
{
    DataFile(folder, QStringLiteral("regi.mdb"))
        .exec(QStringLiteral("INSERT INTO regi (data, produto, cod, nr, quant, subtot) VALUES ('2026-03-05', "
                             "'CORTE', '001', '000001', 10000, 300000)"));
}

} // namespace

// A start that finds every file as this version made it changes none: no index is dropped and made
// again, no mark written again, so a backup tool sees no file changed by a start alone, on a folder
// made new and on one with the salon's days in it.
TEST(FolderOpening, AStartWithNothingChangedWritesNothing)
{
    for (const bool withData : {false, true}) {
        SCOPED_TRACE(withData ? "a folder with data" : "a folder made new");
        TempFolder t;
        if (withData) {
            writeCashDay(t.folder());
            writeSaleLine(t.folder());
            DataFile(t.folder(), QStringLiteral("Receber.mdb"))
                .exec(QStringLiteral("INSERT INTO CADA (CODIGO, TP, C2, C5) VALUES ('000001', 'A', "
                                     "'2026-03-20', 1000000)"));
            EXPECT_EQ(DataFolder(t.path()).prepare(), QStringList());
        }
        const QStringList before = filesAsABackupSeesThem(t.path());
        // Far enough apart for a file written again to show another time.
        QThread::msleep(20);
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE(start);
            DataFolder again(t.path());
            EXPECT_EQ(again.prepare(), QStringList());
            EXPECT_EQ(filesAsABackupSeesThem(t.path()), before);
        }
    }
}

// The kept totals are the program's own figures, derived from their books: whatever another
// program did to their table, the next start makes it again from its book (emptied, its unique
// index made, added up) without a word, the balances are the books' and the next posting works;
// the start after that finds nothing to do and writes nothing.
TEST(FolderOpening, KeptTotalsAreTheBooksWhateverAnotherProgramDidToTheirTable)
{
    const struct
    {
        const char* name;
        const char* file;
        const char* sql;
    } cases[] = {
        {"the years repeated, their index dropped", "Caixa.Mdb",
         "DROP INDEX ux_CAIXAANO_ANO; INSERT INTO CAIXAANO SELECT * FROM CAIXAANO"},
        {"the index dropped alone", "Caixa.Mdb", "DROP INDEX ux_CAIXAANO_ANO"},
        {"a year's row deleted", "Caixa.Mdb", "DELETE FROM CAIXAANO WHERE A2 = 'Débito'"},
        {"a year's sum changed, its count kept", "Caixa.Mdb",
         "UPDATE CAIXAANO SET A5 = A5 + 10000 WHERE A2 = 'Crédito'"},
        {"a sum moved from one row to another", "Caixa.Mdb",
         "UPDATE CAIXAANO SET A5 = A5 + CASE A2 WHEN 'Crédito' THEN 10000 ELSE -10000 END"},
        {"a row moved to another year", "Caixa.Mdb", "UPDATE CAIXAANO SET ANO = '2025' WHERE A2 = 'Débito'"},
        {"a row of another year added", "Caixa.Mdb",
         "INSERT INTO CAIXAANO (ANO, A2, A5, N) VALUES ('2019', 'Crédito', 10000, 1)"},
        {"the counts moved, their total kept", "Caixa.Mdb",
         "UPDATE CAIXAANO SET N = N + CASE A2 WHEN 'Crédito' THEN 1 ELSE -1 END"},
        {"a total marked as no figure", "Caixa.Mdb", "UPDATE CAIXAANO SET A5 = 9e999 WHERE A2 = 'Crédito'"},
        {"a total that is no integer", "Caixa.Mdb", "UPDATE CAIXAANO SET A5 = A5 + 0.5 WHERE A2 = 'Débito'"},
        {"a table of the version before the seal", "Caixa.Mdb",
         "DROP TRIGGER CAIXAANO_insert; DROP TRIGGER CAIXAANO_delete; DROP TRIGGER CAIXAANO_update; "
         "ALTER TABLE CAIXAANO DROP COLUMN SELO"},
        {"the months repeated, their index dropped", "regi.mdb",
         "DROP INDEX ux_REGIMES_MES; INSERT INTO REGIMES SELECT * FROM REGIMES"},
        {"a month's quantity changed", "regi.mdb", "UPDATE REGIMES SET quant = quant * 2"},
        {"a sum changed by a multiple of a large prime", "Caixa.Mdb",
         "UPDATE CAIXAANO SET A5 = A5 + 1000000007 WHERE A2 = 'Crédito'"},
        {"two items of a month swapped", "regi.mdb",
         "UPDATE REGIMES SET produto = '?' WHERE produto = 'ESCOVA'; "
         "UPDATE REGIMES SET produto = 'ESCOVA' WHERE produto = 'ESPUMA'; "
         "UPDATE REGIMES SET produto = 'ESPUMA' WHERE produto = '?'"},
        {"two items' sums swapped with their seals", "regi.mdb",
         "CREATE TEMP TABLE was AS SELECT * FROM REGIMES; UPDATE REGIMES SET (quant, N, SELO) = (SELECT "
         "quant, N, SELO FROM was WHERE was.MES = REGIMES.MES AND was.produto = CASE REGIMES.produto WHEN "
         "'ESCOVA' THEN 'ESPUMA' ELSE 'ESCOVA' END) WHERE produto IN ('ESCOVA', 'ESPUMA')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder t;
        writeCashDay(t.folder());
        writeSaleLine(t.folder());
        // Two services of one month whose names differ only inside.
        DataFile(t.folder(), QStringLiteral("regi.mdb"))
            .exec(QStringLiteral("INSERT INTO regi (data, produto, cod, nr, quant, subtot) VALUES "
                                 "('2026-03-05', 'ESCOVA', 'SERV', '000001', 20000, 600000), "
                                 "('2026-03-06', 'ESPUMA', 'SERV', '000002', 10000, 250000)"));
        const QString path = t.file(QString::fromLatin1(c.file));
        test::runAsAnotherProgram(path, c.sql);

        DataFolder opened(t.path());
        EXPECT_EQ(opened.prepare(), QStringList());
        const test::KeptAndBook cash = test::cashYears(opened);
        EXPECT_EQ(cash.kept, cash.book);
        const test::KeptAndBook sales = test::registerMonths(opened);
        EXPECT_EQ(sales.kept, sales.book);
        EXPECT_EQ(CashBook(opened).bookTotals().balance(), Money::fromUnits(535));

        // The next posting is kept as any other.
        CashEntry entry;
        entry.date = QDate(2026, 3, 6);
        entry.operation = CashEntry::credit();
        entry.amount = Money::fromUnits(100);
        try {
            EXPECT_EQ(CashBook(opened).add(entry, CashBook::handEntry()), QStringLiteral("0000003"));
        } catch (const DataError& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        const test::KeptAndBook later = test::cashYears(opened);
        EXPECT_EQ(later.kept, later.book);
        EXPECT_EQ(later.book, QStringLiteral("2026|Crédito|7000000|2;2026|Débito|650000|1"));

        // Made again once: the next start finds it as it left it.
        const QStringList made = filesAsABackupSeesThem(t.path());
        EXPECT_EQ(DataFolder(t.path()).prepare(), QStringList());
        EXPECT_EQ(filesAsABackupSeesThem(t.path()), made);
    }
}

// A name another program corrected with stock sqlite3 (the name alone, its folded copy and sort
// key left as they were) is found by its new spelling once the program starts again: in the client
// box, the client search and the receivables' search by client, a "_" in the old name being no
// wildcard; in a folder of the version before the file kept its copies so, the names changed then
// are found too. A correction of letter case alone, by the program's own writer, keeps the copies
// and is found at once.
TEST(FolderOpening, ANameAnotherProgramCorrectedIsFoundByItsNewSpelling)
{
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "a folder of the version before the names' triggers"
                             : "a folder of this version");
        TempFolder t;
        test::addClient(t.folder(), QStringLiteral("00003"), QStringLiteral("MARIA LIMA"));
        test::addClient(t.folder(), QStringLiteral("00004"), QStringLiteral("ANA_PAULA"));
        test::addReceivable(t.folder(), QStringLiteral("000001"), QStringLiteral("MARIA LIMA"),
                            QDate(2026, 3, 20), Money::fromUnits(100), QStringLiteral("A"));
        ASSERT_EQ(DataFolder(t.path()).prepare(), QStringList());
        // That version's folder had no trigger to empty a copy: the names were changed without one.
        const std::string clients = std::string(earlier ? "DROP TRIGGER CLIENTE_NOMEBUSCA_of_A1; " : "") +
                                    "UPDATE CLIENTE SET A1 = 'MARIA LIMA SANTOS' WHERE CD = '00003'; "
                                    "UPDATE CLIENTE SET A1 = 'ANAXPAULA' WHERE CD = '00004'";
        const std::string receivables = std::string(earlier ? "DROP TRIGGER CADA_NOMEBUSCA_of_C6; " : "") +
                                        "UPDATE CADA SET C6 = 'MARIA LIMA SANTOS' WHERE CODIGO = '000001'";
        test::runAsAnotherProgram(t.file(QStringLiteral("CLIENTE.Mdb")), clients.c_str());
        test::runAsAnotherProgram(t.file(QStringLiteral("Receber.mdb")), receivables.c_str());

        DataFolder opened(t.path());
        EXPECT_EQ(opened.prepare(), QStringList());
        const auto box = [&opened](const QString& typed) {
            NamePageModel model(opened, ClientStore::nameIndex());
            model.setPrefix(typed);
            QStringList out;
            for (int r = 0; r < model.rowCount(); ++r)
                out << model.data(model.index(r)).toString();
            return out;
        };
        const auto owing = [&opened](const QString& typed) {
            return receivablesearch::total(
                opened, AccountQuery::filtered(AccountQuery::State::Open, AccountQuery::Filter::Client, typed,
                                               QDate(2026, 1, 1), QDate(2026, 12, 31)));
        };
        EXPECT_EQ(box(QStringLiteral("maria lima s")), QStringList{QStringLiteral("MARIA LIMA SANTOS")});
        EXPECT_EQ(box(QStringLiteral("anax")), QStringList{QStringLiteral("ANAXPAULA")});
        EXPECT_EQ(ClientStore(opened).findByName(QStringLiteral("Maria Lima Santos")),
                  QStringLiteral("00003"));
        EXPECT_EQ(ClientStore(opened).findByName(QStringLiteral("anaxpaula")), QStringLiteral("00004"));
        EXPECT_EQ(owing(QStringLiteral("maria lima s")), Money::fromUnits(100));
        EXPECT_EQ(box(QStringLiteral("maria lima")), QStringList{QStringLiteral("MARIA LIMA SANTOS")});

        // The program's own writers change the letter case with the copies, which stay as they were.
        const QString name = QStringLiteral("Maria Lima Santos");
        DataFile(opened, QStringLiteral("CLIENTE.Mdb"))
            .exec(
                QStringLiteral("UPDATE CLIENTE SET A1 = ?, NOMEBUSCA = ?, NOMEORDEM = ? WHERE CD = '00003'"),
                {name, text::folded(name), text::sortKey(name)});
        DataFile(opened, QStringLiteral("Receber.mdb"))
            .exec(QStringLiteral("UPDATE CADA SET C6 = ?, NOMEBUSCA = ? WHERE CODIGO = '000001'"),
                  {name, text::folded(name)});
        EXPECT_EQ(box(QStringLiteral("maria lima s")), QStringList{name});
        EXPECT_EQ(owing(QStringLiteral("MARIA LIMA S")), Money::fromUnits(100));
    }
}

// A tool that keeps the guards' text, drops them, writes a value they refuse and makes them again
// as they were leaves every trigger as this version's: the file's schema, moved since the program
// last opened it, is what tells. The start reads the file, names the value with its file, field and
// row, and once it is mended the starts are silent again. A file whose last opening was by an
// earlier version (nothing remembered of its schema) is read once.
TEST(FolderOpening, AValueWrittenWhileTheGuardsWereAwayIsNamedWhenTheyAreBack)
{
    const char* const write =
        "INSERT INTO CADA (CODIGO, TP, C2, C5) VALUES ('000002', 'A', '2026-03-20', '12,50')";
    const struct
    {
        const char* name;
        const char* before; // what else the tool does
        const char* after;
    } cases[] = {
        {"the guards made again with their own text", "", ""},
        {"all in one transaction", "BEGIN;", "COMMIT;"},
        {"last opened by an earlier version", "", "PRAGMA user_version = 0;"},
    };
    const QString told =
        QStringLiteral("O arquivo de dados Receber.mdb tem no campo C5 do registro 000002 um valor inválido "
                       "('12,50')") +
        AfterOne + HowStored;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder t;
        const QString path = t.file(QStringLiteral("Receber.mdb"));
        DataFile(t.folder(), QStringLiteral("Receber.mdb"))
            .exec(QStringLiteral("INSERT INTO CADA (CODIGO, TP, C2, C5) VALUES ('000001', 'A', '2026-03-05', "
                                 "1000000)"));
        EXPECT_EQ(DataFolder(t.path()).prepare(), QStringList());

        // The tool's own steps: the guards' text kept, the guards dropped, the value, the guards back.
        QStringList guards;
        {
            DataFile receivables(t.folder(), QStringLiteral("Receber.mdb"));
            for (const QString& guard : guardsOf("Receber.mdb"))
                guards << receivables.column(
                    QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = ?"),
                    {guard});
        }
        ASSERT_FALSE(guards.isEmpty());
        const QStringList made = test::triggerTexts(t.path());
        test::runAsAnotherProgram(path, (QString::fromLatin1(c.before) + dropGuardsOf("Receber.mdb") +
                                         QString::fromLatin1(write) + u';' + guards.join(u';') + u';' +
                                         QString::fromLatin1(c.after))
                                            .toUtf8()
                                            .constData());
        ASSERT_EQ(test::triggerTexts(t.path()), made);

        EXPECT_EQ(DataFolder(t.path()).prepare(), QStringList{told});
        EXPECT_EQ(DataFolder(t.path()).prepare(), QStringList{told});

        test::runAsAnotherProgram(path, "UPDATE CADA SET C5 = 125000 WHERE CODIGO = '000002'");
        EXPECT_EQ(DataFolder(t.path()).prepare(), QStringList());
        const QStringList mended = filesAsABackupSeesThem(t.path());
        EXPECT_EQ(DataFolder(t.path()).prepare(), QStringList());
        EXPECT_EQ(filesAsABackupSeesThem(t.path()), mended);
    }
}

// A data file that leaves the folder while the program runs (moved away by hand, taken by a sync
// tool) is not made again by the next action: the action names the file and the folder, writes
// nothing and makes no file, whether the file is the connection's own or attached to it. Once the
// file is back, its book is as it was and the next start has nothing to say. A report's scratch
// file holds nothing of the salon's and is made again without a word. The folder's name holds
// what a URI would read otherwise (a space, "#", "%", "?", an accent).
TEST(FolderOpening, ADataFileGoneWhileTheProgramRunsIsNamedAndNotMadeAgain)
{
    QTemporaryDir dir;
    DataFolder folder(dir.path() + QStringLiteral("/salão #2 100%? centro"));
    ASSERT_EQ(folder.prepare(), QStringList());
    const auto entry = [](const char* history, const char* amount) {
        CashEntry e;
        e.date = QDate(2026, 3, 5);
        e.operation = CashEntry::credit();
        e.type = QStringLiteral("DINHEIRO");
        e.history = QString::fromUtf8(history);
        e.amount = Money::parse(QString::fromLatin1(amount)).value();
        return e;
    };
    ASSERT_EQ(CashBook(folder).add(entry("Corte", "80,00")), QStringLiteral("0000001"));

    const QString cash = folder.filePath(QStringLiteral("Caixa.Mdb"));
    const QString away = dir.path() + QStringLiteral("/Caixa.Mdb");
    ASSERT_TRUE(QFile::rename(cash, away));
    const QStringList files = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    const QString told =
        QStringLiteral("O arquivo de dados Caixa.Mdb não está mais na pasta do programa (%1): foi apagado, "
                       "movido ou levado por um programa de sincronização enquanto o programa estava "
                       "aberto. Nada foi gravado. Feche o programa, coloque o arquivo de volta na pasta "
                       "(ou, se ele se perdeu, a cópia do último backup) e abra o programa de novo.")
            .arg(QDir::toNativeSeparators(folder.path()));
    struct Case
    {
        const char* what;
        std::function<void()> action;
    };
    const Case cases[] = {
        {"a second cash entry", [&] { CashBook(folder).add(entry("Escova", "40,00")); }},
        {"the book's balance", [&] { CashBook(folder).bookTotals(); }},
        {"the file named in another spelling", [&] { DataFile f(folder, QStringLiteral("\\caixa.mdb")); }},
        {"a posting that attaches it",
         [&] {
             DataFile accounts(folder, QStringLiteral("Receber.mdb"));
             accounts.attach(QStringLiteral("Caixa.Mdb"), QStringLiteral("caixa"));
             accounts.exec(QStringLiteral("INSERT INTO caixa.CADA (CODIGO, A1, A2, A5) VALUES ('0000002', "
                                          "'2026-03-05', 'Crédito', 400000)"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.action();
            ADD_FAILURE() << "the gone file was reached";
        } catch (const DataError& e) {
            EXPECT_EQ(e.message(), told);
        }
        EXPECT_FALSE(QFile::exists(cash));
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), files);
    }

    // A report's scratch file is the report's own: made again, and the report goes on.
    ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("TMP01.MDB"))));
    {
        DataFile buffer(folder, QStringLiteral("TMP01.MDB"));
        EXPECT_EQ(buffer.scalar(QStringLiteral("SELECT COUNT(*) FROM TMP")).toInt(), 0);
    }
    ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("TMP01.MDB"))));
    {
        DataFile accounts(folder, QStringLiteral("Receber.mdb"));
        accounts.attach(QStringLiteral("TMP01.MDB"), QStringLiteral("tmp"));
        EXPECT_EQ(accounts.scalar(QStringLiteral("SELECT COUNT(*) FROM tmp.TMP")).toInt(), 0);
    }

    // Put back: the book holds its one entry, the next one follows it, and the next start is silent.
    ASSERT_TRUE(QFile::rename(away, cash));
    const QList<CashEntry> book = CashBook(folder).allEntries();
    ASSERT_EQ(book.size(), 1);
    EXPECT_EQ(book[0].code, QStringLiteral("0000001"));
    EXPECT_EQ(book[0].amount, Money::parse(QStringLiteral("80,00")).value());
    EXPECT_EQ(DataFolder(folder.path()).prepare(), QStringList());
    EXPECT_EQ(CashBook(folder).add(entry("Escova", "40,00")), QStringLiteral("0000002"));
    EXPECT_EQ(CashBook(folder).bookTotals().balance(), Money::parse(QStringLiteral("120,00")).value());
}
