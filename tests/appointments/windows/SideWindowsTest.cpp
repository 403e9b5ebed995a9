#include "../AppointmentFixtures.h"
#include "support/AnotherTool.h"
#include "support/RecordingReports.h"
#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "appointments/ReminderListModel.h"
#include "appointments/ReminderStore.h"
#include "appointments/TimeSlots.h"
#include "appointments/windows/AppointmentWindows.h"
#include "appointments/windows/Imagenda.h"
#include "appointments/windows/LEMBRA.h"
#include "appointments/windows/agehisto.h"
#include "appointments/windows/hh.h"
#include "appointments/windows/veraviso.h"
#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "foundation/StartUp.h"
#include "foundation/UserPermissions.h"
#include "foundation/windows/FoundationWindows.h"
#include "foundation/windows/VERI.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tervix;
using test::child;
using test::click;

namespace {

// Takes the day first, so that d(5, 3, 2024) reads like the 05/03/2024 shown on screen; QDate
// itself wants year, month, day.
QDate d(int day, int month, int year)
{
    return QDate(year, month, day);
}

// A column of a grid as shown, whether filled by hand or over a list model.
QStringList column(const QAbstractItemView* grid, int c)
{
    // Reading through the model serves a QTableWidget and a plain view alike. A cell without data
    // gives an empty string, so the result has one entry per row and an uncounted notice can be
    // told from "0".
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, c).data().toString();
    return out;
}

