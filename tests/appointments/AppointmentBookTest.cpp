/*
 * Exercises the agenda as the user sees it: the text of a grid row, weekday names, the
 * required-field check, a professional's day sheet and the filtered lists. Bookings go in through
 * AppointmentStore, while slots are inserted directly so a test can choose their codes. The day
 * sheet starts from the slot table and places bookings on it, whereas the list model starts from
 * the bookings. That is why a booking at a time with no slot is absent from the sheet.
 */
#include "support/Records.h"
#include "support/TempFolder.h"

#include "appointments/AppointmentBook.h"
#include "appointments/AppointmentListModel.h"
#include "appointments/AppointmentStore.h"

#include <gtest/gtest.h>

using namespace tervix;
namespace book = tervix::appointmentbook;

namespace {

const QDate Day(2026, 3, 10);

AppointmentRecord appointment(const QString& professional, const QString& slot, const QDate& date,
                              const QString& client, const QString& service = QStringLiteral("CORTE"))
{
    AppointmentRecord a;
    a.professional = professional;
    a.slot = slot;
    a.date = date;
    a.client = client;
    a.service = service;
    // Stored as bare digits; the grid and the lists show it as (11)3456-7890.
    a.phone = QStringLiteral("1134567890");
    return a;
}

// Writes the row directly instead of going through TimeSlots, so the code is the caller's choice
// and the slot order is under the test's control.
void addSlot(DataFolder& folder, const char* code, const char* time)
{
    test::insertRow(folder, QStringLiteral("hora.mdb"), QStringLiteral("hora"),
                    {{"codigo", QString::fromLatin1(code)}, {"hora", QString::fromLatin1(time)}});
}

// Reads the display text through the model's index, the same way a view would, so the order of the
// result is the order of the rows on screen.
QStringList column(const QAbstractItemModel& model, int column)
{
    QStringList texts;
    for (int r = 0; r < model.rowCount(); ++r)
        texts << model.index(r, column).data().toString();
    return texts;
}

} // namespace

TEST(AppointmentBook, GridRowShowsTheDateAndThePhoneThroughThePattern)
{
    AppointmentRecord a =
        appointment(QStringLiteral("ANA"), QStringLiteral("08:30"), Day, QStringLiteral("MARIA"));
    a.code = QStringLiteral("0000007");
    // The status was never set in this record, so the last cell also shows that a new record
    // starts as AGENDADO.
    EXPECT_EQ(book::gridRow(a), (QStringList{"10/03/2026", "08:30", "CORTE", "MARIA", "(11)3456-7890", "ANA",
                                             "0000007", "AGENDADO"}));
    EXPECT_EQ(book::headers().size(), book::ColumnCount);
    // The heading's text includes a leading space and 38 trailing ones, and they are part of the
    // comparison.
    EXPECT_EQ(book::headers()[2], QStringLiteral(" Serviço") + QString(38, u' '));
}

TEST(AppointmentBook, WeekdayNamesStartOnSunday)
{
    // The three dates cover both ends of the week and a middle day: 8 March 2026 is a Sunday, 14
    // March a Saturday and 1 January 2025 a Wednesday.
    EXPECT_EQ(book::weekdayName(QDate(2026, 3, 8)), QStringLiteral("Domingo"));
    EXPECT_EQ(book::weekdayName(QDate(2025, 1, 1)), QStringLiteral("Quarta"));
    EXPECT_EQ(book::weekdayName(QDate(2026, 3, 14)), QString::fromUtf8("Sábado"));
    // An invalid date gives an empty name instead of some weekday.
    EXPECT_EQ(book::weekdayName(QDate()), QString());
}

