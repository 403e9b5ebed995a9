// A read whose rows stop before their end, on a value no sum takes or on a damaged page, is told
// as the program's error: no figure, list or report is made of the rows read before it.

#include "commissions/CommissionFixture.h"
#include "support/AnotherTool.h"
#include "support/TempFolder.h"

#include "cash/CashFlow.h"
#include "commissions/AbcCurve.h"
#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/Dates.h"
#include "data/StoredAmount.h"
#include "data/Transaction.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

qlonglong raw(const char* text)
{
    return Money::parse(QString::fromUtf8(text)).value().raw();
}

// The message a statement gets when `what` throws; empty when nothing is thrown.
template <class F> QString refusalOf(F&& what)
{
    try {
        what();
    } catch (const DataError& e) {
        return e.message();
    }
    return {};
}

} // namespace

// The projection adds up the open receivables due day by day in one grouped read: a later day's
// account that no sum takes stops that read, and the projection is that account's refusal, not a
// month made of the days before it.
TEST(ReadsThatStop, TheCashFlowOverALaterDaysRefusedAccountIsRefusedNamingIt)
{
    test::TempFolder temp;
    {
        DataFile f(temp.folder(), QStringLiteral("Receber.mdb"));
        f.exec(QStringLiteral("INSERT INTO CADA (CODIGO, TP, C2, C5) VALUES ('000001', 'A', ?, ?), "
                              "('000002', 'A', ?, ?)"),
               {dates::bindable(QDate(2026, 3, 5)), raw("100,00"), dates::bindable(QDate(2026, 3, 20)),
                raw("40,00")});
    }
    test::storeAsAnotherTool(temp.file(QStringLiteral("Receber.mdb")),
                             QStringLiteral("UPDATE CADA SET C5 = '12,50' WHERE CODIGO = '000002'"));
    const QString told =
        refusalOf([&] { cashflow::project(temp.folder(), QDate(2026, 3, 1), QDate(2026, 3, 31)); });
    EXPECT_EQ(told, storedamount::invalidMessage(QStringLiteral("Receber.mdb"), QStringLiteral("C5"),
                                                 QStringLiteral("000002")));
}

// The ABC curve over days inside a month adds the lines up item by item, in the items' order: a
// line of a later item whose quantity no sum takes refuses the whole curve (not a curve of the
// items before it), naming that line among those of its ticket.
TEST(ReadsThatStop, TheAbcCurveOverAnotherItemsRefusedQuantityIsRefusedNamingTheLine)
{
    test::CommissionSalon salon;
    const QDate day(2026, 11, 10);
    salon.sale(QStringLiteral("000001"), day, QStringLiteral("ANA"), QStringLiteral("CORTE"), "10");
    salon.sale(QStringLiteral("000002"), day, QStringLiteral("ANA"), QStringLiteral("ESCOVA"), "10");
    salon.sale(QStringLiteral("000002"), day, QStringLiteral("ANA"), QStringLiteral("GEL"), "10",
               QStringLiteral("00009"));
    qint64 rowid = 0;
    {
        DataFile regi(salon.folder(), QStringLiteral("regi.mdb"));
        rowid = regi.scalar(QStringLiteral("SELECT rowid FROM regi WHERE produto = 'GEL'")).toLongLong();
    }
    test::storeAsAnotherTool(salon.folder().filePath(QStringLiteral("regi.mdb")),
                             QStringLiteral("UPDATE regi SET quant = '1,5' WHERE produto = 'GEL'"));
    DataFolder(salon.folder().path()).prepare(); // the next start marks the month's kept total
    const QString told =
        refusalOf([&] { abccurve::run(salon.folder(), QDate(2026, 11, 2), QDate(2026, 11, 29)); });
    EXPECT_EQ(told, storedamount::invalidMessage(QStringLiteral("regi.mdb"), QStringLiteral("quant"),
                                                 QStringLiteral("000002"), false, 0,
                                                 QStringLiteral("GEL, 10/11/2026, linha %1").arg(rowid)));
}

// A file damaged past its first pages reads well until the read reaches them: the rows before
// are never taken for the whole, the read ends in the damaged file's message.
TEST(ReadsThatStop, AFileDamagedPastItsFirstPagesIsToldWhereTheReadReachesThem)
{
    test::TempFolder temp;
    const QString path = temp.file(QStringLiteral("Caixa.Mdb"));
    {
        DataFile cash(temp.folder(), QStringLiteral("Caixa.Mdb"));
        Transaction t(cash);
        for (int i = 1; i <= 3000; ++i)
            cash.exec(
                QStringLiteral("INSERT INTO CADA (CODIGO, A1, A2, A5, A6) VALUES (?, ?, 'Crédito', ?, ?)"),
                {QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0')), dates::bindable(QDate(2026, 1, 2)),
                 raw("10,00"), QString(200, QChar(u'x'))});
        t.commit();
    }
    {
        // Another program's fault: the last pages of the file overwritten.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 size = f.size();
        ASSERT_GT(size, 400 * 1024);
        ASSERT_TRUE(f.seek(size / 2));
        f.write(QByteArray(int(size - size / 2), '\xA5'));
    }
    DataFile cash(temp.folder(), QStringLiteral("Caixa.Mdb"));
    int read = 0;
    const QString told = refusalOf([&] {
        Rows q = cash.query(QStringLiteral("SELECT CODIGO, A6 FROM CADA ORDER BY rowid"));
        while (q.next())
            ++read;
    });
    EXPECT_GT(read, 0);
    EXPECT_LT(read, 3000);
    EXPECT_EQ(told, QStringLiteral(
                        "O arquivo Caixa.Mdb não é um arquivo de dados do programa ou está danificado."));
}
