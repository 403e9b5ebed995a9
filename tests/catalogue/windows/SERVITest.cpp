/*
 * Drives the service catalogue window through its own widgets and checks both what it shows and
 * what ends up in the data files. Before a test runs, the fixture fills a folder with four
 * services and two groups; the test then calls open(), which has to come before the other window
 * helpers because they go through the window pointer. Fields are entered and left by moving the
 * focus, since loading a service and reformatting a number hang on that. Messages, answers and
 * reports pass through the shared context, where a test sets the next reply beforehand and reads
 * the outcome afterwards.
 */
#include "support/RecordingReports.h"
#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "catalogue/PickList.h"
#include "catalogue/Services.h"
#include "catalogue/windows/SERVI.h"
#include "catalogue/windows/ServiceWindows.h"
#include "data/DataFile.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

struct ServicesWindow : ::testing::Test
{
    test::TestContext ctx;
    test::RecordingReports reports;
    // Becomes null by itself when the window is deleted, so a test that ends with the window
    // closed can still ask about it without touching freed memory.
    QPointer<SERVI> window;

    void SetUp() override
    {
        // Set before any window opens, so that what the window prints lands in the recorder. The
        // recorder is a member of the fixture and stays owned by it.
        ctx.context.reports = &reports;
        registerServiceWindows(ctx.windows);
        // Stored out of alphabetical order, so the sorted list in the first test cannot come from
        // the order of saving.
        add("Escova", "40", "CABELO", "40 min");
        add("CORTE", "1234,56", "CABELO");
        add("manicure", "25", "UNHAS");
        // The group is in small letters on purpose: the view of "CABELO" on screen leaves this
        // service out, while the printed report for the same group counts it.
        add("Hidratação", "80", "cabelo");
        // Both groups are given in small letters, and "unhas" goes in first. The window is
        // expected to offer "CABELO" as its first item, so neither the letters nor the order are
        // simply those given here.
        picklist::edit(ctx.folder(), services::GroupsFile, QStringLiteral("unhas"), true,
                       [] { return false; });
        picklist::edit(ctx.folder(), services::GroupsFile, QStringLiteral("cabelo"), true,
                       [] { return false; });
    }
    void TearDown() override
    {
        // Null when a test never opened the window or the window is already deleted.
        if (window)
            window->close();
        // Runs what closing has queued while ctx and reports still exist; the members are
        // destroyed only after TearDown.
        QApplication::processEvents();
    }

    void add(const char* name, const char* price, const char* group, const char* time = "")
    {
        ServiceRecord s;
        s.name = QString::fromUtf8(name);
        // The result is dereferenced at once, so price has to be text that parses, with a comma
        // before the cents: "1234,56" is later listed as "1.234,56".
        s.price = *Money::parse(QString::fromUtf8(price));
        // Gives each service added here the "10,00" of the third grid column; the two columns
        // after it stay at "0,00".
        s.rateA = Percent::fromUnits(10);
        s.group = QString::fromUtf8(group);
        s.averageTime = QString::fromUtf8(time);
        services::save(ctx.folder(), s);
    }
    // Returns void because the ASSERT macros require it. A failed ASSERT leaves only this helper,
    // not the test that called it. The window must be active, or the focus changes that the other
    // helpers rely on would not take effect.
    void open()
    {
        window = qobject_cast<SERVI*>(ctx.windows.open(QStringLiteral("SERVI")));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(test::activate(window));
    }
    void click(const char* name) { test::click(window, name); }
    // Into the name box with Tab, what it shows selected and typed over key by key.
    void typeName(const QString& text)
    {
        window->A1->setFocus(Qt::TabFocusReason);
        // Lets anything queued by the focus change run first, so that it cannot disturb the
        // selection made next.
        QApplication::processEvents();
        window->A1->lineEdit()->selectAll();
        test::typeText(window->A1, text);
    }
    // Tab from the name box to the price, running the name's exit.
    void leaveName() { window->A2->setFocus(Qt::TabFocusReason); }
    // Sends real key presses, so the field's own filtering of characters takes part, which setText
    // would bypass. The old text is selected first and the first key replaces it. The field is not
    // left, so formatting that happens on leaving has not run yet when this returns.
    void type(QLineEdit* field, const QString& keys)
    {
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        QTest::keyClicks(field, keys);
    }
    QStringList rows() const
    {
        QStringList out;
        for (int r = 0; r < window->Grid1->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < window->Grid1->columnCount(); ++c) {
                const auto* item = window->Grid1->item(r, c);
                // A cell may have no item at all; it then counts as empty text. An empty last cell
                // leaves a bar at the end, as in "CABELO|".
                cells << (item ? item->text() : QString());
            }
            out << cells.join(u'|');
        }
        return out;
    }
    // The whole form as one list, so a load or a clearing can be compared at once: name, price,
    // the three boxes A3 to A5, group, average time and notes, in that order.
    QStringList fields() const
    {
        return {window->A1->currentText(), window->A2->text(),         window->A3->text(),
                window->A4->text(),        window->A5->text(),         window->GRUPO->currentText(),
                window->A7->text(),        window->MEMO->toPlainText()};
    }
};

} // namespace

