/*
 * Works the PROFI window as a user would, by typing, leaving fields and clicking buttons, and then
 * checks the widgets, the messages shown and the stored records. The fixture supplies a temporary
 * folder, a fixed date and a message service whose answers are queued before the click that asks.
 * A test stores the rows it needs first and then opens the window, which fills its list and picks
 * the next free code on opening. Results are read back through a new ProfessionalStore, so that
 * they come from the file and not from the window.
 */
#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "catalogue/PickList.h"
#include "catalogue/ProfessionalStore.h"
#include "catalogue/windows/PROFI.h"
#include "catalogue/windows/ProfessionalWindows.h"
#include "data/DataFile.h"
#include "foundation/UserPermissions.h"
#include "foundation/windows/FoundationWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

struct ProfessionalsWindow : ::testing::Test
{
    test::TestContext ctx;
    // Null until open() has run, so get and click may be used only after it.
    PROFI* window = nullptr;

    // The fixed date is what makes 20/05/2026 the expected default for the admission date. Windows
    // are opened by name and therefore have to be registered before open().
    void SetUp() override
    {
        ctx.clock.setDate(QDate(2026, 5, 20));
        registerFoundationWindows(ctx.windows);
        registerProfessionalWindows(ctx.windows);
    }
    // Closes whichever of the two windows is still open and handles the events this leaves behind
    // while ctx still exists, since the windows work with its services.
    void TearDown() override
    {
        for (const char* name : {"PROFI", "uso"})
            if (QWidget* w = ctx.windows.find(QString::fromLatin1(name)))
                w->close();
        QApplication::processEvents();
    }

    // A failed ASSERT in here leaves this helper but not the test that called it.
    void open()
    {
        window = qobject_cast<PROFI*>(ctx.windows.open(QStringLiteral("PROFI")));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(test::activate(window));
    }
    template <class W = QWidget> W* get(const char* name) { return test::child<W>(window, name); }
    void click(const char* name) { test::click(window, name); }
    // Types into a field and leaves it for the full name field, as the Tab key would.
    void typeAndLeave(QWidget* field, const QString& text)
    {
        // The old text is cleared once the field has the focus. The new text then comes in as key
        // presses, so the field's own handling of each key takes part, and the move of focus at
        // the end sets off the checks made on leaving.
        field->setFocus(Qt::TabFocusReason);
        if (auto* c = qobject_cast<QComboBox*>(field))
            c->lineEdit()->clear();
        else if (auto* e = qobject_cast<QLineEdit*>(field))
            e->clear();
        // A single character outside ASCII is enough to have the whole text inserted at once.
        bool ascii = true;
        for (QChar c : text)
            ascii = ascii && c.unicode() < 128;
        if (ascii)
            QTest::keyClicks(field, text); // key by key, as typed
        else if (auto* c = qobject_cast<QComboBox*>(field))
            c->lineEdit()->insert(text); // the test keyboard has no accents
        (field == get("A7") ? get("A4") : get("A7"))->setFocus(Qt::TabFocusReason);
    }
    // Column 0 holds the nickname; the rows are read in the order shown.
    QStringList gridNicknames()
    {
        auto* grid = get<QTableWidget>("Grid1");
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->item(r, 0)->text();
        return out;
    }
    // Writes past the window straight into the file. The commission of 30 and the date 02/01/2020
    // are what the tests later expect to see in the fields.
    void store(const QString& code, const QString& nickname, const QString& letter = QStringLiteral("A"))
    {
        ProfessionalRecord r;
        r.code = code;
        r.nickname = nickname;
        r.tableLetter = letter;
        r.commission = Percent::fromUnits(30);
        r.admitted = QDate(2020, 1, 2);
        ProfessionalStore(ctx.folder()).save(r);
    }
};

} // namespace

