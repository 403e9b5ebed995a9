/*
 * Checks two things about the agenda reports: the selection text and template names a report
 * request carries, and the rows that filling a professional's day leaves in the TMP table. The Day
 * fixture writes slots and bookings into a temporary folder. The fill then merges them into
 * TMP50.MDB, which the test reads back through a plain query in insertion order.
 */
#include "AppointmentFixtures.h"
#include "support/TempFolder.h"

#include "appointments/AgendaReports.h"
#include "appointments/TimeSlots.h"
#include "data/DataFile.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace tervix;
using namespace tervix::agendareports;

namespace {

TEST(AgendaReports, TheDayFormulaWritesTheDayTwiceWithoutLeadingZeros)
{
    // Month 3 and day 5 must stay single digits; the expected text also keeps two spaces after
    // "and", so the match is exact to the character.
    EXPECT_EQ(dayFormula(QDate(2024, 3, 5)),
              QStringLiteral("{agenda.A4} >= Date ( 2024,3,5) and  {agenda.A4} <= Date ( 2024,3,5)"));
    EXPECT_EQ(dayFormula(QDate(2024, 12, 31)),
              QStringLiteral("{agenda.A4} >= Date ( 2024,12,31) and  {agenda.A4} <= Date ( 2024,12,31)"));
    const ReportRequest professional = request(Report::OneProfessional, QDate(2024, 3, 5));
    EXPECT_EQ(professional.templateName, QStringLiteral("\\AGE.rpt"));
    // This report carries no selection formula even though a date was passed.
    EXPECT_TRUE(professional.selection.isEmpty());
    EXPECT_EQ(request(Report::Blank, QDate(2024, 3, 5)).templateName, QStringLiteral("\\agenda1X.rpt"));
}

// Slots entered out of time order; ANA's day holds a booking in a slot, a cancelled one, one
// typed in lower case, and there are bookings of ANA PAULA and of another day.
struct Day
{
    test::TempFolder temp;
    const QDate day{2024, 3, 5};

    Day()
    {
        // Codes follow the order of entry, so 09:00 comes first here and 08:00 second.
        TimeSlots table(temp.folder());
        for (const char* t : {"09:00", "08:00", "10:00", "11:00"})
            table.add(QString::fromLatin1(t));
        DataFolder& f = temp.folder();
        test::addAppointment(f, QStringLiteral("0000001"), day, QStringLiteral("10:00"),
                             QStringLiteral("ANA"), QStringLiteral("MARIA"), QStringLiteral("CORTE"),
                             QStringLiteral("1134567890"));
        // The apostrophe in the name also checks that the text survives the trip into the buffer
        // unchanged.
        test::addAppointment(f, QStringLiteral("0000002"), day, QStringLiteral("08:00"),
                             QStringLiteral("ana"), QStringLiteral("D'ÁVILA"), QStringLiteral("ESCOVA"),
                             QStringLiteral("(11) 98765-4321"));
        test::addAppointment(f, QStringLiteral("0000003"), day, QStringLiteral("11:00"),
                             QStringLiteral("ANA"), QStringLiteral("JOANA"), QStringLiteral("UNHA"),
                             QStringLiteral(""), QStringLiteral("CANCELADO"));
        test::addAppointment(f, QStringLiteral("0000005"), day, QStringLiteral("09:00"),
                             QStringLiteral("ANA PAULA"), QStringLiteral("OUTRA"), QStringLiteral("CORTE"),
                             QStringLiteral(""));
        test::addAppointment(f, QStringLiteral("0000006"), day.addDays(1), QStringLiteral("09:00"),
                             QStringLiteral("ANA"), QStringLiteral("AMANHA"), QStringLiteral("CORTE"),
                             QStringLiteral(""));
    }
};

TEST(AgendaReports, TheBufferHoldsTheProfessionalsDayOnlyAfterEachFill)
{
    Day d;
    // Filled first for another name so that any row left behind would show up in the result of the
    // second fill.
    fillProfessionalDay(d.temp.folder(), QStringLiteral("ANA PAULA"), d.day);
    fillProfessionalDay(d.temp.folder(), QStringLiteral("ANA"), d.day);
    DataFile buffer(d.temp.folder(), QStringLiteral("TMP50.MDB"));
    // Ordering by rowid exposes the order in which the fill inserted its rows.
    Rows q =
        buffer.query(QStringLiteral("SELECT PROFI, DATA, DIA, HORA, CLIENTE FROM TMP ORDER BY rowid"));
    QStringList rows;
    while (q.next())
        rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                            q.value(3).toString(), q.value(4).toString()}
                    .join(QLatin1Char('|'));
    // Four slots give four rows. 09:00 stays without a client because only ANA PAULA has it on
    // this day and ANA's own 09:00 is a day later. 08:00 comes from the booking stored as "ana"
    // but carries the name asked for, and the cancelled 11:00 still shows JOANA.
    EXPECT_EQ(rows, (QStringList{"ANA|2024-03-05|Terça|09:00|", "ANA|2024-03-05|Terça|08:00|D'ÁVILA",
                                 "ANA|2024-03-05|Terça|10:00|MARIA", "ANA|2024-03-05|Terça|11:00|JOANA"}));
}

} // namespace
