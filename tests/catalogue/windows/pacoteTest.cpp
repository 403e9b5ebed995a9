/*
 * Drives the package window, where services are gathered line by line under a package name,
 * totalled, priced and saved. The fixture puts three priced services into the catalogue table and
 * registers the windows; open() must run before the helpers, which look widgets up by object name
 * inside the window. The tests follow a package from its first line to the stored record, then
 * load, print and delete stored ones, and check which message appears when the name or the lines
 * are missing.
 */
#include "support/RecordingReports.h"
#include "support/Records.h"
#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "catalogue/Packages.h"
#include "catalogue/windows/ProfessionalWindows.h"
#include "catalogue/windows/pacote.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

struct PackagesWindow : ::testing::Test
{
    test::TestContext ctx;
    test::RecordingReports reports;
    // A plain pointer that is not reset when the window is deleted, so a test must leave the
    // closing to TearDown.
    pacote* window = nullptr;

    void SetUp() override
    {
        ctx.context.reports = &reports;
        // Set before the window opens. The printed page head is expected to carry this name,
        // apostrophe included.
        ctx.session.salonName = QStringLiteral("SALÃO D'OURO");
        registerProfessionalWindows(ctx.windows);
        addService(QStringLiteral("ESCOVA"), 4550);
        addService(QStringLiteral("MANICURE"), 2000);
        addService(QStringLiteral("D'ÁVILA HIDRATAÇÃO"), 100000);
    }
    void TearDown() override
    {
        if (window)
            window->close();
        QApplication::processEvents();
    }
    // Writes the row straight into the table instead of going through the service window. The
    // price is in hundredths: 4550 is 45,50.
    void addService(const QString& name, qint64 cents)
    {
        test::insertRow(ctx.folder(), QStringLiteral("FILI.mdb"), QStringLiteral("FILI"),
                        {{QStringLiteral("A1"), name},
                         {QStringLiteral("A2"), QVariant::fromValue(Money::fromHundredths(cents))}});
    }
    void open()
    {
        window = qobject_cast<pacote*>(ctx.windows.open(QStringLiteral("pacote")));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(test::activate(window));
    }
    // Finds a widget by its object name and type. The default type is enough where a helper takes
    // any widget; a test that reads a value names the exact class.
    template <class W = QWidget> W* get(const char* name) { return test::child<W>(window, name); }
    void click(const char* name) { test::click(window, name); }
    // Replaces the service box's text by typing, then presses the button that appends it as a
    // line. Typing may complete the text to a catalogue name, so a test that needs its own letters
    // sets the text itself.
    void add(const QString& service)
    {
        test::typeOver(get("A3"), service);
        click("Command13");
    }
    // Expects an item in each cell of the grid, since the text is read without a check.
    static QStringList rows(const QTableWidget* grid)
    {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->columnCount(); ++c)
                cells << grid->item(r, c)->text();
            out << cells.join(u'|');
        }
        return out;
    }
    QString total() { return get<QLabel>("TL1")->text(); }
};

} // namespace

TEST_F(PackagesWindow, LinesAreAddedTotalledSavedAndListed)
{
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Pacote - Cadastro"));
    EXPECT_EQ(total(), QStringLiteral("0"));
    EXPECT_EQ(get<QLineEdit>("A2")->text(), QStringLiteral("0,00"));
    EXPECT_EQ(get<QComboBox>("A3")->count(), 0); // the services are read as they are typed

    add(QStringLiteral("ESCOVA"));
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Selecione o nome do pacote antes."));
    EXPECT_EQ(get<QTableWidget>("Grid1")->rowCount(), 0);

    // Both the name and the lines are missing here, and the message speaks of the lines: they are
    // checked before the name. The last test, with a line but a blank name, gets the other
    // message.
    click("Command20");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Lançe os serviços antes de gravar o pacote."));

    const QString name = QStringLiteral("Noiva D'Ávila 50%");
    test::typeOver(get("A1"), name);
    ctx.messages.clear();
    add(QString()); // an empty service box does nothing
    EXPECT_EQ(get<QTableWidget>("Grid1")->rowCount(), 0);
    // Set, not typed: typing completes the service to the list's "ESCOVA", and the line keeps the
    // letter case it was given.
    get<QComboBox>("A3")->setEditText(QStringLiteral("escova"));
    click("Command13");
    add(QStringLiteral("ESCOVA"));
    add(QStringLiteral("D'ÁVILA HIDRATAÇÃO"));
    add(QStringLiteral("MASSAGEM")); // not in the catalogue: a line, no price
    EXPECT_TRUE(ctx.messages.texts().isEmpty());
    EXPECT_EQ(rows(get<QTableWidget>("Grid1")),
              (QStringList{"escova", "ESCOVA", "D'ÁVILA HIDRATAÇÃO", "MASSAGEM"}));
    // Twice 45,50 for the two spellings of ESCOVA, plus 1.000,00, plus nothing for MASSAGEM. The
    // price is thus found whatever the letter case, although the line keeps its own.
    EXPECT_EQ(total(), QStringLiteral("1.091,00"));
    EXPECT_EQ(get<QComboBox>("A3")->currentText(), QString());

    // Removing a line by a double click lowers the total by its price.
    emit get<QTableWidget>("Grid1")->cellDoubleClicked(0, 0);
    EXPECT_EQ(total(), QStringLiteral("1.045,50"));

    auto* price = get<QLineEdit>("A2");
    price->setFocus(Qt::TabFocusReason);
    price->clear();
    // The letter is refused, the full stop becomes the decimal comma and the comma typed after it
    // is refused as a second one, which leaves "1250,59".
    QTest::keyClicks(price, QStringLiteral("1a250.5,9"));
    EXPECT_EQ(price->text(), QStringLiteral("1250,59"));
    click("Command20");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Operação realizada."));
    const auto stored = packages::load(ctx.folder(), name);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->services, (QStringList{"ESCOVA", "D'ÁVILA HIDRATAÇÃO", "MASSAGEM"}));
    // The package's price is the one typed in the box; it does not follow the total of the lines,
    // which stands at 1.045,50.
    EXPECT_EQ(stored->price, Money::fromHundredths(125059));
    EXPECT_EQ(rows(get<QTableWidget>("Grid2")), QStringList{name + QStringLiteral("|1.250,59")});

    // New clears the package in work; an emptied price box shows "0,00" on leaving it.
    click("Command19");
    EXPECT_EQ(get<QTableWidget>("Grid1")->rowCount(), 0);
    EXPECT_EQ(get<QComboBox>("A1")->currentText(), QString());
    EXPECT_EQ(total(), QStringLiteral("0"));
    price->setFocus(Qt::TabFocusReason);
    price->clear();
    get("A3")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(price->text(), QStringLiteral("0,00"));
}