TEST(AppointmentBook, RequiredFieldsInTheBookingsOrder)
{
    AppointmentRecord typed;
    // The flag decides whether the slot is demanded. With an empty record, true reports the slot
    // first, while false passes over it and reports the service.
    EXPECT_EQ(book::missingField(typed, true)->message, book::MissingSlot);
    EXPECT_EQ(book::missingField(typed, false)->message, book::MissingService);
    typed.slot = QStringLiteral("10:00");
    typed.service = QStringLiteral("CORTE");
    // Only the first missing field is reported, so filling slot and service moves the answer on to
    // the client and then to the professional.
    EXPECT_EQ(book::missingField(typed, true)->field, book::Client);
    typed.client = QStringLiteral(" "); // blanks count as filled
    EXPECT_EQ(book::missingField(typed, true)->message, book::MissingProfessional);
    typed.professional = QStringLiteral("ANA");
    // An empty result means nothing is missing.
    EXPECT_FALSE(book::missingField(typed, true));
}

// Slots entered 08:00, 07:00, 09:00: the sheet follows their codes and shows ANA's bookings in any
// letter case, never ANA PAULA's nor another day's.
TEST(AppointmentBook, DaySheetFollowsTheSlotCodesAndShowsTheBookedClient)
{
    test::TempFolder temp;
    addSlot(temp.folder(), "000001", "08:00");
    addSlot(temp.folder(), "000002", "07:00");
    addSlot(temp.folder(), "000003", "09:00");
    AppointmentStore store(temp.folder());
    QString code;
    // The code is kept because the sheet shows it in the booked row.
    store.book(
        appointment(QStringLiteral("ana"), QStringLiteral("07:00"), Day, QStringLiteral("MARIA D'ÁVILA")),
        &code);
    store.book(
        appointment(QStringLiteral("ANA PAULA"), QStringLiteral("08:00"), Day, QStringLiteral("JOANA")));
    store.book(
        appointment(QStringLiteral("ANA"), QStringLiteral("09:00"), Day.addDays(1), QStringLiteral("BIA")));
    store.book(appointment(QStringLiteral("ANA"), QStringLiteral("10:00"), Day,
                           QStringLiteral("CLARA"))); // no such slot

    // Three slots give three rows whatever the bookings are; the 10:00 booking adds none.
    const QList<QStringList> sheet = book::daySheet(temp.folder(), QStringLiteral("ANA"), Day);
    ASSERT_EQ(sheet.size(), 3);
    // A free slot still carries the date and the time, and the other six cells are empty. JOANA's
    // booking at this time belongs to ANA PAULA, so it must not appear.
    EXPECT_EQ(sheet[0], (QStringList{"10/03/2026", "08:00", "", "", "", "", "", ""}));
    // The professional cell shows the name as stored, "ana", not the "ANA" the sheet was asked
    // for.
    EXPECT_EQ(sheet[1], (QStringList{"10/03/2026", "07:00", "CORTE", QString::fromUtf8("MARIA D'ÁVILA"),
                                     "(11)3456-7890", "ana", code, "AGENDADO"}));
    // BIA's 09:00 booking is on the next day, so the slot stays free here.
    EXPECT_EQ(sheet[2][book::Client], QString());
}

// A cancelled booking leaves its slot free, so a second one can sit beside it: the row shows the
// first by code, and the professional's other slots stay as they are.
TEST(AppointmentBook, DaySheetShowsTheLiveAppointmentOfASlotBookedAgainAfterACancellation)
{
    test::TempFolder temp;
    addSlot(temp.folder(), "000001", "08:00");
    addSlot(temp.folder(), "000002", "09:00");
    AppointmentStore store(temp.folder());
    // Booked first so that it gets the lower code; the live booking then has to win by its status
    // and not by its place.
    AppointmentRecord cancelled =
        appointment(QStringLiteral("ANA"), QStringLiteral("09:00"), Day, QStringLiteral("JOANA"));
    cancelled.status = AppointmentRecord::Cancelled;
    QString first, second;
    ASSERT_EQ(store.book(cancelled, &first), AppointmentStore::Outcome::Done);
    ASSERT_EQ(
        store.book(appointment(QStringLiteral("Ana"), QStringLiteral("09:00"), Day, QStringLiteral("BIA")),
                   &second),
        AppointmentStore::Outcome::Done);
    // Codes are zero-padded to a fixed width, so comparing them as text gives their numeric order.
    ASSERT_LT(first, second);

    const QList<QStringList> sheet = book::daySheet(temp.folder(), QStringLiteral("ana"), Day);
    ASSERT_EQ(sheet.size(), 2);
    // The 08:00 row has no booking and must not pick up either of the 09:00 ones.
    EXPECT_EQ(sheet[0][book::Code], QString());
    EXPECT_EQ(sheet[1][book::Code], second);
    EXPECT_EQ(sheet[1][book::Client], QStringLiteral("BIA"));
    EXPECT_EQ(sheet[1][book::Status], AppointmentRecord::Booked);

    // With the new booking gone, the cancelled one shows in its slot again.
    ASSERT_TRUE(store.remove(second));
    const QList<QStringList> alone = book::daySheet(temp.folder(), QStringLiteral("ana"), Day);
    EXPECT_EQ(alone[1][book::Code], first);
    EXPECT_EQ(alone[1][book::Status], AppointmentRecord::Cancelled);
}