TEST_F(ProfessionalsWindow, ACommissionWithACommaOrAboveAHundredIsRefusedAndNothingStored)
{
    const QString rule =
        QStringLiteral("A comissão deve ser um número inteiro de 0 a 100, sem vírgula (por exemplo 35).");
    open();
    // The nickname is filled in first because a blank one would stop the save with a message of
    // its own.
    typeAndLeave(get("A1"), QStringLiteral("ANA"));
    ctx.messages.clear();
    typeAndLeave(get("A8"), QStringLiteral("35,5"));
    EXPECT_EQ(ctx.messages.texts(), QStringList{rule}); // said at the comma, not dropped in silence
    click("Command16");
    EXPECT_EQ(ctx.messages.last(), rule);
    // The refusal also puts the cursor back into the commission, the field to be corrected.
    EXPECT_EQ(QApplication::focusWidget(), get("A8"));
    EXPECT_EQ(ProfessionalStore(ctx.folder()).count(), 0);

    // A full stop is refused alike; above 100 % is refused at the save.
    ctx.messages.clear();
    typeAndLeave(get("A8"), QStringLiteral("1.5"));
    EXPECT_EQ(ctx.messages.texts(), QStringList{rule});
    // 101 consists of digits alone, so nothing is wrong while typing; the range is checked when
    // Command16 saves.
    typeAndLeave(get("A8"), QStringLiteral("101"));
    click("Command16");
    EXPECT_EQ(ctx.messages.last(), rule);
    EXPECT_EQ(ProfessionalStore(ctx.folder()).count(), 0);

    // 100 is the highest value allowed. The refused saves used up no code, so this one is stored
    // as 00001.
    typeAndLeave(get("A8"), QStringLiteral("100"));
    click("Command16");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Operação realizada com sucesso."));
    EXPECT_EQ(ProfessionalStore(ctx.folder()).load(QStringLiteral("00001"))->commission,
              Percent::fromUnits(100));
}

TEST_F(ProfessionalsWindow, ANewProfessionalIsSavedWithTheRulesOfItsFields)
{
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Cadastro - Profissionais"));
    EXPECT_EQ(get<QLabel>("nr1")->text(), QStringLiteral("00001"));
    EXPECT_EQ(get<QLabel>("nr")->text(), QStringLiteral("00000"));
    EXPECT_EQ(get<QLineEdit>("A8")->text(), QStringLiteral("0"));
    EXPECT_EQ(get<QComboBox>("a12")->currentText(), QStringLiteral("A"));
    EXPECT_EQ(get<QComboBox>("a11")->currentText(), QStringLiteral("ATIVO"));
    EXPECT_EQ(get<QLineEdit>("A3")->text(), QStringLiteral("20/05/2026"));
    // These are the browsing buttons. With nothing stored they have nowhere to go and must leave
    // the new code as it is.
    for (const char* move : {"Command9", "Command10", "Command11", "Command12"})
        click(move);
    EXPECT_EQ(get<QLabel>("nr1")->text(), QStringLiteral("00001"));

    click("Command16");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("O campo [Nome], não pode ficar em branco."));
    EXPECT_EQ(ProfessionalStore(ctx.folder()).count(), 0);

    typeAndLeave(get("A1"), QStringLiteral("maria d'ávila"));
    // The one message is still the refusal of the blank name from before.
    EXPECT_EQ(ctx.messages.shown().size(), 1); // nobody of that name yet: no question
    // The letter, the comma and the percent sign do not stay in the field, which leaves 15.
    typeAndLeave(get("A8"), QStringLiteral("1a5,%"));
    EXPECT_EQ(get<QLineEdit>("A8")->text(), QStringLiteral("15"));
    // A small b is not taken for B but falls back to A, as in ProfessionalStore::tableLetter.
    typeAndLeave(get("a12"), QStringLiteral("b"));
    EXPECT_EQ(get<QComboBox>("a12")->currentText(), QStringLiteral("A"));
    typeAndLeave(get("a12"), QStringLiteral("C"));
    EXPECT_EQ(get<QComboBox>("a12")->currentText(), QStringLiteral("C"));
    // Only digits are typed, day first. 31 February does not exist, so the field returns to the
    // current date.
    typeAndLeave(get("A3"), QStringLiteral("31022026"));
    EXPECT_EQ(get<QLineEdit>("A3")->text(), QStringLiteral("20/05/2026"));
    // Read as 1 February 2025, which the stored record confirms further down.
    typeAndLeave(get("A3"), QStringLiteral("01022025"));
    test::typeOver(get("A9"), QStringLiteral("2512"));
    test::typeOver(get("A7"), QStringLiteral("Maria d'Ávila Souza"));
    get<QCheckBox>("Check1")->setChecked(true);
    click("Command16");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Operação realizada com sucesso."));

    // The capitals are made on saving and not in the field, so the file holds MARIA D'ÁVILA while
    // the window still shows the small letters.
    auto stored = ProfessionalStore(ctx.folder()).load(QStringLiteral("00001"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->nickname, QStringLiteral("MARIA D'ÁVILA"));
    EXPECT_EQ(stored->fullName, QStringLiteral("Maria d'Ávila Souza"));
    EXPECT_EQ(stored->commission, Percent::fromUnits(15));
    EXPECT_EQ(stored->tableLetter, QStringLiteral("C"));
    EXPECT_EQ(stored->admitted, QDate(2025, 2, 1));
    EXPECT_EQ(stored->birthday, QStringLiteral("2512"));
    EXPECT_EQ(stored->status, QStringLiteral("ATIVO"));
    EXPECT_TRUE(stored->usesAgenda);
    // The field keeps what was typed; the list shows the new row only after New.
    EXPECT_EQ(get<QComboBox>("A1")->currentText(), QStringLiteral("maria d'ávila"));
    EXPECT_TRUE(gridNicknames().isEmpty());

    // A second save overwrites the same row.
    test::typeOver(get("A2"), QStringLiteral("5555-0000"));
    // The window stays on code 00001 after a save, which is why this click adds no second row.
    click("Command16");
    EXPECT_EQ(ProfessionalStore(ctx.folder()).count(), 1);

    // An empty commission becomes 0 on leaving it.
    typeAndLeave(get("A8"), QString());
    EXPECT_EQ(get<QLineEdit>("A8")->text(), QStringLiteral("0"));

    // Command2 is the New button: it takes the next free code, reloads the list and empties the
    // fields.
    click("Command2");
    EXPECT_EQ(get<QLabel>("nr1")->text(), QStringLiteral("00002"));
    EXPECT_EQ(get<QLabel>("nr")->text(), QStringLiteral("00001"));
    EXPECT_EQ(gridNicknames(), QStringList{"MARIA D'ÁVILA"});
    EXPECT_EQ(get<QComboBox>("A1")->currentText(), QString());
    EXPECT_FALSE(get<QCheckBox>("Check1")->isChecked());
}

