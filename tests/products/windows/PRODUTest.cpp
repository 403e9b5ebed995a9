/*
 * Drives the product registration and price adjustment windows through real key presses, focus
 * changes and clicks, and checks the result both in the widgets and in the data files. Each test
 * works in the folder of its own TestContext, with the date fixed at 20/05/2026 and message
 * answers set in advance. Rows are normally stored first, then open() creates the window that the
 * other helpers act on, so those helpers may not run before it. What a click changed is read back
 * through a fresh ProductStore, independently of what the window shows.
 */
#include "support/Records.h"
#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "data/DataFile.h"
#include "products/ProductStore.h"
#include "products/StockMovements.h"
#include "products/windows/PRODU.h"
#include "products/windows/ProductWindows.h"
#include "products/windows/reajuste.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// Takes Brazilian notation, with dots for thousands and a comma for decimals, as in "1.234,56".
// The parse result is dereferenced unchecked, so pass only literals that are valid amounts.
Money money(const char* text)
{
    return *Money::parse(QString::fromUtf8(text));
}

// Holds the one window under test in `window`, which stays null until open() has run. The lookup,
// click and text helpers all go through that pointer.
struct ProductsWindow : ::testing::Test
{
    test::TestContext ctx;
    QWidget* window = nullptr;

    void SetUp() override
    {
        ctx.clock.setDate(QDate(2026, 5, 20));
        registerProductWindows(ctx.windows);
    }
    void TearDown() override
    {
        // Both names are tried because a test opens only one of the two windows; find() gives null
        // for the other.
        for (const char* name : {"PRODU", "reajuste"})
            if (QWidget* w = ctx.windows.find(QString::fromLatin1(name)))
                w->close();
        // Lets events queued by the closing run while ctx still exists, since the fixture's
        // members are destroyed after TearDown.
        QApplication::processEvents();
    }

    // Activation matters because the fields react to gaining and losing keyboard focus, which
    // needs an active window. A failed ASSERT leaves only this helper, not the test that called
    // it.
    void open(const char* name = "PRODU")
    {
        window = ctx.windows.get(QString::fromLatin1(name));
        ASSERT_NE(window, nullptr);
        window->show();
        ASSERT_TRUE(test::activate(window));
    }
    template <class W = QWidget> W* get(const char* name) { return test::child<W>(window, name); }
    void click(const char* name) { test::click(window, name); }
    // Types into a field key by key and leaves it for `next`, as the Tab key would.
    void typeAndLeave(const char* name, const QString& text, const char* next = "A4")
    {
        QWidget* field = get(name);
        // A combo box receives its typing through the line edit inside it, so the keys must go
        // there.
        if (auto* c = qobject_cast<QComboBox*>(field))
            field = c->lineEdit();
        // The field's checks and formatting run as focus leaves it, so a test that only typed
        // would still see the raw text. The default A4 belongs to PRODU; for reajuste pass a field
        // of that window, such as E26.
        test::typeOver(field, text);
        get(next)->setFocus(Qt::TabFocusReason);
    }
    // Lets a test read a value without knowing its widget type. findChild matches type as well as
    // name, so a miss falls through from combo box to label and finally to line edit.
    QString text(const char* name)
    {
        if (auto* c = window->findChild<QComboBox*>(QString::fromLatin1(name)))
            return c->currentText();
        if (auto* l = window->findChild<QLabel*>(QString::fromLatin1(name)))
            return l->text();
        return get<QLineEdit>(name)->text();
    }
    // Reads from the top row down, so comparisons also check the order of the rows. The cells must
    // hold items, because item() returns null for a cell that was never filled.
    QStringList gridColumn(int column)
    {
        auto* grid = get<QTableWidget>("Grid1");
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->item(r, column)->text();
        return out;
    }
    // Writes a product straight to the data file, bypassing the window's rules, so descriptions
    // and groups are stored exactly as given. An existing code is overwritten, which lets a test
    // put a product back to known values. Bar code and supplier keep the record's defaults.
    void store(const QString& code, const QString& description, const QString& group, const char* stock,
               const char* cost, const char* price)
    {
        ProductRecord r;
        r.code = code;
        r.description = description;
        r.group = group;
        r.stock = *Quantity::parse(QString::fromUtf8(stock));
        r.cost = money(cost);
        r.price = money(price);
        r.date = QDate(2026, 1, 2);
        ProductStore(ctx.folder()).save(r);
    }
};

} // namespace

