/*
 * Drives the appointment book as a user does: listing, booking, altering, deleting, the board of
 * professionals, look-ups and the hand-over to the ticket window. The fixture fills the folder but
 * leaves the window closed, so each test can store its own appointments before open(), when the
 * book reads its first list. Fields are typed key by key and left with Tab, because checks and
 * look-ups run on leaving them. Outcomes are read from the grid and the recorded messages, and the
 * stored rows are counted with SQL to show what was or was not written.
 */
#include "support/Records.h"
#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "appointments/AppointmentStore.h"
#include "appointments/windows/AppointmentWindows.h"
#include "appointments/windows/agenda.h"
#include "data/DataFile.h"
#include "ticket/SaleRecorder.h"
#include "ticket/TicketHeaderStore.h"
#include "ticket/windows/SER.h"
#include "ticket/windows/TicketWindows.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// Shared ground of the tests: 31/12/2024 as today, ANA as the user, three professionals, one
// client, one service and three slots. The window pointer stays null until open() and is replaced
// when a test opens the book again.
struct AgendaWindow : ::testing::Test
{
    test::TestContext ctx;
    agenda* window = nullptr;

    void SetUp() override
    {
        ctx.clock.setDate(QDate(2024, 12, 31));
        ctx.session.userName = QStringLiteral("ANA");
        registerAppointmentWindows(ctx.windows);
        // The ticket windows are registered too, since the book opens "SER" by name when it hands
        // a booking over.
        registerTicketWindows(ctx.windows);
        int code = 1;
        // "ANA PAULA" begins with another professional's whole name, so a comparison by prefix
        // would mix up their lists.
        for (const char* name : {"ANA", "ANA PAULA", "BIA"})
            test::insertRow(ctx.folder(), QStringLiteral("profi.mdb"), QStringLiteral("CLIENTE"),
                            {{"CD", QStringLiteral("%1").arg(code++, 5, 10, QChar(u'0'))},
                             {"A1", QString::fromLatin1(name)},
                             {"A20", QStringLiteral("1")}});
        test::addClient(ctx.folder(), QStringLiteral("00001"), QStringLiteral("MARIA"),
                        {{"A2", QStringLiteral("1134567890")}});
        // The price and the duration given here are the 50,00 and "40 min" that the book shows
        // once CORTE is typed.
        test::insertRow(ctx.folder(), QStringLiteral("FILI.mdb"), QStringLiteral("FILI"),
                        {{"A1", QStringLiteral("CORTE")},
                         {"A2", QVariant::fromValue(Money::fromUnits(50))},
                         {"A7", QStringLiteral("40 min")}});
        int slot = 1;
        // The codes run 000001 for 08:00, 000002 for 07:00 and 000003 for 09:00. A list by slot
        // code therefore differs from a list by time, and the tests can tell which one is shown.
        for (const char* time : {"08:00", "07:00", "09:00"})
            test::insertRow(ctx.folder(), QStringLiteral("hora.mdb"), QStringLiteral("hora"),
                            {{"codigo", QStringLiteral("%1").arg(slot++, 6, 10, QChar(u'0'))},
                             {"hora", QString::fromLatin1(time)}});
    }
    // Closes whatever the test left open; a name that is not found is skipped. The events are
    // processed before the context and its folder go away.
    void TearDown() override
    {
        for (const char* name : {"agenda", "SER"})
            if (QWidget* w = ctx.windows.find(QString::fromLatin1(name)))
                w->close();
        QApplication::processEvents();
    }

    // Called by the test itself once its rows are stored. Activation is needed for the focus and
    // for typed keys to reach the window.
    void open()
    {
        window = qobject_cast<agenda*>(ctx.windows.open(QStringLiteral("agenda")));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(test::activate(window));
    }
    void click(const char* name) { test::click(window, name); }
    // Enters the field as Tab does, types key by key over its text and leaves it with Tab.
    void type(QWidget* field, const QString& keys)
    {
        field->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // The keys go to whichever widget holds the focus after the events are handled, so the
        // same helper serves line edits and combo boxes. Tab is sent to the focus holder as well.
        QTest::keyClicks(QApplication::focusWidget(), keys);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Stores an appointment directly, without the window and its questions, and requires success.
    // Service and phone are the same for every booking; codes follow the order of the calls, so
    // the first is 0000001.
    void book(const char* professional, const QDate& date, const char* slot, const char* client)
    {
        AppointmentRecord a;
        a.professional = QString::fromLatin1(professional);
        a.date = date;
        a.slot = QString::fromLatin1(slot);
        a.client = QString::fromLatin1(client);
        a.service = QStringLiteral("CORTE");
        a.phone = QStringLiteral("1134567890");
        ASSERT_EQ(AppointmentStore(ctx.folder()).book(a), AppointmentStore::Outcome::Done);
    }
    QStringList column(int c) const
    {
        QStringList texts;
        // value() gives an empty string for a column that a row does not have, so the result keeps
        // one entry per row.
        for (const QStringList& row : window->gridRows())
            texts << row.value(c);
        return texts;
    }
    // The default condition "1" is true for every row and counts the whole table; a given
    // condition narrows it. The file is opened afresh, so what counts is what is stored, not what
    // the window shows.
    int stored(const QString& where = QStringLiteral("1"))
    {
        return DataFile(ctx.folder(), QStringLiteral("AGENDA.Mdb"))
            .scalar(QStringLiteral("SELECT COUNT(*) FROM AGENDA WHERE ") + where)
            .toInt();
    }
    void doubleClickRow(int row) { test::doubleClickRow(window->Grid1, row); }
};

} // namespace

