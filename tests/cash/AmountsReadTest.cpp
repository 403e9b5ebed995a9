#include "support/AnotherTool.h"
#include "support/RefusedAmounts.h"
#include "support/TempFolder.h"

#include "cash/CardSales.h"
#include "cash/CashBook.h"
#include "data/StoredAmount.h"

#include <functional>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

const QDate Day(2026, 3, 10);

Money reais(const char* text)
{
    return Money::parse(QString::fromUtf8(text)).value();
}

// The cash book's entries and the card sales, read row by row into a total: an amount another
// tool stored past the files' guards (beyond ±999.999.999,99, or the text "12,50") is refused
// naming the file, the field and the row, as a sum over it is, instead of being added in.
TEST(CashAmountsRead, AnAmountTheFilesRefuseIsNamedInsteadOfAFigure)
{
    struct Case
    {
        const char* figure;
        const char* file;
        const char* sql; // as the other tool runs it
        const char* field;
        const char* row; // the row's code in the message
        std::function<void(DataFolder&)> read;
    };
    const QList<Case> cases{
        {"the day's cash entries", "Caixa.Mdb", "UPDATE CADA SET A5 = 9999999999901 WHERE CODIGO = '0000002'",
         "A5", "0000002", [](DataFolder& f) { CashBook(f).entriesOn(Day); }},
        {"the whole cash book", "Caixa.Mdb", "UPDATE CADA SET A5 = '12,50' WHERE CODIGO = '0000002'", "A5",
         "0000002", [](DataFolder& f) { CashBook(f).allEntries(); }},
        {"the card sales of a period", "cartao.mdb", "UPDATE cartao SET valor = 9999999999901 WHERE cd = 2",
         "valor", "2", [](DataFolder& f) { cardsales::listByPeriod(f, Day, Day); }},
        {"the card sales of a payment form", "cartao.mdb", "UPDATE cartao SET valor = '12,50' WHERE cd = 2",
         "valor", "2", [](DataFolder& f) { cardsales::listByPeriod(f, Day, Day, QStringLiteral("VISA")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figure);
        test::TempFolder temp;
        CashBook book(temp.folder());
        for (const char* amount : {"10,00", "20,00"}) {
            CashEntry e;
            e.date = Day;
            e.operation = CashEntry::credit();
            e.amount = reais(amount);
            book.add(e);
            cardsales::CardSale s;
            s.data = Day;
            s.cartao = QStringLiteral("VISA");
            s.valor = reais(amount);
            cardsales::add(temp.folder(), s);
        }
        EXPECT_NO_THROW(c.read(temp.folder()));
        test::storeAsAnotherTool(temp.file(QString::fromLatin1(c.file)), QString::fromLatin1(c.sql));
        test::expectRefusedNaming([&] { c.read(temp.folder()); }, QString::fromLatin1(c.file),
                                  QString::fromLatin1(c.field), QString::fromLatin1(c.row));
    }
}

// The card list of one payment form reads only that form's sales: a sale of another form whose
// amount is refused leaves it whole, with its total.
TEST(CashAmountsRead, TheCardListOfOneFormIsNotStoppedByAnotherFormsSale)
{
    test::TempFolder temp;
    for (const char* form : {"VISA", "MASTER"}) {
        cardsales::CardSale s;
        s.data = Day;
        s.cartao = QString::fromLatin1(form);
        s.valor = reais("10,00");
        cardsales::add(temp.folder(), s);
    }
    test::storeAsAnotherTool(temp.file(QStringLiteral("cartao.mdb")),
                             QStringLiteral("UPDATE cartao SET valor = 9999999999901 WHERE cartao = 'VISA'"));
    const auto master = cardsales::listByPeriod(temp.folder(), Day, Day, QStringLiteral("MASTER"));
    ASSERT_EQ(master.size(), 1);
    EXPECT_EQ(cardsales::total(master), reais("10,00"));
    EXPECT_THROW(cardsales::listByPeriod(temp.folder(), Day, Day), UnsummableAmount);
}

} // namespace