TEST_F(ProductsWindow, ANewProductIsSavedWithTheRulesOfItsFields)
{
    {
        // The apostrophe and the accents follow the supplier through completion, saving and
        // loading, where a quote pasted into SQL text would break the statement.
        test::insertRow(ctx.folder(), QStringLiteral("FORNEX.Mdb"), QStringLiteral("CLI"),
                        {{QStringLiteral("a1"), QStringLiteral("000001")},
                         {QStringLiteral("a2"), QStringLiteral("D'Ávila Cosméticos")}});
        DataFile groups(ctx.folder(), QStringLiteral("grupo.mdb"));
        groups.exec(QStringLiteral("INSERT INTO A1 (A1) VALUES ('CABELO')"));
    }
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Cadastro - Produtos "));
    // nr1 is the code the next product will get and nr the number of products stored, hence 00001
    // beside 00000 on an empty file.
    EXPECT_EQ(text("nr1"), QStringLiteral("00001"));
    EXPECT_EQ(text("nr"), QStringLiteral("00000"));
    EXPECT_EQ(text("T1"), QStringLiteral("0"));
    EXPECT_EQ(text("T2"), QStringLiteral("0"));
    EXPECT_EQ(text("A7"), QStringLiteral("0,00"));
    EXPECT_EQ(text("A9"), QStringLiteral("0"));
    EXPECT_EQ(text("a11"), QStringLiteral("ATIVO"));
    EXPECT_EQ(text("A3"), QStringLiteral("20/05/2026"));
    EXPECT_EQ(get<QComboBox>("A5")->count(), 0); // the suppliers are read as they are typed
    EXPECT_EQ(get<QComboBox>("a10")->itemText(0), QStringLiteral("CABELO"));
    // With no products stored, the four navigation buttons have nowhere to go and must leave the
    // new code in place.
    for (const char* move : {"Command9", "Command10", "Command11", "Command12"})
        click(move);
    EXPECT_EQ(text("nr1"), QStringLiteral("00001"));

    click("Command20");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("O campo [Nome], não pode ficar em branco."));
    EXPECT_EQ(text("A2"), QStringLiteral("00001")); // the bar code default is already in its field
    EXPECT_EQ(ProductStore(ctx.folder()).count(), 0);
    get<QLineEdit>("A2")->clear();

    // Typed in lower case on purpose: the record must come back in capitals, including the
    // accented letter.
    typeAndLeave("A1", QStringLiteral("tintura d'ávila 50%"));
    EXPECT_EQ(ctx.messages.shown().size(), 1); // nothing of that name yet: no question
    // The letter and the comma are dropped as they are typed, leaving 7891.
    typeAndLeave("A2", QStringLiteral("78a9,1"));
    EXPECT_EQ(text("A2"), QStringLiteral("7891"));
    // A6 takes whole numbers only: the comma is dropped too, so 1,5x becomes 15 and not 1,5.
    // Leaving it empty puts back 0.
    typeAndLeave("A6", QStringLiteral("1,5x"));
    EXPECT_EQ(text("A6"), QStringLiteral("15"));
    typeAndLeave("A6", QString());
    EXPECT_EQ(text("A6"), QStringLiteral("0"));
    // The first separator becomes the decimal comma and the second is dropped, so 1234.5,6 reads
    // as 1234,56 and gains its thousands dot on leaving.
    typeAndLeave("A7", QStringLiteral("1234.5,6"));
    EXPECT_EQ(text("A7"), QStringLiteral("1.234,56"));
    typeAndLeave("A8", QString());
    EXPECT_EQ(text("A8"), QStringLiteral("0,00"));
    typeAndLeave("A8", QStringLiteral("2000"));
    EXPECT_EQ(text("A8"), QStringLiteral("2.000,00"));
    typeAndLeave("des", QStringLiteral("12,5"));
    typeAndLeave("A9", QStringLiteral("12"));
    EXPECT_EQ(text("A9"), QStringLiteral("12,000"));
    // 31 February does not exist, so the field returns to the current date of the fixed clock. The
    // next entry, 01022025, is valid and is the date expected in the stored record.
    typeAndLeave("A3", QStringLiteral("31022026"));
    EXPECT_EQ(text("A3"), QStringLiteral("20/05/2026"));
    typeAndLeave("A3", QStringLiteral("01022025"));
    // Three typed characters are completed to the stored supplier name, whatever their letter
    // case.
    test::typeOver(get("A5"), QStringLiteral("d'á"));
    EXPECT_EQ(text("A5"), QStringLiteral("D'Ávila Cosméticos"));
    test::typeOver(get("a10"), QStringLiteral("CABELO"));
    click("Command20");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Operação realizada com sucesso."));

    // Loaded through a new store, so the values come from the file and not from the window's
    // state.
    const auto stored = ProductStore(ctx.folder()).load(QStringLiteral("00001"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->description, QStringLiteral("TINTURA D'ÁVILA 50%"));
    EXPECT_EQ(stored->barCode, QStringLiteral("7891"));
    EXPECT_EQ(stored->cost, money("1.234,56"));
    EXPECT_EQ(stored->price, money("2000"));
    EXPECT_EQ(stored->maxDiscount, *Percent::parse(QStringLiteral("12,5")));
    EXPECT_EQ(stored->stock, Quantity::fromUnits(12));
    EXPECT_EQ(stored->date, QDate(2025, 2, 1));
    EXPECT_EQ(stored->supplier, QStringLiteral("D'Ávila Cosméticos"));
    EXPECT_EQ(stored->group, QStringLiteral("CABELO"));
    // No picture was chosen in this test; this is the name a new product is saved with.
    EXPECT_EQ(stored->picture, QStringLiteral("imagem.bmp"));
    // The field keeps what was typed; the list shows the new row only after New.
    EXPECT_EQ(text("A1"), QStringLiteral("tintura d'ávila 50%"));
    EXPECT_TRUE(gridColumn(1).isEmpty());

    // A stock that is not a number is refused, and nothing changes.
    typeAndLeave("A9", QStringLiteral("doze"));
    // The text stays in A9 when focus leaves and is refused only at saving, so the stored stock
    // must still be the 12 units from before.
    click("Command20");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("O campo [Estoque Atual] deve conter um número."));
    EXPECT_EQ(ProductStore(ctx.folder()).load(QStringLiteral("00001"))->stock, Quantity::fromUnits(12));

    // New reloads the list and the totals and moves on to the next code.
    click("Command19");
    EXPECT_EQ(text("nr1"), QStringLiteral("00002"));
    EXPECT_EQ(text("nr"), QStringLiteral("00001"));
    EXPECT_EQ(gridColumn(2), QStringList{QStringLiteral("TINTURA D'ÁVILA 50%")});
    EXPECT_EQ(gridColumn(3), QStringList{QStringLiteral("1.234,56")});
    // Totals are stock times price: 12 x 1.234,56 = 14.814,72 at cost and 12 x 2.000,00 =
    // 24.000,00 at sale price.
    EXPECT_EQ(text("T1"), QStringLiteral("14.814,72"));
    EXPECT_EQ(text("T2"), QStringLiteral("24.000,00"));
}

