/*
 * Checks how clients are saved, found, browsed and listed, using a CLIENTE.Mdb in a temporary
 * folder. A record goes in through save, which pads the code and normalises the text, and is read
 * back through load, the look-ups, the list model or plain SQL. The second argument of save is the
 * code of the client being shown, empty for a new one, and it decides whether an existing row may
 * be overwritten. The sorting tests tie three things together: compareCaseFold, the CASEFOLD
 * collation and the sort keys, which must agree or lists and look-ups would disagree about names.
 */
#include "support/TempFolder.h"

#include "clients/ClientListModel.h"
#include "clients/ClientStore.h"
#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/TextCollation.h"

#include <QSqlQuery>

#include <algorithm>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// Builds the smallest record these tests save. The code is passed on as given, so a test can hand
// over one without its zeros and leave the padding to save.
ClientRecord client(const QString& code, const QString& name)
{
    ClientRecord r;
    r.code = code;
    r.name = name;
    r.status = QStringLiteral("ATIVO");
    return r;
}

// Reads the first column of a query through a DataFile of its own, so a test sees the text held in
// the row and not what load makes of it.
QStringList column(test::TempFolder& temp, const QString& sql)
{
    DataFile file(temp.folder(), QStringLiteral("CLIENTE.Mdb"));
    Rows q = file.query(sql);
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

} // namespace

TEST(ClientStore, NextCodeIsNumericAndStartsAtOne)
{
    test::TempFolder temp;
    ClientStore store(temp.folder());
    // With no clients stored, numbering starts at one.
    EXPECT_EQ(store.nextCode(), QStringLiteral("00001"));
    // A DataError is caught here so that its detail appears in the test output. ADD_FAILURE does
    // not stop the test, so the checks below still run.
    try {
        store.save(client(QStringLiteral("00041"), QStringLiteral("ANA")), {});
    } catch (const DataError& e) {
        ADD_FAILURE() << e.detail().toStdString();
    }
    // The next code is one above the highest, 41 + 1, and the free codes from 1 to 40 are not
    // used.
    EXPECT_EQ(store.nextCode(), QStringLiteral("00042"));
    // A code typed by hand without its zeros is stored padded and still counts as a number.
    ASSERT_TRUE(store.save(client(QStringLiteral("120"), QStringLiteral("BIA")), {}).ok);
    EXPECT_EQ(store.load(QStringLiteral("00120"))->name, QStringLiteral("BIA"));
    EXPECT_EQ(store.nextCode(), QStringLiteral("00121"));
}

TEST(ClientStore, SaveStoresTheProgramsFormsAndUpdatesItsOwnRow)
{
    test::TempFolder temp;
    ClientStore store(temp.folder());
    ClientRecord r = client(QStringLiteral("00001"), QStringLiteral("maria d'ávila"));
    // The separators are dropped on saving: 05/03 is stored as 0503 and the CPF as its eleven
    // digits.
    r.birthday = QStringLiteral("05/03");
    r.cpf = QStringLiteral("123.456.789-09");
    r.registered = QDate(2026, 12, 17);
    r.email = QStringLiteral(" maria@salao.com.br\t"); // pasted with blanks around it
    auto saved = store.save(r, {});
    ASSERT_TRUE(saved.ok) << saved.message.toStdString();
    auto loaded = store.load(QStringLiteral("00001"));
    ASSERT_TRUE(loaded);
    // The accented letter is upper-cased too, and the apostrophe goes through unharmed.
    EXPECT_EQ(loaded->name, QStringLiteral("MARIA D'ÁVILA"));
    EXPECT_EQ(loaded->birthday, QStringLiteral("0503"));
    EXPECT_EQ(loaded->cpf, QStringLiteral("12345678909"));
    EXPECT_EQ(loaded->email, QStringLiteral("maria@salao.com.br"));
    // The date is stored as ISO text, year first, so comparing the text also compares the dates.
    EXPECT_EQ(column(temp, QStringLiteral("SELECT A3 FROM CLIENTE")),
              QStringList{QStringLiteral("2026-12-17")});

    // Saving the shown client again changes its row; no second row appears.
    r.phone = QStringLiteral("3333-4444");
    // The record still holds the forms as typed, such as 05/03, so this save normalises them
    // again. Passing 00001 as the shown code is what makes it an update; with an empty one the
    // same code would be refused as taken.
    ASSERT_TRUE(store.save(r, QStringLiteral("00001")).ok);
    EXPECT_EQ(store.count(), 1);
    EXPECT_EQ(store.load(QStringLiteral("00001"))->phone, QStringLiteral("3333-4444"));
}

