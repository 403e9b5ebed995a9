/*
 * Checks the table of time slots kept in hora.mdb: adding, listing, removing and clearing. Slots
 * are listed by code and not by time, and a new code is one above the highest stored, so codes can
 * be used again.
 */
#include "support/TempFolder.h"

#include "appointments/TimeSlots.h"
#include "data/DataFile.h"

#include <gtest/gtest.h>

using namespace tervix;

namespace {

using Slot = TimeSlots::Slot;

TEST(TimeSlots, CodesFollowTheOrderOfEntryNotTheTimes)
{
    test::TempFolder temp;
    TimeSlots table(temp.folder());
    EXPECT_TRUE(table.ordered().isEmpty());
    EXPECT_EQ(table.add(QStringLiteral("08:00")), (Slot{"000001", "08:00"}));
    EXPECT_EQ(table.add(QStringLiteral("07:00")), (Slot{"000002", "07:00"}));
    // 08:00 stays ahead of 07:00 because it was entered first.
    EXPECT_EQ(table.times(), (QStringList{"08:00", "07:00"}));
}

TEST(TimeSlots, OrderIsTheCodesWhateverTheRowsStorageOrder)
{
    test::TempFolder temp;
    {
        DataFile file(temp.folder(), QStringLiteral("hora.mdb"));
        // Rows are inserted directly with codes 3, 1, 2, so neither storage order nor time order
        // gives the expected list.
        for (const auto& [code, time] :
             {std::pair{"000003", "10:00"}, {"000001", "09:00"}, {"000002", "08:00"}})
            file.exec(QStringLiteral("INSERT INTO hora (codigo, hora) VALUES (?, ?)"),
                      {QString::fromLatin1(code), QString::fromLatin1(time)});
    }
    EXPECT_EQ(TimeSlots(temp.folder()).times(), (QStringList{"09:00", "08:00", "10:00"}));
}

TEST(TimeSlots, RemovingDeletesTheFirstEqualSlotOnly)
{
    test::TempFolder temp;
    TimeSlots table(temp.folder());
    table.add(QStringLiteral("09:00"));
    table.add(QStringLiteral("10:00"));
    table.add(QStringLiteral("09:00"));
    EXPECT_TRUE(table.removeFirst(QStringLiteral("09:00")));
    // The first 09:00, code 000001, is gone; the later one remains and the surviving codes are not
    // renumbered.
    EXPECT_EQ(table.ordered(), (QList<Slot>{{"000002", "10:00"}, {"000003", "09:00"}}));
    EXPECT_FALSE(table.removeFirst(QStringLiteral("11:00")));
    EXPECT_FALSE(table.removeFirst(QStringLiteral("9:00"))); // the whole text, as typed
    EXPECT_EQ(table.ordered().size(), 2);
}

TEST(TimeSlots, CodesComeBackAfterTheHighestIsDeletedOrTheTableEmptied)
{
    test::TempFolder temp;
    TimeSlots table(temp.folder());
    table.add(QStringLiteral("08:00"));
    table.add(QStringLiteral("09:00"));
    table.removeFirst(QStringLiteral("09:00"));
    // Deleting 000002 leaves 000001 as the highest, so 000002 is given out again.
    EXPECT_EQ(table.add(QStringLiteral("10:00")).code, "000002");
    table.clear();
    EXPECT_TRUE(table.ordered().isEmpty());
    // With no rows left, numbering starts over from 000001.
    EXPECT_EQ(table.add(QStringLiteral("11:00")).code, "000001");
}

} // namespace
