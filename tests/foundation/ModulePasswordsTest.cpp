/*
 * Checks how typed module passwords are compared with, and saved into, the row with CODIGO '1' of
 * table CDSEN in CDSE.Mdb. Each database test makes its own temporary folder, so no stored value
 * carries over between tests. The helpers write and read that row directly through DataFile, which
 * lets a test set up clear or hashed values and inspect the raw result apart from the class under
 * test. The last test needs no database and compares the static table of module codes and windows.
 */
#include "support/TestContext.h"

#include "data/DataFile.h"
#include "foundation/ModulePasswords.h"
#include "foundation/PasswordHash.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// Both helpers build their SQL from this list, so its order fixes which value belongs to which
// column. A field left out here would be neither written by storeRow nor returned by readRow.
const QStringList AllFields{"A1", "A2", "A3",  "A21", "A4", "A19", "A5",
                            "A6", "A7", "A20", "A8",  "A9", "A10", "A11"};

// Writes the row "1" with the given stored values (everything else empty).
void storeRow(test::TempFolder& temp, const QHash<QString, QString>& stored)
{
    // Values must be appended in the order of the column list: CODIGO first, then one per field.
    // With 14 fields that gives 15 bound values against the leading ? plus 14 generated ones.
    DataFile file(temp.folder(), QStringLiteral("CDSE.Mdb"));
    QStringList placeholders;
    QVariantList values{QStringLiteral("1")};
    for (const QString& f : AllFields) {
        placeholders << QStringLiteral("?");
        // The fallback is an empty string rather than a null QString, which Qt SQL would bind as
        // NULL.
        values << stored.value(f, QString(u""_qs));
    }
    file.exec(QStringLiteral("INSERT INTO CDSEN (CODIGO, %1) VALUES (?, %2)")
                  .arg(AllFields.join(u", "), placeholders.join(u", ")),
              values);
}

QHash<QString, QString> readRow(test::TempFolder& temp)
{
    DataFile file(temp.folder(), QStringLiteral("CDSE.Mdb"));
    // Columns come back in the order of AllFields, so index i below serves both the name and the
    // value.
    Rows q =
        file.query(QStringLiteral("SELECT %1 FROM CDSEN WHERE CODIGO = '1'").arg(AllFields.join(u", ")));
    QHash<QString, QString> row;
    // Without a row "1" the returned hash is empty, and looking up a field then gives a null
    // string.
    if (q.next())
        for (int i = 0; i < AllFields.size(); ++i)
            row.insert(AllFields[i], q.value(i).toString());
    return row;
}

} // namespace

