/*
 * Tests the reminders kept by ReminderStore and the six daily counts produced by DayNotices.
 * NoticesSalon fills a temporary folder with clients, appointments, accounts, products and
 * reminders placed around a chosen day, and counts() turns the notices into "label=count" texts.
 * Since the data is laid out relative to the day, the same salon can be built for an ordinary date
 * or around 29 February. The last test shows that the counts are independent: a damaged file costs
 * only its own.
 */
#include "AppointmentFixtures.h"
#include "support/Records.h"
#include "support/TempFolder.h"

#include "appointments/DayNotices.h"
#include "appointments/ReminderStore.h"
#include "appointments/TimeSlots.h"
#include "data/DataFile.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// Takes day, month, year, the order in which dates are written in the expected texts; QDate wants
// the reverse.
QDate d(int day, int month, int year)
{
    return QDate(year, month, day);
}

QStringList texts(const QList<ReminderRecord>& reminders)
{
    QStringList out;
    for (const auto& r : reminders)
        out << r.date.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + r.text;
    return out;
}

TEST(ReminderStore, ListsByDateAcrossMonthsAndYears)
{
    test::TempFolder temp;
    ReminderStore store(temp.folder());
    // Number 0 marks a reminder that has not been saved yet; save() returns the record with the
    // number it was given.
    store.save({0, d(10, 2, 2024), QStringLiteral("pagar aluguel")});
    store.save({0, d(5, 1, 2024), QStringLiteral("ligar para D'Ávila")});
    store.save({0, d(20, 12, 2023), QStringLiteral("encomendar tintas")});
    // Entered as February, January, December, and listed by true date: sorted as dd/MM/yyyy text,
    // 20/12/2023 would come last instead of first.
    EXPECT_EQ(texts(store.all()), (QStringList{"20/12/2023 encomendar tintas",
                                               "05/01/2024 ligar para D'Ávila", "10/02/2024 pagar aluguel"}));
    EXPECT_EQ(texts(store.ofDay(d(5, 1, 2024))), QStringList{"05/01/2024 ligar para D'Ávila"});
    EXPECT_TRUE(store.ofDay(d(6, 1, 2024)).isEmpty());
}

TEST(ReminderStore, SavingTheSameReminderAgainUpdatesItInsteadOfAddingACopy)
{
    test::TempFolder temp;
    ReminderStore store(temp.folder());
    const ReminderRecord first = store.save({0, d(31, 1, 2024), QStringLiteral("revisar estoque")});
    EXPECT_GT(first.number, 0);
    // Passing the number back is what makes this an update; the date changes and the number does
    // not.
    const ReminderRecord again = store.save({first.number, d(1, 3, 2024), first.text});
    EXPECT_EQ(again.number, first.number);
    // The list holds exactly one reminder, the altered one, so no copy was added.
    EXPECT_EQ(store.all(), QList<ReminderRecord>{again});
    // Deleted in the meantime: saved again under its own number.
    EXPECT_TRUE(store.remove(first.number));
    EXPECT_FALSE(store.remove(first.number));
    // With no row left under that number, save() inserts one and keeps the number instead of
    // drawing a new one.
    EXPECT_EQ(store.save(again).number, first.number);
    EXPECT_EQ(store.all().size(), 1);
}

// A small salon on a fixed day, with a row of every kind on the day before, the day itself and
// the day after.
struct NoticesSalon
{
    test::TempFolder temp;
    QDate today;

