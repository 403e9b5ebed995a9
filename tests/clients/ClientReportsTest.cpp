/*
 * Runs the client reports against data files in a temporary folder and checks what each report
 * leaves behind. The tests seed the tables, through the fixture's add for the registry or with
 * direct inserts for the books, then call a report and read its result back. Labels and birthdays
 * end up in the Rela table, the e-mail list in EMAIL.txt, and the statement first in a
 * ClientStatement and then in TMP51. Seeding has to be finished before the report runs, and row
 * order matters because the buffers are read back by rowid.
 */
#include "support/Records.h"
#include "support/TestContext.h"

#include "clients/ClientReports.h"
#include "clients/ClientStatement.h"
#include "data/DataFile.h"
#include "data/Dates.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace tervix;
using clientreports::BirthdayOutput;

namespace {

// The tests fill this by position, so the field order is part of every add call. All fields are
// QString, so a swapped pair would still compile and only put the text in the wrong column. Fields
// left off the end stay null.
struct Client
{
    QString name, email, birthday, address, city, cep, phone, phone2, phone3, status;
};

struct ClientReportsTest : ::testing::Test
{
    test::TestContext ctx;
    // Number for the next CD. GoogleTest builds a new fixture object for each test, so the codes
    // start again at 00001 and rise in the order of the add calls.
    int m_next = 1;

    void add(const Client& c)
    {
        DataFile clients(ctx.folder(), QStringLiteral("CLIENTE.Mdb"));
        // Turns the null strings of omitted fields into empty, non-null ones, so a client without
        // an e-mail is bound as empty text.
        const auto t = [](const QString& s) { return s.isNull() ? QStringLiteral("") : s; };
        // The column list follows the order of the values below, not the order of the column
        // names: A14 takes the e-mail, A9 the birthday and A11 the status. Adding a field means
        // changing the columns, the placeholders and the values together. The code is padded to
        // five digits, so 1 becomes 00001.
        clients.exec(QStringLiteral("INSERT INTO CLIENTE (CD, A1, A14, A9, A4, A5, A6, A2, A7, A8, A11) "
                                    "VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
                     {QStringLiteral("%1").arg(m_next++, 5, 10, QChar(u'0')), t(c.name), t(c.email),
                      t(c.birthday), t(c.address), t(c.city), t(c.cep), t(c.phone), t(c.phone2), t(c.phone3),
                      t(c.status)});
    }

    // Reads the label buffer in rowid order, which is the order the report wrote it in. Comparing
    // with this list therefore checks the sorting as well as the contents.
    QList<QStringList> labels()
    {
        DataFile rela(ctx.folder(), QStringLiteral("Rela.Mdb"));
        Rows q =
            rela.query(QStringLiteral("SELECT NOME, RUA, CIDADE, CEP, fone FROM Rela ORDER BY rowid"));
        QList<QStringList> out;
        while (q.next())
            out << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                               q.value(3).toString(), q.value(4).toString()};
        return out;
    }

