/*
 * Drives the FORNE window as a user would, typing into fields, moving the focus and clicking
 * buttons, then checks the fields, the messages and the rows in the data files. Registry holds the
 * test context and the window; a test seeds suppliers with addSupplier(), calls open(), and only
 * then uses the helpers that look up widgets. Much of the window's work runs when a field loses
 * the focus, so type() followed by leave() is the usual way to set it off. Widgets are found by
 * object name, so renaming one in the window breaks these tests.
 */
#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "data/DataFile.h"
#include "suppliers/SupplierStore.h"
#include "suppliers/windows/FORNE.h"
#include "suppliers/windows/SupplierWindows.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// Compared letter for letter, with the space in front and the two spaces before the last word.
const QString Saved = QStringLiteral(" Operação realizada com  sucesso.");

// One window with its own folder, clock and recorded messages. ctx belongs to the fixture and
// outlives the destructor body, so the window can still use it while closing.
struct Registry
{
    test::TestContext ctx;
    FORNE* window = nullptr;

    Registry()
    {
        // The window is opened by its name, which works only once it is registered. The fixed
        // clock date gives new records, and fields with a bad date, a known value: 10/03/2026.
        registerSupplierWindows(ctx.windows);
        ctx.clock.setDate(QDate(2026, 3, 10));
    }
    ~Registry()
    {
        // window stays null in a test that did not get as far as opening it. The events left by
        // close() are run here, while ctx still exists.
        if (window)
            window->close();
        QApplication::processEvents();
    }

    // Call this after seeding: the list in Grid2 is filled on opening and does not follow later
    // saves by itself. The function returns void because the ASSERT macros require it.
    void open()
    {
        window = qobject_cast<FORNE*>(ctx.windows.open(QStringLiteral("FORNE")));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(test::activate(window));
    }

    template <class W = QWidget> W* get(const char* name) { return test::child<W>(window, name); }
    QLineEdit* edit(const char* name) { return get<QLineEdit>(name); }
    QComboBox* name() { return get<QComboBox>("A2"); }
    void click(const char* button) { test::click(window, button); }
    // Into a field with Tab, what it shows selected and typed over key by key, or erased when
    // nothing is typed (a masked field takes the digits only).
    void type(QWidget* field, const QString& text)
    {
        // Moving the focus also takes it from the previous field, so typing into one field sets
        // off the exit handling of another.
        field->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        if (auto* e = qobject_cast<QLineEdit*>(field))
            e->selectAll();
        else if (auto* c = qobject_cast<QComboBox*>(field); c && c->lineEdit())
            c->lineEdit()->selectAll();
        // Typing an empty text would press no key and leave the old value standing, so it is
        // erased with Backspace.
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            test::typeText(field, text);
    }
    // Leaves the field the user is in for the trade name, as Tab would.
    void leave() { edit("A3")->setFocus(Qt::TabFocusReason); }
    void settle() { QApplication::processEvents(); }

    // Empty arguments erase what an earlier call left in the fields. Command1 then moves the three
    // values into a new line of Grid1, and nothing is stored until the supplier is saved.
    void addContact(const QString& who, const QString& mail, const QString& birthday)
    {
        type(edit("A31"), who);
        type(edit("A32"), mail);
        type(edit("A33"), birthday);
        click("Command1");
    }
    QStringList gridColumn(const char* grid, int column)
    {
        auto* g = get<QTableWidget>(grid);
        QStringList out;
        // A cell that was not filled has no item; it reads as empty text, so the result keeps one
        // entry per row.
        for (int r = 0; r < g->rowCount(); ++r)
            out << (g->item(r, column) ? g->item(r, column)->text() : QString());
        return out;
    }
    // Opens the file separately from the window, so the tests compare what was written with what
    // is shown.
    QStringList stored(const QString& file, const QString& sql)
    {
        DataFile f(ctx.folder(), file);
        Rows q = f.query(sql);
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // Stores directly, without the window, and takes codes from 000001 up in the order of the
    // calls. The date differs from the clock's, so a loaded date cannot be mistaken for the
    // default one.
    void addSupplier(const QString& supplierName, const QString& taxpayer = {},
                     const QList<SupplierContact>& contacts = {})
    {
        SupplierRecord r;
        r.name = supplierName;
        r.taxpayer = taxpayer;
        r.registered = QDate(2025, 1, 2);
        ASSERT_TRUE(SupplierStore(ctx.folder()).save(r, contacts).ok);
    }
};

// Whether a field shows its whole text, with no part scrolled out of sight: the room the line
// edit leaves for its text, measured as it measures it when painting.
bool showsWhole(QLineEdit* e)
{
    QStyleOptionFrame option;
    option.initFrom(e);
    option.rect = e->rect();
    option.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, e);
    const QRect room = e->style()->subElementRect(QStyle::SE_LineEditContents, &option, e) - e->textMargins();
    const int sideMargin = 2; // the line edit's own, each side
    // Measures the displayed text, mask characters included, plus one pixel. With 110 pixels of
    // room, 106 remain after the margins, so a text of 105 fits and one of 106 does not.
    return e->fontMetrics().horizontalAdvance(e->displayText()) + 1 <= room.width() - 2 * sideMargin;
}

} // namespace