// The appointment of 01/01/2025 is outside today's list. ANA comes first although her booking was
// stored later and is at a later hour, so the opening list is sorted by professional.
TEST_F(AgendaWindow, OpensOnTodaysListWithItsCounters)
{
    book("BIA", QDate(2024, 12, 31), "09:00", "MARIA");
    book("ANA", QDate(2024, 12, 31), "10:00", "JOANA");
    book("ANA", QDate(2025, 1, 1), "10:00", "JOANA");
    open();
    EXPECT_EQ(column(5), (QStringList{"ANA", "BIA"})); // by professional
    EXPECT_EQ(test::textOf(window->T1), QStringLiteral("3"));
    EXPECT_EQ(test::textOf(window->T2), QStringLiteral("2"));
    EXPECT_EQ(test::textOf(window->DIA1), QString::fromUtf8("Terça"));
    EXPECT_EQ(window->A4->text(), QStringLiteral("31/12/2024"));
    EXPECT_EQ(window->ST->currentText(), QStringLiteral("AGENDADO"));
    EXPECT_EQ(window->A5->count(), 3);
    // 07:00 in the second place shows the slot list in code order, not by time.
    EXPECT_EQ(window->A5->itemText(1), QStringLiteral("07:00"));
}

// The booking typed field by field: leaving the date shows ANA's day by slot code; the booked
// client appears in her slot; the same booking again is refused.
TEST_F(AgendaWindow, BookingTypedShowsOnTheDaySheetAndIsRefusedTwice)
{
    open();
    type(window->Combo1, QStringLiteral("ANA"));
    type(window->A4, QStringLiteral("10032026"));
    // Nothing is booked on this day, yet three rows appear: with a professional chosen, the sheet
    // has a row for each slot, free or not.
    EXPECT_EQ(column(1), (QStringList{"08:00", "07:00", "09:00"}));
    EXPECT_EQ(test::textOf(window->DIA1), QString::fromUtf8("Terça"));
    type(window->A5, QStringLiteral("07:00"));
    type(window->A2, QStringLiteral("MARIA"));
    EXPECT_EQ(window->A3->text(), QStringLiteral("1134567890")); // the client's phone
    type(window->A1, QStringLiteral("CORTE"));
    EXPECT_EQ(test::textOf(window->S2), QStringLiteral("50,00"));
    click("Command20");
    // Comparing the complete list shows that typing the fields raised no message of its own: only
    // the question and the success.
    EXPECT_EQ(ctx.messages.texts(),
              (QStringList{"Confirma agendamento?", "Agendamento realizado com sucesso."}));
    EXPECT_EQ(window->CODIGO->text(), QStringLiteral("0000001"));
    // The date is stored as year-month-day text, whereas the grid shows 10/03/2026.
    EXPECT_EQ(
        stored(QStringLiteral("A4 = '2026-03-10' AND A5 = '07:00' AND combo1 = 'ANA' AND A2 = 'MARIA'")), 1);
    const QList<QStringList> rows = window->gridRows();
    ASSERT_EQ(rows.size(), 3);
    // 07:00 has the second slot code, hence row 1. The phone was plain digits in the field and
    // gets its pattern here; code and status come from the new record.
    EXPECT_EQ(rows[1], (QStringList{"10/03/2026", "07:00", "CORTE", "MARIA", "(11)3456-7890", "ANA",
                                    "0000001", "AGENDADO"}));

    // The fields still hold the booking just made, so a second click tries exactly the same one.
    // It must add no row and put the cursor on the time, the field to change.
    ctx.messages.clear();
    click("Command20");
    EXPECT_EQ(ctx.messages.last(),
              QStringLiteral("Já existe um agendamento para a data, horário e profissional."));
    EXPECT_EQ(stored(), 1);
    EXPECT_TRUE(window->A5->hasFocus());
}

