#include "support/Records.h"
#include "support/TempFolder.h"

#include "catalogue/Services.h"
#include "clients/ClientStore.h"
#include "data/DataFile.h"
#include "data/NamePageModel.h"
#include "data/TextCollation.h"
#include "products/ProductStore.h"
#include "suppliers/SupplierStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tervix;
using tervix::test::TempFolder;

namespace {

QStringList listed(const NamePageModel& model)
{
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        out << model.data(model.index(r)).toString();
    return out;
}

void addClients(DataFolder& folder, const QStringList& names)
{
    DataFile clients(folder, QStringLiteral("CLIENTE.Mdb"));
    clients.exec(QStringLiteral("BEGIN"));
    int code = 0;
    if (const QVariant last = clients.scalar(QStringLiteral("SELECT MAX(CAST(CD AS INTEGER)) FROM CLIENTE"));
        last.isValid())
        code = last.toInt();
    for (const QString& name : names)
        clients.exec(QStringLiteral("INSERT INTO CLIENTE (CD, A1, NOMEBUSCA) VALUES (?, ?, ?)"),
                     {QStringLiteral("%1").arg(++code, 5, 10, QChar(u'0')), name, text::folded(name)});
    clients.exec(QStringLiteral("COMMIT"));
}

// The query plan of every statement `action` runs, each plan's lines joined by "|".
template <class F> QStringList plansOf(F&& action)
{
    QStringList plans;
    DataFile::setStatementObserver([&plans](DataFile& file, const QString& sql, const QVariantList& values) {
        Rows q = file.query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, values);
        QStringList plan;
        while (q.next())
            plan << q.value(3).toString();
        plans << plan.join(u'|');
    });
    action();
    DataFile::setStatementObserver({});
    return plans;
}

// Each plan searches the folded-name index of `table` and sorts nothing.
void expectIndexSearches(const QStringList& plans, const QString& table)
{
    ASSERT_FALSE(plans.isEmpty()) << table.toStdString();
    const QString search = QStringLiteral("SEARCH %1 USING INDEX ix_%1_NOMEBUSCA").arg(table);
    for (const QString& plan : plans) {
        EXPECT_TRUE(plan.startsWith(search)) << plan.toStdString();
        EXPECT_FALSE(plan.contains(QStringLiteral("TEMP B-TREE"))) << plan.toStdString();
    }
}

} // namespace

// The names beginning with what was typed: letter case ignored for every letter, accents not,
// the typed text taken literally (no pattern), homonyms each listed.
TEST(NamePageModel, ListsTheNamesBeginningWithTheTypedText)
{
    TempFolder t;
    addClients(t.folder(), {"ANA", "JOSÉ D'ÁVILA", "JOSE SILVA", "josé ramos", "JOSE SILVA", "Çarina 50%_x",
                            "ÇARINA 50X", "CARLA", "ZÉLIA", "ZELIA"});
    NamePageModel model(t.folder(), ClientStore::nameIndex());
    EXPECT_EQ(model.rowCount(), 0); // nothing read until asked
    const struct
    {
        QString typed;
        QStringList names;
    } cases[] = {
        {QStringLiteral("jos"), {"JOSE SILVA", "JOSE SILVA", "JOSÉ D'ÁVILA", "josé ramos"}},
        {QStringLiteral("JOSÉ"), {"JOSÉ D'ÁVILA", "josé ramos"}},
        {QStringLiteral("josé d'"), {"JOSÉ D'ÁVILA"}},
        {QStringLiteral("jose"), {"JOSE SILVA", "JOSE SILVA"}},
        {QStringLiteral("ç"), {"Çarina 50%_x", "ÇARINA 50X"}},
        {QStringLiteral("çarina 50%"), {"Çarina 50%_x"}},
        {QStringLiteral("c"), {"CARLA"}},
        {QStringLiteral("_"), {}},
        {QStringLiteral("%"), {}},
        {QStringLiteral("z"), {"ZELIA", "ZÉLIA"}},
        {QStringLiteral("zé"), {"ZÉLIA"}},
        {QStringLiteral("x"), {}},
    };
    for (const auto& c : cases) {
        model.setPrefix(c.typed);
        EXPECT_EQ(listed(model), c.names) << c.typed.toStdString();
        EXPECT_FALSE(model.canFetchMore({})) << c.typed.toStdString();
    }
    model.setPrefix(QString());
    EXPECT_EQ(model.rowCount(), 10);
    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
}