// Follows one supplier from typing to the files and back. The fields show formatted values while
// the files hold plain ones: the date as 2026-03-10 and the CNPJ without punctuation.
TEST(FORNE, SavesANewSupplierWithItsContactsUnderTheNextCode)
{
    Registry r;
    r.open();
    EXPECT_EQ(r.window->windowTitle(), QStringLiteral("Cadastro - Fornecedores"));
    // This label shows how many suppliers are stored, padded to six digits, and not the next code.
    // The code field stays empty until the save assigns one.
    EXPECT_EQ(r.get<QLabel>("nr")->text(), QStringLiteral("000000"));
    EXPECT_EQ(r.edit("A4")->text(), QStringLiteral("10/03/2026"));
    EXPECT_TRUE(r.edit("A1")->text().isEmpty());

    r.type(r.name(), QStringLiteral("D'Ávila Cosméticos 50%"));
    r.type(r.edit("A5"), QStringLiteral("1234567890"));
    r.type(r.edit("A8"), QStringLiteral("11222333000181"));
    r.leave();
    EXPECT_EQ(r.edit("A5")->text(), QStringLiteral("(12)3456-7890"));
    EXPECT_EQ(r.edit("A8")->text(), QStringLiteral("11222333/0001-81"));
    r.addContact(QStringLiteral("MARIA"), QStringLiteral("maria@x.com"), QStringLiteral("1205"));
    r.addContact(QString(), QStringLiteral("ninguém"), QString()); // no name: no line
    r.addContact(QStringLiteral("JOÃO"), QString(), QString());
    r.addContact(QStringLiteral("ZÉ"), QString(), QStringLiteral("12"));
    // Four calls give three lines, since the one without a name was dropped. "12" was completed to
    // "00/12" on the way into the grid.
    EXPECT_EQ(r.gridColumn("Grid1", 2), (QStringList{"12/05", "", "00/12"}));
    r.click("Command16");

    ASSERT_EQ(r.ctx.messages.shown().size(), 1);
    EXPECT_EQ(r.ctx.messages.last(), Saved);
    EXPECT_EQ(r.ctx.messages.shown().last().title, QStringLiteral("Cadastro - Fornecedores"));
    EXPECT_EQ(r.edit("A1")->text(), QStringLiteral("000001"));
    EXPECT_EQ(r.get<QLabel>("nr")->text(), QStringLiteral("000001"));
    EXPECT_EQ(
        r.stored(QStringLiteral("FORNEX.Mdb"),
                 QStringLiteral("SELECT a1 || '|' || a2 || '|' || a4 || '|' || a5 || '|' || a8 FROM CLI")),
        QStringList{QStringLiteral("000001|D'Ávila Cosméticos 50%|2026-03-10|(12)3456-7890|11222333000181")});
    EXPECT_EQ(
        r.stored(QStringLiteral("FORNE2.Mdb"),
                 QStringLiteral("SELECT CD || '|' || A1 || '|' || A2 || '|' || A3 FROM CLI ORDER BY rowid")),
        (QStringList{"000001|MARIA|maria@x.com|12/05", QString::fromUtf8("000001|JOÃO||"),
                     QString::fromUtf8("000001|ZÉ||00/12")}));

    // A second save after removing one line updates the same row and keeps two contacts.
    auto* grid = r.get<QTableWidget>("Grid1");
    // The signal is sent directly, which spares the test from working out where the cell lies on
    // the screen. Row 1 is JOÃO, so MARIA and ZÉ remain.
    emit grid->cellDoubleClicked(1, 0);
    r.click("Command16");
    EXPECT_EQ(r.stored(QStringLiteral("FORNEX.Mdb"), QStringLiteral("SELECT a1 FROM CLI")),
              QStringList{"000001"});
    EXPECT_EQ(r.stored(QStringLiteral("FORNE2.Mdb"), QStringLiteral("SELECT A1 FROM CLI ORDER BY rowid")),
              (QStringList{"MARIA", QString::fromUtf8("ZÉ")}));
    // The lists are only rebuilt by "Novo".
    EXPECT_EQ(r.get<QTableWidget>("Grid2")->rowCount(), 0);
    r.click("Command3");
    EXPECT_EQ(r.gridColumn("Grid2", 1), QStringList{QString::fromUtf8("D'Ávila Cosméticos 50%")});
    EXPECT_EQ(r.get<QTableWidget>("Grid1")->rowCount(), 0);
    EXPECT_TRUE(r.name()->currentText().isEmpty());
}