// Gives the entries in list order with duplicates kept, without the text typed in the edit part,
// which the tests compare apart.
QStringList items(const QComboBox* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

// Picks an option with the mouse.
void choose(QWidget* window, const char* name)
{
    // click() on a button does not move the focus by itself, so the focus is set first, as a real
    // mouse press would; a field left this way still gets its focus-out handling.
    if (auto* option = child<QRadioButton>(window, name)) {
        option->setFocus(Qt::MouseFocusReason);
        option->click();
    }
}

// The controls of the appointment book that its side windows read and write, standing in for
// the book: its date, weekday, professional, client, time list and grid.
QWidget* bookStandIn(AppContext&, QWidget* parent)
{
    // The object names below are the contract with the side windows, which look the controls up by
    // them. Renaming one here cuts the link without any compile error.
    auto* book = new QWidget(parent);
    auto* layout = new QVBoxLayout(book);
    auto* date = new QLineEdit(book);
    date->setObjectName(QStringLiteral("A4"));
    // The mask supplies the slashes, so tests type digits only: "05032024" becomes 05/03/2024. The
    // blank after the semicolon marks unfilled places, so "0503" stays an incomplete date.
    date->setInputMask(QStringLiteral("99/99/9999; "));
    auto* weekday = new QLabel(book);
    weekday->setObjectName(QStringLiteral("DIA1"));
    for (const char* name : {"Combo1", "A2", "A5"}) {
        auto* list = new QComboBox(book);
        list->setObjectName(QString::fromLatin1(name));
        // Editable, because the tests type names and times that are not in the list; NoInsert
        // keeps such text from being added as an entry, which would upset the comparisons of the
        // time list.
        list->setEditable(true);
        list->setInsertPolicy(QComboBox::NoInsert);
        layout->addWidget(list);
    }
    // Starts without rows; PrintedDay fills all eight columns to check that the print does not
    // copy them.
    auto* grid = new QTableWidget(0, 8, book);
    grid->setObjectName(QStringLiteral("Grid1"));
    layout->addWidget(date);
    layout->addWidget(weekday);
    layout->addWidget(grid);
    return book;
}

struct SideWindowsTest : ::testing::Test
{
    test::TestContext ctx;
    test::RecordingReports reports;
    QWidget* book = nullptr;

    void SetUp() override
    {
        // The recorder and the clock are in place before a window opens, since windows take
        // today's date and the report output from this context.
        ctx.context.reports = &reports;
        ctx.clock.setDate(d(5, 3, 2024));
        registerAppointmentWindows(ctx.windows);
        ctx.windows.add(QStringLiteral("agenda"), bookStandIn);
        book = ctx.windows.open(QStringLiteral("agenda"));
    }

    // Opens a window by its registered name and expects it to be of type W. It is also activated,
    // because checks on QApplication::focusWidget() and typed keys mean something only in the
    // active window.
    template <class W> W* open(const char* name)
    {
        auto* w = qobject_cast<W*>(ctx.windows.open(QString::fromLatin1(name)));
        EXPECT_NE(w, nullptr);
        EXPECT_TRUE(test::activate(w));
        return w;
    }

    // Types into the book's field as the user does.
    void typeInBook(const char* name, const QString& text)
    {
        auto* field = child(book, name);
        // The stand-in has no input conventions: what was there is emptied as selecting it would.
        if (auto* list = qobject_cast<QComboBox*>(field))
            list->setEditText(QString());
        else if (auto* line = qobject_cast<QLineEdit*>(field))
            line->clear();
        // A side window opened earlier may hold the activation, so the book takes it back before
        // the keys are sent; the closing Tab makes the field lose focus as it does for a user.
        test::activate(book);
        test::typeThenTab(field, text);
    }
};

// Follows the slot table through a refusal, four saves, one deletion and the emptying of the
// table. After each change both the window's own grid and the book's list are compared, since they
// must agree.
TEST_F(SideWindowsTest, TimeSlotsAreSavedInEntryOrderAndGoStraightIntoTheBooksTimeList)
{
    // This is the book's list, not a control of the slot window. The 10:30 typed into it is never
    // saved as a slot, so it must survive the refills without becoming an entry.
    auto* times = child<QComboBox>(book, "A5");
    typeInBook("A5", QStringLiteral("10:30"));
    auto* w = open<hh>("hh");

    click(w, "Command1");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Primeiro digite a hora."));
    EXPECT_EQ(QApplication::focusWidget(), w->HORA);

    // The first entry has six characters and ends up as 08:00. The times are neither sorted nor
    // unique on purpose: 07:00 after 08:00 shows that entry order counts, and the second 09:00
    // shows that duplicates are accepted.
    for (const char* typed : {"08:000", "07:00", "09:00", "09:00"}) {
        test::typeOver(w->HORA, QString::fromLatin1(typed));
        click(w, "Command1");
    }
    // A time longer than five characters cannot be typed.
    EXPECT_EQ(column(w->Grid1, 0), (QStringList{"08:00", "07:00", "09:00", "09:00"}));
    // Codes count up in entry order, padded to six digits. They, not the time, decide the order in
    // which slots are listed.
    EXPECT_EQ(column(w->Grid1, 1), (QStringList{"000001", "000002", "000003", "000004"}));
    EXPECT_EQ(items(times), (QStringList{"08:00", "07:00", "09:00", "09:00"}));
    EXPECT_EQ(times->currentText(), QStringLiteral("10:30")); // what the book had typed stays

    // Deleting 09:00 removes one of the two; the book's list is rebuilt from the table.
    click(w, "Command2");
    // Of the two 09:00 rows, 000003 goes and 000004 stays, so the earlier one is deleted and the
    // codes left are not renumbered.
    EXPECT_EQ(column(w->Grid1, 1), (QStringList{"000001", "000002", "000004"}));
    EXPECT_EQ(items(times), (QStringList{"08:00", "07:00", "09:00"}));

    // The queued No serves one question only. The first click therefore leaves the three rows, and
    // the second, with no No waiting, empties the table.
    ctx.messages.answer(MessageService::Answer::No);
    click(w, "Command4");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Deseja realmente apagar toda a tabela de horários?"));
    EXPECT_EQ(w->Grid1->rowCount(), 3);
    click(w, "Command4");
    EXPECT_EQ(w->Grid1->rowCount(), 0);
    EXPECT_TRUE(items(times).isEmpty());
    // Reads the table again from the folder, so an emptied grid over rows that are still stored
    // would fail here.
    EXPECT_TRUE(TimeSlots(ctx.folder()).ordered().isEmpty());
}

// The sale lines are stored with the later date first, under "Maria" and "MARIA", plus one of
// JOANA. The history must join both spellings, leave JOANA out and sort by date.
TEST_F(SideWindowsTest, TheHistoryListsWhatTheBooksClientBought)
{
    test::addSaleLine(ctx.folder(), QStringLiteral("000001"), QStringLiteral("Maria"), d(2, 2, 2024),
                      QStringLiteral("CORTE"), Money::fromUnits(50),
                      {{QStringLiteral("profissi"), QStringLiteral("ANA")}});
    // A line without a price still belongs in the history, where its amount reads 0,00.
    test::addSaleLine(ctx.folder(), QStringLiteral("000002"), QStringLiteral("MARIA"), d(1, 2, 2024),
                      QStringLiteral("ESCOVA"), Money(),
                      {{QStringLiteral("profissi"), QStringLiteral("BIA")}});
    test::addSaleLine(ctx.folder(), QStringLiteral("000003"), QStringLiteral("JOANA"), d(1, 2, 2024),
                      QStringLiteral("UNHA"), Money::fromUnits(20));
    typeInBook("A2", QStringLiteral("MARIA"));
    auto* w = open<agehisto>("agehisto");
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Agenda - Histórico Cliente"));
    EXPECT_EQ(column(w->Grid1, 0), (QStringList{"01/02/2024", "02/02/2024"}));
    EXPECT_EQ(column(w->Grid1, 1), (QStringList{"ESCOVA", "CORTE"}));
    EXPECT_EQ(column(w->Grid1, 2), (QStringList{"0,00", "50,00"}));
    EXPECT_EQ(column(w->Grid1, 3), (QStringList{"BIA", "ANA"}));
    click(w, "Command15");
    // No event loop runs inside the test, so pending deferred deletions are delivered by hand
    // before the window is looked up.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ctx.windows.find(QStringLiteral("agehisto")), nullptr);
}

// Adds a day to print, built so that each wrong way of choosing the rows shows up in the text:
// another letter case, a longer name, another date and a grid with foreign content.
struct PrintedDay : SideWindowsTest
{
    void SetUp() override
    {
        SideWindowsTest::SetUp();
        // Slots are saved as 09:00, 08:00, 10:00, so the order of the slot codes differs from the
        // order of the clock and the two can be told apart on the sheet.
        TimeSlots table(ctx.folder());
        for (const char* t : {"09:00", "08:00", "10:00"})
            table.add(QString::fromLatin1(t));
        const QDate day = d(5, 3, 2024);
        DataFolder& f = ctx.folder();
        test::addAppointment(f, QStringLiteral("0000001"), day, QStringLiteral("09:00"),
                             QStringLiteral("ANA"), QStringLiteral("MARIA"), QStringLiteral("CORTE"),
                             QStringLiteral("1134567890"));
        // The lower-case "ana" must count as ANA, whereas "ANA PAULA" in the next booking must
        // not, although her name begins the same way. The fourth booking is ANA's too, but on the
        // next day.
        test::addAppointment(f, QStringLiteral("0000002"), day, QStringLiteral("10:00"),
                             QStringLiteral("ana"), QStringLiteral("JOANA"), QStringLiteral("ESCOVA"));
        test::addAppointment(f, QStringLiteral("0000003"), day, QStringLiteral("08:00"),
                             QStringLiteral("ANA PAULA"), QStringLiteral("BEATRIZ"), QStringLiteral("UNHA"));
        test::addAppointment(f, QStringLiteral("0000004"), day.addDays(1), QStringLiteral("08:00"),
                             QStringLiteral("ANA"), QStringLiteral("AMANHA"), QStringLiteral("UNHA"));
        // Whatever list the book's grid shows: a list of everything, say.
        auto* grid = child<QTableWidget>(book, "Grid1");
        // Every cell gets the same marker text; finding it in a print would mean the report was
        // taken from the grid instead of the stored appointments.
        grid->setRowCount(2);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 8; ++c)
                grid->setItem(r, c, new QTableWidgetItem(QStringLiteral("OUTRA LISTA")));
        typeInBook("A4", QStringLiteral("05032024"));
        typeInBook("Combo1", QStringLiteral("ANA"));
    }

    // Opens the print window, chooses the option and prints. The recorder is cleared just before
    // the click, so the text can only come from this print; with no report the result is empty and
    // the checks for expected names fail.
    QString print(const char* option)
    {
        auto* w = open<Imagenda>("Imagenda");
        choose(w, option);
        reports.clear();
        click(w, "SSCommand7");
        return reports.last() ? test::renderedText(*reports.last()) : QString();
    }
};