// Professional, client and service are empty as well as the time. The time is asked for first, and
// once it is there the service comes before the other two.
TEST_F(AgendaWindow, RequiredFieldsComeInOrderAndNothingIsWritten)
{
    open();
    click("Command20");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("O campo Horário não pode ficar em branco."));
    type(window->A5, QStringLiteral("08:00"));
    click("Command20");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("O campo serviço não pode ficar em branco."));
    // Altering and deleting need an appointment loaded by a double click, and the client list
    // needs a client; each button gives its own message. The closing count covers all the refusals
    // above.
    click("Command10");
    EXPECT_EQ(ctx.messages.last(),
              QStringLiteral("Primeiro faça a busca do agendamento (com um duplo clique sobre o mesmo)."));
    click("Command18");
    EXPECT_EQ(ctx.messages.last(),
              QStringLiteral("De um duplo clique sobre o agendamento que deseja excluir."));
    click("Command2");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Selecione o cliente para consultar pelo mesmo."));
    EXPECT_EQ(stored(), 0);
}

// An incomplete date typed without a professional stays in the field (the sheet asks for the
// professional first); the day list then refuses it instead of querying a broken date.
TEST_F(AgendaWindow, AnIncompleteDateIsRefusedWithAMessage)
{
    open();
    type(window->A4, QStringLiteral("1003"));
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Selecione o profissional antes."));
    // The field still holds day and month only. Both the day list and the step to the next day
    // must refuse it.
    click("Command11");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Data inválida: digite a data completa (dd/mm/aaaa)."));
    click("Command4");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Data inválida: digite a data completa (dd/mm/aaaa)."));
    // The board refuses it too, instead of reading the professionals' day of a broken date.
    ctx.messages.clear();
    // The expected text equals the earlier one, so the messages are cleared first; otherwise the
    // old message would satisfy the check.
    window->PESQ2();
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Data inválida: digite a data completa (dd/mm/aaaa)."));
}

// The three dates lie where adding or taking a day is not just a change of the day number: the
// turn of the year and 29 February 2024.
TEST_F(AgendaWindow, ArrowsCrossTheYearAndTheLeapDay)
{
    book("ANA", QDate(2025, 1, 1), "09:00", "MARIA");
    book("BIA", QDate(2025, 1, 1), "08:00", "JOANA");
    book("ANA", QDate(2024, 2, 29), "10:00", "CLARA");
    open();
    click("Command4");
    EXPECT_EQ(window->A4->text(), QStringLiteral("01/01/2025"));
    EXPECT_EQ(test::textOf(window->DT1), QStringLiteral("01/01/2025"));
    EXPECT_EQ(test::textOf(window->DIA1), QStringLiteral("Quarta"));
    // BIA's 08:00 comes before ANA's 09:00, so this list is sorted by time; by professional, as on
    // opening, ANA would lead.
    EXPECT_EQ(column(1), (QStringList{"08:00", "09:00"}));
    EXPECT_EQ(test::textOf(window->T2), QStringLiteral("2"));
    EXPECT_EQ(test::textOf(window->T1), QStringLiteral("0"));

    type(window->A1, QStringLiteral("cor")); // the service prefix, any letter case
    // One day forward from 28/02/2024 is 29/02/2024, and one day back from 01/03/2024 is the same
    // day, a Thursday. CLARA's service is CORTE, so she is listed under the prefix "cor".
    type(window->A4, QStringLiteral("28022024"));
    click("Command4");
    EXPECT_EQ(window->A4->text(), QStringLiteral("29/02/2024"));
    EXPECT_EQ(column(3), (QStringList{"CLARA"}));
    type(window->A4, QStringLiteral("01032024"));
    click("Command6");
    EXPECT_EQ(window->A4->text(), QStringLiteral("29/02/2024"));
    EXPECT_EQ(test::textOf(window->DIA1), QStringLiteral("Quinta"));
}