TEST(ClientStore, ATypedCodeOfAnotherClientIsRefusedAndNothingChanges)
{
    test::TempFolder temp;
    ClientStore store(temp.folder());
    ASSERT_TRUE(store.save(client(QStringLiteral("00001"), QStringLiteral("ANA")), {}).ok);
    ASSERT_TRUE(store.save(client(QStringLiteral("00002"), QStringLiteral("BIA")), {}).ok);

    // One attempt to save: the code in the record and the code of the client on screen, where an
    // empty text means a new client.
    struct Case
    {
        const char* typed;
        const char* shown;
    };
    // New client typing an existing code; another client shown; the code typed without zeros.
    for (const Case& c : {Case{"00001", ""}, Case{"00001", "00002"}, Case{"1", "00002"}}) {
        // The typed code has to be padded before it is compared, otherwise "1" would look free and
        // create a second client beside 00001. The refusal names the owner of the code, which is
        // why ANA is expected in the message.
        auto result = store.save(client(QString::fromLatin1(c.typed), QStringLiteral("CLARA")),
                                 QString::fromLatin1(c.shown));
        EXPECT_FALSE(result.ok) << c.typed << " " << c.shown;
        EXPECT_TRUE(result.message.contains(QStringLiteral("já pertence ao cliente ANA")))
            << result.message.toStdString();
    }
    EXPECT_EQ(store.load(QStringLiteral("00001"))->name, QStringLiteral("ANA"));

    // An empty code and one with a letter are refused with a message to show, even though no other
    // client owns them.
    for (const char* bad : {"", "12a"}) {
        auto result = store.save(client(QString::fromLatin1(bad), QStringLiteral("CLARA")), {});
        EXPECT_FALSE(result.ok) << bad;
        EXPECT_FALSE(result.message.isEmpty());
    }
    EXPECT_EQ(store.count(), 2);
}

