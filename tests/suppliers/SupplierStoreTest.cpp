/*
 * Runs SupplierStore and the supplierfields helpers, the store against real data files in a
 * temporary folder. The store tests build records with supplier(), save them, and check the
 * outcome through the store's own readers, some of them also through raw SQL. Those raw readers
 * open their own DataFile on the same folder, so they see what was written to the file. Each store
 * test has its own TempFolder, so numbering starts afresh and the expected codes follow from the
 * order of the saves. The field tests need no folder, as they only compare input with output.
 */
#include "support/RecordingMessages.h"
#include "support/TempFolder.h"

#include "data/DataFile.h"
#include "suppliers/SupplierFields.h"
#include "suppliers/SupplierStore.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// The fixed date lets a reloaded record be compared exactly. An empty code asks save() to number
// the supplier, a filled one names the code to save under.
SupplierRecord supplier(const QString& code, const QString& name)
{
    SupplierRecord r;
    r.code = code;
    r.name = name;
    r.registered = QDate(2026, 3, 10);
    return r;
}

// Reads past the store, through a second DataFile, and keeps the first column only. A NULL value
// arrives as an empty string, so the row still counts in the result.
QStringList column(test::TempFolder& temp, const QString& file, const QString& sql)
{
    DataFile f(temp.folder(), file);
    Rows q = f.query(sql);
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Codes are padded to six digits, which makes the text order of a1 the same as the numeric order.
QStringList supplierRows(test::TempFolder& temp)
{
    return column(temp, QStringLiteral("FORNEX.Mdb"),
                  QStringLiteral("SELECT a1 || ' ' || a2 FROM CLI ORDER BY a1"));
}

// Ordering by rowid gives the contacts in the order they were inserted. In SQL, joining with NULL
// gives NULL, so an expected row such as "000002 ANA  " also shows that an empty mail and birthday
// are stored as empty text.
QStringList contactRows(test::TempFolder& temp)
{
    return column(temp, QStringLiteral("FORNE2.Mdb"),
                  QStringLiteral("SELECT CD || ' ' || A1 || ' ' || A2 || ' ' || A3 FROM CLI ORDER BY rowid"));
}

// The quote, the accents and the "%" and "_" would expose a store that pasted values into its SQL
// or treated them as patterns. The null strings compare equal to the empty ones read back, because
// QString treats both as equal.
const QList<SupplierContact> ThreeContacts{
    {QStringLiteral("MARIA"), QStringLiteral("maria@x.com"), QStringLiteral("12/05")},
    {QStringLiteral("JOÃO D'ÁVILA"), QString(), QString()},
    {QStringLiteral("50%_ZÉ"), QStringLiteral("z@x.com"), QString()}};

} // namespace

// The next code is the largest stored code plus one, not the count and not the first gap.
TEST(SupplierStore, NumbersNewSuppliersAfterTheLargestCode)
{
    test::TempFolder temp;
    SupplierStore store(temp.folder());
    EXPECT_EQ(store.nextCode(), QStringLiteral("000001"));
    auto saved = store.save(supplier({}, QStringLiteral("ALFA COSMÉTICOS")), {});
    ASSERT_TRUE(saved.ok) << saved.message.toStdString();
    EXPECT_EQ(saved.code, QStringLiteral("000001"));
    for (int i = 2; i <= 7; ++i)
        ASSERT_TRUE(store.save(supplier({}, QStringLiteral("F%1").arg(i)), {}).ok);
    // Removing 000004 leaves six rows with 000007 the largest, so the next code is 000008 and the
    // gap stays open.
    ASSERT_TRUE(store.remove(QStringLiteral("000004")));
    EXPECT_EQ(store.nextCode(), QStringLiteral("000008"));
    // A code typed by hand joins the numbering, whatever gaps lie below it.
    saved = store.save(supplier(QStringLiteral("500"), QStringLiteral("TYPED")), {});
    ASSERT_TRUE(saved.ok);
    EXPECT_EQ(saved.code, QStringLiteral("000500"));
    EXPECT_EQ(store.save(supplier({}, QStringLiteral("NEXT")), {}).code, QStringLiteral("000501"));
    // Seven numbered suppliers, less the one removed, plus TYPED and NEXT: 7 - 1 + 2 = 8.
    EXPECT_EQ(store.count(), 8);
}