TEST_F(ProductsWindow, TheLookUpsAskBeforeShowingAProduct)
{
    store(QStringLiteral("00001"), QStringLiteral("ESMALTE D'ÁVILA"), QStringLiteral("UNHAS"), "2", "3,00",
          "7,50");
    store(QStringLiteral("00002"), QStringLiteral("ACETONA"), QStringLiteral("UNHAS"), "1", "2,00", "4,00");
    open();

    // Any case finds the stored description; No leaves the window as it was.
    ctx.messages.answer(MessageService::Answer::No);
    // The question comes up while focus leaves A1, inside typeAndLeave, so the answer has to be
    // set before the typing.
    typeAndLeave("A1", QStringLiteral("esmalte d'ávila"));
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Nome encontrado deseja consultar?"));
    // Still the code prepared for a new product, one above the highest stored code, 00002.
    EXPECT_EQ(text("nr1"), QStringLiteral("00003"));
    ctx.messages.answer(MessageService::Answer::Yes);
    typeAndLeave("A1", QStringLiteral("esmalte d'ávila"));
    EXPECT_EQ(text("nr1"), QStringLiteral("00001"));
    EXPECT_EQ(text("A8"), QStringLiteral("7,50"));
    EXPECT_EQ(text("A9"), QStringLiteral("2,000"));

    // The "+" beside the bar code: the product's own code is its bar code.
    const int asked = ctx.messages.shown().size();
    // Leaving A2 asks nothing by itself; the single question counted below comes from the click on
    // Label1.
    typeAndLeave("A2", QStringLiteral("00002"));
    ctx.messages.answer(MessageService::Answer::Yes);
    QTest::mouseClick(get("Label1"), Qt::LeftButton);
    EXPECT_EQ(ctx.messages.shown().size(), asked + 1);
    EXPECT_EQ(text("nr1"), QStringLiteral("00002"));
    typeAndLeave("A2", QStringLiteral("99"));
    QTest::mouseClick(get("Label1"), Qt::LeftButton);
    EXPECT_EQ(ctx.messages.shown().size(), asked + 1); // unknown bar code: no message

    // A double-click on the grid asks for that row's description.
    ctx.messages.answer(MessageService::Answer::Yes);
    auto* grid = get<QTableWidget>("Grid1");
    ASSERT_EQ(grid->rowCount(), 2);
    // The signal is emitted directly, so the test does not depend on where the row is drawn. Rows
    // are sorted by description, which puts code 00001 in the second row.
    emit grid->cellDoubleClicked(1, 0); // ESMALTE, after ACETONA
    EXPECT_EQ(text("nr1"), QStringLiteral("00001"));

    // Command11 steps to the next code and stays put at the last one; Command10 steps back.
    click("Command11");
    EXPECT_EQ(text("nr1"), QStringLiteral("00002"));
    click("Command11");
    EXPECT_EQ(text("nr1"), QStringLiteral("00002"));
    click("Command10");
    EXPECT_EQ(text("nr1"), QStringLiteral("00001"));

    // Deleting asks, removes the row and prepares a new product.
    ctx.messages.answer(MessageService::Answer::Yes);
    click("Command18");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Confirma exclusão?"));
    EXPECT_FALSE(ProductStore(ctx.folder()).load(QStringLiteral("00001")));
    // The next code is the highest remaining code plus one, 2 + 1 = 3, and not the count plus one,
    // which would give the 00002 still in use. nr shows the one product left.
    EXPECT_EQ(text("nr1"), QStringLiteral("00003"));
    EXPECT_EQ(text("nr"), QStringLiteral("00001"));
    EXPECT_EQ(gridColumn(2), QStringList{QStringLiteral("ACETONA")});
}