// The end of a beginning's range is the next code point after its last, as the files order text
// (UTF-8, code point order): a skin tone pasted after an emoji is a pair of UTF-16 units whose
// low half may be the last unit there is.
TEST(NamePageModel, ABeginningsRangeEndsAtTheNextCodePoint)
{
    const auto ucs4 = [](std::initializer_list<char32_t> codes) {
        return QString::fromUcs4(std::data(codes), qsizetype(codes.size()));
    };
    const struct
    {
        QString typed;
        QString to;
    } cases[] = {
        {QStringLiteral("Ana"), QStringLiteral("anb")},
        {ucs4({U'a', 0x1F44D, 0x1F3FF}), ucs4({U'a', 0x1F44D, 0x1F400})}, // thumbs up, darkest skin tone
        {ucs4({0x1F7FF}), ucs4({0x1F800})},
        {ucs4({U'a', 0xD7FF}), ucs4({U'a', 0xE000})},  // the surrogates are skipped
        {ucs4({U'a', 0xFFFF}), ucs4({U'a', 0x10000})}, // the last unit of the plane is not the end
        {ucs4({U'a', 0x10FFFF}), QStringLiteral("b")}, // the last code point: the one before is raised
        {ucs4({0x10FFFF, 0x10FFFF}), QString()},       // nothing to raise: no upper end
        {QStringLiteral("a") + QChar(char16_t(0xD83C)), QStringLiteral("b")}, // half a pair left at the end
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        const text::FoldedRange range = text::foldedPrefix(c.typed);
        EXPECT_EQ(range.from, text::folded(c.typed)) << c.typed.toStdString();
        EXPECT_EQ(range.to, c.to) << c.typed.toStdString();
    }

    TempFolder t;
    const QString tone = ucs4({0x1F44D, 0x1F3FF});
    const QString square = ucs4({0x1F7E9});
    addClients(t.folder(),
               {QStringLiteral("BIA ") + tone, QStringLiteral("BIA ") + tone + QStringLiteral(" SILVA"),
                QStringLiteral("BIA ") + ucs4({0x1F44D}), QStringLiteral("BIA ") + square,
                QStringLiteral("BIA Z")});
    NamePageModel model(t.folder(), ClientStore::nameIndex());
    model.setPrefix(QStringLiteral("bia ") + tone);
    EXPECT_EQ(listed(model), (QStringList{QStringLiteral("BIA ") + tone,
                                          QStringLiteral("BIA ") + tone + QStringLiteral(" SILVA")}));
    model.setPrefix(QStringLiteral("bia ") + ucs4({0x1F7FF}));
    EXPECT_EQ(listed(model), QStringList());
    model.setPrefix(QStringLiteral("bia ") + ucs4({0x1F44D}));
    EXPECT_EQ(listed(model).size(), 3);
}

// A page at a time: the first page, then each next one when the list asks for more, in order and
// without a row twice, homonyms across the pages included.
TEST(NamePageModel, ReadsOnePageAtATime)
{
    TempFolder t;
    QStringList names;
    for (int i = 0; i < 2 * NamePageModel::PageSize + 30; ++i)
        names << QStringLiteral("MARIA %1").arg(i / 2, 4, 10, QChar(u'0')); // each name twice
    addClients(t.folder(), names + QStringList{"MARTA", "ANA"});
    NamePageModel model(t.folder(), ClientStore::nameIndex());
    model.setPrefix(QStringLiteral("maria "));
    EXPECT_EQ(model.rowCount(), NamePageModel::PageSize);
    ASSERT_TRUE(model.canFetchMore({}));
    expectIndexSearches(plansOf([&] { model.fetchMore({}); }), QStringLiteral("CLIENTE"));
    EXPECT_EQ(model.rowCount(), 2 * NamePageModel::PageSize);
    model.fetchMore({});
    EXPECT_FALSE(model.canFetchMore({}));
    EXPECT_EQ(listed(model), names);
}