TEST_F(ProfessionalsWindow, LeavingAStoredNicknameOffersToShowIt)
{
    store(QStringLiteral("00001"), QStringLiteral("ANA"));
    store(QStringLiteral("00002"), QStringLiteral("JOSÉ D'ÁVILA"), QStringLiteral("B"));
    open();
    EXPECT_EQ(gridNicknames(), (QStringList{"ANA", "JOSÉ D'ÁVILA"}));
    EXPECT_EQ(get<QLabel>("nr1")->text(), QStringLiteral("00003"));

    // After No the window stays on the new code 00003, with the nickname as typed.
    ctx.messages.answer(MessageService::Answer::No);
    typeAndLeave(get("A1"), QStringLiteral("josé d'ávila"));
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Nome encontrado deseja consultar?"));
    EXPECT_EQ(get<QLabel>("nr1")->text(), QStringLiteral("00003"));
    // No, then a save under the new code: a second professional with the same nickname.
    click("Command16");
    EXPECT_EQ(ProfessionalStore(ctx.folder()).count(), 3);

    // Both 00002 and 00003 now bear this nickname; Yes shows 00002, the lower code.
    ctx.messages.answer(MessageService::Answer::Yes);
    typeAndLeave(get("A1"), QStringLiteral("José d'Ávila"));
    EXPECT_EQ(get<QLabel>("nr1")->text(), QStringLiteral("00002"));
    EXPECT_EQ(get<QLineEdit>("A8")->text(), QStringLiteral("30"));
    EXPECT_EQ(get<QComboBox>("a12")->currentText(), QStringLiteral("B"));
    EXPECT_EQ(get<QLineEdit>("A3")->text(), QStringLiteral("02/01/2020"));

    // Nobody of that name: no question.
    ctx.messages.clear();
    // Without the accent and the surname this matches no stored nickname, so leaving the field
    // asks nothing.
    typeAndLeave(get("A1"), QStringLiteral("JOSE"));
    EXPECT_TRUE(ctx.messages.texts().isEmpty());

    // Browsing in code order.
    click("Command9");
    EXPECT_EQ(get<QLabel>("nr1")->text(), QStringLiteral("00001"));
    // Already at the first code, so stepping back stays there. The step forward from the last code
    // at the end behaves alike.
    click("Command10");
    EXPECT_EQ(get<QLabel>("nr1")->text(), QStringLiteral("00001"));
    click("Command11");
    EXPECT_EQ(get<QLabel>("nr1")->text(), QStringLiteral("00002"));
    click("Command12");
    EXPECT_EQ(get<QLabel>("nr1")->text(), QStringLiteral("00003"));
    click("Command11");
    EXPECT_EQ(get<QLabel>("nr1")->text(), QStringLiteral("00003"));
}