TEST_F(PackagesWindow, APackageIsLoadedPrintedAndDeleted)
{
    const QString name = QStringLiteral("DIA D'OURO");
    // "SUMIU" is not in the catalogue, so the package holds a line without a price.
    packages::save(ctx.folder(), name, Money::fromHundredths(18000), {"MANICURE", "ESCOVA", "SUMIU"});
    packages::save(ctx.folder(), QStringLiteral("OUTRO"), Money::fromHundredths(5000), {"MANICURE"});
    open();
    EXPECT_EQ(rows(get<QTableWidget>("Grid2")), (QStringList{"DIA D'OURO|180,00", "OUTRO|50,00"}));

    click("Command7");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Primeiro selecione o nome do pacote."));

    emit get<QTableWidget>("Grid2")->cellDoubleClicked(0, 0);
    EXPECT_EQ(get<QComboBox>("A1")->currentText(), name);
    EXPECT_EQ(rows(get<QTableWidget>("Grid1")), (QStringList{"MANICURE", "ESCOVA", "SUMIU"}));
    EXPECT_EQ(get<QLineEdit>("A2")->text(), QStringLiteral("180,00"));
    // 20,00 for MANICURE and 45,50 for ESCOVA; SUMIU adds nothing.
    EXPECT_EQ(total(), QStringLiteral("65,50"));

    // A name without rows only puts the total back to "0".
    test::typeOver(get("A1"), QStringLiteral("NINGUÉM"));
    click("Command7");
    EXPECT_EQ(total(), QStringLiteral("0"));
    // The three lines of the package loaded before stay in the grid, even though the total has
    // gone back to "0".
    EXPECT_EQ(get<QTableWidget>("Grid1")->rowCount(), 3);

    test::typeOver(get("A1"), name);
    click("Command17");
    ASSERT_EQ(reports.sent().size(), 1);
    EXPECT_FALSE(reports.sent().last().printed);
    // One row for each line of the package, including the one without a catalogue entry.
    EXPECT_EQ(reports.last()->rowCount(), 3);
    EXPECT_EQ(reports.last()->pageHead().salon, QStringLiteral("SALÃO D'OURO"));
    EXPECT_EQ(reports.last()->pageHead().lines.value(0), QStringLiteral("SALÃO D'OURO")); // {@NOME}

    // Holds for the next question only; the second click below sets no reply and the package is
    // deleted.
    ctx.messages.answer(MessageService::Answer::No);
    click("Command18");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Confirma exclusão?"));
    EXPECT_TRUE(packages::load(ctx.folder(), name));

    click("Command18");
    EXPECT_FALSE(packages::load(ctx.folder(), name));
    EXPECT_EQ(rows(get<QTableWidget>("Grid2")), QStringList{"OUTRO|50,00"});
    EXPECT_EQ(get<QTableWidget>("Grid1")->rowCount(), 0);
    EXPECT_EQ(get<QComboBox>("A1")->currentText(), QString());
    // The name box's list keeps the names of the moment the window opened.
    EXPECT_EQ(get<QComboBox>("A1")->count(), 2);
}

TEST_F(PackagesWindow, APackageWithoutANameIsRefused)
{
    open();
    auto* name = get<QComboBox>("A1");
    test::typeOver(name, QStringLiteral("NOIVA"));
    add(QStringLiteral("ESCOVA"));
    ASSERT_EQ(get<QTableWidget>("Grid1")->rowCount(), 1);
    // Neither an empty box nor one holding only blanks counts as a name.
    for (const char* typed : {"", "   "}) {
        name->setFocus(Qt::TabFocusReason);
        name->lineEdit()->clear();
        QTest::keyClicks(name->lineEdit(), QString::fromLatin1(typed));
        // Drops the messages of the previous pass, so the list compared below holds exactly one
        // refusal.
        ctx.messages.clear();
        click("Command20");
        EXPECT_EQ(ctx.messages.texts(),
                  QStringList{QStringLiteral("Digite o nome do pacote antes de gravar.")})
            << '"' << typed << '"';
    }
    // A refused save writes nothing, so neither the stored packages nor the grid that lists them
    // gain an entry.
    EXPECT_TRUE(packages::list(ctx.folder()).isEmpty());
    EXPECT_EQ(get<QTableWidget>("Grid2")->rowCount(), 0);
    EXPECT_EQ(get<QTableWidget>("Grid1")->rowCount(), 1); // the lines stay for the name to be typed
}