TEST_F(ProductsWindow, TheViewByGroupListsOnlyThatGroupWithItsTotals)
{
    // Tiny stocks make the rounding visible: each row's value is below one cent, 0,002 x 2,00 =
    // 0,004 at cost and 0,002 x 4,00 = 0,008 at sale price.
    store(QStringLiteral("00001"), QStringLiteral("ESMALTE"), QStringLiteral("UNHAS"), "0,002", "2,00",
          "4,00");
    store(QStringLiteral("00002"), QStringLiteral("ACETONA"), QStringLiteral("UNHAS"), "0,002", "2,00",
          "4,00");
    store(QStringLiteral("00003"), QStringLiteral("SHAMPOO"), QStringLiteral("CABELO"), "10", "5,00", "9,00");
    open();
    // Rounding only the final sum would give 50,008 and so 50,01, which is how this line tells row
    // rounding from sum rounding.
    EXPECT_EQ(text("T1"), QStringLiteral("50,00")); // 0,004 twice, each rounded away
    // Here each 0,008 rounds up to 0,01, so 10 x 9,00 = 90,00 gains two cents.
    EXPECT_EQ(text("T2"), QStringLiteral("90,02"));

    click("Command6");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Primeiro selecione o grupo desejado."));

    // A view with no rows shows the total as a bare 0, while rows whose values round to nothing
    // show 0,00. The codes are listed in order of description, so ACETONA, 00002, comes before
    // ESMALTE.
    const struct
    {
        const char* group;
        QStringList codes;
        const char* atCost;
    } cases[] = {
        {"UNHAS", {"00002", "00001"}, "0,00"},
        {"unhas", {}, "0"}, // letter case counts
        {"CABELO", {"00003"}, "50,00"},
    };
    for (const auto& c : cases) {
        test::typeOver(get("a10"), QString::fromLatin1(c.group));
        click("Command6");
        EXPECT_EQ(gridColumn(1), c.codes) << c.group;
        EXPECT_EQ(text("T1"), QString::fromLatin1(c.atCost)) << c.group;
    }
}

