/*
 * Checks ProfessionalStore against real data files in a temporary folder: codes, browsing, saving,
 * look-up, deletion and renaming. Professionals are rows of CLIENTE in profi.mdb and users are
 * rows of a1 in a5us.Mdb. The nickname is what ties the two together, so a rename or a removal has
 * to change both files or neither. The tests see the users' side by counting rows and by logging
 * in with a password, which tells under whose name that user now stands. The last test covers the
 * list of professionals shown on the board.
 */
#include "support/Records.h"
#include "support/TempFolder.h"

#include "catalogue/ProfessionalStore.h"
#include "catalogue/Professionals.h"
#include "data/DataError.h"
#include "data/DataFile.h"
#include "foundation/Login.h"
#include "foundation/UserPermissions.h"

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// Gives a record with enough filled in to be saved. Tests that need more set the other fields on
// the returned copy before the save.
ProfessionalRecord professional(const QString& code, const QString& nickname)
{
    ProfessionalRecord r;
    r.code = code;
    r.nickname = nickname;
    r.admitted = QDate(2024, 3, 1);
    r.status = QStringLiteral("ATIVO");
    r.tableLetter = QStringLiteral("A");
    return r;
}

// The first a1 in the query is the table, the second its column with the user's name. The name is
// bound as a parameter, so the apostrophe in D'ÁVILA needs no escaping.
int userRows(test::TempFolder& t, const QString& user)
{
    DataFile users(t.folder(), QStringLiteral("a5us.Mdb"));
    return users.scalar(QStringLiteral("SELECT COUNT(*) FROM a1 WHERE a1 = ?"), {user}).toInt();
}

// Saving the default rows gives a user 30 rows in a1, which is where the 30 in the expectations
// below comes from.
void addUser(test::TempFolder& t, const QString& user, const QString& password)
{
    UserPermissions(t.folder()).save(user, password, UserPermissions::defaultRows());
}

} // namespace

TEST(ProfessionalStore, CodesCountAndBrowsingFollowTheStoredCodes)
{
    test::TempFolder t;
    ProfessionalStore store(t.folder());
    // With nothing stored the codes start at 00001, five digits with leading zeros, and browsing
    // yields no code.
    EXPECT_EQ(store.nextCode(), QStringLiteral("00001"));
    EXPECT_EQ(store.count(), 0);
    EXPECT_FALSE(store.first());
    EXPECT_FALSE(store.last());
    EXPECT_FALSE(store.next(QStringLiteral("00001")));

    // The codes are saved out of order, so that browsing by the order of insertion would fail the
    // checks below.
    for (const char* code : {"00002", "00010", "00001"})
        store.save(professional(QString::fromLatin1(code), QStringLiteral("P") + QString::fromLatin1(code)));
    // The next code is the highest one plus one, not the count plus one: 00010 gives 00011, and
    // the gap from 00003 to 00009 stays unused.
    EXPECT_EQ(store.nextCode(), QStringLiteral("00011"));
    EXPECT_EQ(store.count(), 3);
    EXPECT_EQ(store.first(), QStringLiteral("00001"));
    EXPECT_EQ(store.last(), QStringLiteral("00010"));
    EXPECT_EQ(store.next(QStringLiteral("00002")), QStringLiteral("00010"));
    EXPECT_EQ(store.previous(QStringLiteral("00010")), QStringLiteral("00002"));
    EXPECT_FALSE(store.previous(QStringLiteral("00001")));
    EXPECT_FALSE(store.next(QStringLiteral("00010")));
    // A new, unsaved code goes nowhere.
    EXPECT_FALSE(store.next(QStringLiteral("00011")));
    // Not even backwards, although 00010 lies just below it: browsing starts from a stored code.
    EXPECT_FALSE(store.previous(QStringLiteral("00011")));
}