TEST(ClientStore, BrowsingAndLookUps)
{
    test::TempFolder temp;
    ClientStore store(temp.folder());
    // On an empty registry the browsing calls return no value rather than an empty code.
    EXPECT_FALSE(store.first());
    EXPECT_FALSE(store.last());
    // Saved out of order and with gaps, so the browsing results below can only come from sorting
    // by code.
    for (auto [code, name] :
         {std::pair{"00003", "JOSÉ"}, std::pair{"00001", "D'ÁVILA"}, std::pair{"00007", "50% OFF"}}) {
        ClientRecord r = client(QString::fromLatin1(code), QString::fromUtf8(name));
        // Gives each client a CPF of a different length, code + 3 digits: 00001 gets 1234, 00003
        // gets 123456 and 00007 gets 1234567890. The phone ends in the last digit of the code.
        r.cpf = QStringLiteral("12345678909").left(QString::fromLatin1(code).toInt() + 3);
        r.phone = QStringLiteral("(11) 5555-000") + QString::fromLatin1(code).right(1);
        ASSERT_TRUE(store.save(r, {}).ok);
    }
    EXPECT_EQ(store.first(), QStringLiteral("00001"));
    EXPECT_EQ(store.last(), QStringLiteral("00007"));
    // Moves to the next stored code, skipping the missing 00002. At either end there is no value
    // and no wrapping round.
    EXPECT_EQ(store.next(QStringLiteral("00001")), QStringLiteral("00003"));
    EXPECT_EQ(store.previous(QStringLiteral("00007")), QStringLiteral("00003"));
    EXPECT_FALSE(store.previous(QStringLiteral("00001")));
    EXPECT_FALSE(store.next(QStringLiteral("00007")));
    EXPECT_FALSE(store.next(QStringLiteral("00004"))); // not stored: nothing moves

    EXPECT_EQ(store.findByName(QStringLiteral("josé")), QStringLiteral("00003"));
    EXPECT_FALSE(store.findByName(QStringLiteral("JOSE"))); // accents count
    EXPECT_EQ(store.findByName(QStringLiteral("d'ávila")), QStringLiteral("00001"));
    // The whole number has to match: 00007's CPF begins with the same six digits, yet 00003 is the
    // answer.
    EXPECT_EQ(store.findByCpf(QStringLiteral("123456")), QStringLiteral("00003"));
    EXPECT_EQ(store.findByPhone(QStringLiteral("(11) 5555-0007")), QStringLiteral("00007"));
    // Phones are compared as stored, punctuation included, so the same digits without the brackets
    // find nothing.
    EXPECT_FALSE(store.findByPhone(QStringLiteral("11 5555-0007")));
    // A number read from a card is padded to the stored form, and text that is not a number is
    // returned unchanged.
    EXPECT_EQ(ClientStore::cardCode(QStringLiteral("7")), QStringLiteral("00007"));
    EXPECT_EQ(ClientStore::cardCode(QStringLiteral("abc")), QStringLiteral("abc"));

    EXPECT_TRUE(store.remove(QStringLiteral("00001")));
    EXPECT_FALSE(store.findByName(QStringLiteral("D'ÁVILA")));
    EXPECT_EQ(store.count(), 2);
}

// The name's folded copy follows every save, so a renamed client is found by the new name only.
TEST(ClientStore, ARenamedClientIsFoundByItsNewName)
{
    test::TempFolder temp;
    ClientStore store(temp.folder());
    ASSERT_TRUE(store.save(client(QStringLiteral("00001"), QStringLiteral("josé d'ávila")), {}).ok);
    // The search copy is in lower case with its accents kept. That is why a look-up ignores case
    // but still tells JOSÉ from JOSE.
    EXPECT_EQ(column(temp, QStringLiteral("SELECT NOMEBUSCA FROM CLIENTE")), QStringList{"josé d'ávila"});
    ASSERT_TRUE(
        store.save(client(QStringLiteral("00001"), QStringLiteral("Conceição")), QStringLiteral("00001")).ok);
    EXPECT_EQ(column(temp, QStringLiteral("SELECT NOMEBUSCA FROM CLIENTE")), QStringList{"conceição"});
    EXPECT_FALSE(store.findByName(QStringLiteral("JOSÉ D'ÁVILA")));
    EXPECT_EQ(store.findByName(QStringLiteral("CONCEIÇÃO")), QStringLiteral("00001"));
}

