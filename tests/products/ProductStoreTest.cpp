/*
 * Exercises the product store on files in a temporary folder: saving, looking up, stepping through
 * codes, listing and changing prices by percentage. The usual path is to build a record with
 * product(), save it, act on the store and load the row again to see what the file holds. The
 * rounding of totals and prices is checked from tables of cases that need no file. To provoke a
 * failure, a test opens produ.mdb directly and alters it behind the store's back.
 */
#include "support/TempFolder.h"

#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/StoredAmount.h"
#include "products/ProductStore.h"

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// The result of parse is used without a check, so the text must be a valid amount, with a dot for
// thousands and a comma for decimals as in 1.234,56.
Money money(const char* text)
{
    return *Money::parse(QString::fromUtf8(text));
}

// Price comes before cost in the arguments. Bar code, stock and minimum are left unset, so a test
// that depends on one has to set it.
ProductRecord product(const QString& code, const QString& description, const QString& group = {},
                      const char* price = "20,00", const char* cost = "10,00")
{
    ProductRecord r;
    r.code = code;
    r.description = description;
    r.group = group;
    r.price = money(price);
    r.cost = money(cost);
    r.date = QDate(2026, 3, 1);
    r.status = QStringLiteral("ATIVO");
    return r;
}

} // namespace

TEST(ProductStore, CodesSaveUpdateAndDelete)
{
    test::TempFolder t;
    ProductStore store(t.folder());
    // On an empty store the numbering starts at 1, and first and previous return nothing instead
    // of failing.
    EXPECT_EQ(store.nextCode(), QStringLiteral("00001"));
    EXPECT_EQ(store.count(), 0);
    EXPECT_FALSE(store.first());
    EXPECT_FALSE(store.previous(QStringLiteral("00001")));

    ProductRecord shampoo = product(QStringLiteral("00001"), QStringLiteral("shampoo d'água 50%"));
    shampoo.maxDiscount = *Percent::parse(QStringLiteral("12,5"));
    shampoo.stock = *Quantity::parse(QStringLiteral("1.200,5"));
    shampoo.minimum = Quantity::fromUnits(3);
    shampoo.supplier = QStringLiteral("D'Ávila Cosméticos");
    // save returns the record as stored, not as passed: the description comes back in capitals,
    // accents included, and the empty bar code and picture are filled in.
    const ProductRecord stored = store.save(shampoo);
    EXPECT_EQ(stored.description, QStringLiteral("SHAMPOO D'ÁGUA 50%"));
    EXPECT_EQ(stored.barCode, QStringLiteral("00001")); // no bar code typed: its own code
    EXPECT_EQ(stored.picture, QStringLiteral("imagem.bmp"));
    EXPECT_EQ(store.load(QStringLiteral("00001")), stored);
    EXPECT_EQ(store.nextCode(), QStringLiteral("00002"));

    ProductRecord gel = product(QStringLiteral("00002"), QStringLiteral("Gel_fixador"));
    gel.barCode = QStringLiteral("7891234567895");
    EXPECT_EQ(store.save(gel).barCode, QStringLiteral("7891234567895"));

    // A second save of the same code overwrites the row, never adds one.
    ProductRecord changed = stored;
    changed.price = money("1.234,56");
    store.save(changed);
    EXPECT_EQ(store.count(), 2);
    EXPECT_EQ(store.load(QStringLiteral("00001"))->price, money("1.234,56"));

    EXPECT_EQ(store.first(), QStringLiteral("00001"));
    EXPECT_EQ(store.last(), QStringLiteral("00002"));
    // The steps go to the neighbouring saved code, and next gives nothing after the last one, so a
    // caller has to be ready for an empty result.
    EXPECT_EQ(store.next(QStringLiteral("00001")), QStringLiteral("00002"));
    EXPECT_FALSE(store.next(QStringLiteral("00002")));
    EXPECT_FALSE(store.next(QStringLiteral("00003"))); // a new, unsaved code
    EXPECT_EQ(store.previous(QStringLiteral("00002")), QStringLiteral("00001"));

    EXPECT_TRUE(store.remove(QStringLiteral("00001")));
    // remove tells whether there was a row to delete, so the second call returns false.
    EXPECT_FALSE(store.remove(QStringLiteral("00001")));
    EXPECT_FALSE(store.load(QStringLiteral("00001")));
    // The new code follows the highest one in use, 00002; the gap left by 00001 is not filled.
    EXPECT_EQ(store.nextCode(), QStringLiteral("00003"));
}