TEST_F(ProductsWindow, ThePriceAdjustmentChangesOnlyItsGroup)
{
    {
        DataFile groups(ctx.folder(), QStringLiteral("grupo.mdb"));
        groups.exec(QStringLiteral("INSERT INTO A1 (A1) VALUES ('CABELO')"));
    }
    store(QStringLiteral("00001"), QStringLiteral("SHAMPOO"), QStringLiteral("CABELO"), "1", "9,99", "20,00");
    // Same letters in lower case: this product is a different group, and its prices must stay put
    // through all the steps below.
    store(QStringLiteral("00002"), QStringLiteral("ESMALTE"), QStringLiteral("cabelo"), "1", "9,99", "20,00");
    open("reajuste");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Reajuste / Desconto de Estoque"));
    EXPECT_EQ(text("E20"), QStringLiteral("0"));
    EXPECT_EQ(text("E31"), QStringLiteral("0"));
    EXPECT_EQ(get<QComboBox>("E26")->itemText(0), QStringLiteral("CABELO"));
    EXPECT_EQ(text("E26"), QString());

    click("Command3"); // no group: nothing
    EXPECT_TRUE(ctx.messages.shown().isEmpty());

    test::typeOver(get("E26"), QStringLiteral("CABELO"));
    typeAndLeave("E20", QStringLiteral("3.33"), "E26");
    EXPECT_EQ(text("E20"), QStringLiteral("3,33"));
    // Command5 adjusts the cost: 9,99 x 1,0333 = 10,322667, kept with four decimals as 10,3227.
    // Rounding to cents here would give 10,32 and fail the check.
    click("Command5");
    EXPECT_EQ(ctx.messages.texts(), QStringList{QStringLiteral("Operação realizada.")});
    EXPECT_EQ(ProductStore(ctx.folder()).load(QStringLiteral("00001"))->cost, money("10,3227"));
    EXPECT_EQ(ProductStore(ctx.folder()).load(QStringLiteral("00002"))->cost, money("9,99"));

    // Entering the discount clears the raise.
    typeAndLeave("E31", QStringLiteral("10"), "E26");
    EXPECT_EQ(text("E20"), QStringLiteral("0"));
    // Command3 adjusts the sale price: 20,00 less 10% is 18,00. The second message is this run's
    // confirmation.
    click("Command3");
    EXPECT_EQ(ctx.messages.shown().size(), 2);
    EXPECT_EQ(ProductStore(ctx.folder()).load(QStringLiteral("00001"))->price, money("18"));
    EXPECT_EQ(ProductStore(ctx.folder()).load(QStringLiteral("00002"))->price, money("20"));

    // Both entered (discount first, then the raise): the sale price button changes nothing.
    typeAndLeave("E20", QStringLiteral("10"), "E26");
    // Entering the raise leaves the discount in place, unlike the other way round, so both fields
    // hold 10 at this click.
    click("Command3");
    EXPECT_EQ(ctx.messages.shown().size(), 2);
    EXPECT_EQ(ProductStore(ctx.folder()).load(QStringLiteral("00001"))->price, money("18"));
}