TEST(ModulePasswords, ChecksTheTypedTextUpperCasedAgainstTheStoredForm)
{
    test::TempFolder temp;
    // The hashes are made from upper-case text because a typed entry is upper-cased before the
    // comparison: "agenda" becomes "AGENDA" and matches A2.
    storeRow(temp, {{"A1", HashPassword(QStringLiteral("CHEFE"))},
                    {"A2", HashPassword(QStringLiteral("AGENDA"))},
                    {"A3", QStringLiteral("CLI9")}, // kept in clear by an older version
                    {"A4", QStringLiteral("prod")}, // in clear and not upper case: nothing typed matches it
                    {"A21", QString(u""_qs)},       // empty: accepts an empty entry
                    {"A19", HashPassword(QStringLiteral("AÇÃO"))},
                    {"A8", QStringLiteral("BANCO")}});
    ModulePasswords p(temp.folder());
    using C = ModulePasswords::Check;
    // Fields the row setup does not name, such as A5, were stored empty, so an empty entry is
    // right for them. Accents count: "ação" becomes "AÇÃO" and matches A19, while "acao" becomes
    // "ACAO" and does not. A8 holds BANCO, yet "banco" gives NoRow, since the code is refused
    // before its value matters; codes are also case-sensitive, and A1 is reached through checkMain
    // alone.
    struct Case
    {
        const char* code;
        const char* typed;
        C expected;
    } cases[] = {
        {"A2", "agenda", C::Right},
        {"A2", "AGENDA", C::Right},
        {"A2", "Agenda", C::Right},
        {"A2", "agend", C::Wrong},
        {"A2", "", C::Wrong},
        {"A3", "cli9", C::Right},
        {"A3", "CLI9", C::Right},
        {"A3", "CLI", C::Wrong},
        {"A4", "prod", C::Wrong},
        {"A4", "PROD", C::Wrong},
        {"A21", "", C::Right},
        {"A21", "x", C::Wrong},
        {"A19", "ação", C::Right},
        {"A19", "acao", C::Wrong},
        {"A5", "", C::Right},
        // Not a module the prompt knows: nothing is decided.
        {"A8", "banco", C::NoRow},
        {"a2", "agenda", C::NoRow},
        {"A1", "chefe", C::NoRow},
        {"", "", C::NoRow},
        {"A2; DROP TABLE CDSEN", "", C::NoRow},
    };
    for (const Case& c : cases)
        EXPECT_EQ(p.check(QString::fromUtf8(c.code), QString::fromUtf8(c.typed)), c.expected)
            << c.code << " / " << c.typed;
    EXPECT_EQ(p.checkMain(QStringLiteral("chefe")), C::Right);
    EXPECT_EQ(p.checkMain(QStringLiteral("chef")), C::Wrong);
    // Asked after the loop, this also shows that the row is still there once the unknown codes
    // have been tried.
    EXPECT_TRUE(p.hasRow());
}

TEST(ModulePasswords, AMainPasswordNotYetSetIsSetByTheFirstOneGiven)
{
    test::TempFolder temp;
    storeRow(temp, {}); // the row of a new installation: every password empty
    ModulePasswords p(temp.folder());
    using C = ModulePasswords::Check;
    EXPECT_EQ(p.checkMain(QStringLiteral("chefe")), C::Right);
    // A second, different word is also accepted, so checkMain itself saves nothing; the password
    // becomes fixed at the store call below.
    EXPECT_EQ(p.checkMain(QStringLiteral("qualquer")), C::Right);
    ASSERT_TRUE(p.store({{"A1", "chefe"}}));
    // The same object sees the new value at once, with no need to build another one after store.
    EXPECT_EQ(p.checkMain(QStringLiteral("Chefe")), C::Right);
    EXPECT_EQ(p.checkMain(QStringLiteral("qualquer")), C::Wrong);
    // The modules are not the main password: an empty one still takes only an empty entry.
    EXPECT_EQ(p.check(QStringLiteral("A2"), QStringLiteral("chefe")), C::Wrong);
    EXPECT_EQ(p.check(QStringLiteral("A2"), QString()), C::Right);
}

TEST(ModulePasswords, WithoutTheRowNothingIsCheckedNorStored)
{
    test::TempFolder temp;
    ModulePasswords p(temp.folder());
    // The folder's CDSEN table starts with no rows, so even an empty entry gives NoRow instead of
    // Right.
    EXPECT_FALSE(p.hasRow());
    EXPECT_EQ(p.check(QStringLiteral("A2"), QString()), ModulePasswords::Check::NoRow);
    EXPECT_EQ(p.checkMain(QStringLiteral("x")), ModulePasswords::Check::NoRow);
    EXPECT_FALSE(p.store({{"A1", "novo"}, {"A2", "x"}}));
    DataFile file(temp.folder(), QStringLiteral("CDSE.Mdb"));
    // A refused store must not create the row as a side effect.
    EXPECT_EQ(file.scalar(QStringLiteral("SELECT COUNT(*) FROM CDSEN")).toInt(), 0);

    // Another row is not the salon's passwords.
    file.exec(QStringLiteral("INSERT INTO CDSEN (CODIGO, A1, A2) VALUES ('2', '', '')"));
    EXPECT_EQ(p.check(QStringLiteral("A2"), QString()), ModulePasswords::Check::NoRow);
    EXPECT_FALSE(p.store({{"A1", "novo"}}));
}