TEST_F(ProfessionalsWindow, DeletingAProfessionalRemovesTheUserToo)
{
    store(QStringLiteral("00001"), QStringLiteral("ANA"));
    store(QStringLiteral("00002"), QStringLiteral("D'ÁVILA"));
    // The user gets the professional's nickname, for that is how the deletion finds it.
    UserPermissions(ctx.folder())
        .save(QStringLiteral("D'ÁVILA"), QStringLiteral("segredo-1"), UserPermissions::defaultRows());
    UserPermissions(ctx.folder())
        .save(QStringLiteral("ANA"), QStringLiteral("segredo-2"), UserPermissions::defaultRows());
    open();
    // Command12 goes to the last code. Deleting that one leaves 00001 as the highest, so 00002 is
    // offered again as the next code.
    click("Command12");
    ASSERT_EQ(get<QLabel>("nr1")->text(), QStringLiteral("00002"));

    ctx.messages.answer(MessageService::Answer::No);
    click("Command1");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Confirma exclusão?"));
    EXPECT_EQ(ProfessionalStore(ctx.folder()).count(), 2);
    EXPECT_FALSE(UserPermissions(ctx.folder()).rowsOf(QStringLiteral("D'ÁVILA")).isEmpty());

    // No answer is queued this time, and the message service then lets the question pass as a Yes.
    ctx.messages.clear();
    click("Command1");
    // The question is the only message: unlike a save, a deletion does not report success.
    EXPECT_EQ(ctx.messages.texts(), QStringList{"Confirma exclusão?"});
    EXPECT_EQ(ProfessionalStore(ctx.folder()).count(), 1);
    EXPECT_TRUE(UserPermissions(ctx.folder()).rowsOf(QStringLiteral("D'ÁVILA")).isEmpty());
    EXPECT_FALSE(UserPermissions(ctx.folder()).rowsOf(QStringLiteral("ANA")).isEmpty());
    // The window is cleared for a new professional.
    EXPECT_EQ(get<QLabel>("nr1")->text(), QStringLiteral("00002"));
    EXPECT_EQ(gridNicknames(), QStringList{"ANA"});

    // A double click on a row asks about that nickname.
    auto* grid = get<QTableWidget>("Grid1");
    ctx.messages.answer(MessageService::Answer::Yes);
    // The signal is emitted directly, which spares the test from working out where the row lies on
    // the screen.
    emit grid->cellDoubleClicked(0, 0);
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Nome encontrado deseja consultar?"));
    EXPECT_EQ(get<QLabel>("nr1")->text(), QStringLiteral("00001"));
}

TEST_F(ProfessionalsWindow, FunctionsListPermissionsAndHelp)
{
    open();
    const QString prompt = QStringLiteral("Digite a nova opção e clique no botão OK ");
    // Confirming an empty input adds nothing to the list of functions.
    ctx.messages.answerInput(QString());
    click("Command5");
    EXPECT_EQ(ctx.messages.prompts(), QStringList{prompt});
    EXPECT_TRUE(picklist::read(ctx.folder(), QStringLiteral("A10.mdb")).isEmpty());

    ctx.messages.answerInput(QStringLiteral("manicure"));
    click("Command5");
    // Functions keep their small letters, unlike the groups, which are put into capitals.
    EXPECT_EQ(picklist::read(ctx.folder(), QStringLiteral("A10.mdb")), QStringList{"manicure"});
    auto* function = get<QComboBox>("a10");
    ASSERT_EQ(function->count(), 1);
    EXPECT_EQ(function->itemText(0), QStringLiteral("manicure"));
    EXPECT_EQ(function->currentText(), QString());

    // Without "Permissões" the button does nothing and says nothing.
    ctx.messages.clear();
    // Two near misses, one with a small p and one with a trailing space: the permission has to
    // match exactly.
    ctx.session.permissions = QStringList{"permissões", "Permissões "};
    click("Command4");
    EXPECT_EQ(ctx.windows.find(QStringLiteral("uso")), nullptr);
    EXPECT_TRUE(ctx.messages.texts().isEmpty());
    // Added while the window is open and effective at the next click, so the permission is looked
    // up when the button is pressed and not when the window opens.
    ctx.session.permissions << QStringLiteral("Permissões");
    click("Command4");
    EXPECT_NE(ctx.windows.find(QStringLiteral("uso")), nullptr);

    ctx.messages.clear();
    click("Command6");
    click("Command7");
    ASSERT_EQ(ctx.messages.texts().size(), 2);
    // Only the heading of each help text is compared, so the wording below it can change without
    // breaking the test.
    EXPECT_TRUE(ctx.messages.texts()[0].startsWith(QStringLiteral("Comissão Fixa: \n")));
    EXPECT_TRUE(ctx.messages.texts()[1].startsWith(QStringLiteral("Seleção de Comissão: \n")));
}