TEST(ProductStore, LookUpsBindTheirTextAndIgnoreLetterCase)
{
    test::TempFolder t;
    ProductStore store(t.folder());
    store.save(product(QStringLiteral("00001"), QStringLiteral("Máscara D'Ávila")));
    store.save(product(QStringLiteral("00002"), QStringLiteral("Tonalizante 50%")));
    store.save(product(QStringLiteral("00003"), QStringLiteral("máscara d'ávila"))); // same description again

    // No code means that nothing may be found. The apostrophe and % have a meaning in SQL, yet
    // here they have to be compared as plain text.
    const struct
    {
        const char* typed;
        std::optional<QString> code;
    } cases[] = {
        {"máscara d'ávila", QStringLiteral("00001")}, // first of the two, any case
        {"MÁSCARA D'ÁVILA", QStringLiteral("00001")},
        {"MASCARA D'AVILA", std::nullopt}, // accents count
        {"tonalizante 50%", QStringLiteral("00002")},
        {"tonalizante 5%", std::nullopt}, // "%" is just text
        {"%", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(store.findByDescription(QString::fromUtf8(c.typed)), c.code) << c.typed;

    // product() sets no bar code, so 00002 was stored with its own code and is found by it. In a
    // LIKE pattern the underscore of 0000_ would stand for one character and match 00001; here it
    // has to match nothing.
    EXPECT_EQ(store.findByBarCode(QStringLiteral("00002")), QStringLiteral("00002"));
    EXPECT_FALSE(store.findByBarCode(QStringLiteral("0000_")));
}

TEST(ProductStore, ListsInDescriptionOrderAndTheGroupViewIsExact)
{
    test::TempFolder t;
    ProductStore store(t.folder());
    // The codes run against the alphabet, so a list in code order would fail. Groups are stored as
    // typed, unlike descriptions: 00003 stays in unhas and is not part of UNHAS.
    store.save(product(QStringLiteral("00001"), QStringLiteral("Esmalte"), QStringLiteral("UNHAS")));
    store.save(product(QStringLiteral("00002"), QStringLiteral("acetona"), QStringLiteral("UNHAS")));
    store.save(product(QStringLiteral("00003"), QStringLiteral("Creme"), QStringLiteral("unhas")));
    store.save(product(QStringLiteral("00004"), QStringLiteral("Batom")));

    QStringList all;
    for (const auto& r : store.list())
        all << r.description;
    EXPECT_EQ(all, (QStringList{"ACETONA", "BATOM", "CREME", "ESMALTE"}));

    QStringList group;
    for (const auto& r : store.listGroup(QStringLiteral("UNHAS")))
        group << r.code;
    // The group view is in description order too: ACETONA, 00002, comes before ESMALTE, 00001.
    EXPECT_EQ(group, (QStringList{"00002", "00001"}));
    EXPECT_TRUE(store.listGroup(QStringLiteral("Unhas")).isEmpty());
    EXPECT_TRUE(store.listGroup(QStringLiteral("UNHAS ")).isEmpty());
}

TEST(ProductStore, TheStockTotalIsRoundedToCentsAfterEveryRow)
{
    // Two products, each with 0,002 in stock at 2,00: each adds 0,004, rounded away at once.
    Money total;
    for (int i = 0; i < 2; ++i)
        total =
            ProductStore::addToStockTotal(total, *Quantity::parse(QStringLiteral("0,002")), money("2,00"));
    // Adding first and rounding at the end would give 0,008 and so 0,01. The zero comes from
    // feeding each rounded result back in as the next total.
    EXPECT_EQ(total, Money());

    // Each case is the total plus stock times price, rounded to two decimals: 10,00 less 2 x 4,50
    // is 1,00, and 1,5 x 0,33 is 0,495, which becomes 0,50.
    const struct
    {
        const char* total;
        const char* stock;
        const char* price;
        const char* expected;
    } cases[] = {
        {"0", "3", "1.234,56", "3.703,68"},
        {"10,00", "0,005", "1,00", "10,01"}, // 10,005: halves go up
        {"10,00", "-2", "4,50", "1,00"},     // a negative stock lowers the total
        {"0", "1,5", "0,33", "0,50"},        // 0,495
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProductStore::addToStockTotal(money(c.total), *Quantity::parse(QString::fromUtf8(c.stock)),
                                                money(c.price))
                      .toString(2),
                  QString::fromUtf8(c.expected))
            << c.stock << " x " << c.price;
}

TEST(ProductStore, PricesAreShownWithTheirCents)
{
    // Two decimals are the least shown, not the most: 22 is filled up to 22,00, but the four
    // decimals an adjustment can leave, as in 10,3227, are kept.
    EXPECT_EQ(priceText(money("1234,56")), QStringLiteral("1.234,56"));
    EXPECT_EQ(priceText(money("22")), QStringLiteral("22,00"));
    EXPECT_EQ(priceText(money("10,3227")), QStringLiteral("10,3227"));
    EXPECT_EQ(priceText(money("0,5")), QStringLiteral("0,50"));
}

TEST(ProductStore, AdjustedPriceKeepsFourDecimalsHalfToEven)
{
    // The share, price times percentage, is rounded to four decimals first and then added to the
    // price. For 0,07 at 0,5% it is 0,00035, which goes to the even 0,0004 and gives 0,0704. A
    // negative percentage lowers the price by the same steps.
    const struct
    {
        const char* price;
        const char* percent;
        const char* expected;
    } cases[] = {
        {"20,00", "10", "22,0000"},  {"20,00", "-10", "18,0000"},
        {"9,99", "3,33", "10,3227"}, // share 0,332667 -> 0,3327
        {"10,00", "0,5", "10,0500"}, {"0,25", "1", "0,2525"},
        {"0,05", "0,5", "0,0502"}, // share 0,00025: half to even, down to 0,0002
        {"0,07", "0,5", "0,0704"}, // share 0,00035: half to even, up to 0,0004
        {"11,00", "-10", "9,9000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProductStore::adjustedPrice(money(c.price), *Percent::parse(QString::fromUtf8(c.percent)))
                      .toString(4),
                  QString::fromUtf8(c.expected))
            << c.price << " by " << c.percent;
}

TEST(ProductStore, AdjustmentChangesOnlyTheGroupWithThePassesItsPercentagesCallFor)
{
    test::TempFolder t;
    ProductStore store(t.folder());
    // CABELO and cabelo are different groups here. 00002 costs 9,99, so a raise of 10% needs a
    // third decimal: 0,999 more makes 10,9890.
    store.save(product(QStringLiteral("00001"), QStringLiteral("Shampoo"), QStringLiteral("CABELO"), "20,00",
                       "10,00"));
    store.save(product(QStringLiteral("00002"), QStringLiteral("Condicionador"), QStringLiteral("CABELO"),
                       "9,99", "9,99"));
    store.save(product(QStringLiteral("00003"), QStringLiteral("Creme"), QStringLiteral("cabelo"), "20,00",
                       "10,00"));
    store.save(product(QStringLiteral("00004"), QStringLiteral("Esmalte"), QStringLiteral("UNHAS"), "20,00",
                       "10,00"));
    // Shows price first and cost second, with four decimals so that fractions of a cent can be
    // seen. The loaded record is used without a check, so the code must be stored.
    const auto prices = [&store](const char* code) {
        const auto p = store.load(QString::fromLatin1(code));
        return p->price.toString(4) + QStringLiteral(" / ") + p->cost.toString(4);
    };
    const QString cabelo = QStringLiteral("CABELO");
    const Percent ten = Percent::fromUnits(10);

    // The last two arguments are the raise and the discount. The result counts passes over the
    // group, not products: it is 1 although two products change.
    EXPECT_EQ(store.adjustPrices(cabelo, PriceField::Sale, ten, Percent()), 1);
    EXPECT_EQ(prices("00001"), QStringLiteral("22,0000 / 10,0000"));
    EXPECT_EQ(prices("00002"), QStringLiteral("10,9890 / 9,9900"));
    EXPECT_EQ(prices("00003"), QStringLiteral("20,0000 / 10,0000")); // its group differs in case
    EXPECT_EQ(prices("00004"), QStringLiteral("20,0000 / 10,0000"));

    // A sale price: both percentages entered change nothing; neither gives two empty passes.
    EXPECT_EQ(store.adjustPrices(cabelo, PriceField::Sale, ten, ten), 0);
    EXPECT_EQ(store.adjustPrices(cabelo, PriceField::Sale, Percent(), Percent()), 2);
    EXPECT_EQ(prices("00001"), QStringLiteral("22,0000 / 10,0000"));
    // The discount works on the price as it now stands: 22,00 less 2,20 is 19,80.
    EXPECT_EQ(store.adjustPrices(cabelo, PriceField::Sale, Percent(), ten), 1);
    EXPECT_EQ(prices("00001"), QStringLiteral("19,8000 / 10,0000"));

    // The cost: the raise first, then the discount on the raised price; none entered runs nothing.
    EXPECT_EQ(store.adjustPrices(cabelo, PriceField::Cost, Percent(), Percent()), 0);
    // 10,00 is raised to 11,00 and then lowered by 10% of that, 1,10, to 9,90. Equal percentages
    // do not cancel out.
    EXPECT_EQ(store.adjustPrices(cabelo, PriceField::Cost, ten, ten), 2);
    EXPECT_EQ(prices("00001"), QStringLiteral("19,8000 / 9,9000"));
    // An empty group gives no pass at all, while a group without products still counts one pass
    // that changes nothing. A result above zero is therefore no proof that a price changed.
    EXPECT_EQ(store.adjustPrices(QString(), PriceField::Cost, ten, Percent()), 0);
    EXPECT_EQ(store.adjustPrices(QStringLiteral("SEM PRODUTOS"), PriceField::Cost, ten, Percent()), 1);
    EXPECT_EQ(prices("00004"), QStringLiteral("20,0000 / 10,0000"));
}

TEST(ProductStore, AnAdjustmentThatFailsHalfwayChangesNoProduct)
{
    test::TempFolder t;
    ProductStore store(t.folder());
    store.save(product(QStringLiteral("00001"), QStringLiteral("Shampoo"), QStringLiteral("CABELO"), "20,00",
                       "10,00"));
    store.save(product(QStringLiteral("00002"), QStringLiteral("Secador"), QStringLiteral("CABELO"), "20,00",
                       "10,00"));
    {
        // The file refuses the second product's row, after the first one was written.
        DataFile file(t.folder(), QStringLiteral("produ.mdb"));
        // In SQLite, ABORT takes back the failing statement alone, so a row written by an earlier
        // statement is the store's to undo.
        file.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON CLIENTE WHEN NEW.CD = '00002' "
                                 "BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    }
    EXPECT_THROW(
        store.adjustPrices(QStringLiteral("CABELO"), PriceField::Sale, Percent::fromUnits(10), Percent()),
        DataError);
    // Both cost passes in one: the first product raised and lowered, then the refusal undoes it.
    EXPECT_THROW(store.adjustPrices(QStringLiteral("CABELO"), PriceField::Cost, Percent::fromUnits(10),
                                    Percent::fromUnits(5)),
                 DataError);
    // Read after both failures: the price speaks for the first adjustment and the cost for the
    // second.
    EXPECT_EQ(store.load(QStringLiteral("00001"))->price, money("20,00"));
    EXPECT_EQ(store.load(QStringLiteral("00001"))->cost, money("10,00"));

    // A price too large to raise (written by another program: no window takes it) is refused
    // before anything is written.
    ProductRecord huge =
        product(QStringLiteral("00003"), QStringLiteral("Cadeira"), QStringLiteral("MOVEIS"));
    // Saved with its ordinary price of 20,00 first, so that the UPDATE below has a row to change.
    store.save(huge);
    // Half the largest raw value plus one: a raise of 100% doubles it, and the double is one more
    // than a signed 64-bit integer holds.
    huge.price = Money::fromRaw(std::numeric_limits<std::int64_t>::max() / 2 + 1);
    {
        DataFile file(t.folder(), QStringLiteral("produ.mdb"));
        // The file's own guard refuses such a price: the other program dropped it first.
        file.exec(QStringLiteral("DROP TRIGGER CLIENTE_amounts_update"));
        file.exec(QStringLiteral("UPDATE CLIENTE SET A8 = ? WHERE CD = '00003'"),
                  {qlonglong(huge.price.raw())});
    }
    EXPECT_THROW(
        store.adjustPrices(QStringLiteral("MOVEIS"), PriceField::Sale, Percent::fromUnits(100), Percent()),
        UnsummableAmount);
    // Read with plain SQL, so the check does not depend on how load treats such a price.
    DataFile file(t.folder(), QStringLiteral("produ.mdb"));
    EXPECT_EQ(file.scalar(QStringLiteral("SELECT A8 FROM CLIENTE WHERE CD = '00003'")).toLongLong(),
              huge.price.raw());
}

TEST(ProductStore, ASaveKeepsTheStoredStockAndPricesTheUserLeftAsShown)
{
    // The window showed stock 10, cost 5,00 and price 9,00; meanwhile a movement brought the
    // stock to 15 and an adjustment the prices to 6,00 and 9,90.
    const struct
    {
        KeepStoredFields keep;
        const char* expected; // stock / cost / price after the save
    } cases[] = {
        {{true, true, true}, "15,0000 / 6,0000 / 9,9000"},
        {{false, true, true}, "12,0000 / 6,0000 / 9,9000"},
        {{true, false, true}, "15,0000 / 7,0000 / 9,9000"},
        {{true, true, false}, "15,0000 / 6,0000 / 11,0000"},
        {{}, "12,0000 / 7,0000 / 11,0000"},
    };
    // A new folder for each case, so that one case does not start from the row another one saved.
    for (const auto& c : cases) {
        test::TempFolder t;
        ProductStore store(t.folder());
        ProductRecord stored =
            product(QStringLiteral("00001"), QStringLiteral("Shampoo"), {}, "9,90", "6,00");
        stored.stock = Quantity::fromUnits(15);
        store.save(stored);

        // Stock, cost and price differ from the stored ones, so the result tells which side each
        // came from. The description has no flag, so the typed one is stored in every case.
        ProductRecord typed =
            product(QStringLiteral("00001"), QStringLiteral("Shampoo novo"), {}, "11,00", "7,00");
        typed.stock = Quantity::fromUnits(12);
        const ProductRecord saved = store.save(typed, c.keep);
        const auto row = store.load(QStringLiteral("00001"));
        ASSERT_TRUE(row);
        const QString values = row->stock.toString(4) + QStringLiteral(" / ") + row->cost.toString(4) +
                               QStringLiteral(" / ") + row->price.toString(4);
        EXPECT_EQ(values, QString::fromLatin1(c.expected));
        EXPECT_EQ(saved, *row); // the window learns what was stored
        EXPECT_EQ(row->description, QStringLiteral("SHAMPOO NOVO"));
    }

    // A product not stored yet takes what was typed, whatever `keep` says.
    test::TempFolder t;
    ProductStore store(t.folder());
    ProductRecord fresh = product(QStringLiteral("00002"), QStringLiteral("Gel"), {}, "3,00", "1,00");
    fresh.stock = Quantity::fromUnits(4);
    // There is no row under 00002 to keep amounts from, so the flags must not replace the typed
    // ones.
    store.save(fresh, {true, true, true});
    EXPECT_EQ(store.load(QStringLiteral("00002"))->stock, Quantity::fromUnits(4));
    EXPECT_EQ(store.load(QStringLiteral("00002"))->price, money("3,00"));
}

TEST(ProductStore, ADiscountAboveOneHundredPercentChangesNoPrice)
{
    test::TempFolder t;
    ProductStore store(t.folder());
    store.save(product(QStringLiteral("00001"), QStringLiteral("Shampoo"), QStringLiteral("CABELO"), "20,00",
                       "10,00"));
    const QString cabelo = QStringLiteral("CABELO");
    // Just above the limit: on 20,00 this discount would be 20,0020 and leave a price of -0,0020.
    const Percent tooMuch = *Percent::parse(QStringLiteral("100,01"));
    EXPECT_FALSE(ProductStore::adjustmentRefusal(tooMuch).isEmpty());
    // adjustmentRefusal gives the reason as text, and adjustPrices holds to the same limit on its
    // own by making no pass. A caller that does not ask first still changes nothing.
    for (PriceField field : {PriceField::Sale, PriceField::Cost})
        EXPECT_EQ(store.adjustPrices(cabelo, field, Percent(), tooMuch), 0);
    EXPECT_EQ(store.load(QStringLiteral("00001"))->price, money("20,00"));
    EXPECT_EQ(store.load(QStringLiteral("00001"))->cost, money("10,00"));

    // A hundred per cent is the most a discount takes: the price becomes zero, never less.
    EXPECT_TRUE(ProductStore::adjustmentRefusal(Percent::fromUnits(100)).isEmpty());
    EXPECT_EQ(store.adjustPrices(cabelo, PriceField::Sale, Percent(), Percent::fromUnits(100)), 1);
    EXPECT_EQ(store.load(QStringLiteral("00001"))->price, Money());
}