// Each case leaves the field once and, if the number is refused, also tries to save. Leaving and
// saving must not both report the same error.
TEST(FORNE, TheTaxpayerFieldChecksItsNumberWithOneClearMessage)
{
    // A row has either shown or message, and the loop chooses its path by shown. A refused row
    // needs its message, because a null one would turn into an empty text, which every message
    // contains.
    struct Case
    {
        const char* typed;
        const char* shown;   // after leaving, or nullptr when refused
        const char* message; // part of the one message, nullptr for none
        const char* kept = nullptr; // what a refused field keeps, when not the keys typed
    };
    // Filtering happens key by key, before the check. "+1144477735" loses its plus and is judged
    // as ten digits, while "12ABC34501DEX35" loses the X at the first check digit and becomes a
    // valid number.
    const Case cases[] = {
        {"11144477735", "111444777-35", nullptr},
        {"11111111111", "111111111-11", nullptr},
        {"11222333000181", "11222333/0001-81", nullptr},
        {"11144477736", nullptr, "CPF inválido: confira os números digitados."},
        {"11222333000180", nullptr, "CNPJ inválido: confira os caracteres digitados."},
        {"1122233300018", nullptr, "os 14 caracteres do CNPJ"},
        // The field takes digits and letters only.
        {"+1144477735", nullptr, "os 14 caracteres do CNPJ", "1144477735"},
        {"12ABC34501DE35", "12ABC345/01DE-35", nullptr},
        {"12ABC34501DE36", nullptr, "CNPJ inválido: confira os caracteres digitados."},
        // A letter makes it a CNPJ: eleven characters with one are a CNPJ not yet complete.
        {"1114447773a", nullptr, "os 14 caracteres do CNPJ", "1114447773A"},
        // The check digits take digits only.
        {"12ABC34501DEX35", "12ABC345/01DE-35", nullptr},
    };
    for (const Case& c : cases) {
        Registry r;
        r.open();
        // A name is filled in so that a missing one cannot be the reason the save below is
        // refused.
        r.type(r.name(), QStringLiteral("ALFA"));
        r.type(r.edit("A8"), QString::fromLatin1(c.typed));
        r.leave();
        // Pending events run first, so that the message count and the focus are read once the
        // field has finished reacting.
        r.settle();
        if (c.shown) {
            EXPECT_EQ(r.edit("A8")->text(), QString::fromLatin1(c.shown)) << c.typed;
            EXPECT_TRUE(r.ctx.messages.texts().isEmpty()) << c.typed;
            continue;
        }
        ASSERT_EQ(r.ctx.messages.texts().size(), 1) << c.typed;
        EXPECT_TRUE(r.ctx.messages.last().contains(QString::fromUtf8(c.message)))
            << r.ctx.messages.last().toStdString();
        // The number stays for correcting and the focus is back in the field.
        EXPECT_EQ(r.edit("A8")->text(), QString::fromLatin1(c.kept ? c.kept : c.typed));
        EXPECT_TRUE(r.edit("A8")->hasFocus()) << c.typed;

        // "Grava" from the field stores nothing and gives the one message again, no more.
        r.ctx.messages.clear();
        r.click("Command16");
        r.settle();
        // The click may itself take the focus from the field, so both the exit check and the save
        // could speak; one message in total is expected.
        EXPECT_EQ(r.ctx.messages.texts().size(), 1) << c.typed;
        EXPECT_TRUE(r.stored(QStringLiteral("FORNEX.Mdb"), QStringLiteral("SELECT a1 FROM CLI")).isEmpty());
    }
}