TEST_F(ServicesWindow, OpensWithEveryServiceInNameOrderAndTheGroups)
{
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Cadastro - Serviços"));
    EXPECT_EQ(
        rows(),
        (QStringList{"CORTE|1.234,56|10,00|0,00|0,00|CABELO|", "Escova|40,00|10,00|0,00|0,00|CABELO|40 min",
                     "Hidratação|80,00|10,00|0,00|0,00|cabelo|", "manicure|25,00|10,00|0,00|0,00|UNHAS|"}));
    EXPECT_EQ(window->nr->text(), QStringLiteral("4"));
    // The name box reads the catalogue as it is typed, not at the opening.
    EXPECT_EQ(window->A1->count(), 0);
    EXPECT_EQ(fields(), (QStringList{"", "0,00", "0,00", "0,00", "0,00", "", "", ""}));
    EXPECT_EQ(window->GRUPO->count(), 2);
    EXPECT_EQ(window->GRUPO->itemText(0), QStringLiteral("CABELO"));
    typeName(QStringLiteral("hi"));
    EXPECT_EQ(window->A1->currentText(), QStringLiteral("Hidratação"));
    // With an editable combo box either the box or its inner line edit may report the focus, so
    // both are accepted. Completing "hi" must not move the focus elsewhere.
    EXPECT_TRUE(window->A1->hasFocus() || window->A1->lineEdit()->hasFocus());
}

TEST_F(ServicesWindow, SavesANewServiceThenUpdatesItWithoutAddingAnother)
{
    open();
    // With the name box still empty the save is refused, and the count stays at the four services
    // of the fixture.
    click("Command16");
    EXPECT_EQ(ctx.messages.last(), services::NameMissing);
    EXPECT_EQ(services::count(ctx.folder()), 4);

    // The apostrophe would end an SQL string and the percent sign is a wildcard in LIKE, so this
    // name also shows that names are stored and found as plain text.
    typeName(QStringLiteral("Luzes D'Ávila 50%"));
    leaveName();
    type(window->A2, QStringLiteral("1234.5x-6")); // full stop -> comma; x and minus refused
    EXPECT_EQ(window->A2->text(), QStringLiteral("1234,56"));
    type(window->A3, QStringLiteral("12,,5")); // a second comma is refused
    // Leaving a number box rewrites its text. The price was left when A3 took the focus, turning
    // "1234,56" into "1.234,56"; A3 is left here, turning "12,5" into "12,50".
    window->A4->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(window->A2->text(), QStringLiteral("1.234,56"));
    EXPECT_EQ(window->A3->text(), QStringLiteral("12,50"));
    // An emptied number box falls back to "0,00" on leaving, and is stored as the zero checked in
    // rateB below.
    window->A4->clear();
    window->A5->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(window->A4->text(), QStringLiteral("0,00"));
    test::typeThenTab(window->GRUPO, QStringLiteral("Mechas"));
    test::typeThenTab(window->A7, QStringLiteral("2 h"));
    test::typeOver(window->MEMO, QStringLiteral("Tonalizar."));
    QTest::keyClick(window->MEMO, Qt::Key_Return); // the notes keep Enter for a new line
    test::typeText(window->MEMO, QStringLiteral("Lavar."));
    click("Command16");
    EXPECT_EQ(ctx.messages.last(), services::Done);

    // Looked up in small letters, including the accented one, though it was saved with capitals:
    // the search ignores case, and the stored name keeps its own letters.
    auto stored = services::find(ctx.folder(), QStringLiteral("luzes d'ávila 50%"));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->name, QStringLiteral("Luzes D'Ávila 50%"));
    EXPECT_EQ(stored->price, *Money::parse(QStringLiteral("1234,56")));
    EXPECT_EQ(stored->rateA, *Percent::parse(QStringLiteral("12,5")));
    EXPECT_TRUE(stored->rateB.isZero());
    EXPECT_EQ(stored->group, QStringLiteral("Mechas"));
    EXPECT_EQ(stored->averageTime, QStringLiteral("2 h"));
    EXPECT_EQ(stored->details, QStringLiteral("Tonalizar.\nLavar."));
    // The list waits for "Novo".
    EXPECT_EQ(window->nr->text(), QStringLiteral("4"));

    // "Grava" from the menu with the name typed in other letters, the focus still in the name
    // box: the same row. The box completes the name from the catalogue as it is typed, so it
    // holds the stored name. The price is typed first, so the name box keeps the focus.
    test::typeOver(window->A2, QStringLiteral("99"));
    typeName(QStringLiteral("LUZES D'ÁVILA 50%"));
    EXPECT_EQ(window->A1->currentText(), QStringLiteral("Luzes D'Ávila 50%"));
    window->mnuGrava->trigger();
    // The four services of the fixture plus the one added above; a second insert would make six.
    EXPECT_EQ(services::count(ctx.folder()), 5);
    stored = services::find(ctx.folder(), QStringLiteral("luzes d'ávila 50%"));
    EXPECT_EQ(stored->name, QStringLiteral("Luzes D'Ávila 50%"));
    EXPECT_EQ(stored->price, Money::fromUnits(99));

    click("Command11");
    EXPECT_EQ(window->nr->text(), QStringLiteral("5"));
    // In name order the new service comes after CORTE, Escova and Hidratação, hence index 3. The
    // second save changed only the price; the rate, group and time were still in the form from the
    // first.
    EXPECT_EQ(rows().value(3), QStringLiteral("Luzes D'Ávila 50%|99,00|12,50|0,00|0,00|Mechas|2 h"));
    EXPECT_EQ(fields(), (QStringList{"", "0,00", "0,00", "0,00", "0,00", "", "", ""}));
}