// Every list here must take in the same name in another letter case and leave out the longer one
// that begins alike: ANA PAULA for the professional, MARIANA for the client.
TEST_F(AgendaWindow, ListsByNameIgnoreCaseLikeTheDaySheet)
{
    book("ana", QDate(2024, 12, 20), "09:00", "maria");
    book("ANA", QDate(2025, 1, 5), "10:00", "MARIA");
    book("ANA PAULA", QDate(2024, 12, 20), "10:00", "MARIANA");
    open();
    type(window->Combo1, QStringLiteral("ANA"));
    click("Command3");
    // The list of a professional is not bound to the date in the field: it holds both of her
    // appointments, in real date order, with 20/12/2024 before 05/01/2025.
    EXPECT_EQ(column(0), (QStringList{"20/12/2024", "05/01/2025"}));
    EXPECT_EQ(test::textOf(window->T2), QStringLiteral("2"));
    type(window->A2, QStringLiteral("MARIA"));
    click("Command2");
    EXPECT_EQ(column(3), (QStringList{"maria", "MARIA"}));
    // The full list takes in ANA PAULA's appointment as well, hence three, although names are
    // still typed in the fields.
    click("Command14");
    EXPECT_EQ(test::textOf(window->T2), QStringLiteral("3"));
}

// Loading a row shows the phone through the pattern; altering the client keeps the stored digits.
TEST_F(AgendaWindow, AlterationKeepsTheStoredPhoneAndRefusesATakenSlot)
{
    book("ANA", QDate(2024, 12, 31), "08:00", "MARIA");
    book("ANA", QDate(2024, 12, 31), "09:00", "JOANA");
    open();
    doubleClickRow(0);
    EXPECT_EQ(window->CODIGO->text(), QStringLiteral("0000001"));
    EXPECT_EQ(window->A3->text(), QStringLiteral("(11)3456-7890"));
    type(window->A2, QStringLiteral("CLARA"));
    click("Command10");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Agendamento alterado com sucesso."));
    // The field showed (11)3456-7890, but the stored value must stay 1134567890; saving the shown
    // text would put the pattern into the data. The code is unchanged, so the row was altered, not
    // added.
    EXPECT_EQ(stored(QStringLiteral("CODIGO = '0000001' AND A2 = 'CLARA' AND A3 = '1134567890'")), 1);
    EXPECT_TRUE(window->A2->currentText().isEmpty());

    // The 09:00 appointment moved onto 08:00: refused, nothing written.
    doubleClickRow(1);
    EXPECT_EQ(window->CODIGO->text(), QStringLiteral("0000002"));
    // 08:00 with ANA is still taken by the first appointment, now under CLARA, so altering follows
    // the same conflict rule as booking.
    type(window->A5, QStringLiteral("08:00"));
    click("Command10");
    EXPECT_EQ(ctx.messages.last(),
              QStringLiteral("Já existe um agendamento para a data, horário e profissional."));
    EXPECT_EQ(stored(QStringLiteral("CODIGO = '0000002' AND A5 = '09:00'")), 1);
}

// The deletion is made while the book shows 01/01/2025. Afterwards it must be back on today, with
// JOANA's appointment listed and no code left that a second deletion could use.
TEST_F(AgendaWindow, DeletionEndsOnTodaysList)
{
    book("ANA", QDate(2025, 1, 1), "08:00", "MARIA");
    book("ANA", QDate(2024, 12, 31), "08:00", "JOANA");
    open();
    click("Command4");
    doubleClickRow(0);
    click("Command18");
    // Only the last two messages are taken, so any told before the deletion do not matter.
    EXPECT_EQ(ctx.messages.texts().mid(ctx.messages.texts().size() - 2),
              (QStringList{"Deseja realmente apagar este agendamento?", "Exclusão realizada com sucesso."}));
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(window->A4->text(), QStringLiteral("31/12/2024"));
    EXPECT_EQ(column(3), (QStringList{"JOANA"}));
    EXPECT_TRUE(window->CODIGO->text().isEmpty());
}

// Thirteen professionals use the agenda: the thirteenth gets no box. A booking stored as "ana"
// shows in ANA's grid.
TEST_F(AgendaWindow, BoardShowsTwelveProfessionalsAndComparesNamesIgnoringCase)
{
    // Ten more professionals, codes 00004 to 00013, join the three from SetUp and make thirteen,
    // one more than the board holds.
    for (int i = 4; i <= 13; ++i)
        test::insertRow(ctx.folder(), QStringLiteral("profi.mdb"), QStringLiteral("CLIENTE"),
                        {{"CD", QStringLiteral("%1").arg(i, 5, 10, QChar(u'0'))},
                         {"A1", QStringLiteral("PROF%1").arg(i)},
                         {"A20", QStringLiteral("1")}});
    book("ana", QDate(2024, 12, 31), "10:00", "MARIA");
    book("ANA", QDate(2024, 12, 31), "08:00", "JOANA");
    book("PROF13", QDate(2024, 12, 31), "08:00", "CLARA");
    open();
    EXPECT_EQ(window->p[0]->text(), QStringLiteral("ANA"));
    EXPECT_EQ(window->p[11]->text(), QStringLiteral("PROF12"));
    // The board is on the second tab, which is brought up before its grids are read.
    test::clickTab(window->SSTab1, 1);
    QTableWidget* ana = window->GridP[0];
    ASSERT_EQ(ana->rowCount(), 2);
    // JOANA at 08:00 was stored after MARIA at 10:00 and comes first, so a board grid runs by
    // time.
    EXPECT_EQ(ana->item(0, 2)->text(), QStringLiteral("JOANA"));
    EXPECT_EQ(ana->item(1, 2)->text(), QStringLiteral("MARIA"));
    // ANA's bookings must not spill into the grid of ANA PAULA, whose name begins the same way.
    EXPECT_EQ(window->GridP[1]->rowCount(), 0); // ANA PAULA
    // CLARA is booked with the thirteenth professional. She must be missing from the board
    // altogether, not moved into someone else's grid.
    for (QTableWidget* g : window->GridP)
        for (int r = 0; r < g->rowCount(); ++r)
            EXPECT_NE(g->item(r, 2)->text(), QStringLiteral("CLARA"));
}