// ANA's sheet joins her bookings with the slot table, so 08:00 is printed although she has nobody
// at that time; BEATRIZ at 08:00 belongs to ANA PAULA and stays out.
TEST_F(PrintedDay, TheProfessionalsDayIsHerDaySheetWhateverListTheBookShows)
{
    const QString text = print("Option2");
    EXPECT_TRUE(text.contains(QStringLiteral("Profissional: ANA"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("05/03/2024 - Terça"))) << text.toStdString();
    for (const char* shown : {"MARIA", "(11)3456-7890", "JOANA", "08:00"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(shown))) << shown;
    for (const char* hidden : {"OUTRA LISTA", "BEATRIZ", "AMANHA"})
        EXPECT_FALSE(text.contains(QString::fromLatin1(hidden))) << hidden;
    // 09:00 was saved as the first slot and comes before 08:00 on the sheet; sorting by time would
    // turn them round.
    EXPECT_LT(text.indexOf(QStringLiteral("09:00")), text.indexOf(QStringLiteral("08:00"))); // slot order
    DataFile buffer(ctx.folder(), QStringLiteral("TMP50.MDB"));
    // One row per slot: MARIA at 09:00, the free 08:00 and JOANA at 10:00 make three.
    EXPECT_EQ(buffer.scalar(QStringLiteral("SELECT COUNT(*) FROM TMP")).toInt(), 3);
}

// Both options ignore the professional chosen in the book: BEATRIZ, booked with ANA PAULA, is
// printed although the book says ANA. Only the date still limits the rows, so AMANHA is absent.
TEST_F(PrintedDay, TheWholeDayAndTheBlankSheetHoldEveryAppointmentOfTheDay)
{
    for (const char* option : {"Option1", "Option3"}) {
        SCOPED_TRACE(option);
        const QString text = print(option);
        for (const char* shown : {"MARIA", "JOANA", "BEATRIZ", "ANA PAULA"})
            EXPECT_TRUE(text.contains(QString::fromLatin1(shown))) << shown;
        EXPECT_FALSE(text.contains(QStringLiteral("AMANHA")));
    }
}

// "0503" gives day and month without a year. The whole list of messages is compared, so exactly
// one error is told, and no report may reach the recorder.
TEST_F(PrintedDay, AnIncompleteDatePrintsNothing)
{
    typeInBook("A4", QStringLiteral("0503"));
    auto* w = open<Imagenda>("Imagenda");
    choose(w, "Option2");
    click(w, "SSCommand7");
    EXPECT_EQ(ctx.messages.texts(), QStringList{"Erro ao gerar relatório."});
    EXPECT_EQ(ctx.messages.shown().last().title, QStringLiteral("Agenda -> Relatórios"));
    EXPECT_TRUE(reports.sent().isEmpty());
}

// Opens the reminders over two stored rows. They are saved before the window opens, because it
// lists them on opening, and in reverse date order, so that sorting can be seen.
struct RemindersWindow : SideWindowsTest
{
    LEMBRA* w = nullptr;
    void SetUp() override
    {
        SideWindowsTest::SetUp();
        ReminderStore store(ctx.folder());
        // The leading 0 stands for a reminder without a code yet, so both calls add a row.
        store.save({0, d(10, 2, 2024), QStringLiteral("pagar aluguel")});
        store.save({0, d(20, 12, 2023), QStringLiteral("encomendar tintas")});
        w = open<LEMBRA>("LEMBRA");
    }
    void typeReminder(const QString& date, const QString& text)
    {
        // The Tab out of the date matters: leaving the field is what corrects an impossible date
        // before the text is typed.
        test::typeThenTab(w->A4, date);
        test::typeOver(w->A13, text);
    }
};

// The reminder of 20/12/2023 was stored second and is listed first. The date field holds the test
// clock's day, not that of the computer.
TEST_F(RemindersWindow, OpensOnTodayWithEveryReminderByDate)
{
    EXPECT_EQ(w->A4->text(), QStringLiteral("05/03/2024"));
    EXPECT_EQ(column(w->Grid1, 0), (QStringList{"20/12/2023", "10/02/2024"}));
    EXPECT_EQ(column(w->Grid1, 1), (QStringList{"encomendar tintas", "pagar aluguel"}));
}

// Each save stores the date in the field and then moves the field 30 days on. From 31/01/2024 that
// gives 01/03/2024, as 2024 has a 29 February, and from there 31/03/2024.
TEST_F(RemindersWindow, SavingTwiceMovesTheNewReminderInsteadOfCopyingIt)
{
    typeReminder(QStringLiteral("31012024"), QStringLiteral("revisar estoque"));
    click(w, "Command20");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Operação realizada com sucesso."));
    EXPECT_EQ(w->A4->text(), QStringLiteral("01/03/2024"));
    // The code left in CD ties the next save to the same reminder; were it empty, the second click
    // would add a fourth row.
    EXPECT_FALSE(w->CD->text().isEmpty());
    click(w, "Command20");
    EXPECT_EQ(w->A4->text(), QStringLiteral("31/03/2024"));
    const auto stored = ReminderStore(ctx.folder()).all();
    // Two rows from SetUp and one new make three. The new one holds 01/03/2024, the date in the
    // field at the second save, not the 31/03/2024 shown after it.
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored.last().date, d(1, 3, 2024));
    EXPECT_EQ(stored.last().text, QStringLiteral("revisar estoque"));
}