TEST(ProfessionalStore, SaveAddsThenOverwritesTheRowOfItsCode)
{
    test::TempFolder t;
    ProfessionalStore store(t.folder());
    ProfessionalRecord r = professional(QStringLiteral("00001"), QStringLiteral("joana d'arc"));
    r.fullName = QStringLiteral("Joana d'Arc da Silva");
    r.commission = Percent::fromUnits(15);
    r.birthday = QStringLiteral("2512");
    r.function = QStringLiteral("Manicure 50%");
    r.tableLetter = QStringLiteral("B");
    r.usesAgenda = true;
    r.notes = QStringLiteral("linha 1\nlinha 2");
    // save returns the record as it was written, with the nickname in capitals. The loaded record
    // is therefore compared with this copy and not with r, which still holds the small letters.
    const ProfessionalRecord stored = store.save(r);
    EXPECT_EQ(stored.nickname, QStringLiteral("JOANA D'ARC"));

    auto loaded = store.load(QStringLiteral("00001"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, stored);

    r.phone = QStringLiteral("(11) 5555-0000");
    r.usesAgenda = false;
    // The code alone decides between adding and overwriting. The code is 00001 again, so the count
    // stays 1 and the changed fields replace the old ones.
    store.save(r);
    EXPECT_EQ(store.count(), 1);
    EXPECT_EQ(store.load(QStringLiteral("00001"))->phone, QStringLiteral("(11) 5555-0000"));
    EXPECT_FALSE(store.load(QStringLiteral("00001"))->usesAgenda);

    // Nicknames need not be unique: another code with the same nickname is a second row.
    store.save(professional(QStringLiteral("00002"), QStringLiteral("Joana D'Arc")));
    EXPECT_EQ(store.count(), 2);
    // The list of nicknames does not merge duplicates: one entry comes back for each of the two
    // rows.
    EXPECT_EQ(professionalNicknames(t.folder()), (QStringList{"JOANA D'ARC", "JOANA D'ARC"}));
}

TEST(ProfessionalStore, NicknameLookUpIgnoresLetterCaseOnly)
{
    test::TempFolder t;
    ProfessionalStore store(t.folder());
    store.save(professional(QStringLiteral("00001"), QStringLiteral("JOSÉ")));
    store.save(professional(QStringLiteral("00002"), QStringLiteral("D'ÁVILA")));
    store.save(professional(QStringLiteral("00003"), QStringLiteral("ANA")));
    EXPECT_EQ(store.findByNickname(QStringLiteral("josé")), QStringLiteral("00001"));
    EXPECT_EQ(store.findByNickname(QStringLiteral("d'ávila")), QStringLiteral("00002"));
    // Accents are not folded, so E does not find É.
    EXPECT_FALSE(store.findByNickname(QStringLiteral("JOSE")));
    // As a LIKE pattern AN_ would find ANA, and % would find any row. The look-up has to take both
    // as plain letters.
    EXPECT_FALSE(store.findByNickname(QStringLiteral("AN_")));
    EXPECT_FALSE(store.findByNickname(QStringLiteral("%")));

    const auto rows = store.list();
    ASSERT_EQ(rows.size(), 3);
    // The list is in nickname order, which here is the exact reverse of the code order.
    EXPECT_EQ(rows[0].nickname, QStringLiteral("ANA"));
    EXPECT_EQ(rows[1].nickname, QStringLiteral("D'ÁVILA"));
    EXPECT_EQ(rows[2].nickname, QStringLiteral("JOSÉ"));
}

TEST(ProfessionalStore, DeletionTakesTheProfessionalsUserWithIt)
{
    test::TempFolder t;
    ProfessionalStore store(t.folder());
    store.save(professional(QStringLiteral("00001"), QStringLiteral("D'ÁVILA")));
    store.save(professional(QStringLiteral("00002"), QStringLiteral("BIA")));
    addUser(t, QStringLiteral("D'ÁVILA"), QStringLiteral("senha-1"));
    addUser(t, QStringLiteral("BIA"), QStringLiteral("senha-2"));
    // Without this check the zero expected after the deletion would also hold if the user had
    // never been stored.
    ASSERT_GT(userRows(t, QStringLiteral("D'ÁVILA")), 0);

    EXPECT_TRUE(store.remove(QStringLiteral("00001")));
    EXPECT_FALSE(store.load(QStringLiteral("00001")));
    EXPECT_EQ(userRows(t, QStringLiteral("D'ÁVILA")), 0);
    // The other user keeps its rows, so the removal is limited to the nickname of the deleted
    // code.
    EXPECT_GT(userRows(t, QStringLiteral("BIA")), 0);

    // A code that is not stored deletes nobody and no user.
    EXPECT_FALSE(store.remove(QStringLiteral("00009")));
    EXPECT_EQ(store.count(), 1);
    EXPECT_GT(userRows(t, QStringLiteral("BIA")), 0);
}

TEST(ProfessionalStore, AFailedDeletionLeavesTheProfessionalAndTheUser)
{
    test::TempFolder t;
    ProfessionalStore store(t.folder());
    store.save(professional(QStringLiteral("00001"), QStringLiteral("BIA")));
    addUser(t, QStringLiteral("BIA"), QStringLiteral("senha-2"));
    // Counted before the failure, so that the check at the end would also notice a partial loss of
    // rows.
    const int rows = userRows(t, QStringLiteral("BIA"));
    {
        // The users file refuses the removal after the professional's row is gone.
        DataFile users(t.folder(), QStringLiteral("a5us.Mdb"));
        // RAISE(ABORT) makes a DELETE on a1 fail with an error. The trigger is stored in the file
        // itself, so it still acts after this DataFile has gone out of scope and the store works
        // on the file.
        users.exec(QStringLiteral(
            "CREATE TRIGGER keep BEFORE DELETE ON a1 BEGIN SELECT RAISE(ABORT, 'travado'); END"));
    }
    EXPECT_THROW(store.remove(QStringLiteral("00001")), DataError);
    // The professional is still there although its row had already been deleted when the users
    // file refused: the error has to undo the first step as well as stop the second.
    EXPECT_TRUE(store.load(QStringLiteral("00001")));
    EXPECT_EQ(userRows(t, QStringLiteral("BIA")), rows);
}

TEST(ProfessionalStore, ANewNicknameTakesTheProfessionalsUserAlong)
{
    // In each case professional 00001 starts as BIA and 00002 as ANA, both with a user, and 00001
    // is then renamed. The user follows the new nickname unless another professional still bears
    // the old one or another user already has the new one. In the first case BIA's 30 rows become
    // BEATRIZ's, so none are left under BIA and senha-1 logs in as BEATRIZ.
    const struct
    {
        const char* what;
        const char* renamedTo;
        const char* twin;              // another professional with the old nickname, or nullptr
        const char* userAfter;         // whom BIA's password logs in as after the rename ("": nobody)
        int rowsLeftUnderOldName;      // user rows still named "BIA"
        const char* userAfterDeletion; // the same once the renamed professional is deleted
    } cases[] = {
        {"a new nickname", "Beatriz", nullptr, "BEATRIZ", 0, ""},
        {"only the letter case changes", "bia", nullptr, "BIA", 30, ""},
        {"another professional keeps the old nickname", "Beatriz", "BIA", "BIA", 30, "BIA"},
        {"the new nickname is another user's", "ANA", nullptr, "", 0, ""},
    };
    // A new folder for each case keeps the renames and deletions of one case from affecting the
    // next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder t;
        ProfessionalStore store(t.folder());
        store.save(professional(QStringLiteral("00001"), QStringLiteral("BIA")));
        store.save(professional(QStringLiteral("00002"), QStringLiteral("ANA")));
        // The twin has to be stored before the rename, because what becomes of the user depends on
        // who bears the old nickname at that moment.
        if (c.twin)
            store.save(professional(QStringLiteral("00003"), QString::fromUtf8(c.twin)));
        addUser(t, QStringLiteral("BIA"), QStringLiteral("senha-1"));
        addUser(t, QStringLiteral("ANA"), QStringLiteral("senha-2"));

        // The stored record is loaded and only its nickname changed, so that the save differs from
        // the row in nothing else.
        ProfessionalRecord renamed = *store.load(QStringLiteral("00001"));
        renamed.nickname = QString::fromUtf8(c.renamedTo);
        store.save(renamed);
        // With "bia" the rows stay under BIA, because save writes the nickname in capitals and so
        // nothing has changed. With a twin they stay as well, since 00003 is still BIA.
        EXPECT_EQ(userRows(t, QStringLiteral("BIA")), c.rowsLeftUnderOldName);
        EXPECT_EQ(Login(t.folder(), QStringLiteral("senha-1")).userName, QString::fromUtf8(c.userAfter));
        EXPECT_EQ(Login(t.folder(), QStringLiteral("senha-2")).userName, QStringLiteral("ANA"));
        // ANA keeps exactly her own 30 rows. Renaming BIA onto her must not add BIA's rows to
        // hers, which would make 60, nor replace her password.
        EXPECT_EQ(userRows(t, QStringLiteral("ANA")), 30);

        // After the rename 00001 is no longer BIA, so with a twin the deletion must leave user BIA
        // alone, while BEATRIZ goes together with her professional.
        ASSERT_TRUE(store.remove(QStringLiteral("00001")));
        EXPECT_EQ(Login(t.folder(), QStringLiteral("senha-1")).userName,
                  QString::fromUtf8(c.userAfterDeletion));
    }
}