// The same click is made twice, first without and then with the "Comanda" permission. Refused, it
// opens no ticket and leaves the book as it was; allowed, it passes client, service and
// professional on and closes the book.
TEST_F(AgendaWindow, AbrirComandaHandsTheBookingToTheTicketWithTheComandaRight)
{
    open();
    type(window->Combo1, QStringLiteral("ANA"));
    type(window->A2, QStringLiteral("MARIA"));
    type(window->A1, QStringLiteral("CORTE"));
    click("Command8"); // without the right: nothing
    EXPECT_EQ(ctx.windows.find(QStringLiteral("SER")), nullptr);
    EXPECT_TRUE(window->isVisible());

    ctx.session.permissions = {QStringLiteral("Agenda"), QStringLiteral("Comanda")};
    click("Command8");
    auto* ticket = ctx.windows.find<SER>(QStringLiteral("SER"));
    ASSERT_NE(ticket, nullptr);
    EXPECT_TRUE(ticket->isVisible());
    EXPECT_EQ(ticket->V2->currentText(), QStringLiteral("MARIA"));
    EXPECT_EQ(ticket->SERVI->currentText(), QStringLiteral("CORTE"));
    EXPECT_EQ(ticket->A3->currentText(), QStringLiteral("ANA"));
    // Handles the events left by closing, so that the book is gone when it is looked up.
    QApplication::processEvents();
    EXPECT_EQ(ctx.windows.find(QStringLiteral("agenda")), nullptr);
}