    explicit NoticesSalon(const QDate& day) : today(day)
    {
        DataFolder& f = temp.folder();
        int code = 0;
        // Codes are counted up from 00001 so that each client has its own; the birthday goes in as
        // plain text, exactly as given.
        const auto client = [&](const QString& name, const QString& birthday) {
            test::addClient(f, QStringLiteral("%1").arg(++code, 5, 10, QLatin1Char('0')), name,
                            {{QStringLiteral("A9"), birthday}});
        };
        // Birthdays are day and month only: for 5 March the text is "0503".
        client(QStringLiteral("NASCIDA HOJE"), today.toString(QStringLiteral("ddMM")));
        client(QStringLiteral("INATIVA HOJE"), today.toString(QStringLiteral("ddMM")));
        // The same day written with a slash, "05/03", is a different text and is not expected in
        // the count.
        client(QStringLiteral("COM BARRA"), today.toString(QStringLiteral("dd/MM")));
        client(QStringLiteral("ONTEM"), today.addDays(-1).toString(QStringLiteral("ddMM")));
        client(QStringLiteral("BISSEXTA"), QStringLiteral("2902"));
        client(QStringLiteral("SEM DATA"), QString());

        int appointment = 0;
        // Two appointments fall on the day itself, one of them cancelled, and one on each
        // neighbouring day. The count takes both of today's and neither of the others, so it is 2.
        for (const auto& [date, status] : {std::pair{today, "AGENDADO"},
                                           {today, "CANCELADO"},
                                           {today.addDays(-1), "AGENDADO"},
                                           {today.addDays(1), "AGENDADO"}})
            test::addAppointment(f, QStringLiteral("%1").arg(++appointment, 7, 10, QLatin1Char('0')), date,
                                 QStringLiteral("09:00"), QStringLiteral("ANA"), QStringLiteral("MARIA"), {},
                                 {}, QString::fromLatin1(status));

        int account = 0;
        // Two of the three are due today, with status A and B, and both count; the one due
        // tomorrow does not.
        for (const auto& [due, status] : {std::pair{today, "A"}, {today, "B"}, {today.addDays(1), "A"}})
            test::addReceivable(f, QStringLiteral("%1").arg(++account, 6, 10, QLatin1Char('0')),
                                QStringLiteral("MARIA"), due, Money::fromUnits(10),
                                QString::fromLatin1(status));
        // The account counter runs on from the receivables, so codes here start at 000004. Three
        // of the four are due today whatever their status; yesterday's stays out even though it
        // has status A.
        for (const auto& [due, status] :
             {std::pair{today, "B"}, {today.addDays(-1), "A"}, {today, "A"}, {today, "A"}})
            test::insertRow(
                f, QStringLiteral("Pagar.mdb"), QStringLiteral("CADA"),
                {{QStringLiteral("CODIGO"), QStringLiteral("%1").arg(++account, 6, 10, QLatin1Char('0'))},
                 {QStringLiteral("TP"), QString::fromLatin1(status)},
                 {QStringLiteral("C2"), due},
                 {QStringLiteral("C5"), QVariant::fromValue(Money::fromUnits(5))}});

        int product = 0;
        // Quantities are stored as the raw integer behind Quantity, so the text, with its decimal
        // comma, is parsed first and then unwrapped.
        const auto raw = [](const char* quantity) {
            return QVariant::fromValue<qlonglong>(Quantity::parseOrZero(QString::fromLatin1(quantity)).raw());
        };
        // Two of these are expected in the count, the ones strictly below their minimum: 1,5
        // against 2, and -1 against 0. A stock equal to its minimum, 2 against 2, does not count.
        for (const auto& [stock, minimum] : {std::pair{"2", "2"}, {"1,5", "2"}, {"-1", "0"}, {"3", "1"}})
            test::insertRow(
                f, QStringLiteral("produ.mdb"), QStringLiteral("CLIENTE"),
                {{QStringLiteral("CD"), QStringLiteral("%1").arg(++product, 5, 10, QLatin1Char('0'))},
                 {QStringLiteral("A1"), QStringLiteral("PRODUTO %1").arg(product)},
                 {QStringLiteral("A9"), raw(stock)},
                 {QStringLiteral("A6"), raw(minimum)}});

        ReminderStore reminders(f);
        reminders.save({0, today, QStringLiteral("hoje")});
        reminders.save({0, today.addDays(1), QStringLiteral("amanhã")});
    }

    // A notice whose count could not be made is written as "?", which keeps it apart from a true
    // zero.
    QStringList counts()
    {
        QStringList out;
        for (const auto& n : DayNotices::count(temp.folder(), today))
            out << n.label + QLatin1Char('=') + (n.count ? QString::number(*n.count) : QStringLiteral("?"));
        return out;
    }
};

TEST(DayNotices, CountEverythingOfExactlyTheDayWhateverItsState)
{
    NoticesSalon salon(d(5, 3, 2024));
    // The order of the labels is checked too, and the test of the damaged file further down relies
    // on those positions.
    EXPECT_EQ(salon.counts(),
              (QStringList{"Aniversariante(s) do dia=2", "Agendamento(s)=2", "Conta(s) a pagar=3",
                           "Conta(s) a receber=2", "Produto(s) comprar=2", "Lembrete(s)=1"}));
}

TEST(DayNotices, ABirthdayOn29FebruaryCountsOnlyInALeapYear)
{
    struct Case
    {
        QDate day;
        int birthdays; // NASCIDA HOJE and INATIVA HOJE are born on the day itself
    };
    // On 29 February 2024 the client born on "2902" joins the two born on the day, giving 3. On 28
    // February and 1 March 2026 the count stays at 2, so in a common year that birthday is not
    // moved to a neighbouring day. 28 February 2024 shows it is not counted early either.
    for (const Case& c : {Case{d(29, 2, 2024), 3}, Case{d(28, 2, 2026), 2}, Case{d(1, 3, 2026), 2},
                          Case{d(28, 2, 2024), 2}}) {
        SCOPED_TRACE(c.day.toString().toStdString());
        // A new salon for each case, because its birthdays are derived from the day.
        NoticesSalon salon(c.day);
        EXPECT_EQ(salon.counts().first(), QStringLiteral("Aniversariante(s) do dia=%1").arg(c.birthdays));
    }
}

TEST(DayNotices, AnEmptyDayCountsZeroesAndAnUnreadableFileLeavesOnlyItsCountOut)
{
    test::TempFolder temp;
    QStringList counts;
    // In a folder with no data the counts must be real zeroes; -1 stands in for a missing count so
    // that it cannot pass as 0.
    for (const auto& n : DayNotices::count(temp.folder(), d(5, 3, 2024)))
        counts << QString::number(n.count.value_or(-1));
    EXPECT_EQ(counts, (QStringList{"0", "0", "0", "0", "0", "0"}));

    test::TempFolder broken;
    {
        // The inner block closes the file, and so flushes the text to disk, before the counts are
        // taken.
        QFile damaged(broken.file(QStringLiteral("produ.mdb")));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write("not a database at all, just text that happens to lie in the salon's folder");
    }
    const auto notices = DayNotices::count(broken.folder(), d(5, 3, 2024));
    ASSERT_EQ(notices.size(), 6);
    // Index 4 is the products count. It has no value, and its refusal text names the file that
    // could not be read.
    EXPECT_FALSE(notices[4].count.has_value());
    EXPECT_TRUE(notices[4].refusal.contains(QStringLiteral("produ.mdb"))) << notices[4].refusal.toStdString();
    // An empty optional does not equal 0, so this also proves that the reminders, which come after
    // the failure, were still counted.
    EXPECT_EQ(notices[5].count, 0);
    EXPECT_EQ(notices[5].refusal, QString());
}

} // namespace