// 31/02/2024 does not exist, so leaving the field puts today there. The save then stops at the
// empty text, puts the cursor in it and leaves the two stored rows alone.
TEST_F(RemindersWindow, AnEmptyTextIsRefusedAndAnInvalidDateBecomesToday)
{
    typeReminder(QStringLiteral("31022024"), QString());
    EXPECT_EQ(w->A4->text(), QStringLiteral("05/03/2024"));
    click(w, "Command20");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("O campo [Lembrete], não pode ficar em branco."));
    EXPECT_EQ(QApplication::focusWidget(), w->A13);
    EXPECT_EQ(ReminderStore(ctx.folder()).all().size(), 2);
}

// Row 0 is the oldest reminder. The first save keeps 20/12/2023 and moves the field to 19/01/2024;
// the second stores that date and shows 18/02/2024. The row count stays at two throughout.
TEST_F(RemindersWindow, ALoadedReminderIsMovedBySavingAndDeletedAfterConfirmation)
{
    test::doubleClickRow(w->Grid1, 0);
    EXPECT_EQ(w->A4->text(), QStringLiteral("20/12/2023"));
    EXPECT_EQ(w->A13->toPlainText(), QStringLiteral("encomendar tintas"));
    click(w, "Command20");
    EXPECT_EQ(ReminderStore(ctx.folder()).ofDay(d(20, 12, 2023)).size(), 1);
    click(w, "Command20");
    EXPECT_EQ(w->A4->text(), QStringLiteral("18/02/2024"));
    EXPECT_EQ(ReminderStore(ctx.folder()).ofDay(d(19, 1, 2024)).size(), 1);
    EXPECT_EQ(ReminderStore(ctx.folder()).all().size(), 2);

    // The first deletion is answered with No and must change nothing; the second is confirmed,
    // removes the loaded reminder and clears code and date back to a new entry for today.
    ctx.messages.answer(MessageService::Answer::No);
    click(w, "Command18");
    EXPECT_EQ(ReminderStore(ctx.folder()).all().size(), 2);
    click(w, "Command18");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Confirma exclusão?"));
    EXPECT_EQ(column(w->Grid1, 1), QStringList{"pagar aluguel"});
    EXPECT_TRUE(w->CD->text().isEmpty());
    EXPECT_EQ(w->A4->text(), QStringLiteral("05/03/2024"));

    test::typeThenTab(w->A4, QStringLiteral("10022024"));
    // Lists the reminders of the date in the field: one on 10/02/2024, none the day after.
    click(w, "Command2");
    EXPECT_EQ(column(w->Grid1, 1), QStringList{"pagar aluguel"});
    test::typeThenTab(w->A4, QStringLiteral("11022024"));
    click(w, "Command2");
    EXPECT_EQ(w->list()->rowCount(), 0);
}