// "Abrir comanda" while the ticket window holds another client's open ticket: the booked service
// never goes on that ticket. With no open ticket of the booked client the ticket window goes to a
// new one, which "Abre comanda" opens; with one, that ticket is taken.
TEST_F(AgendaWindow, AbrirComandaNeverWritesOnAnotherClientsTicket)
{
    // The ticket window is opened before the book here, so each hand-over meets a window already
    // in use.
    ctx.session.permissions = {QStringLiteral("Agenda"), QStringLiteral("Comanda")};
    auto* ticket = qobject_cast<SER*>(ctx.windows.open(QStringLiteral("SER")));
    ASSERT_TRUE(ticket && test::activate(ticket));
    // Reads ticket, client, professional and service of each line as one string, in the order of
    // writing. The file is read at each call, so the checks compare stored lines and not the grid.
    const auto lines = [&] {
        return DataFile(ctx.folder(), QStringLiteral("TABE.mdb"))
            .column(QStringLiteral("SELECT A1 || '|' || A2 || '|' || A3 || '|' || A4 FROM TABE ORDER BY ID"));
    };
    // The ticket window shows where the booking is launched: the tab with the service lines,
    // whichever tab it was left on.
    const auto linesInSight = [&] { return ticket->SSTab1->currentWidget()->isAncestorOf(ticket->Grid1); };
    // Leaves the ticket window on its third tab before handing over, so that seeing the service
    // lines afterwards proves it changed tab. The book closes with each hand-over, which is why it
    // is opened anew here.
    const auto handOver = [&] {
        QTabBar* tabs = ticket->SSTab1->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
        ASSERT_EQ(ticket->SSTab1->currentIndex(), 2);
        open();
        type(window->Combo1, QStringLiteral("BIA"));
        type(window->A2, QStringLiteral("MARIA"));
        type(window->A1, QStringLiteral("CORTE"));
        click("Command8");
        QApplication::processEvents();
        ASSERT_TRUE(test::activate(ticket));
        EXPECT_TRUE(linesInSight()) << "on the tab " << ticket->SSTab1->currentIndex();
    };
    // Puts JOANA's ticket in hand with one line. The professional is not typed, and the line
    // carries ANA.
    type(ticket->V2, QStringLiteral("JOANA"));
    test::click(ticket, "Command20");
    type(ticket->SERVI, QStringLiteral("CORTE"));
    test::click(ticket, "Command1");
    ASSERT_EQ(lines(), QStringList({"00000001|JOANA|ANA|CORTE"}));

    ctx.messages.clear();
    handOver();
    EXPECT_EQ(ctx.messages.texts(),
              QStringList({SER::bookedClientHasNoTicket(QStringLiteral("00000001"), QStringLiteral("JOANA"),
                                                        QStringLiteral("MARIA"))}));
    // The window has moved to a new number with MARIA's name, but the ticket is not open yet: its
    // grid is empty, and a line can be launched only after the opening click.
    EXPECT_EQ(ticket->V1->text(), QStringLiteral("00000002"));
    EXPECT_EQ(ticket->V2->currentText(), QStringLiteral("MARIA"));
    EXPECT_EQ(ticket->Grid1->rowCount(), 0);
    test::click(ticket, "Command1"); // "Lança" before the ticket is opened: refused
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Primeiro clique em Abrir comanda."));
    EXPECT_EQ(lines(), QStringList({"00000001|JOANA|ANA|CORTE"}));
    test::click(ticket, "Command20");
    test::click(ticket, "Command1");
    EXPECT_EQ(lines(), QStringList({"00000001|JOANA|ANA|CORTE", "00000002|MARIA|BIA|CORTE"}));

    // JOANA's ticket back in hand; MARIA's open ticket is taken for her next booking.
    test::doubleClickRow(ticket->Grid2, 0);
    // Makes sure JOANA's ticket really is the one in hand; otherwise the next hand-over would
    // prove nothing.
    ASSERT_EQ(ticket->V1->text(), QStringLiteral("00000001"));
    ctx.messages.clear();
    handOver();
    EXPECT_TRUE(ctx.messages.texts().isEmpty()) << ctx.messages.texts().join(u'|').toStdString();
    // Here MARIA has an open ticket, 00000002, so the window goes back to it with the one line it
    // already had, and without a message.
    EXPECT_EQ(ticket->V1->text(), QStringLiteral("00000002"));
    EXPECT_EQ(ticket->Grid1->rowCount(), 1);
    test::click(ticket, "Command1");
    // The same service launched again is a second line on ticket 00000002, equal to the first;
    // JOANA's ticket still has its single line.
    EXPECT_EQ(lines(), QStringList({"00000001|JOANA|ANA|CORTE", "00000002|MARIA|BIA|CORTE",
                                    "00000002|MARIA|BIA|CORTE"}));

    // A booking handed over with its fields empty: a new ticket, nobody named.
    test::doubleClickRow(ticket->Grid2, 0);
    ASSERT_EQ(ticket->V1->text(), QStringLiteral("00000001"));
    // Nothing is typed in the book this time. No client can be matched, so the window leaves
    // JOANA's ticket for the new number 00000003 with the name empty.
    open();
    ctx.messages.clear();
    click("Command8");
    QApplication::processEvents();
    EXPECT_TRUE(ctx.messages.texts().isEmpty()) << ctx.messages.texts().join(u'|').toStdString();
    EXPECT_EQ(ticket->V1->text(), QStringLiteral("00000003"));
    EXPECT_TRUE(ticket->V2->currentText().isEmpty());
}

