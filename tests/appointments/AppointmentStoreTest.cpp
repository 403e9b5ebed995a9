/*
 * Covers the rules AppointmentStore applies when it books, alters, removes and counts
 * appointments, along with the day queries that read them back. A booking is checked for a valid
 * date and for conflicts, then saved under a new code, and the outcome tells which step stopped
 * it. Conflicts are judged on trimmed, case-insensitive professional names and slots, and
 * cancelled appointments take no part on either side. The tests write through the store and read
 * either from it or through AppointmentListModel, which opens the same folder.
 */
#include "support/Records.h"
#include "support/TempFolder.h"

#include "appointments/AppointmentBook.h"
#include "appointments/AppointmentListModel.h"
#include "appointments/AppointmentStore.h"
#include "data/DataFile.h"

#include <gtest/gtest.h>

using namespace tervix;

namespace {

const QDate Day(2026, 3, 10);
using Outcome = AppointmentStore::Outcome;

// Client, service and phone are fixed because the conflict rule does not look at them; a test
// varies only what matters to it.
AppointmentRecord appointment(const QString& professional, const QString& slot, const QDate& date = Day,
                              const QString& status = AppointmentRecord::Booked)
{
    AppointmentRecord a;
    a.professional = professional;
    a.slot = slot;
    a.date = date;
    a.status = status;
    a.service = QStringLiteral("CORTE");
    a.client = QStringLiteral("MARIA D'ÁVILA");
    a.phone = QStringLiteral("1134567890");
    return a;
}

// A column of the agenda's list, as the agenda shows it.
QStringList column(const AppointmentListModel& list, int c)
{
    // Uses the model's own cells rather than its display role; value() gives an empty text if the
    // column is out of range.
    QStringList out;
    for (int r = 0; r < list.rowCount(); ++r)
        out << list.cells(r).value(c);
    return out;
}

// Books an appointment that must succeed and returns its new code. The check is non-fatal, so
// after a failure the test carries on, with whatever code the store left.
QString booked(AppointmentStore& store, const AppointmentRecord& a)
{
    QString code;
    EXPECT_EQ(store.book(a, &code), Outcome::Done);
    return code;
}

// One row of the conflict table: what is already stored at 10:00 on the day, what is then typed,
// and whether the store must refuse it.
struct ConflictCase
{
    const char* what;
    QString storedProfessional;
    QString storedStatus;
    QString professional;
    QString slot;
    QDate date;
    bool refused;
    QString status = AppointmentRecord::Booked; // of the appointment typed
};

} // namespace

// The book holds ANA at 10:00 on the day; each case books another appointment.
TEST(AppointmentStore, ConflictRuleRefusesOnlyTheSameProfessionalDateAndSlot)
{
    // The default status of the typed appointment is Booked, so only the last case, which types a
    // cancelled one, has to name it.
    const QString A = AppointmentRecord::Booked, C = AppointmentRecord::Cancelled;
    // The cases fall into three groups: differences that are ignored (letter case, including É and
    // é, and blanks at either end), differences that count (prefixes, another slot, another date),
    // and the cancelled status, which lifts the conflict from either side.
    const QList<ConflictCase> cases = {
        {"same professional, date and slot", "ANA", A, "ANA", "10:00", Day, true},
        {"professional in another case", "ANA", A, "ana", "10:00", Day, true},
        {"stored name in another case", "ana", A, "ANA", "10:00", Day, true},
        {"accented letter in another case", "JOSÉ", A, "josé", "10:00", Day, true},
        {"another professional", "ANA", A, "BIA", "10:00", Day, false},
        {"typed name a prefix of the stored one", "ANA PAULA", A, "ANA", "10:00", Day, false},
        {"stored name a prefix of the typed one", "ANA", A, "ANA PAULA", "10:00", Day, false},
        {"blanks after the slot", "ANA", A, "ANA", "10:00 ", Day, true},
        {"blanks before the slot", "ANA", A, "ANA", " 10:00", Day, true},
        {"blanks after the professional", "ANA", A, "ANA ", "10:00", Day, true},
        {"blanks before, another case", "ANA", A, " ana", "10:00", Day, true},
        {"stored with blanks", " ANA ", A, "ana", "10:00", Day, true},
        {"typed slot a prefix of the stored one", "ANA", A, "ANA", "10", Day, false},
        {"another slot", "ANA", A, "ANA", "10:30", Day, false},
        {"another date", "ANA", A, "ANA", "10:00", Day.addDays(1), false},
        {"stored appointment cancelled", "ANA", C, "ANA", "10:00", Day, false},
        {"the new one cancelled, over a live one", "ANA", A, "ANA", "10:00", Day, false, C},
    };
    test::TempFolder temp;
    AppointmentStore store(temp.folder());
    for (const ConflictCase& c : cases) {
        // Names the case in a failure message, as every case runs through the same checks.
        SCOPED_TRACE(c.what);
        // Emptied before each case so that exactly one stored appointment faces the typed one.
        DataFile(temp.folder(), QStringLiteral("AGENDA.Mdb")).exec(QStringLiteral("DELETE FROM AGENDA"));
        booked(store, appointment(c.storedProfessional, QStringLiteral("10:00"), Day, c.storedStatus));
        const AppointmentRecord typed = appointment(c.professional, c.slot, c.date, c.status);
        // conflicts() must give the same answer as book(), and it is asked first because a
        // successful booking would itself take the slot.
        EXPECT_EQ(store.conflicts(typed), c.refused);
        EXPECT_EQ(store.book(typed), c.refused ? Outcome::Conflict : Outcome::Done);
        // A refusal leaves the one stored row; an accepted booking makes two, even when both have
        // the same professional, date and slot.
        EXPECT_EQ(store.count(), c.refused ? 1 : 2);
    }
}