// The names kept elsewhere (the professionals a bill may be paid to) come after the file's, in
// their own order, once the file's pages are all read; only those beginning with the prefix.
TEST(NamePageModel, ExtraNamesFollowTheFilesLastPage)
{
    TempFolder t;
    QStringList names;
    for (int i = 0; i < NamePageModel::PageSize + 5; ++i)
        names << QStringLiteral("BELA %1").arg(i, 4, 10, QChar(u'0'));
    addClients(t.folder(), names);
    NamePageModel model(t.folder(), ClientStore::nameIndex());
    model.setExtraNames({QStringLiteral("BIA"), QStringLiteral("ANA"), QStringLiteral("Bela Vista")});

    model.setPrefix(QStringLiteral("b"));
    EXPECT_EQ(model.rowCount(), NamePageModel::PageSize); // the first page holds no extra name
    ASSERT_TRUE(model.canFetchMore({}));
    model.fetchMore({});
    EXPECT_FALSE(model.canFetchMore({}));
    EXPECT_EQ(listed(model), names + QStringList({"BIA", "Bela Vista"}));

    model.setPrefix(QStringLiteral("a"));
    EXPECT_EQ(listed(model), QStringList{"ANA"});
    model.setPrefix(QStringLiteral("bela v"));
    EXPECT_EQ(listed(model), QStringList{"Bela Vista"});
}

// Every box's name is reached through its folded-name index, the first page and the next ones,
// without a sort; and the stores that write the names write their folded copies.
TEST(NamePageModel, EveryGrowingFileIsSearchedThroughItsFoldedNameIndex)
{
    TempFolder t;
    DataFolder& f = t.folder();
    addClients(f, {"ÁGATA"});
    ProductRecord product;
    product.code = QStringLiteral("00001");
    product.description = QStringLiteral("ÁGUA MICELAR");
    ProductStore(f).save(product);
    ServiceRecord service;
    service.name = QStringLiteral("ÁRNICA MASSAGEM");
    services::save(f, service);
    SupplierRecord supplier;
    supplier.name = QStringLiteral("Ágil Distribuidora");
    ASSERT_TRUE(SupplierStore(f).save(supplier, {}).ok);

    const struct
    {
        NameIndex index;
        QString stored;
    } boxes[] = {
        {ClientStore::nameIndex(), QStringLiteral("ÁGATA")},
        {ProductStore::nameIndex(), QStringLiteral("ÁGUA MICELAR")},
        {services::nameIndex(), QStringLiteral("ÁRNICA MASSAGEM")},
        {SupplierStore::nameIndex(), QStringLiteral("Ágil Distribuidora")},
    };
    for (const auto& box : boxes) {
        NamePageModel model(f, box.index);
        const QStringList plans = plansOf([&] {
            model.setPrefix(QStringLiteral("á"));
            EXPECT_EQ(listed(model), QStringList{box.stored}) << box.index.file.toStdString();
            model.setPrefix(QStringLiteral("Á"));
        });
        EXPECT_EQ(listed(model), QStringList{box.stored}) << box.index.file.toStdString();
        expectIndexSearches(plans, box.index.table);
    }
}

// A file gone from the folder while a box lists its names is not read any more through the
// connection the list keeps: the next page stops the list, which is emptied and says why, naming
// the file and the folder.
TEST(NamePageModel, TheNextPageOfAFileGoneStopsTheListNamingIt)
{
    TempFolder temp;
    QStringList names;
    for (int i = 1; i <= 250; ++i)
        names << QStringLiteral("CLIENTE %1").arg(i, 3, 10, QChar(u'0'));
    addClients(temp.folder(), names);
    NamePageModel model(temp.folder(), ClientStore::nameIndex());
    QStringList told;
    QObject::connect(&model, &NamePageModel::stopped, [&told](const QString& why) { told << why; });
    model.setPrefix(QStringLiteral("cliente"));
    ASSERT_EQ(model.rowCount(), NamePageModel::PageSize);

    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::rename(temp.file(QStringLiteral("CLIENTE.Mdb")),
                              elsewhere.filePath(QStringLiteral("CLIENTE.Mdb"))));
    ASSERT_TRUE(model.canFetchMore({}));
    model.fetchMore({});
    QCoreApplication::processEvents();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.canFetchMore({}));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().startsWith(
        QStringLiteral("O arquivo de dados CLIENTE.Mdb não está mais na pasta do programa")))
        << told.first().toStdString();
}