// "Abrir comanda" right after a sale was recorded in the ticket window: the recorded ticket takes
// no line of the booking. The ticket window goes to a new ticket holding the booked client, service
// and professional, which "Abre comanda" opens and "Lança" fills.
TEST_F(AgendaWindow, AbrirComandaAfterASaleRecordedGoesToANewTicket)
{
    ctx.session.permissions = {QStringLiteral("Agenda"), QStringLiteral("Comanda")};
    // The payment form is stored before the ticket window opens, because the closing below is paid
    // with it.
    test::insertRow(ctx.folder(), QStringLiteral("fp.mdb"), QStringLiteral("A1"),
                    {{"A1", QStringLiteral("DINHEIRO")}});
    auto* ticket = qobject_cast<SER*>(ctx.windows.open(QStringLiteral("SER")));
    ASSERT_TRUE(ticket && test::activate(ticket));
    type(ticket->V2, QStringLiteral("JOANA"));
    test::click(ticket, "Command20");
    type(ticket->SERVI, QStringLiteral("CORTE"));
    test::click(ticket, "Command1");
    test::click(ticket, "Command10");
    // The 50 paid is the price of the single CORTE on the ticket, so the sale can be recorded in
    // full.
    type(ticket->ff1, QStringLiteral("50"));
    type(ticket->ff3, QStringLiteral("DINHEIRO"));
    ctx.messages.clear();
    test::click(ticket, "Command5");
    ASSERT_EQ(ctx.messages.texts(), QStringList({SaleRecorder::confirmed()}));
    // After recording, the window still holds the closed ticket and stays on the closing tab; this
    // is the state from which the hand-over must get away.
    ASSERT_EQ(ticket->V1->text(), QStringLiteral("00000001"));
    ASSERT_EQ(ticket->SSTab1->currentIndex(), 1); // the closing, where the sale was recorded

    // The booking is stored and then loaded by a double click, so the hand-over is tried with a
    // saved appointment and not only with typed fields.
    book("BIA", QDate(2024, 12, 31), "08:00", "MARIA");
    open();
    doubleClickRow(0);
    ASSERT_EQ(window->A2->currentText(), QStringLiteral("MARIA"));
    ctx.messages.clear();
    click("Command8");
    QApplication::processEvents();
    ASSERT_TRUE(test::activate(ticket));
    EXPECT_TRUE(ctx.messages.texts().isEmpty()) << ctx.messages.texts().join(u'|').toStdString();
    EXPECT_EQ(ticket->V1->text(), QStringLiteral("00000002"));
    EXPECT_EQ(ticket->V2->currentText(), QStringLiteral("MARIA"));
    EXPECT_EQ(ticket->SERVI->currentText(), QStringLiteral("CORTE"));
    EXPECT_EQ(ticket->A3->currentText(), QStringLiteral("BIA"));
    EXPECT_EQ(ticket->Grid1->rowCount(), 0);
    EXPECT_TRUE(ticket->Command5->isEnabled()); // the recorded closing is gone with its ticket
    // The new ticket's tab, with its service lines, is the one in sight.
    EXPECT_TRUE(ticket->SSTab1->currentWidget()->isAncestorOf(ticket->Grid1))
        << "on the tab " << ticket->SSTab1->currentIndex();

    test::click(ticket, "Command20");
    EXPECT_EQ(ctx.messages.last(), TicketHeaderStore::openedMessage());
    test::click(ticket, "Command1");
    // The recorded ticket keeps its single line, marked FECHADO; the booked service is on ticket
    // 00000002, marked ABERTO.
    EXPECT_EQ(DataFile(ctx.folder(), QStringLiteral("TABE.mdb"))
                  .column(QStringLiteral("SELECT A1 || '|' || A2 || '|' || A3 || '|' || A4 || '|' || TP FROM "
                                         "TABE ORDER BY ID")),
              QStringList({"00000001|JOANA|ANA|CORTE|FECHADO", "00000002|MARIA|BIA|CORTE|ABERTO"}));
    // The ticket headers must tell the same story as the lines: JOANA's closed, MARIA's open, each
    // under its own number.
    EXPECT_EQ(
        DataFile(ctx.folder(), QStringLiteral("FECHA.mdb"))
            .column(QStringLiteral("SELECT CODIGO || '|' || A2 || '|' || TP FROM CADA ORDER BY CODIGO")),
        QStringList({"00000001|JOANA|FECHADO", "00000002|MARIA|ABERTO"}));
}

// The conflict rule takes the professional and the time without the blanks typed around them and
// in any letter case, and "Grava" chosen from the menu with the cursor still in the professional
// field checks the name typed there first, as leaving the field does.
TEST_F(AgendaWindow, GravaFromTheMenuChecksTheProfessionalAndTheRuleIgnoresBlanks)
{
    book("ANA", QDate(2026, 3, 10), "10:00", "JOANA");
    open();
    type(window->A4, QStringLiteral("10032026"));
    type(window->A5, QStringLiteral(" 10:00 "));
    type(window->A2, QStringLiteral("MARIA"));
    type(window->A1, QStringLiteral("CORTE"));
    // Types over the field without leaving it and triggers the menu action. Unlike a click on a
    // button, this moves no focus, so the field's own check has to be started by the action
    // itself.
    const auto gravaWithTheCursorIn = [&](QComboBox* field, const QString& keys) {
        field->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        field->lineEdit()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), keys);
        ctx.messages.clear();
        window->mnuGrava->trigger();
    };
    // ZECA is not registered: the name check reports it and empties the field, and the
    // required-field check then finds no professional. Two messages in this order, and no
    // confirmation is asked.
    gravaWithTheCursorIn(window->Combo1, QStringLiteral("ZECA"));
    EXPECT_EQ(ctx.messages.texts(),
              QStringList({QStringLiteral("Nome não cadastrado, verifique."),
                           QStringLiteral("O campo profissional não pode ficar em branco.")}));
    // " ana " passes as ANA, so the question is asked; the stored 10:00 then clashes with the
    // typed " 10:00 ". The conflict is found only after the confirmation.
    gravaWithTheCursorIn(window->Combo1, QStringLiteral(" ana "));
    EXPECT_EQ(ctx.messages.texts(),
              QStringList({QStringLiteral("Confirma agendamento?"),
                           QStringLiteral("Já existe um agendamento para a data, horário e profissional.")}));
    EXPECT_EQ(stored(), 1);

    // Another slot: booked without the blanks.
    gravaWithTheCursorIn(window->A5, QStringLiteral("11:00 "));
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Agendamento realizado com sucesso."));
    // Blanks are cut from both values before storing, but the letter case stays as typed: the row
    // holds "ana", although the professional is registered as ANA.
    EXPECT_EQ(stored(QStringLiteral("combo1 = 'ana' AND A5 = '11:00'")), 1);
}