TEST(AppointmentStore, AlterationAppliesTheConflictRuleExceptItsOwnAppointment)
{
    test::TempFolder temp;
    AppointmentStore store(temp.folder());
    const QString at10 = booked(store, appointment(QStringLiteral("ANA"), QStringLiteral("10:00")));
    const QString at11 = booked(store, appointment(QStringLiteral("ANA"), QStringLiteral("11:00")));

    // Onto a taken slot: refused, nothing changes.
    AppointmentRecord moved = appointment(QStringLiteral("ana"), QStringLiteral("10:00"));
    EXPECT_EQ(store.alter(at11, moved), Outcome::Conflict);
    // The stored slot is read back to show that a refused alteration writes nothing.
    EXPECT_EQ(store.load(at11)->slot, QStringLiteral("11:00"));

    // Onto its own slot (a new client, a new status): accepted.
    AppointmentRecord same = appointment(QStringLiteral("ANA"), QStringLiteral("10:00"));
    same.client = QStringLiteral("JOANA");
    same.status = AppointmentRecord::Confirmed;
    // Without leaving its own row out of the check, an appointment could never be altered while
    // keeping its slot.
    EXPECT_EQ(store.alter(at10, same), Outcome::Done);
    // The record was altered with an empty code, and the row kept the one it was found by; it is
    // set here so the whole records can be compared.
    same.code = at10;
    EXPECT_EQ(store.load(at10), same);

    // Once the 10:00 appointment is cancelled, the slot is free for the other one.
    same.status = AppointmentRecord::Cancelled;
    EXPECT_EQ(store.alter(at10, same), Outcome::Done);
    // The same record that was refused above now goes through, because the only other holder of
    // 10:00 is cancelled.
    EXPECT_EQ(store.alter(at11, moved), Outcome::Done);

    // The cancelled appointment, its slot now held by the other, can still be corrected.
    same.phone = QStringLiteral("1199998888");
    // The slot is held by a live appointment now, but a record that is itself cancelled does not
    // compete for it.
    EXPECT_EQ(store.alter(at10, same), Outcome::Done);
    EXPECT_EQ(store.load(at10)->phone, same.phone);

    // The moved record would also clash with the live 10:00 booking, yet the unknown code is what
    // gets reported.
    EXPECT_EQ(store.alter(QStringLiteral("0000099"), moved), Outcome::NotFound);
}

TEST(AppointmentStore, CodesFollowTheLargestAndComeBackAfterTheLargestIsDeleted)
{
    test::TempFolder temp;
    AppointmentStore store(temp.folder());
    EXPECT_EQ(booked(store, appointment(QStringLiteral("ANA"), QStringLiteral("08:00"))),
              QStringLiteral("0000001"));
    EXPECT_EQ(booked(store, appointment(QStringLiteral("ANA"), QStringLiteral("09:00"))),
              QStringLiteral("0000002"));
    EXPECT_TRUE(store.remove(QStringLiteral("0000002")));
    // Removing a code that is no longer there reports false, so a caller can tell that nothing was
    // deleted.
    EXPECT_FALSE(store.remove(QStringLiteral("0000002")));
    // The next code is the largest stored one plus one. With 0000002 gone the largest is 0000001,
    // so 0000002 is handed out again; a code therefore does not identify a booking for ever.
    EXPECT_EQ(booked(store, appointment(QStringLiteral("ANA"), QStringLiteral("09:00"))),
              QStringLiteral("0000002"));
}