// Uses real Tab keys between the fax and the CNPJ, so the tab order is tested along with the
// change to capitals.
TEST(FORNE, KeepsACnpjWithLettersTypedInLowerCase)
{
    Registry r;
    r.open();
    r.type(r.name(), QStringLiteral("NOVA COSMÉTICOS"));
    r.edit("A7")->setFocus(Qt::TabFocusReason);
    r.settle();
    QTest::keyClick(r.edit("A7"), Qt::Key_Tab); // from the fax to the CNPJ
    r.settle();
    QLineEdit* a8 = r.edit("A8");
    ASSERT_TRUE(a8->hasFocus());
    QTest::keyClicks(a8, QStringLiteral("12abc34501de35"));
    QTest::keyClick(a8, Qt::Key_Tab);
    r.settle();
    EXPECT_FALSE(a8->hasFocus());
    EXPECT_EQ(a8->text(), QStringLiteral("12ABC345/01DE-35"));
    EXPECT_TRUE(r.ctx.messages.texts().isEmpty());

    r.click("Command16");
    EXPECT_EQ(r.ctx.messages.last(), Saved);
    EXPECT_EQ(r.stored(QStringLiteral("FORNEX.Mdb"), QStringLiteral("SELECT a8 FROM CLI")),
              QStringList{"12ABC34501DE35"});

    // Shown again, it takes the dots of a CNPJ; going through the field keeps it.
    r.click("Command3");
    // The name is typed in lower case and still finds the supplier, since the search ignores case.
    r.type(r.name(), QStringLiteral("nova cosméticos"));
    r.leave();
    EXPECT_EQ(a8->text(), QStringLiteral("12.ABC.345/01DE-35"));
    // The dotted form has 18 characters against 16 for the one shown after typing, so it is the
    // one that could run out of room.
    EXPECT_TRUE(showsWhole(a8));
    // Erasing first and typing afterwards sends the keys into an empty field that was showing the
    // dotted form.
    r.type(a8, QString());
    QTest::keyClicks(a8, QStringLiteral("12ABC34501DE35"));
    r.leave();
    r.click("Command16");
    EXPECT_EQ(r.stored(QStringLiteral("FORNEX.Mdb"), QStringLiteral("SELECT a8 FROM CLI")),
              QStringList{"12ABC34501DE35"});
    // Two saves, two messages: neither loading the supplier nor retyping its number added one.
    EXPECT_EQ(r.ctx.messages.texts(), (QStringList{Saved, Saved}));
}