TEST(ModulePasswords, StoringHashesWhatWasTypedAndKeepsWhatWasLeftEmpty)
{
    test::TempFolder temp;
    // Kept in a variable so that the stored text can later be compared character for character.
    const QString agenda = HashPassword(QStringLiteral("AGENDA"));
    storeRow(temp, {{"A1", QStringLiteral("CHEFE")}, // in clear: protected at the save
                    {"A2", agenda},
                    {"A3", QStringLiteral("CLI9")}, // in clear, replaced by what is typed
                    {"A5", QString(u""_qs)},
                    {"A8", QStringLiteral("BANCO")}, // not the editor's: untouched
                    {"A11", QStringLiteral("X")}});
    ModulePasswords p(temp.folder());
    // The call succeeds although it carries entries that are not written: A2 is empty, A8 is
    // outside the editor's fields and A99 is unknown. A1 is not passed at all, yet its clear value
    // is hashed by the same save.
    ASSERT_TRUE(p.store({{"A3", "clientes"}, {"A6", "Lançar"}, {"A2", ""}, {"A8", "novo"}, {"A99", "x"}}));

    const QHash<QString, QString> row = readRow(temp);
    EXPECT_EQ(row["A2"], agenda) << "an empty box keeps the stored password as it was";
    // Qt treats null and empty strings as equal, so this holds whichever of the two the database
    // returns. Hashing the empty value would break it.
    EXPECT_EQ(row["A5"], QString()) << "an empty password stays empty";
    EXPECT_EQ(row["A8"], QStringLiteral("BANCO"));
    // A11 is in clear and not passed, like A1, but stays as it is: the conversion does not reach
    // every column.
    EXPECT_EQ(row["A11"], QStringLiteral("X"));
    // A1 was converted from its clear value, while A3 and A6 were hashed from what was typed.
    for (const char* f : {"A1", "A3", "A6"}) {
        EXPECT_TRUE(PasswordHash::isHash(row[QString::fromLatin1(f)])) << f;
        EXPECT_FALSE(row[QString::fromLatin1(f)].contains(QStringLiteral("CHEFE"))) << f;
    }
    using C = ModulePasswords::Check;
    EXPECT_EQ(p.checkMain(QStringLiteral("chefe")), C::Right)
        << "the clear value's hash accepts what it accepted";
    EXPECT_EQ(p.checkMain(QStringLiteral("chef")), C::Wrong);
    EXPECT_EQ(p.check(QStringLiteral("A3"), QStringLiteral("CLIENTES")), C::Right);
    EXPECT_EQ(p.check(QStringLiteral("A3"), QStringLiteral("cli9")), C::Wrong) << "the old password is gone";
    // "Lançar" was stored and "lançar" is typed; both become "LANÇAR", so upper-casing applies
    // when saving as well as when checking.
    EXPECT_EQ(p.check(QStringLiteral("A6"), QStringLiteral("lançar")), C::Right);
    EXPECT_EQ(p.check(QStringLiteral("A2"), QStringLiteral("agenda")), C::Right);
    EXPECT_EQ(p.check(QStringLiteral("A5"), QString()), C::Right);
}

TEST(ModulePasswords, EachModuleCodeOpensItsWindow)
{
    const QHash<QString, QString> expected{{"A2", "agenda"}, {"A3", "CLIENTE"}, {"A21", "PROFI"},
                                           {"A4", "PRODU"},  {"A19", "SERVI"},  {"A5", "MOVI"},
                                           {"A6", "SER"},    {"A7", ""},        {"A20", "OPERA2"}};
    // The loop visits only the codes that moduleCodes() returns, so a dropped code would go
    // unnoticed there; the size comparison catches it.
    EXPECT_EQ(ModulePasswords::moduleCodes().size(), expected.size());
    for (const QString& code : ModulePasswords::moduleCodes())
        EXPECT_EQ(ModulePasswords::windowFor(code), expected.value(code)) << code.toStdString();
}