// Leaving an emptied date with a professional chosen shows today's sheet; "Novo" keeps the slot;
// "Ver agenda da data" makes the row of a long service taller than the others.
TEST_F(AgendaWindow, EmptyDateBecomesTodayNewKeepsTheSlotAndLongServicesGetTallRows)
{
    // Filled in by hand because the helper has a fixed short service, and this test needs a long
    // one to see the row height change.
    AppointmentRecord a;
    a.professional = QStringLiteral("BIA");
    a.date = QDate(2024, 12, 31);
    a.slot = QStringLiteral("08:00");
    a.client = QStringLiteral("MARIA");
    a.service = QStringLiteral("HIDRATACAO COM ESCOVA E CORTE DE PONTAS"); // 39 characters
    ASSERT_EQ(AppointmentStore(ctx.folder()).book(a), AppointmentStore::Outcome::Done);
    book("ANA", QDate(2024, 12, 31), "09:00", "JOANA");
    open();
    type(window->Combo1, QStringLiteral("ANA"));
    window->A4->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window->A4, Qt::Key_Backspace); // the whole date is selected on entry
    QTest::keyClick(window->A4, Qt::Key_Tab);
    EXPECT_EQ(window->A4->text(), QStringLiteral("31/12/2024"));
    // ANA's sheet runs 08:00, 07:00, 09:00, so JOANA is in the third row. MARIA's 08:00 is with
    // BIA and must not fill the first.
    EXPECT_EQ(column(3), (QStringList{"", "", "JOANA"}));

    type(window->A5, QStringLiteral("09:00"));
    // Starting a new entry clears the professional and keeps the time.
    click("Command19");
    EXPECT_EQ(window->A5->currentText(), QStringLiteral("09:00"));
    EXPECT_TRUE(window->Combo1->currentText().isEmpty());

    click("Command9");
    EXPECT_EQ(column(2).first(), a.service);
    // Row 0 holds the long service at 08:00, row 1 the short one at 09:00. The other list, chosen
    // next, gives both rows the same height again.
    EXPECT_GT(window->Grid1->rowHeight(0), window->Grid1->rowHeight(1));
    click("Command11");
    EXPECT_EQ(window->Grid1->rowHeight(0), window->Grid1->rowHeight(1));
}

TEST_F(AgendaWindow, LookUpsOfProfessionalClientPhoneAndService)
{
    open();
    // The client is found by the stored digits of the phone, typed without the pattern.
    type(window->A3, QStringLiteral("1134567890"));
    click("Command24");
    EXPECT_EQ(window->A2->currentText(), QStringLiteral("MARIA"));

    // Cleared here so that the empty list further down shows that a known service is looked up
    // without any message.
    ctx.messages.clear();
    type(window->A1, QStringLiteral("CORTE"));
    EXPECT_EQ(test::textOf(window->S1), QStringLiteral("40 min"));
    EXPECT_EQ(test::textOf(window->S2), QStringLiteral("50,00"));
    EXPECT_TRUE(ctx.messages.texts().isEmpty());

    // Entering with Tab selects the whole text, so one Backspace empties the client that the phone
    // look-up had filled in.
    window->A2->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window->A2, Qt::Key_Backspace);
    click("Command7");
    EXPECT_EQ(ctx.messages.last(), QString::fromUtf8("O campo cliente não pode ficar em branco."));

    // An unknown professional is reported on leaving the field and taken out of it, so the name
    // cannot reach a list or a booking.
    type(window->Combo1, QStringLiteral("ZEZE"));
    EXPECT_EQ(ctx.messages.last(), QString::fromUtf8("Nome não cadastrado, verifique."));
    EXPECT_TRUE(window->Combo1->currentText().isEmpty());
}