TEST(ProfessionalStore, TheUserOfANicknameIsFoundWhateverItsLetterCase)
{
    // Users written before the registry stored nicknames in capitals, or by hand.
    const struct
    {
        const char* what;
        const char* renamedTo;   // nullptr: the professional is deleted
        const char* twin;        // another professional's nickname as stored, or nullptr
        const char* anaLogsInAs; // whom ANA's password logs in as afterwards ("": nobody)
    } cases[] = {
        {"deleted", nullptr, nullptr, ""},
        {"renamed", "Beatriz", nullptr, "BEATRIZ"},
        {"renamed onto another user spelt otherwise", "BIA", nullptr, ""},
        {"renamed while another professional keeps the nickname in small letters", "Beatriz", "ana", "Ana"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder t;
        ProfessionalStore store(t.folder());
        store.save(professional(QStringLiteral("00001"), QStringLiteral("ANA")));
        addUser(t, QStringLiteral("Ana"), QStringLiteral("senha-1"));
        addUser(t, QStringLiteral("bia"), QStringLiteral("senha-2"));
        if (c.twin) {
            // The row is inserted directly because save would turn "ana" into "ANA", and the case
            // needs a nickname stored in small letters.
            DataFile profi(t.folder(), QStringLiteral("profi.mdb"));
            profi.exec(QStringLiteral("INSERT INTO CLIENTE (CD, A1) VALUES (?, ?)"),
                       {QStringLiteral("00002"), QString::fromUtf8(c.twin)});
        }
        if (c.renamedTo) {
            ProfessionalRecord renamed = *store.load(QStringLiteral("00001"));
            renamed.nickname = QString::fromUtf8(c.renamedTo);
            store.save(renamed);
        } else {
            ASSERT_TRUE(store.remove(QStringLiteral("00001")));
        }
        // The user is "Ana" while the professional is "ANA", so an exact comparison would miss it.
        // Where a twin keeps the nickname, the user stays with its own spelling, "Ana". Where
        // "bia" already exists, the rename to BIA drops Ana's user, and her password logs in
        // nobody.
        EXPECT_EQ(Login(t.folder(), QStringLiteral("senha-1")).userName, QString::fromUtf8(c.anaLogsInAs));
        EXPECT_EQ(Login(t.folder(), QStringLiteral("senha-2")).userName, QStringLiteral("bia"));
        // The rename to BIA leaves this user's spelling and number of rows as they were.
        EXPECT_EQ(userRows(t, QStringLiteral("bia")), 30);
    }
}

TEST(ProfessionalStore, AFailedRenameLeavesTheNicknameAndTheUser)
{
    test::TempFolder t;
    ProfessionalStore store(t.folder());
    store.save(professional(QStringLiteral("00001"), QStringLiteral("BIA")));
    addUser(t, QStringLiteral("BIA"), QStringLiteral("senha-1"));
    {
        // The users file refuses the change after the professional's row was written.
        DataFile users(t.folder(), QStringLiteral("a5us.Mdb"));
        // This trigger blocks UPDATE and not DELETE, because a rename rewrites the user's rows in
        // place.
        users.exec(QStringLiteral(
            "CREATE TRIGGER keep BEFORE UPDATE ON a1 BEGIN SELECT RAISE(ABORT, 'travado'); END"));
    }
    EXPECT_THROW(store.save(professional(QStringLiteral("00001"), QStringLiteral("BEATRIZ"))), DataError);
    EXPECT_EQ(store.load(QStringLiteral("00001"))->nickname, QStringLiteral("BIA"));
    EXPECT_EQ(userRows(t, QStringLiteral("BIA")), 30);
    // The login is checked as well as the row count, to show that the user can still be reached
    // under the old name.
    EXPECT_EQ(Login(t.folder(), QStringLiteral("senha-1")).userName, QStringLiteral("BIA"));
}

TEST(ProfessionalStore, CommissionAndTableLetterAsTyped)
{
    struct Case
    {
        const char* typed;
        std::optional<qint64> units;
    };
    // A commission is digits only, from 0 to 100, and an empty text counts as 0. Leading zeros do
    // no harm, so 0100 is 100. The ten-digit value does not fit in 32 bits and must be refused,
    // not wrapped round to some smaller number.
    for (const Case& c : {Case{"", 0}, Case{"0", 0}, Case{"15", 15}, Case{"007", 7},
                          Case{"12,5", std::nullopt}, Case{"1.5", std::nullopt}, Case{"a", std::nullopt},
                          Case{"-3", std::nullopt}, Case{"9999999999", std::nullopt}, Case{"100", 100},
                          Case{"0100", 100}, Case{"101", std::nullopt}, Case{"355", std::nullopt}}) {
        const auto parsed = ProfessionalStore::parseCommission(QString::fromLatin1(c.typed));
        if (c.units)
            EXPECT_EQ(parsed, Percent::fromUnits(*c.units)) << c.typed;
        else
            EXPECT_FALSE(parsed) << c.typed;
    }
    EXPECT_EQ(ProfessionalStore::commissionText(Percent()), QStringLiteral("0"));
    EXPECT_EQ(ProfessionalStore::commissionText(Percent::fromUnits(40)), QStringLiteral("40"));
    // The raw value counts ten-thousandths, so 125000 is 12,5. Such a fraction can be shown
    // although parseCommission would refuse it as input.
    EXPECT_EQ(ProfessionalStore::commissionText(Percent::fromRaw(125000)), QStringLiteral("12,5"));

    // Only a single capital A, B or C stands; the other texts here, the small b included, fall
    // back to A.
    for (const auto& [typed, letter] :
         {std::pair{"A", "A"}, std::pair{"B", "B"}, std::pair{"C", "C"}, std::pair{"b", "A"},
          std::pair{"", "A"}, std::pair{"D", "A"}, std::pair{"BB", "A"}})
        EXPECT_EQ(ProfessionalStore::tableLetter(QString::fromLatin1(typed)), QString::fromLatin1(letter))
            << typed;
}

TEST(Professionals, BoardTakesTheFirstTwelveWhoUseTheAgendaInTheFilesOrder)
{
    test::TempFolder temp;
    // The codes run against the order of insertion: P1 gets 00014 and P14 gets 00001. Sorting by
    // code would put P14 first, and sorting by name would put P10 right after P1, so either would
    // fail the test. P3 has 0 in A20 and does not use the agenda.
    for (int i = 1; i <= 14; ++i)
        test::insertRow(temp.folder(), QStringLiteral("profi.mdb"), QStringLiteral("CLIENTE"),
                        {{"CD", QStringLiteral("%1").arg(15 - i, 5, 10, QChar('0'))},
                         {"A1", QStringLiteral("P%1").arg(i)},
                         {"A20", i == 3 ? QStringLiteral("0") : QStringLiteral("1")}});
    QStringList expected;
    // P3 is passed over without using up a place, so the twelve run up to P13.
    for (int i : {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})
        expected << QStringLiteral("P%1").arg(i);
    EXPECT_EQ(boardProfessionals(temp.folder()), expected); // P14, the thirteenth, has no box
}