TEST(ClientListModel, ListsInNameOrderAndFiltersWithPlainPercentAndUnderscore)
{
    test::TempFolder temp;
    ClientStore store(temp.folder());
    // The pairs 50% OFF and 500 OFF, and ANA_PAULA and ANAXPAULA, differ only where a pattern
    // match would treat % or _ as a wildcard.
    const QStringList names = {
        QStringLiteral("ZULMIRA"),   QStringLiteral("ÁLVARO"),  QStringLiteral("ALVES"),
        QStringLiteral("50% OFF"),   QStringLiteral("500 OFF"), QStringLiteral("ANA_PAULA"),
        QStringLiteral("ANAXPAULA"), QStringLiteral("D'ÁVILA"), QStringLiteral("JOSÉ")};
    int code = 1;
    for (const QString& n : names)
        ASSERT_TRUE(store.save(client(QString::number(code++), n), {}).ok);

    ClientListModel model(temp.folder());
    QStringList listed;
    for (int r = 0; r < model.rowCount(); ++r)
        listed << model.nameAt(r);
    // ÁLVARO comes before ALVES because the accent does not push it behind the plain letters; by
    // code point Á would sort after Z. The underscore lies between capital X and small x in ASCII,
    // so ANA_PAULA before ANAXPAULA fits a comparison in lower case.
    EXPECT_EQ(listed,
              (QStringList{QStringLiteral("50% OFF"), QStringLiteral("500 OFF"), QStringLiteral("ÁLVARO"),
                           QStringLiteral("ALVES"), QStringLiteral("ANA_PAULA"), QStringLiteral("ANAXPAULA"),
                           QStringLiteral("D'ÁVILA"), QStringLiteral("JOSÉ"), QStringLiteral("ZULMIRA")}));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    EXPECT_EQ(model.headerData(4, Qt::Horizontal).toString(), QStringLiteral("Código"));

    // Sets the filter and then reads the names again from row 0, because a new filter changes both
    // the rows and their count. This short list needs no fetchMore.
    auto filtered = [&](const QString& text) {
        model.setNameFilter(text);
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r)
            out << model.nameAt(r);
        return out;
    };
    // The text is looked for anywhere in the name and % stands for itself. As a wildcard, 0% would
    // also bring 500 OFF.
    EXPECT_EQ(filtered(QStringLiteral("0%")), QStringList{QStringLiteral("50% OFF")});
    // As a wildcard, the underscore would also let ANAXPAULA through.
    EXPECT_EQ(filtered(QStringLiteral("a_p")), QStringList{QStringLiteral("ANA_PAULA")});
    EXPECT_EQ(filtered(QStringLiteral("d'á")), QStringList{QStringLiteral("D'ÁVILA")});
    EXPECT_EQ(filtered(QStringLiteral("josé")), QStringList{QStringLiteral("JOSÉ")});
    // A null text removes the filter and brings all the names back.
    EXPECT_EQ(filtered(QString()).size(), names.size());
}

TEST(ClientListModel, FetchesInBatchesAndSeesEveryRowOnce)
{
    test::TempFolder temp;
    {
        DataFile file(temp.folder(), QStringLiteral("CLIENTE.Mdb"));
        // Makes codes 00001 to 01000, where about two thirds of the names are MARIA or maria. With
        // so many equal names, a batch is bound to end among them, and continuing by name alone
        // would skip or repeat rows; the code has to settle the ties.
        file.exec(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                           "INSERT INTO CLIENTE (CD, A1) SELECT printf('%05d', i), "
                           "CASE i % 3 WHEN 0 THEN 'MARIA' WHEN 1 THEN 'maria' ELSE 'ANA ' || i END FROM n"));
    }
    ClientListModel model(temp.folder());
    // The first batch must be smaller than the table, or the loop below would test nothing.
    EXPECT_LT(model.rowCount(), 1000);
    while (model.canFetchMore({}))
        model.fetchMore({});
    ASSERT_EQ(model.rowCount(), 1000);
    QSet<QString> codes;
    for (int r = 0; r < model.rowCount(); ++r)
        codes.insert(model.codeAt(r));
    // With 1000 rows listed, 1000 different codes mean that no row came twice and none was missed.
    EXPECT_EQ(codes.size(), 1000);

    // A save while the list is open is not kept waiting by it.
    ClientStore store(temp.folder());
    EXPECT_TRUE(store.save(client(QStringLiteral("2000"), QStringLiteral("NOVA")), {}).ok);
}