TEST(AppointmentBook, ListsCompareWholeNamesIgnoringCaseAndOrderDatesAsDates)
{
    test::TempFolder temp;
    AppointmentStore store(temp.folder());
    // Compared as dd/MM/yyyy text, 05/01/2025 would come before 20/12/2024; these dates show that
    // the order is by real date.
    store.book(appointment(QStringLiteral("ANA"), QStringLiteral("10:00"), QDate(2025, 1, 5),
                           QStringLiteral("MARIA")));
    store.book(appointment(QStringLiteral("Ana"), QStringLiteral("09:00"), QDate(2024, 12, 20),
                           QStringLiteral("maria"), QStringLiteral("Escova")));
    store.book(appointment(QStringLiteral("ANA PAULA"), QStringLiteral("08:00"), QDate(2024, 12, 20),
                           QStringLiteral("MARIANA")));

    AppointmentListModel list(temp.folder());
    list.showAll();
    // Two bookings share 20/12/2024, and the slot column shows that equal dates are then ordered
    // by slot, 08:00 before 09:00.
    EXPECT_EQ(column(list, book::Date), (QStringList{"20/12/2024", "20/12/2024", "05/01/2025"}));
    EXPECT_EQ(column(list, book::Slot), (QStringList{"08:00", "09:00", "10:00"}));
    // The same model is reused for every view, and each call replaces the rows of the one before.
    // MARIANA is left out because the whole name must match.
    list.showClient(QStringLiteral("Maria"));
    EXPECT_EQ(column(list, book::Client), (QStringList{"maria", "MARIA"}));
    // A prefix finds nobody here, unlike the service search further down.
    list.showClient(QStringLiteral("MAR"));
    EXPECT_EQ(list.rowCount(), 0);
    list.showProfessional(QStringLiteral("ana"));
    EXPECT_EQ(column(list, book::Professional), (QStringList{"Ana", "ANA"}));
    list.showService(QStringLiteral("ESCOVA"));
    EXPECT_EQ(column(list, book::Service), (QStringList{"Escova"}));
    // Among equal dates this order goes by name ignoring case, so Ana comes before ANA PAULA
    // although her slot is later.
    list.showDay(QDate(2024, 12, 20), AppointmentListModel::DayOrder::ByProfessional);
    EXPECT_EQ(column(list, book::Professional), (QStringList{"Ana", "ANA PAULA"}));
    EXPECT_EQ(column(list, book::Phone), (QStringList{"(11)3456-7890", "(11)3456-7890"}));
    // Here a prefix is enough: "esc" finds "Escova".
    list.showDayWithService(QDate(2024, 12, 20), QStringLiteral("esc"));
    EXPECT_EQ(column(list, book::Service), (QStringList{"Escova"}));
    // An invalid date empties the list instead of leaving the previous rows or showing all of
    // them.
    list.showDay(QDate(), AppointmentListModel::DayOrder::BySlot);
    EXPECT_EQ(list.rowCount(), 0);
}