TEST(AppointmentStore, AnIncompleteDateIsNeverWritten)
{
    test::TempFolder temp;
    AppointmentStore store(temp.folder());
    // A default QDate is invalid, which is how an incomplete date arrives here.
    EXPECT_EQ(store.book(appointment(QStringLiteral("ANA"), QStringLiteral("08:00"), QDate())),
              Outcome::InvalidDate);
    const QString code = booked(store, appointment(QStringLiteral("ANA"), QStringLiteral("08:00")));
    EXPECT_EQ(store.alter(code, appointment(QStringLiteral("ANA"), QStringLiteral("08:00"), QDate())),
              Outcome::InvalidDate);
    // The refused alteration must leave the original date in place.
    EXPECT_EQ(store.load(code)->date, Day);
}

TEST(AppointmentStore, DayViewsCompareNamesIgnoringCaseAndCountEveryStatus)
{
    test::TempFolder temp;
    AppointmentStore store(temp.folder());
    booked(store, appointment(QStringLiteral("ana"), QStringLiteral("10:00")));
    booked(store,
           appointment(QStringLiteral("BIA"), QStringLiteral("09:00"), Day, AppointmentRecord::Cancelled));
    booked(store, appointment(QStringLiteral("ANA PAULA"), QStringLiteral("08:00")));
    booked(store, appointment(QStringLiteral("ANA"), QStringLiteral("08:00"), Day.addDays(1)));

    // Three rows count: ana, the cancelled BIA and ANA PAULA. ANA's other booking is a day later.
    EXPECT_EQ(store.countOfDay(Day), 3);
    EXPECT_EQ(store.countOfDay(QDate()), 0);
    AppointmentListModel list(temp.folder());
    list.showDay(Day, AppointmentListModel::DayOrder::BySlot);
    const QStringList times = column(list, appointmentbook::Slot);
    // The bookings were made in the order 10:00, 09:00, 08:00, so this order can only come from
    // the sort.
    EXPECT_EQ(times, (QStringList{"08:00", "09:00", "10:00"}));
    list.showDay(Day, AppointmentListModel::DayOrder::ByProfessional);
    const QStringList professionals = column(list, appointmentbook::Professional);
    // A plain comparison by character code would put lower-case "ana" after "BIA"; ignoring case
    // puts it first.
    EXPECT_EQ(professionals, (QStringList{"ana", "ANA PAULA", "BIA"}));

    const auto ofAna = store.ofProfessionalOnDay(QStringLiteral("ANA"), Day);
    // The size is asserted fatally because the next line indexes the list. ANA PAULA shares the
    // first word but is another professional.
    ASSERT_EQ(ofAna.size(), 1);
    EXPECT_EQ(ofAna[0].slot, QStringLiteral("10:00"));
}

