/*
 * Drives picklist::edit and picklist::read on lists kept in a temporary folder, one file per list.
 * A call to edit adds a value that is not yet there and deletes one that is, provided the callback
 * says yes, so the result of a call depends on the calls before it.
 */
#include "support/TempFolder.h"

#include "catalogue/PickList.h"

#include <gtest/gtest.h>

using namespace tervix;

TEST(PickList, AddsNewValuesAndDeletesExistingOnesIgnoringCase)
{
    test::TempFolder t;
    const QString groups = QStringLiteral("gru.mdb");
    const auto yes = [] { return true; };
    const auto no = [] { return false; };
    EXPECT_EQ(picklist::edit(t.folder(), groups, QStringLiteral("coloração"), true, yes), picklist::Edit::Added);
    EXPECT_EQ(picklist::edit(t.folder(), groups, QStringLiteral("CORTE"), true, yes), picklist::Edit::Added);
    // Spaces count: " CORTE" is a value of its own beside "CORTE", and two blanks are a value too,
    // whereas a null string changes nothing.
    EXPECT_EQ(picklist::edit(t.folder(), groups, QStringLiteral(" CORTE"), true, yes), picklist::Edit::Added);
    EXPECT_EQ(picklist::edit(t.folder(), groups, QStringLiteral("  "), true, yes), picklist::Edit::Added);
    EXPECT_EQ(picklist::edit(t.folder(), groups, QString(), true, yes), picklist::Edit::Nothing);
    EXPECT_EQ(picklist::read(t.folder(), groups), (QStringList{"  ", " CORTE", "COLORAÇÃO", "CORTE"}));

    // An existing value in other letter case is offered for deletion; No keeps it.
    EXPECT_EQ(picklist::edit(t.folder(), groups, QStringLiteral("Coloração"), true, no), picklist::Edit::Nothing);
    EXPECT_EQ(picklist::edit(t.folder(), groups, QStringLiteral("Coloração"), true, yes), picklist::Edit::Deleted);
    EXPECT_EQ(picklist::read(t.folder(), groups), (QStringList{"  ", " CORTE", "CORTE"}));

    // The professionals' functions keep the letters as typed; "50%" is just text.
    const QString functions = QStringLiteral("A10.mdb");
    EXPECT_EQ(picklist::edit(t.folder(), functions, QStringLiteral("Manicure 50%"), false, yes), picklist::Edit::Added);
    // Taken as an SQL LIKE pattern, 5_% would match the stored 50%, and the call would delete that
    // value instead of adding this one.
    EXPECT_EQ(picklist::edit(t.folder(), functions, QStringLiteral("Manicure 5_%"), false, yes), picklist::Edit::Added);
    EXPECT_EQ(picklist::read(t.folder(), functions), (QStringList{"Manicure 50%", "Manicure 5_%"}));
}