TEST(SupplierStore, SavesUpdatesAndDeletesWithItsContacts)
{
    test::TempFolder temp;
    SupplierStore store(temp.folder());
    SupplierRecord r = supplier({}, QStringLiteral("D'Ávila Beleza 50%"));
    r.taxpayer = QStringLiteral("11222333000181");
    r.phone1 = QStringLiteral("(12)3456-7890");
    // Three letters go in and the reload below expects "SP": the state is cut to two characters
    // instead of the save being refused.
    r.state = QStringLiteral("SPX");
    r.remarks = QStringLiteral("linha 1\nlinha 2");
    auto saved = store.save(r, ThreeContacts);
    ASSERT_TRUE(saved.ok) << saved.message.toStdString();
    // This second supplier is the control: replacing or deleting the contacts of the first must
    // leave ANA alone.
    ASSERT_TRUE(store.save(supplier({}, QStringLiteral("OUTRO")), {{QStringLiteral("ANA"), {}, {}}}).ok);

    auto loaded = store.load(saved.code);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name, r.name);
    EXPECT_EQ(loaded->taxpayer, r.taxpayer);
    EXPECT_EQ(loaded->registered, QDate(2026, 3, 10));
    EXPECT_EQ(loaded->state, QStringLiteral("SP"));
    EXPECT_EQ(loaded->remarks, r.remarks);
    EXPECT_EQ(store.contacts(saved.code), ThreeContacts);

    // Saving again under the same code updates the one row and replaces the contacts.
    loaded->name = QStringLiteral("NOVO NOME");
    ASSERT_TRUE(store.save(*loaded, ThreeContacts.mid(0, 2)).ok);
    EXPECT_EQ(supplierRows(temp), (QStringList{"000001 NOVO NOME", "000002 OUTRO"}));
    EXPECT_EQ(store.contacts(saved.code), ThreeContacts.mid(0, 2));
    EXPECT_EQ(store.contacts(QStringLiteral("000002")).size(), 1);

    ASSERT_TRUE(store.remove(saved.code));
    EXPECT_EQ(supplierRows(temp), QStringList{"000002 OUTRO"});
    EXPECT_EQ(contactRows(temp), QStringList{"000002 ANA  "});
}