TEST_F(ProductsWindow, GroupsAreEditedAndEachViewListsItsProducts)
{
    store(QStringLiteral("00001"), QStringLiteral("ESMALTE"), QStringLiteral("UNHAS"), "1", "2,00", "4,00");
    store(QStringLiteral("00002"), QStringLiteral("SHAMPOO"), QStringLiteral("CABELO"), "1", "5,00", "9,00");
    open();
    // The description box reads the products as they are typed, whatever the views listed.
    auto* descriptions = get<QComboBox>("A1");
    EXPECT_EQ(descriptions->count(), 0);

    // Views are opened one after the other to show that each replaces the rows of the one before;
    // only the CABELO product remains at the end.
    for (const char* group : {"UNHAS", "CABELO"}) {
        test::typeOver(get("a10"), QString::fromLatin1(group));
        click("Command6");
    }
    EXPECT_EQ(descriptions->count(), 0);
    EXPECT_EQ(gridColumn(2), QStringList{QStringLiteral("SHAMPOO")});
    ctx.messages.answer(MessageService::Answer::No);
    // "sh" is completed to SHAMPOO, which exists, so leaving the field raises the look-up question
    // that the No above answers.
    typeAndLeave("A1", QStringLiteral("sh"));
    EXPECT_EQ(text("A1"), QStringLiteral("SHAMPOO"));

    // The groups button adds a group in upper case; the product's own group stays as it was.
    ctx.messages.answerInput(QStringLiteral("coloração d'ouro"));
    // The button asks for the group name in an input box, so the reply must be waiting before the
    // click.
    click("Command1");
    DataFile groups(ctx.folder(), QStringLiteral("grupo.mdb"));
    // This test put no group in the file, so the first value found can only be the one just added.
    EXPECT_EQ(groups.scalar(QStringLiteral("SELECT A1 FROM A1")).toString(),
              QStringLiteral("COLORAÇÃO D'OURO"));
    EXPECT_EQ(get<QComboBox>("a10")->itemText(0), QStringLiteral("COLORAÇÃO D'OURO"));
    // Reloading the box leaves nothing selected, although CABELO was typed there before.
    EXPECT_EQ(text("a10"), QString());
    EXPECT_EQ(ProductStore(ctx.folder()).load(QStringLiteral("00002"))->group, QStringLiteral("CABELO"));
}