// Sets up one case per source and compares the whole column: the birthday 0503 fits the clock's 5
// March, and the cancelled appointment counts as well, which makes two. Sources without rows show
// "0", not an empty cell.
TEST_F(SideWindowsTest, TheNoticesShowTheDaysCountsInTheirOrder)
{
    DataFolder& f = ctx.folder();
    test::addClient(f, QStringLiteral("00001"), QStringLiteral("MARIA"),
                    {{QStringLiteral("A9"), QStringLiteral("0503")}});
    test::addAppointment(f, QStringLiteral("0000001"), d(5, 3, 2024), QStringLiteral("09:00"),
                         QStringLiteral("ANA"), QStringLiteral("MARIA"), {}, {}, QStringLiteral("CANCELADO"));
    test::addAppointment(f, QStringLiteral("0000002"), d(5, 3, 2024), QStringLiteral("10:00"),
                         QStringLiteral("ANA"), QStringLiteral("JOANA"));
    test::addReceivable(f, QStringLiteral("000001"), QStringLiteral("MARIA"), d(5, 3, 2024),
                        Money::fromUnits(10), QStringLiteral("B"));
    ReminderStore(f).save({0, d(5, 3, 2024), QStringLiteral("hoje")});
    auto* w = open<veraviso>("veraviso");
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Avisos do dia"));
    EXPECT_EQ(column(w->Grid1, 0),
              (QStringList{"Aniversariante(s) do dia", "Agendamento(s)", "Conta(s) a pagar",
                           "Conta(s) a receber", "Produto(s) comprar", "Lembrete(s)"}));
    EXPECT_EQ(column(w->Grid1, 1), (QStringList{"1", "2", "0", "1", "0", "1"}));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("1"));
    EXPECT_EQ(QApplication::focusWidget(), w->Text1);
}