    // Returns a marker when the file cannot be opened, so a missing file differs from an empty
    // one. The file is opened without text mode, which keeps the CR LF line ends visible to the
    // comparison.
    QByteArray emailFile()
    {
        QFile f(QDir(ctx.temp.path()).filePath(QStringLiteral("EMAIL.txt")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
};

TEST_F(ClientReportsTest, EmailListHoldsTheClientsWithAnEmailInEmailOrder)
{
    add({QStringLiteral("ANA"), QStringLiteral("b@x.com")});
    add({QStringLiteral("BIA"), QStringLiteral("a@x.com")});
    add({QStringLiteral("CAIO")});
    EXPECT_EQ(clientreports::exportEmailList(ctx.folder()), 2);
    EXPECT_EQ(emailFile(), QByteArray("BIA;a@x.com\r\nANA;b@x.com\r\n"));
    EXPECT_EQ(clientreports::EmailListDone,
              QStringLiteral("Arquivo EMAIL.TXT gerado dentro da pasta do software com sucesso."));
}

TEST_F(ClientReportsTest, EmailListKeepsNamesAsTheyAreInTheWindowsCodePage)
{
    // The semicolon inside the name is written as it is, with no quoting. The capital Z also
    // checks the sort: by plain byte values Z would come before m, but the expected file has it
    // last.
    add({QStringLiteral("JOÃO; FILHO"), QStringLiteral("Z@x.com")});
    add({QStringLiteral("CONCEIÇÃO"), QStringLiteral("m@x.com")});
    add({QStringLiteral("ÉDER"), QStringLiteral("m@x.com")});
    clientreports::exportEmailList(ctx.folder());
    // The literal is split after \xC9 because a hex escape takes in every hex digit that follows,
    // and the D and E of DER would be read as part of it.
    EXPECT_EQ(emailFile(), QByteArray("CONCEI\xC7\xC3O;m@x.com\r\n\xC9"
                                      "DER;m@x.com\r\nJO\xC3O; FILHO;Z@x.com\r\n"));
}

TEST_F(ClientReportsTest, NoEmailAtAllLeavesNoFile)
{
    add({QStringLiteral("ANA"), QStringLiteral("a@x.com")});
    // This first export creates the file. Without it, the final check would pass even if an export
    // with no e-mails left an old list in place.
    clientreports::exportEmailList(ctx.folder());
    DataFile(ctx.folder(), QStringLiteral("CLIENTE.Mdb")).exec(QStringLiteral("UPDATE CLIENTE SET A14 = ''"));
    EXPECT_EQ(clientreports::exportEmailList(ctx.folder()), 0);
    EXPECT_EQ(emailFile(), QByteArray("<none>"));
}

TEST_F(ClientReportsTest, BirthdaysOfTheMonthGoIntoTheLabelBufferAsEachOutputNeedsThem)
{
    // Birthdays are day then month in four digits, so 1501 is 15 January. BIA's 0102 starts with
    // 01 but belongs to February, and CAIO's 01 and EVA's 011 are too short to count. DORA is
    // INATIVO and is still listed.
    add({QStringLiteral("ANA"),
         {},
         QStringLiteral("1501"),
         QStringLiteral("RUA A"),
         QStringLiteral("SANTOS"),
         QStringLiteral("11000-000"),
         QStringLiteral("1111"),
         {},
         QStringLiteral("3333")});
    add({QStringLiteral("BIA"), {}, QStringLiteral("0102"), QStringLiteral("RUA B")});
    add({QStringLiteral("CAIO"), {}, QStringLiteral("01")});
    add({QStringLiteral("DORA"),
         {},
         QStringLiteral("3101"),
         {},
         QStringLiteral("SÃO VICENTE"),
         {},
         {},
         {},
         {},
         QStringLiteral("INATIVO")});
    add({QStringLiteral("EVA"), {}, QStringLiteral("011")});

    EXPECT_EQ(clientreports::fillBirthdays(ctx.folder(), QStringLiteral("01"), BirthdayOutput::Labels), 2);
    EXPECT_EQ(labels(), (QList<QStringList>{{"ANA", "RUA A", "SANTOS", "11000-000", ""},
                                            {"DORA", "", "SÃO VICENTE", "", ""}}));

    // For cards the birthday takes the place of the street, while city and CEP stay. The buffer
    // again holds just two rows, so each fill replaces the previous one.
    clientreports::fillBirthdays(ctx.folder(), QStringLiteral("01"), BirthdayOutput::Cards);
    EXPECT_EQ(labels(), (QList<QStringList>{{"ANA", "1501", "SANTOS", "11000-000", ""},
                                            {"DORA", "3101", "SÃO VICENTE", "", ""}}));

    // For the list, the birthday moves to the CEP column and the three phones are joined with
    // single spaces. ANA's missing second phone leaves two spaces between 1111 and 3333, and DORA,
    // who has none, gets just the two spaces.
    clientreports::fillBirthdays(ctx.folder(), QStringLiteral("01"), BirthdayOutput::List);
    EXPECT_EQ(labels(),
              (QList<QStringList>{{"ANA", "", "", "1501", "1111  3333"}, {"DORA", "", "", "3101", "  "}}));

    // None of these finds a client, and the rows of the List run above must be gone as well. The
    // text "1" matters because EVA's 011 has exactly that after its day digits.
    for (const char* month : {"1", "00", "13", "1 "}) {
        EXPECT_EQ(
            clientreports::fillBirthdays(ctx.folder(), QString::fromLatin1(month), BirthdayOutput::List), 0)
            << month;
        EXPECT_TRUE(labels().isEmpty());
    }
    EXPECT_EQ(clientreports::fillBirthdays(ctx.folder(), QStringLiteral("02"), BirthdayOutput::Labels), 1);
}

TEST_F(ClientReportsTest, AddressLabelsCoverEveryClientOnceInCodeOrder)
{
    add({QStringLiteral("ZECA"),
         {},
         {},
         QStringLiteral("RUA Z"),
         QStringLiteral("SANTOS"),
         QStringLiteral("1")});
    add({QStringLiteral("ANA"), {}, {}, {}, {}, {}, {}, {}, {}, QStringLiteral("INATIVO")});
    // Filling twice shows that the second run replaces the rows instead of doubling them. ZECA
    // stays ahead of ANA because the order is by code, and ANA appears although she is inactive
    // and has no address.
    clientreports::fillAddressLabels(ctx.folder());
    clientreports::fillAddressLabels(ctx.folder());
    EXPECT_EQ(labels(), (QList<QStringList>{{"ZECA", "RUA Z", "SANTOS", "1", ""}, {"ANA", "", "", "", ""}}));
}

TEST_F(ClientReportsTest, StatementCollectsTheClientsBooks)
{
    // Converts a Brazilian amount to the raw integer the money columns hold, typed as qlonglong
    // for binding.
    const auto money = [](const char* text) {
        return QVariant::fromValue<qlonglong>(Money::parseOrZero(QString::fromUtf8(text)).raw());
    };
    {
        // The enclosing block ends the lifetime of these DataFile objects before the statement is
        // collected.
        DataFile regi(ctx.folder(), QStringLiteral("regi.mdb"));
        // The day is an offset from 1 January, so 31 is the last day of the period and 32 is 1
        // February, just outside it. D'AVILA without the accent is another client.
        for (const auto& [day, client, amount] :
             {std::tuple{1, "d'ávila", "10,00"}, std::tuple{31, "D'ÁVILA", "20,00"},
              std::tuple{32, "D'ÁVILA", "40,00"}, std::tuple{5, "D'AVILA", "80,00"}})
            regi.exec(QStringLiteral("INSERT INTO regi (data, CLI, produto, subtot) VALUES (?,?,'CORTE',?)"),
                      {dates::bindable(QDate(2025, 1, 1).addDays(day - 1)), QString::fromUtf8(client),
                       money(amount)});
        DataFile fecha(ctx.folder(), QStringLiteral("FECHA.mdb"));
        // One counter runs through the three tables below, padded to the width each insert uses:
        // 8, 6 and then 7 digits.
        int code = 1;
        for (const auto& [day, total] :
             {std::pair{QDate(2024, 11, 22), "5,00"}, std::pair{QDate(2025, 1, 3), "0,005"},
              std::pair{QDate(2025, 1, 3), "0,005"}, std::pair{QDate(2025, 1, 20), "100,00"}})
            fecha.exec(QStringLiteral(
                           "INSERT INTO CADA (CODIGO, A2, DATA, TOTAL, TP) VALUES (?, ?, ?, ?, 'ABERTO')"),
                       {QStringLiteral("%1").arg(code++, 8, 10, QChar(u'0')), QStringLiteral("D'ÁVILA"),
                        dates::bindable(day), money(total)});
        DataFile receber(ctx.folder(), QStringLiteral("Receber.mdb"));
        for (const auto& [tp, amount] :
             {std::pair{"A", "100,00"}, std::pair{"A", "50,50"}, std::pair{"B", "30,00"}})
            receber.exec(QStringLiteral("INSERT INTO CADA (CODIGO, C6, TP, C5) VALUES (?, 'D''ÁVILA', ?, ?)"),
                         {QStringLiteral("%1").arg(code++, 6, 10, QChar(u'0')), QString::fromLatin1(tp),
                          money(amount)});
        DataFile caixa(ctx.folder(), QStringLiteral("Caixa.Mdb"));
        for (const auto& [history, amount] : {std::pair{"D'ÁVILA", "7,00"}, std::pair{"d'ávila", "1.000,00"},
                                              std::pair{"D'ÁVILA ", "1.000,00"}})
            caixa.exec(QStringLiteral("INSERT INTO CADA (CODIGO, A6, A5) VALUES (?, ?, ?)"),
                       {QStringLiteral("%1").arg(code++, 7, 10, QChar(u'0')), QString::fromUtf8(history),
                        money(amount)});
    }
    // The inserts above set no folded name, so this has to run after the last of them and before
    // the client is looked up.
    test::fillFoldedNames(ctx.folder());
    const ClientStatement s = ClientStatement::collect(ctx.folder(), QStringLiteral("D'ÁVILA"),
                                                       QDate(2025, 1, 1), QDate(2025, 1, 31));
    ASSERT_EQ(s.lines.size(), 2);
    EXPECT_EQ(s.lines[0].subtotal.toString(), QStringLiteral("10,00"));
    // Both ends of the period are included: the lines of 1 and 31 January are in.
    EXPECT_EQ(s.lines[1].date, QDate(2025, 1, 31));
    // 100,00 plus 0,01 plus 0,01; adding the two half cents before rounding would give 100,01. The
    // 5,00 of November lies outside the period.
    EXPECT_EQ(s.periodTotal.toString(),
              QStringLiteral("100,02")); // each half cent rounded as the screen showed it
    // The ticket count is not limited to the period: November's ticket is the fourth.
    EXPECT_EQ(s.tickets, 4);
    EXPECT_EQ(s.lastVisit, QDate(2025, 1, 20));
    // The two rows of type A, 100,00 and 50,50.
    EXPECT_EQ(s.openTotal.toString(), QStringLiteral("150,50"));
    // 30,00 from the type B row plus 7,00 from the cash book. The two entries of 1.000,00 are left
    // out, one for its lower case and one for its trailing blank.
    EXPECT_EQ(s.received.toString(), QStringLiteral("37,00")); // the cash book counts the exact name only

    fillStatementBuffer(ctx.folder(), s, QStringLiteral("SALÃO"));
    DataFile tmp(ctx.folder(), QStringLiteral("TMP51.MDB"));
    Rows q = tmp.query(QStringLiteral(
        "SELECT DI, DF, NOME, TERVIX, T1, T2, T3, T4, T5, EM, UNITARIO FROM TMP51 ORDER BY rowid"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("2025-01-01"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("D'ÁVILA"));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("SALÃO"));
    EXPECT_EQ(q.value(4).toLongLong(), s.openTotal.raw());
    EXPECT_EQ(q.value(6).toInt(), 4);
    EXPECT_EQ(q.value(7).toString(), QStringLiteral("2025-01-20"));
    // Raw money counts ten-thousandths, so the first line's 10,00 is 100000.
    EXPECT_EQ(q.value(10).toLongLong(), 100000);
    ASSERT_TRUE(q.next());
    EXPECT_FALSE(q.next());

    // A period with no lines empties the buffer and writes nothing.
    fillStatementBuffer(ctx.folder(),
                        ClientStatement::collect(ctx.folder(), QStringLiteral("D'ÁVILA"), QDate(2026, 1, 1),
                                                 QDate(2026, 1, 1)),
                        QStringLiteral("SALÃO"));
    EXPECT_EQ(tmp.scalar(QStringLiteral("SELECT COUNT(*) FROM TMP51")).toInt(), 0);
}

} // namespace