TEST_F(ProductsWindow, ASaveKeepsTheMovementsAndAdjustmentsPostedWhileTheProductWasShown)
{
    // The user edits the description, and maybe one of the fields other postings change.
    const struct
    {
        // A null field means that only the description is edited. The postings alone lead to 10 +
        // 5 = 15 units, cost 5,00 + 20% = 6,00 and price 9,00 + 10% = 9,90; a value the user typed
        // wins over the posted one, and only for its own field.
        const char* field;
        const char* typed;
        const char* stored; // stock | cost | price
        const char* shownStock;
    } cases[] = {
        {nullptr, nullptr, "15,000 | 6,00 | 9,90", "15,000"},
        {"A9", "12", "12,000 | 6,00 | 9,90", "12,000"},
        {"A7", "7", "15,000 | 7,00 | 9,90", "15,000"},
        {"A8", "11", "15,000 | 6,00 | 11,00", "15,000"},
    };
    open();
    int control = 0;
    for (const auto& c : cases) {
        const QString field = QString::fromLatin1(c.field ? c.field : "description only");
        // Each case starts by putting the product back to 10 units, 5,00 and 9,00, undoing what
        // the case before saved.
        store(QStringLiteral("00001"), QStringLiteral("SHAMPOO"), QStringLiteral("CABELO"), "10", "5,00",
              "9,00");
        click("Command9"); // First shows it
        ASSERT_EQ(text("A9"), QStringLiteral("10,000"));

        // While it is on screen, an entry of five units and a raise of both prices are posted.
        stock::StockMovement entry;
        // Gives each case its own six-digit control number, 000001 onwards, so that no entry
        // reuses that of an earlier case.
        entry.control = QString::number(++control).rightJustified(6, u'0');
        entry.operation = stock::Entry;
        entry.date = QDate(2026, 5, 20);
        entry.supplier = QStringLiteral("DISTRIBUIDORA");
        entry.lines << stock::StockMovementLine{QStringLiteral("SHAMPOO"), QStringLiteral("00001"),
                                                Quantity::fromUnits(5), money("5,00"), money("25,00")};
        stock::saveMovement(ctx.folder(), entry);
        // These postings go straight to the files, so the window still holds the old 10 units and
        // 5,00 and 9,00. A save that wrote back all its fields would undo them.
        ProductStore adjustment(ctx.folder());
        adjustment.adjustPrices(QStringLiteral("CABELO"), PriceField::Sale, Percent::fromUnits(10),
                                Percent());
        adjustment.adjustPrices(QStringLiteral("CABELO"), PriceField::Cost, Percent::fromUnits(20),
                                Percent());

        typeAndLeave("A1", QStringLiteral("shampoo suave"));
        if (c.field)
            typeAndLeave(c.field, QString::fromLatin1(c.typed));
        click("Command20");
        EXPECT_EQ(ctx.messages.last(), QStringLiteral("Operação realizada com sucesso."))
            << field.toStdString();
        const auto p = ProductStore(ctx.folder()).load(QStringLiteral("00001"));
        ASSERT_TRUE(p);
        EXPECT_EQ(p->description, QStringLiteral("SHAMPOO SUAVE"));
        EXPECT_EQ(p->stock.toString(3) + QStringLiteral(" | ") + p->cost.toString(2) + QStringLiteral(" | ") +
                      p->price.toString(2),
                  QString::fromLatin1(c.stored))
            << field.toStdString();
        // After saving, the field shows the stored stock, so the user sees 15,000 although 10,000
        // was on screen before.
        EXPECT_EQ(text("A9"), QString::fromLatin1(c.shownStock)) << field.toStdString();
    }
}

TEST_F(ProductsWindow, ADiscountAboveOneHundredPercentIsRefusedBeforeAnyPriceChanges)
{
    store(QStringLiteral("00001"), QStringLiteral("SHAMPOO"), QStringLiteral("CABELO"), "1", "10,00",
          "20,00");
    open("reajuste");
    test::typeOver(get("E26"), QStringLiteral("CABELO"));
    // Applied as typed, 150% would turn the price of 20,00 into -10,00 and the cost of 10,00 into
    // -5,00.
    typeAndLeave("E31", QStringLiteral("150"), "E26");
    for (const char* button : {"Command3", "Command5"}) {
        // Clearing first makes the exact list below prove that this button gave the refusal, and
        // no other message with it.
        ctx.messages.clear();
        click(button);
        EXPECT_EQ(
            ctx.messages.texts(),
            QStringList{QStringLiteral("O desconto não pode passar de 100%. Nenhum preço foi alterado.")})
            << button;
    }
    const auto p = ProductStore(ctx.folder()).load(QStringLiteral("00001"));
    EXPECT_EQ(p->price, money("20,00"));
    EXPECT_EQ(p->cost, money("10,00"));
}