// Supplier and contacts live in two files, so a save has to undo its work in both when the second
// one refuses.
TEST(SupplierStore, ASaveThatFailsMidwayChangesNeitherFile)
{
    test::TempFolder temp;
    SupplierStore store(temp.folder());
    auto saved = store.save(supplier({}, QStringLiteral("ALFA")), ThreeContacts.mid(0, 1));
    ASSERT_TRUE(saved.ok);
    {
        // The contacts file refuses one name, after the supplier row and the old contacts went.
        DataFile f(temp.folder(), QStringLiteral("FORNE2.Mdb"));
        // The trigger is kept in the file itself, so it also acts on the store's connection. ABORT
        // undoes only the failing insert, which leaves the earlier steps of the save to be undone
        // by the store's own rollback.
        f.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON CLI WHEN NEW.A1 = 'FALHA' "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    SupplierRecord changed = supplier(saved.code, QStringLiteral("BETA"));
    // "OK" is accepted before "FALHA" is refused, so the failure comes when one new contact is
    // already in.
    auto failed = store.save(changed, {{QStringLiteral("OK"), {}, {}}, {QStringLiteral("FALHA"), {}, {}}});
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(failed.message.isEmpty());
    EXPECT_EQ(supplierRows(temp), QStringList{"000001 ALFA"});
    EXPECT_EQ(store.contacts(saved.code), ThreeContacts.mid(0, 1));

    // A new supplier that fails takes no code and leaves no row.
    EXPECT_FALSE(store.save(supplier({}, QStringLiteral("GAMA")), {{QStringLiteral("FALHA"), {}, {}}}).ok);
    EXPECT_EQ(store.count(), 1);
    // Only ALFA is stored, under 000001, so the next code is still 000002 after the two failed
    // saves.
    EXPECT_EQ(store.nextCode(), QStringLiteral("000002"));
}

TEST(SupplierStore, RefusesWhatMustNotBeStored)
{
    test::TempFolder temp;
    SupplierStore store(temp.folder());
    struct Case
    {
        QString name, taxpayer;
        bool ok;
    };
    // The refused numbers include "111444777-5" and "1114447773A", both eleven characters long, so
    // a check of the length alone would let them pass. Eleven ones pass by arithmetic: the weights
    // 10 down to 2 add up to 54, and 540 mod 11 is 1, the first check digit.
    const Case cases[] = {
        {QStringLiteral("  "), {}, false},
        {QStringLiteral("A"), QStringLiteral("11222333000182"), false}, // wrong check digit
        {QStringLiteral("A"), QStringLiteral("1122233300018"), false},  // thirteen digits
        {QStringLiteral("A"), QStringLiteral("111444777-5"), false},    // not digits
        {QStringLiteral("A"), QStringLiteral("11144477735"), true},
        {QStringLiteral("A"), QStringLiteral("11111111111"), true},     // only the check digits count
        {QStringLiteral("A"), QStringLiteral("12ABC34501DE35"), true},  // letters in a CNPJ
        {QStringLiteral("A"), QStringLiteral("12ABC34501DE36"), false}, // wrong check digit
        {QStringLiteral("A"), QStringLiteral("1114447773A"), false},    // a CPF holds digits only
        {QStringLiteral("A"), QString(), true},
    };
    // The cases share one store, so the accepted ones add up: four pass and four rows are
    // expected. Those four have the same name, which shows that a name may repeat.
    int stored = 0;
    for (const Case& c : cases) {
        SupplierRecord r = supplier({}, c.name);
        r.taxpayer = c.taxpayer;
        const auto result = store.save(r, {});
        EXPECT_EQ(result.ok, c.ok) << c.name.toStdString() << " " << c.taxpayer.toStdString();
        if (!c.ok)
            EXPECT_FALSE(result.message.isEmpty());
        stored += c.ok;
    }
    EXPECT_EQ(store.count(), stored);
}

// The names are saved out of order, so a list in code order could not pass. Sorting ignores case
// and files É next to E, while a search ignores case but not accents.
TEST(SupplierStore, LooksUpNamesAsTextAndListsThemInNameOrder)
{
    test::TempFolder temp;
    SupplierStore store(temp.folder());
    const QStringList names{QStringLiteral("zeta"),   QStringLiteral("D'Ávila"), QStringLiteral("50%"),
                            QStringLiteral("Beta_1"), QStringLiteral("ALFA"),    QStringLiteral("ÉLITE"),
                            QStringLiteral("beta")};
    for (const QString& n : names)
        ASSERT_TRUE(store.save(supplier({}, n), {}).ok);
    ASSERT_TRUE(store.save(supplier({}, QStringLiteral("ALFA")), {}).ok); // same name, later code

    EXPECT_EQ(store.names(),
              (QStringList{"50%", "ALFA", "ALFA", "beta", "Beta_1", "D'Ávila", "ÉLITE", "zeta"}));
    const auto rows = store.list();
    // Stops here on a wrong size, because the next lines index into the list.
    ASSERT_EQ(rows.size(), 8);
    EXPECT_EQ(rows[1].code, QStringLiteral("000005"));
    EXPECT_EQ(rows[2].code, QStringLiteral("000008"));

    EXPECT_EQ(store.findByName(QStringLiteral("d'ávila"))->code, QStringLiteral("000002"));
    EXPECT_EQ(store.findByName(QStringLiteral("50%"))->code, QStringLiteral("000003"));
    // Two suppliers are called ALFA, 000005 and 000008; the search returns the lower code,
    // matching their order in list().
    EXPECT_EQ(store.findByName(QStringLiteral("alfa"))->code, QStringLiteral("000005"));
    // As a LIKE pattern "5%" would find "50%", and "Beta%" would find "Beta_1".
    EXPECT_FALSE(store.findByName(QStringLiteral("5%")));
    EXPECT_FALSE(store.findByName(QStringLiteral("Beta%")));
    EXPECT_FALSE(store.findByName(QStringLiteral("D'AVILA"))); // accents count
}

// Neighbours are found by code, and running off either end gives an empty result rather than
// wrapping round. A code beyond the last, such as 000009, has no next either.
TEST(SupplierStore, BrowsesInCodeOrder)
{
    test::TempFolder temp;
    SupplierStore store(temp.folder());
    EXPECT_FALSE(store.first());
    for (const char* n : {"C", "A", "B"})
        ASSERT_TRUE(store.save(supplier({}, QString::fromLatin1(n)), {}).ok);
    EXPECT_EQ(store.first(), QStringLiteral("000001"));
    EXPECT_EQ(store.last(), QStringLiteral("000003"));
    EXPECT_EQ(store.next(QStringLiteral("000001")), QStringLiteral("000002"));
    EXPECT_EQ(store.previous(QStringLiteral("000002")), QStringLiteral("000001"));
    EXPECT_FALSE(store.previous(QStringLiteral("000001")));
    EXPECT_FALSE(store.next(QStringLiteral("000003")));
    EXPECT_FALSE(store.next(QStringLiteral("000009")));
}

// A carrier with an empty name is left out, and case does not affect the order: "braspress" comes
// before "RÁPIDO SUL".
TEST(SupplierStore, ReadsTheCarriersInNameOrder)
{
    test::TempFolder temp;
    {
        DataFile f(temp.folder(), QStringLiteral("TRAN.mdb"));
        for (const char* n : {"RÁPIDO SUL", "", "braspress", "Azul Cargo"})
            f.exec(QStringLiteral("INSERT INTO cli (a2) VALUES (?)"), {QString::fromUtf8(n)});
    }
    EXPECT_EQ(SupplierStore(temp.folder()).carriers(),
              (QStringList{"Azul Cargo", "braspress", QString::fromUtf8("RÁPIDO SUL")}));
}

TEST(SupplierFields, FormatsPhonesBirthdaysAndDates)
{
    using namespace supplierfields;
    // The length alone decides: nine characters split 2-3-4, ten split 2-4-4, others stay as they
    // are. So a number already formatted, thirteen characters long, passes through unchanged, and
    // letters are split like digits.
    const std::pair<const char*, const char*> phones[] = {
        {"123456789", "(12)345-6789"},      {"1234567890", "(12)3456-7890"}, {"12345678901", "12345678901"},
        {"(12)3456-7890", "(12)3456-7890"}, {"abcdefghi", "(ab)cde-fghi"},   {"", ""},
    };
    for (auto [typed, shown] : phones)
        EXPECT_EQ(formatPhone(QString::fromLatin1(typed)), QString::fromLatin1(shown)) << typed;

    EXPECT_EQ(contactBirthday(QStringLiteral("1205")), QStringLiteral("12/05"));
    // Short input is filled with zeros on the left: "12" counts as "0012" and gives "00/12". Empty
    // input stays empty instead of becoming "00/00".
    EXPECT_EQ(contactBirthday(QStringLiteral("12")), QStringLiteral("00/12"));
    EXPECT_EQ(contactBirthday(QString()), QString());

    const QDate today(2026, 3, 10);
    EXPECT_EQ(registrationDate(QStringLiteral("01022020"), today), QDate(2020, 2, 1));
    // The digits are read as day, month, year. 31 February does not exist, so the date passed as
    // today is used, as it is for empty input.
    EXPECT_EQ(registrationDate(QStringLiteral("31022020"), today), today);
    EXPECT_EQ(registrationDate(QString(), today), today);
}

// The length and the presence of a letter choose the wording: ten digits could still become either
// number, so the message names both, while a letter rules out the CPF.
TEST(SupplierFields, ChecksTheTaxpayerNumberWithOneClearMessage)
{
    using K = supplierfields::TaxpayerCheck::Kind;
    struct Case
    {
        const char* typed;
        K kind;
        const char* message; // part of the one message, or nullptr for none
    };
    const Case cases[] = {
        {"", K::Empty, nullptr},
        {"11144477735", K::Cpf, nullptr},
        {"11111111111", K::Cpf, nullptr},
        {"11144477736", K::Refused, "CPF inválido"},
        {"11222333000181", K::Cnpj, nullptr},
        {"11222333000182", K::Refused, "CNPJ inválido"},
        {"1114447773", K::Refused, "11 números do CPF ou os 14 caracteres do CNPJ"},
        {"1122233300018", K::Refused, "11 números do CPF ou os 14 caracteres do CNPJ"},
        {"111444777-5", K::Refused, "CPF inválido: digite apenas números."},
        {"11222333+00181", K::Refused, "CNPJ inválido: digite apenas números e letras maiúsculas"},
        // A company founded from July 2026 on: letters in the root and the branch.
        {"12ABC34501DE35", K::Cnpj, nullptr},
        {"12ABC34501DE36", K::Refused, "CNPJ inválido: confira os caracteres digitados."},
        {"12ABC34501DE3", K::Refused, "os 14 caracteres do CNPJ"},
        // Eleven characters with a letter are a CNPJ being typed, not a CPF.
        {"1114447773A", K::Refused, "os 14 caracteres do CNPJ"},
        {"12abc34501de35", K::Refused, "letras maiúsculas"},
    };
    for (const Case& c : cases) {
        // A fresh recorder for each case makes the count of one message hold for that case alone.
        test::RecordingMessages messages;
        const auto result = supplierfields::checkTaxpayer(QString::fromUtf8(c.typed), &messages);
        EXPECT_EQ(result.kind, c.kind) << c.typed;
        if (c.message) {
            ASSERT_EQ(messages.texts().size(), 1) << c.typed;
            EXPECT_TRUE(messages.last().contains(QString::fromUtf8(c.message)))
                << messages.last().toStdString();
            EXPECT_EQ(result.number, QString::fromUtf8(c.typed)); // kept for correcting
        } else {
            EXPECT_TRUE(messages.texts().isEmpty()) << c.typed;
        }
    }
}