TEST_F(ServicesWindow, LeavingTheNameLoadsTheStoredServiceAndARenameAddsACopy)
{
    open();
    // A value typed before the load, to show that loading replaces it: the field reads "40 min"
    // afterwards.
    test::typeOver(window->A7, QStringLiteral("typed"));
    typeName(QStringLiteral("escova"));
    leaveName();
    EXPECT_EQ(fields(), (QStringList{"Escova", "40,00", "10,00", "0,00", "0,00", "CABELO", "40 min", ""}));

    // An unknown name keeps the loaded values; saving adds it with them and leaves the old one.
    typeName(QStringLiteral("Escova Progressiva"));
    leaveName();
    EXPECT_EQ(window->A2->text(), QStringLiteral("40,00"));
    click("Command16");
    EXPECT_EQ(services::count(ctx.folder()), 5);
    EXPECT_EQ(services::find(ctx.folder(), QStringLiteral("Escova Progressiva"))->price,
              Money::fromUnits(40));
    EXPECT_EQ(services::find(ctx.folder(), QStringLiteral("Escova"))->name, QStringLiteral("Escova"));

    // A double-click on a row loads that service.
    click("Command11");
    // Starts in column 3, so that the check for column 0 at the end proves the double-click moved
    // the current cell.
    window->Grid1->setCurrentCell(0, 3);
    // The signal is emitted directly, which needs no mouse position. Row 0 is CORTE, the first in
    // name order.
    emit window->Grid1->cellDoubleClicked(0, 3);
    EXPECT_EQ(fields().mid(0, 2), (QStringList{"CORTE", "1.234,56"}));
    EXPECT_EQ(window->Grid1->currentColumn(), 0);
}

TEST_F(ServicesWindow, DeletesOneServiceOrAllAfterTheQuestion)
{
    open();
    typeName(QStringLiteral("MANICURE"));
    // The reply serves one question only. The second click sets none and the service is deleted,
    // so an unanswered question counts as agreement here.
    ctx.messages.answer(MessageService::Answer::No);
    click("Command10");
    EXPECT_EQ(ctx.messages.last(), services::ConfirmDelete);
    EXPECT_EQ(services::count(ctx.folder()), 4);

    click("Command10");
    EXPECT_FALSE(services::find(ctx.folder(), QStringLiteral("manicure")).has_value());
    EXPECT_EQ(window->nr->text(), QStringLiteral("3"));
    EXPECT_EQ(window->A1->currentText(), QString());

    // A name that is not stored deletes nothing: the count stays at three, but the name box is
    // emptied all the same.
    typeName(QStringLiteral("Nada"));
    click("Command10");
    EXPECT_EQ(services::count(ctx.folder()), 3);
    EXPECT_EQ(window->A1->currentText(), QString());

    ctx.messages.answer(MessageService::Answer::No);
    click("Command4");
    EXPECT_EQ(ctx.messages.last(), services::ConfirmDeleteAll);
    EXPECT_EQ(services::count(ctx.folder()), 3);
    // The next click goes through the window, so the test must stop here if refusing the question
    // had closed it.
    ASSERT_FALSE(window.isNull());

    click("Command4");
    QApplication::processEvents();
    EXPECT_EQ(services::count(ctx.folder()), 0);
    // Deleting everything also closes the window. It may be deleted or merely hidden by now, and
    // either is accepted.
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    // The groups are kept apart from the services, so both survive the deletion of the whole
    // catalogue.
    EXPECT_EQ(picklist::read(ctx.folder(), services::GroupsFile).size(), 2);
}