// A product's minimum stock stored by another tool past the guards (beyond the bound, or the text
// '12,50'), the folder opened again as the next start does: "Produto(s) comprar" shows no count,
// and why is told once and kept as the count's tip; the other notices are counted all the same.
TEST_F(SideWindowsTest, ANoticeTheFilesRefuseToCountSaysWhy)
{
    DataFolder& f = ctx.folder();
    ReminderStore(f).save({0, d(5, 3, 2024), QStringLiteral("hoje")});
    for (const char* code : {"00001", "00002"})
        test::insertRow(f, QStringLiteral("produ.mdb"), QStringLiteral("CLIENTE"),
                        {{QStringLiteral("CD"), QString::fromLatin1(code)},
                         {QStringLiteral("A1"), QStringLiteral("PRODUTO %1").arg(QString::fromLatin1(code))},
                         {QStringLiteral("A6"), QVariant::fromValue<qlonglong>(10000)}});
    // Both passes change the same product, so the second value replaces the first. The inner
    // quotes of '12,50' make SQL store a text where a number belongs.
    for (const char* value : {"9999999999901", "'12,50'"}) {
        SCOPED_TRACE(value);
        test::storeAsAnotherTool(
            ctx.temp.file(QStringLiteral("produ.mdb")),
            QStringLiteral("UPDATE CLIENTE SET A6 = %1 WHERE CD = '00002'").arg(QString::fromLatin1(value)));
        DataFolder(ctx.temp.path()).prepare();
        ctx.messages.clear();
        // Built directly rather than through the window registry, so each pass gets a new window
        // that counts from the start. The messages were cleared just before, so the single one
        // expected comes from this window.
        veraviso w(ctx.context);
        ASSERT_EQ(ctx.messages.texts().size(), 1);
        const QString reason = ctx.messages.last();
        // The reason has to lead to the damaged value: file, field and code of the row.
        for (const char* named : {"produ.mdb", "A6", "00002"})
            EXPECT_TRUE(reason.contains(QString::fromLatin1(named))) << reason.toStdString();
        // The refused count is an empty cell, distinct from the "0" of a source without rows. The
        // reminder count after it is still made and has no tip.
        EXPECT_EQ(column(w.Grid1, 1), (QStringList{"0", "0", "0", "0", "", "1"}));
        EXPECT_EQ(w.Grid1->item(4, 1)->toolTip(), reason);
        EXPECT_EQ(w.Grid1->item(5, 1)->toolTip(), QString());
    }
}

TEST(StartOfTheDay, TheNoticesOpenOverTheMainScreenAtStart)
{
    test::TestContext tc;
    registerFoundationWindows(tc.windows);
    // The start needs windows of both groups: the main screen and, over it, the notices, which
    // come with the appointment windows.
    registerAppointmentWindows(tc.windows);
    UserPermissions(tc.folder())
        .save(QStringLiteral("ROSA"), QStringLiteral("rosa1"), UserPermissions::defaultRows());
    {
        // The inner scope closes the data file again before the start sequence uses the folder.
        DataFile file(tc.folder(), QStringLiteral("lay.Mdb"));
        file.exec(QStringLiteral("INSERT INTO lay (lay) VALUES ('1')"));
    }
    // Dated by the context's clock, so the last notice counts 1 on whatever day the test runs.
    ReminderStore(tc.folder()).save({0, tc.clock.today(), QStringLiteral("hoje")});
    SingleInstance instance(tc.temp.path());
    VERI start(tc.context);
    ASSERT_EQ(start.load(instance), VERI::Outcome::MainScreen);
    QWidget* main = tc.windows.find(QStringLiteral("SENHA"));
    auto* notices = qobject_cast<veraviso*>(tc.windows.find(QStringLiteral("veraviso")));
    ASSERT_NE(notices, nullptr);
    EXPECT_TRUE(notices->isVisible());
    EXPECT_EQ(column(notices->Grid1, 1).last(), QStringLiteral("1"));
    delete main; // not closed: closing would leave the program
}

} // namespace