TEST(ClientListModel, SortKeysOrderNamesAsTheDataFilesDo)
{
    const QStringList names = {QStringLiteral("JOSE"),    QStringLiteral("JOSÉ"),   QStringLiteral("josé"),
                               QStringLiteral("JOSEFA"),  QStringLiteral("ÁLVARO"), QStringLiteral("ALVARO"),
                               QStringLiteral("ALVES"),   QStringLiteral("ÇAIO"),   QStringLiteral("CAIO"),
                               QStringLiteral("D'ÁVILA"), QStringLiteral("DÁ"),     QStringLiteral(""),
                               QStringLiteral("50% OFF")};
    // Every name is compared with every other in both directions and with itself, 13 x 13 pairs,
    // so the equal case is covered as well.
    for (const QString& a : names)
        for (const QString& b : names) {
            const int byCollation = text::compareCaseFold(a, b);
            const int byKey = QString::compare(text::caseFoldKey(a), text::caseFoldKey(b), Qt::CaseSensitive);
            // Only the signs are compared, since the two functions may return different
            // magnitudes. Equality has a check of its own because a key that separates equal names
            // would break ties differently from the collation.
            EXPECT_EQ(byCollation < 0, byKey < 0) << a.toStdString() << " / " << b.toStdString();
            EXPECT_EQ(byCollation == 0, byKey == 0) << a.toStdString() << " / " << b.toStdString();
        }
}

// The names' sort key and folded copy, ordered plainly (as their index holds them), give the
// CASEFOLD order; and the collation itself, which decides most comparisons on ASCII bytes before
// converting anything, agrees with compareCaseFold on every pair.
TEST(ClientStore, NamesComeInCaseFoldOrderFromTheSortKey)
{
    const QStringList names = {
        QStringLiteral("JOSE"),    QStringLiteral("JOSÉ"),    QStringLiteral("josé"),
        QStringLiteral("JOSEFA"),  QStringLiteral("ÁLVARO"),  QStringLiteral("ALVARO"),
        QStringLiteral("ALVES"),   QStringLiteral("ÇAIO"),    QStringLiteral("CAIO"),
        QStringLiteral("D'ÁVILA"), QStringLiteral("DÁ"),      QStringLiteral("Ângela"),
        QStringLiteral("ANGELA"),  QStringLiteral("Zélia"),   QStringLiteral("Débito"),
        QStringLiteral("DÉBITO"),  QStringLiteral("Crédito"), QStringLiteral("debito"),
        QStringLiteral("50% OFF"), QStringLiteral("Ana"),     QStringLiteral("ANA MARIA")};
    test::TempFolder temp;
    ClientStore store(temp.folder());
    for (int i = 0; i < names.size(); ++i)
        ASSERT_TRUE(store.save(client(QString::number(i + 1), names[i]), {}).ok) << names[i].toStdString();
    // The registry keeps names in upper case.
    QStringList expected;
    for (const QString& n : names)
        expected << n.toUpper();
    // Upper-casing makes Débito and DÉBITO the same text, so such ties look alike in the result.
    // For any others the stable sort keeps the list order, which is also CD order because the
    // codes rise with i.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const QString& a, const QString& b) { return text::compareCaseFold(a, b) < 0; });
    DataFile file(temp.folder(), QStringLiteral("CLIENTE.Mdb"));
    // No collation is named, so the order has to come from the stored columns alone: the sort key
    // first, then the folded copy, then the code.
    EXPECT_EQ(file.column(QStringLiteral("SELECT A1 FROM CLIENTE ORDER BY NOMEORDEM, NOMEBUSCA, CD")), expected);

    for (const QString& a : names)
        for (const QString& b : names) {
            const int expectedOrder = text::compareCaseFold(a, b);
            // COLLATE binds to the operand just before it, and SQLite then applies it to the whole
            // comparison. Both names are bound twice, once for each expression. They are used here
            // in their original case, not upper-cased as the registry stores them.
            Rows q = file.query(QStringLiteral("SELECT ? < ? COLLATE CASEFOLD, ? = ? COLLATE CASEFOLD"),
                                     {a, b, a, b});
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toBool(), expectedOrder < 0) << a.toStdString() << " / " << b.toStdString();
            EXPECT_EQ(q.value(1).toBool(), expectedOrder == 0) << a.toStdString() << " / " << b.toStdString();
        }
}
