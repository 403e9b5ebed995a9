#include "support/Records.h"
#include "support/TempFolder.h"

#include "clients/ClientBirthdays.h"
#include "clients/PhonePattern.h"
#include "data/DataFolder.h"

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// A salon whose clients were born on the edges of months and years, one with no birthday and
// one whose birthday was stored with a slash by an older program.
struct BirthdaySalon
{
    test::TempFolder temp;

    BirthdaySalon()
    {
        const auto add = [this](const char* code, const QString& name, const char* birthday,
                                const char* status = "ATIVO") {
            test::addClient(temp.folder(), QString::fromLatin1(code), name,
                            {{QStringLiteral("A9"), QString::fromLatin1(birthday)},
                             {QStringLiteral("A2"), QStringLiteral("1134567890")},
                             {QStringLiteral("A14"), name.toLower() + QStringLiteral("@salao.com.br")},
                             {QStringLiteral("A11"), QString::fromLatin1(status)}});
        };
        // Added out of code order: the lists follow the codes.
        add("00010", QStringLiteral("BEATRIZ"), "1512");
        add("00001", QStringLiteral("ANA"), "1412");
        add("00002", QStringLiteral("JOANA D'ÁVILA"), "0503");
        add("00003", QStringLiteral("SEM ANIVERSÁRIO"), "");
        add("00004", QStringLiteral("CONCEIÇÃO"), "3005");
        add("00005", QStringLiteral("ANO NOVO"), "0101");
        add("00006", QStringLiteral("RÉVEILLON"), "3112");
        add("00007", QStringLiteral("BISSEXTA"), "2902");
        add("00008", QStringLiteral("COM BARRA"), "14/12");
        add("00009", QStringLiteral("INATIVA"), "1412", "INATIVO");
    }

    QStringList names(const QList<ClientBirthdays::Row>& rows)
    {
        QStringList out;
        for (const auto& r : rows)
            out << r.name;
        return out;
    }
    QStringList ofDay(int y, int m, int d)
    {
        return names(ClientBirthdays(temp.folder()).ofDay(QDate(y, m, d)));
    }
    QStringList ofMonth(int y, int m, int d)
    {
        return names(ClientBirthdays(temp.folder()).ofMonth(QDate(y, m, d)));
    }
};

} // namespace

TEST(ClientBirthdays, DayListMatchesDayAndMonthOnly)
{
    BirthdaySalon s;
    const struct
    {
        QDate day;
        QStringList expected;
    } cases[] = {
        {QDate(2026, 12, 14), {"ANA", "INATIVA"}}, // inactive clients too; not the one with a slash
        {QDate(2026, 3, 5), {"JOANA D'ÁVILA"}},    // 0503, not 3005
        {QDate(2026, 5, 30), {"CONCEIÇÃO"}},       // 3005, not 0503
        {QDate(2026, 12, 31), {"RÉVEILLON"}},
        {QDate(2027, 1, 1), {"ANO NOVO"}},
        {QDate(2028, 2, 29), {"BISSEXTA"}},
        {QDate(2026, 2, 28), {}}, // no 29 February this year: the day never comes
        {QDate(2026, 3, 1), {}},
        {QDate(2026, 7, 7), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(s.ofDay(c.day.year(), c.day.month(), c.day.day()), c.expected)
            << c.day.toString().toStdString();
}

TEST(ClientBirthdays, MonthListTakesTheWholeMonthInCodeOrder)
{
    BirthdaySalon s;
    EXPECT_EQ(s.ofMonth(2026, 12, 1), (QStringList{"ANA", "RÉVEILLON", "INATIVA", "BEATRIZ"}));
    EXPECT_EQ(s.ofMonth(2026, 3, 31), QStringList{"JOANA D'ÁVILA"});
    EXPECT_EQ(s.ofMonth(2026, 5, 1), QStringList{"CONCEIÇÃO"});
    EXPECT_EQ(s.ofMonth(2027, 1, 1), QStringList{"ANO NOVO"});
    EXPECT_EQ(s.ofMonth(2026, 2, 10), QStringList{"BISSEXTA"}); // every February, leap or not
    EXPECT_EQ(s.ofMonth(2026, 6, 15), QStringList{});

    // The row carries what the list shows: the birthday as stored, four digits.
    const auto rows = ClientBirthdays(s.temp.folder()).ofMonth(QDate(2026, 3, 1));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].phone, QStringLiteral("1134567890"));
    EXPECT_EQ(rows[0].birthday, QStringLiteral("0503"));
    EXPECT_EQ(rows[0].email, QStringLiteral("joana d'ávila@salao.com.br"));
}

TEST(ClientBirthdays, AClientWithoutBirthdayIsInNoList)
{
    BirthdaySalon s;
    for (QDate d(2028, 1, 1); d.year() == 2028; d = d.addDays(1)) {
        EXPECT_FALSE(s.ofDay(d.year(), d.month(), d.day()).contains(QStringLiteral("SEM ANIVERSÁRIO")));
        EXPECT_FALSE(s.ofDay(d.year(), d.month(), d.day()).contains(QStringLiteral("COM BARRA")));
    }
    for (int m = 1; m <= 12; ++m) {
        EXPECT_FALSE(s.ofMonth(2026, m, 1).contains(QStringLiteral("SEM ANIVERSÁRIO")));
        EXPECT_FALSE(s.ofMonth(2026, m, 1).contains(QStringLiteral("COM BARRA")));
    }
}

TEST(PhonePattern, FillsThePatternFromTheRight)
{
    const struct
    {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"1134567890", "(11)3456-7890"},
        {"34567890", "()3456-7890"},         // no area code: the parentheses stay empty
        {"551134567890", "(5511)3456-7890"}, // surplus digits stand inside the parentheses
        {"11987654321", "(119)8765-4321"},
        {"0113456789", "(1)1345-6789"}, // leading zeros are lost
        {"123", "()-123"},
        {"0000", "()-"},
        {" 1134567890 ", "(11)3456-7890"},
        {"(11) 3456-7890", "(11) 3456-7890"}, // not a whole number: as stored
        {"3456-7890", "3456-7890"},
        {"12.5", "12.5"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(phoneThroughPattern(QString::fromLatin1(c.stored)), QString::fromLatin1(c.shown))
            << c.stored;
}