// Covers the three ways to load a supplier: leaving the name, leaving the code and double-clicking
// the list. Every load must replace the contacts of the supplier shown before.
TEST(FORNE, LeavingTheNameLoadsThatSupplierWithItsContacts)
{
    Registry r;
    r.addSupplier(QStringLiteral("ALFA"), QStringLiteral("11144477735"), {{QStringLiteral("ANA"), {}, {}}});
    r.addSupplier(QStringLiteral("D'Ávila 50%"), QStringLiteral("11222333000181"),
                  {{QStringLiteral("BIA"), QStringLiteral("b@x.com"), QStringLiteral("01/02")}});
    r.addSupplier(QStringLiteral("50_"));
    r.open();
    EXPECT_EQ(r.get<QLabel>("nr")->text(), QStringLiteral("000003"));
    EXPECT_EQ(r.gridColumn("Grid2", 1), (QStringList{"50_", "ALFA", QString::fromUtf8("D'Ávila 50%")}));

    r.type(r.name(), QStringLiteral("d'ávila 50%"));
    r.leave();
    EXPECT_EQ(r.edit("A1")->text(), QStringLiteral("000002"));
    // The typed spelling gives way to the stored one, which shows that the record itself was
    // loaded.
    EXPECT_EQ(r.name()->currentText(), QString::fromUtf8("D'Ávila 50%"));
    EXPECT_EQ(r.edit("A4")->text(), QStringLiteral("02/01/2025"));
    EXPECT_EQ(r.edit("A8")->text(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(r.gridColumn("Grid1", 0), QStringList{"BIA"});

    // A CPF shown after a CNPJ takes its own dotted mask.
    r.type(r.name(), QStringLiteral("alfa"));
    r.leave();
    EXPECT_EQ(r.edit("A8")->text(), QStringLiteral("111.444.777-35"));
    EXPECT_EQ(r.gridColumn("Grid1", 0), QStringList{"ANA"});

    // A name no supplier has loads nothing; "%" and "_" are plain text.
    for (const char* typed : {"50%", "5_%", "ALF"}) {
        r.type(r.name(), QString::fromLatin1(typed));
        r.leave();
        EXPECT_EQ(r.edit("A1")->text(), QStringLiteral("000001")) << typed;
    }
    EXPECT_TRUE(r.ctx.messages.texts().isEmpty());

    // Leaving the code shows the supplier of the padded code.
    r.type(r.edit("A1"), QStringLiteral("3"));
    r.leave();
    EXPECT_EQ(r.edit("A1")->text(), QStringLiteral("000003"));
    EXPECT_EQ(r.name()->currentText(), QStringLiteral("50_"));
    // Supplier 000003 has no contacts, so an empty grid proves that ANA's line was cleared.
    EXPECT_EQ(r.get<QTableWidget>("Grid1")->rowCount(), 0);

    // A double-click on the list loads that supplier on the first page.
    r.get<QTabWidget>("SSTab1")->setCurrentIndex(1);
    emit r.get<QTableWidget>("Grid2")->cellDoubleClicked(2, 0);
    EXPECT_EQ(r.get<QTabWidget>("SSTab1")->currentIndex(), 0);
    EXPECT_EQ(r.edit("A1")->text(), QStringLiteral("000002"));
}

// Command9 goes to the first supplier, Command10 back, Command11 forward and Command12 to the
// last. The names are stored as C, A, B, so moving by name instead of by code would show at once.
TEST(FORNE, BrowsesInCodeOrderAndStopsAtTheEnds)
{
    Registry r;
    for (const char* n : {"C", "A", "B"})
        r.addSupplier(QString::fromLatin1(n));
    r.open();
    r.click("Command11"); // empty code: nothing
    EXPECT_TRUE(r.edit("A1")->text().isEmpty());
    r.click("Command9");
    EXPECT_EQ(r.name()->currentText(), QStringLiteral("C"));
    r.click("Command10");
    EXPECT_EQ(r.edit("A1")->text(), QStringLiteral("000001"));
    r.click("Command11");
    r.click("Command11");
    EXPECT_EQ(r.name()->currentText(), QStringLiteral("B"));
    // Already on 000003, the last code, so the window stays where it is.
    r.click("Command11");
    EXPECT_EQ(r.edit("A1")->text(), QStringLiteral("000003"));
    r.click("Command12");
    EXPECT_EQ(r.edit("A1")->text(), QStringLiteral("000003"));
    // A code no supplier has: "Avança" goes to the first.
    r.type(r.edit("A1"), QStringLiteral("000099"));
    r.click("Command11");
    EXPECT_EQ(r.name()->currentText(), QStringLiteral("C"));
}

// Three states in turn: nothing loaded, the question answered with No, and then with Yes. Only the
// last may change the files.
TEST(FORNE, DeleteAsksAndRemovesTheSupplierWithItsContacts)
{
    Registry r;
    r.addSupplier(QStringLiteral("ALFA"), {},
                  {{QStringLiteral("ANA"), {}, {}}, {QStringLiteral("BIA"), {}, {}}});
    r.addSupplier(QStringLiteral("BETA"), {}, {{QStringLiteral("CAIO"), {}, {}}});
    r.open();
    r.click("Command2");
    EXPECT_EQ(r.ctx.messages.texts(), QStringList{"Faça a busca do cadastro para depois excluir."});

    r.click("Command9");
    r.ctx.messages.clear();
    // The answer has to be set before the click, because the question is asked while the click is
    // being handled.
    r.ctx.messages.answer(MessageService::Answer::No);
    r.click("Command2");
    EXPECT_EQ(r.ctx.messages.texts(), QStringList{"Confirma exclusão?"});
    EXPECT_EQ(r.stored(QStringLiteral("FORNE2.Mdb"), QStringLiteral("SELECT A1 FROM CLI")).size(), 3);

    r.ctx.messages.answer(MessageService::Answer::Yes);
    r.click("Command2");
    EXPECT_EQ(r.stored(QStringLiteral("FORNEX.Mdb"), QStringLiteral("SELECT a2 FROM CLI")),
              QStringList{"BETA"});
    EXPECT_EQ(r.stored(QStringLiteral("FORNE2.Mdb"), QStringLiteral("SELECT A1 FROM CLI")),
              QStringList{"CAIO"});
    // One supplier is left and its code is 000002, so 000001 here is the count. Unlike a save, a
    // deletion refreshes the list at once.
    EXPECT_EQ(r.get<QLabel>("nr")->text(), QStringLiteral("000001"));
    EXPECT_TRUE(r.edit("A1")->text().isEmpty());
    EXPECT_EQ(r.gridColumn("Grid2", 1), QStringList{"BETA"});
}

TEST(FORNE, FieldsFormatThemselvesOnExit)
{
    Registry r;
    {
        // The carriers are stored out of order and before the window opens, so the sorted list
        // below comes from the window's own reading.
        DataFile f(r.ctx.folder(), QStringLiteral("TRAN.mdb"));
        for (const char* n : {"Rodonaves", "Azul Cargo"})
            f.exec(QStringLiteral("INSERT INTO cli (a2) VALUES (?)"), {QString::fromLatin1(n)});
    }
    r.open();
    r.type(r.edit("A6"), QStringLiteral("123456789"));
    r.leave();
    EXPECT_EQ(r.edit("A6")->text(), QStringLiteral("(12)345-6789"));
    r.type(r.edit("A4"), QStringLiteral("31022020"));
    r.leave();
    // 31 February is not a date, so the field falls back to the clock's day instead of keeping the
    // digits typed.
    EXPECT_EQ(r.edit("A4")->text(), QStringLiteral("10/03/2026"));
    r.type(r.edit("A4"), QStringLiteral("01022020"));
    r.leave();
    EXPECT_EQ(r.edit("A4")->text(), QStringLiteral("01/02/2020"));

    auto* carrier = r.get<QComboBox>("A24");
    r.type(carrier, QStringLiteral("a minha"));
    r.click("Command8");
    // The second click must replace the list and not add to it: two entries, not four. The text
    // typed by the user survives both refills, although it is not a carrier in the list.
    r.click("Command8");
    ASSERT_EQ(carrier->count(), 2);
    EXPECT_EQ(carrier->itemText(0), QStringLiteral("Azul Cargo"));
    EXPECT_EQ(carrier->currentText(), QStringLiteral("a minha"));
}

// Going back from an unknown code keeps the name but empties the contacts, while on the first
// supplier both stay.
TEST(FORNE, PreviousKeepsTheFieldsOfACodeNoSupplierHas)
{
    Registry r;
    r.addSupplier(QStringLiteral("ALFA"), {}, {{QStringLiteral("ANA"), {}, {}}});
    r.addSupplier(QStringLiteral("BETA"));
    r.open();
    r.click("Command9");
    EXPECT_EQ(r.gridColumn("Grid1", 0), QStringList{"ANA"});
    r.click("Command10"); // on the first: nothing changes, not even the contacts
    EXPECT_EQ(r.name()->currentText(), QStringLiteral("ALFA"));
    EXPECT_EQ(r.gridColumn("Grid1", 0), QStringList{"ANA"});

    r.type(r.edit("A1"), QStringLiteral("000077"));
    r.click("Command10");
    EXPECT_EQ(r.name()->currentText(), QStringLiteral("ALFA"));
    EXPECT_EQ(r.get<QTableWidget>("Grid1")->rowCount(), 0);
    // Saved from here, it becomes a new supplier under the code typed.
    r.click("Command16");
    EXPECT_EQ(
        r.stored(QStringLiteral("FORNEX.Mdb"), QStringLiteral("SELECT a1 || ' ' || a2 FROM CLI ORDER BY a1")),
        (QStringList{"000001 ALFA", "000002 BETA", "000077 ALFA"}));
}

// Phones are formatted when the field is left, and a menu action does not move the focus. The save
// therefore has to format the field in use itself, or the bare digits would be stored.
TEST(FORNE, AMenuSaveFormatsThePhoneBeingTyped)
{
    Registry r;
    r.open();
    r.type(r.name(), QStringLiteral("CASA DA BELEZA"));
    QLineEdit* phone = r.edit("A5");
    phone->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(phone, QStringLiteral("1234567890"));
    r.settle();
    // Guards the premise of the test: had the focus already moved, the phone would have been
    // formatted on exit.
    ASSERT_TRUE(phone->hasFocus());

    r.get<QAction>("C1")->trigger(); // the menu leaves the focus in the phone
    EXPECT_EQ(r.ctx.messages.last(), Saved);
    EXPECT_EQ(r.stored(QStringLiteral("FORNEX.Mdb"), QStringLiteral("SELECT a5 FROM CLI")),
              QStringList{QStringLiteral("(12)3456-7890")});
}