TEST_F(ServicesWindow, ViewsOneGroupInItsOwnLettersAndPrintsAllOrOneGroup)
{
    open();
    click("Command6");
    EXPECT_EQ(ctx.messages.last(), services::GroupMissing);

    test::typeOver(window->GRUPO, QStringLiteral("CABELO"));
    click("Command6");
    // The view matches the group letter for letter, so Hidratação with "cabelo" is missing. It
    // also leaves the last column blank: Escova is listed without its "40 min".
    EXPECT_EQ(rows(), (QStringList{"CORTE|1.234,56|10,00|0,00|0,00|CABELO|",
                                   "Escova|40,00|10,00|0,00|0,00|CABELO|"}));
    // The counter keeps the size of the whole catalogue, not the two rows in view.
    EXPECT_EQ(window->nr->text(), QStringLiteral("4"));

    // The group box decides which report is sent: with a group in it "filiX.rpt" for that group,
    // and with the box empty, further down, "fili.rpt" with all four services.
    click("Command17");
    ASSERT_EQ(reports.sent().size(), 1);
    EXPECT_EQ(reports.last()->reportTemplate().name, QStringLiteral("filiX.rpt"));
    // The report's selection compares text ignoring case, as the data files do: "cabelo" too.
    EXPECT_EQ(reports.last()->rowCount(), 3);

    test::typeOver(window->GRUPO, QString()); // selected and erased
    window->mnuRelatorio->trigger();
    ASSERT_EQ(reports.sent().size(), 2);
    EXPECT_EQ(reports.last()->reportTemplate().name, QStringLiteral("fili.rpt"));
    EXPECT_EQ(reports.last()->rowCount(), 4);
}

TEST_F(ServicesWindow, TheGroupButtonAddsAGroupInCapitals)
{
    open();
    // The reply has to be in place before the click, because the button asks for the group's name
    // at once.
    ctx.messages.answerInput(QStringLiteral("sobrancelha"));
    click("Command5");
    EXPECT_EQ(ctx.messages.prompts(), QStringList{services::GroupsPrompt});
    // The two groups of the fixture plus the new one: the combo box is refreshed without reopening
    // the window.
    EXPECT_EQ(window->GRUPO->count(), 3);
    EXPECT_TRUE(picklist::read(ctx.folder(), services::GroupsFile).contains(QStringLiteral("SOBRANCELHA")));
}

TEST_F(ServicesWindow, ASaveThatFailsIsNotReportedAsDone)
{
    {
        // The file refuses every write, as a damaged or locked file would.
        DataFile file(ctx.folder(), services::FileName);
        // Both inserting and updating are blocked, since the loop below saves one new and one
        // stored service. RAISE(ABORT) undoes the statement and returns an error to the caller.
        // The enclosing block ends the DataFile before the window opens.
        file.exec(QStringLiteral("CREATE TRIGGER refuse_insert BEFORE INSERT ON FILI "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        file.exec(QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON FILI "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    open();
    for (const char* name : {"Pedicure", "ESCOVA"}) {
        // Emptied on each pass, so that the single message expected below belongs to this save.
        ctx.messages.clear();
        typeName(QString::fromUtf8(name));
        // Set, not typed: a price typed here is settled to "55,00" by the save from the menu, and
        // this test looks for the text left as it was given.
        window->A2->setText(QStringLiteral("55"));
        window->mnuGrava->trigger();
        ASSERT_EQ(ctx.messages.texts().size(), 1) << name;
        EXPECT_NE(ctx.messages.last(), services::Done) << name;
        // Only an Ok button: the failure is announced, not put as a question.
        EXPECT_EQ(ctx.messages.shown().last().buttons, MessageService::Buttons::Ok);
    }
    EXPECT_FALSE(services::find(ctx.folder(), QStringLiteral("Pedicure")).has_value());
    EXPECT_EQ(services::find(ctx.folder(), QStringLiteral("Escova"))->price, Money::fromUnits(40));
    EXPECT_EQ(window->A2->text(), QStringLiteral("55")); // what was typed stays on screen
}

TEST_F(ServicesWindow, ThePrintedListShowsPricesInReais)
{
    add("Escova D'Ávila", "0,5", "CABELO");
    open();
    click("Command17");
    // Stops the test before the report is dereferenced in case nothing was sent.
    ASSERT_NE(reports.last(), nullptr);
    const QString text = test::renderedText(*reports.last());
    EXPECT_TRUE(text.contains(QStringLiteral("Relação de Serviços"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1.234,56"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Escova D'Ávila"))) << text.toStdString();
    // The four services of the fixture plus the one added at the top of this test.
    EXPECT_TRUE(text.contains(QStringLiteral("Total de serviços: 5"))) << text.toStdString();
}