// The board asks for its boxes' days at once: each name gets its own day, in the order asked,
// whole names in any letter case; an unknown name and an invalid date give empty days.
TEST(AppointmentStore, ProfessionalsOnDayAnswerEachNameInOrder)
{
    test::TempFolder temp;
    AppointmentStore store(temp.folder());
    booked(store, appointment(QStringLiteral("ana"), QStringLiteral("10:00")));
    booked(store, appointment(QStringLiteral("ANA"), QStringLiteral("08:00")));
    booked(store,
           appointment(QStringLiteral("BIA"), QStringLiteral("09:00"), Day, AppointmentRecord::Cancelled));
    booked(store, appointment(QStringLiteral("ANA PAULA"), QStringLiteral("08:00")));
    booked(store, appointment(QStringLiteral("BIA"), QStringLiteral("08:00"), Day.addDays(1)));

    // The list mixes an unknown name and the same professional in two spellings, in an order that
    // is neither alphabetical nor that of the bookings.
    const QStringList names{"BIA", "Ana", QString::fromUtf8("NINGUÉM"), "ana"};
    // The result runs parallel to the names: entry i belongs to name i, so a caller can match them
    // by position.
    const auto days = store.ofProfessionalsOnDay(names, Day);
    ASSERT_EQ(days.size(), 4);
    const auto timesOf = [](const QList<AppointmentRecord>& day) {
        QStringList out;
        for (const auto& a : day)
            out << a.slot;
        return out;
    };
    // BIA's cancelled booking is included, while the one on the next day is not.
    EXPECT_EQ(timesOf(days[0]), (QStringList{"09:00"}));
    // Sorted by slot although 10:00 was booked first, and both spellings of the stored name are
    // gathered into one day.
    EXPECT_EQ(timesOf(days[1]), (QStringList{"08:00", "10:00"}));
    EXPECT_TRUE(days[2].isEmpty());
    EXPECT_EQ(timesOf(days[3]), timesOf(days[1])); // a name asked twice gets its day twice
    EXPECT_EQ(timesOf(store.ofProfessionalsOnDay({"ANA PAULA"}, Day).value(0)), (QStringList{"08:00"}));

    const auto none = store.ofProfessionalsOnDay(names, QDate());
    // Even with an invalid date there is one entry per name, so indexing by position stays valid.
    ASSERT_EQ(none.size(), 4);
    for (const auto& day : none)
        EXPECT_TRUE(day.isEmpty());
}

TEST(AppointmentStore, DayWithServiceTakesThePrefixLiterallyIgnoringCase)
{
    test::TempFolder temp;
    AppointmentStore store(temp.folder());
    // The third service has the word but not at the start, and the fourth holds "_" and "%", which
    // are wildcards in SQL LIKE.
    const QStringList services{"CORTE MASCULINO", "Corte feminino", "MEIO CORTE", "CORTE_50%"};
    int hour = 8;
    for (const QString& s : services) {
        // Each booking gets its own hour, 08:00 to 11:00 zero-padded, because the same
        // professional, day and slot would be refused as a conflict.
        AppointmentRecord a =
            appointment(QStringLiteral("ANA"), QStringLiteral("%1:00").arg(hour++, 2, 10, QChar('0')));
        a.service = s;
        booked(store, a);
    }
    AppointmentListModel list(temp.folder());
    // Returns the shared list by reference, so a result is only good until the next call refills
    // it.
    const auto withService = [&](const QString& prefix) -> const AppointmentListModel& {
        list.showDayWithService(Day, prefix);
        return list;
    };
    const QStringList found = column(withService(QStringLiteral("corte")), appointmentbook::Service);
    EXPECT_EQ(found, (QStringList{"CORTE MASCULINO", "Corte feminino", "CORTE_50%"}));
    EXPECT_EQ(withService(QStringLiteral("CORTE_5")).rowCount(), 1);
    // Taken as wildcards this would match the three services that begin with CORTE; taken
    // literally it matches none, since "CORTE_" is followed by "5" and not "%".
    EXPECT_EQ(withService(QStringLiteral("CORTE_%")).rowCount(), 0);
    // An empty prefix fits every service, so the whole day is listed.
    EXPECT_EQ(withService(QString()).rowCount(), 4);
}

// Another writer takes the code between its allocation and the booking's row: the booking says so
// and writes nothing (the code is checked inside the save's transaction).
TEST(AppointmentStore, ABookingWhoseCodeIsTakenFailsAndWritesNothing)
{
    test::TempFolder temp;
    AppointmentStore store(temp.folder());
    // The observer sees the store's statements and slips in a row with the same code just as the
    // store checks whether that code is free. It reuses the check's bound values, and its own
    // INSERT does not begin with the watched text, so it cannot set itself off again.
    DataFile::setStatementObserver([](DataFile& file, const QString& sql, const QVariantList& values) {
        if (sql.startsWith(QStringLiteral("SELECT 1 FROM AGENDA WHERE CODIGO")))
            file.exec(QStringLiteral("INSERT INTO AGENDA (CODIGO, A2) VALUES (?, 'OUTRA')"), values);
    });
    const Outcome outcome = store.book(appointment(QStringLiteral("ANA"), QStringLiteral("08:00")));
    // The observer is static and would stay active for later statements and tests, so it is
    // cleared before anything is asserted.
    DataFile::setStatementObserver({});
    EXPECT_EQ(outcome, Outcome::CodeTaken);
    // The competing row went in through the same DataFile, inside the save's transaction, so
    // undoing the save removes it too and the table ends up empty.
    EXPECT_EQ(store.count(), 0);
}
