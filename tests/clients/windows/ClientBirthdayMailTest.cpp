/*
 * Checks what the client registry does together with its helpers: the birthday lists, the mail
 * draft, the e-mail window and the client search pop-up. Salon stores the same five clients for
 * each test that uses it and fixes the clock at 5 March 2026, 14:07, so the lists and the draft
 * can be predicted. Drafts go to a function in the test that records the path and answers with
 * mailProgram. The pop-up tests check the way back, where a clicked name makes the registry show
 * that client.
 */
#include "support/Records.h"
#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "clients/ClientMailDraft.h"
#include "clients/windows/CLIENTE.h"
#include "clients/windows/ClientWindows.h"
#include "foundation/SalonProfile.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// Keeps the context, the window and a record of the drafts together. The function set in open()
// refers to this object, so Salon must outlive the window, and the destructor closes it.
struct Salon
{
    test::TestContext ctx;
    CLIENTE* window = nullptr;
    QStringList handed; // drafts handed to the mail program
    bool mailProgram = true;

    Salon()
    {
        registerClientWindows(ctx.windows);
        ctx.clock.set(QDateTime(QDate(2026, 3, 5), QTime(14, 7)));
        const auto add = [this](const char* code, const QString& name, const char* birthday,
                                const QString& email) {
            test::addClient(ctx.folder(), QString::fromLatin1(code), name,
                            {{QStringLiteral("A9"), QString::fromLatin1(birthday)},
                             {QStringLiteral("A2"), QStringLiteral("1134567890")},
                             {QStringLiteral("A14"), email}});
        };
        // Birthdays are stored as day and month: 3005 is 30 May, outside the test's March, while
        // 0503 falls on the very day of the clock. Codes do not follow the names, so the two
        // orders can be told apart.
        add("00001", QStringLiteral("CONCEIÇÃO"), "3005", QStringLiteral("conceicao@gmail.com"));
        add("00002", QStringLiteral("JOANA D'ÁVILA"), "0503", QStringLiteral("joana.d'avila@gmail.com"));
        // ANA has neither a birthday nor an address, so no birthday list may show her.
        add("00003", QStringLiteral("ANA"), "", QString());
        add("00004", QStringLiteral("BRUNA"), "1703", QStringLiteral("bruna@gmail.com"));
        add("00005", QStringLiteral("ZÉLIA"), "0503", QString());
    }

    void open()
    {
        window = qobject_cast<CLIENTE*>(ctx.windows.open(QStringLiteral("CLIENTE")));
        ASSERT_NE(window, nullptr);
        // Takes the place of the mail program. Setting mailProgram to false later makes the same
        // function report a failure.
        window->setMailOpener([this](const QString& draft) {
            handed << draft;
            return mailProgram;
        });
        ASSERT_TRUE(test::activate(window));
    }

    // Windows are found by name and not through the window pointer, which is null when a test
    // never called open(). The pop-up is closed before the registry.
    ~Salon()
    {
        for (const char* name : {"clipes", "CLIENTE"})
            if (QWidget* w = ctx.windows.find(QString::fromLatin1(name)))
                w->close();
        QApplication::processEvents();
    }

    template <class W = QWidget> W* get(const char* name) { return test::child<W>(window, name); }
    QLineEdit* edit(const char* name) { return get<QLineEdit>(name); }
    void click(const char* name) { test::click(window, name); }
    // Returns the text of each cell. A cell without an item reads as empty text, so a row always
    // has as many entries as the grid has columns.
    QList<QStringList> birthdayRows()
    {
        auto* grid = get<QTableWidget>("Grid4");
        QList<QStringList> rows;
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->columnCount(); ++c)
                cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
            rows << cells;
        }
        return rows;
    }
    QString draftPath()
    {
        return QDir(ctx.temp.folder().path()).filePath(QStringLiteral("E-mail/E-mail 1.eml"));
    }
    // An unreadable or absent draft gives an empty array, so a comparison fails instead of the
    // test crashing.
    QByteArray draft()
    {
        QFile f(draftPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

TEST(ClientBirthdayLists, ListTheDayAndTheMonthAndPickAClient)
{
    Salon s;
    s.open();
    auto* grid = s.get<QTableWidget>("Grid4");
    QStringList headings;
    for (int c = 0; c < grid->columnCount(); ++c)
        headings << grid->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headings, (QStringList{"Cliente", "Fone", "Data", "E-mail"}));
    EXPECT_EQ(s.get<QPushButton>("Command14")->text(), QStringLiteral("> Aniversário hoje"));
    EXPECT_EQ(s.get<QPushButton>("Command15")->text(), QStringLiteral("> Aniversário mês"));

    s.click("Command15");
    // Rows follow the client code, not the day: ZÉLIA, born on the 5th, comes after BRUNA, born on
    // the 17th, because 00005 follows 00004.
    EXPECT_EQ(s.birthdayRows(),
              (QList<QStringList>{{"JOANA D'ÁVILA", "1134567890", "0503", "joana.d'avila@gmail.com"},
                                  {"BRUNA", "1134567890", "1703", "bruna@gmail.com"},
                                  {"ZÉLIA", "1134567890", "0503", ""}}));
    // The day's list replaces the month's: 0503 is today, 3005 is not.
    s.click("Command14");
    EXPECT_EQ(s.birthdayRows(),
              (QList<QStringList>{{"JOANA D'ÁVILA", "1134567890", "0503", "joana.d'avila@gmail.com"},
                                  {"ZÉLIA", "1134567890", "0503", ""}}));
    EXPECT_TRUE(s.ctx.messages.texts().isEmpty());

    // A double-click shows the client, found by the name, on the first page.
    s.get<QTabWidget>("SSTab1")->setCurrentIndex(2);
    // The cell clicked is in the date column, yet the client is found by name, so the name has to
    // come from the row and not from the clicked cell.
    grid->setCurrentCell(0, 2);
    emit grid->cellDoubleClicked(0, 2);
    EXPECT_EQ(s.edit("nr1")->text(), QStringLiteral("00002"));
    EXPECT_EQ(s.edit("A9")->text(), QStringLiteral("05/03"));
    EXPECT_EQ(s.get<QTabWidget>("SSTab1")->currentIndex(), 0);

    // A day without birthdays leaves only the headings.
    s.ctx.clock.setDate(QDate(2026, 12, 31));
    s.click("Command14");
    EXPECT_TRUE(s.birthdayRows().isEmpty());
    s.click("Command15");
    EXPECT_TRUE(s.birthdayRows().isEmpty());
}

TEST(ClientMailDrafts, TheHiddenButtonsWriteTheDraftForTheMailProgram)
{
    Salon s;
    SalonProfile profile;
    profile.name = QStringLiteral("SALÃO BELA");
    profile.email = QStringLiteral("contato@salãobela.com.br");
    // The salon's own address becomes the sender, so the profile has to be stored before a draft
    // is written.
    profile.save(s.ctx.folder());
    s.open();
    EXPECT_TRUE(s.get<QPushButton>("Command3")->isHidden());
    EXPECT_TRUE(s.get<QPushButton>("Command13")->isHidden());

    // No address: nothing is written.
    s.click("Command3");
    EXPECT_EQ(s.ctx.messages.last(), QStringLiteral("Primeiro digite o e-mail."));
    EXPECT_FALSE(QFile::exists(s.draftPath()));
    EXPECT_TRUE(s.handed.isEmpty());

    test::typeOver(s.edit("nr1"), QStringLiteral("00002"));
    // Typing a code does not show the client by itself in this test; BUSCA looks the code up, and
    // the address is then there for the draft.
    s.window->BUSCA();
    s.click("Command3");
    ASSERT_EQ(s.handed, QStringList{s.draftPath()});
    // The clock stands still, so the text built here carries the same time as the draft and the
    // two can be compared byte by byte.
    EXPECT_EQ(s.draft(), ClientMailDraft::text(QStringLiteral("contato@salãobela.com.br"),
                                               QStringLiteral("joana.d'avila@gmail.com"), s.ctx.clock.now()));

    // The next draft replaces it, through either button.
    test::typeOver(s.edit("nr1"), QStringLiteral("00004"));
    s.window->BUSCA();
    s.click("Command13");
    EXPECT_EQ(s.handed.size(), 2);
    EXPECT_TRUE(s.draft().contains("To: \"bruna@gmail.com\"\r\n"));
    // A single file in the folder shows that the second draft overwrote the first and did not take
    // a new number.
    EXPECT_EQ(QDir(QFileInfo(s.draftPath()).path()).entryList(QDir::Files), QStringList{"E-mail 1.eml"});

    // No mail program takes it: the draft stays and the user is told.
    s.mailProgram = false;
    s.ctx.messages.clear();
    s.click("Command3");
    ASSERT_EQ(s.ctx.messages.shown().size(), 1);
    EXPECT_EQ(s.ctx.messages.shown()[0].title, QStringLiteral("Pedido eletrônico."));
    EXPECT_TRUE(QFile::exists(s.draftPath()));
}

TEST(ClientMailDrafts, TheEmailWindowGetsTheClientsAddress)
{
    Salon s;
    // Without the e-mail window the button does nothing.
    s.open();
    s.click("Command23");
    EXPECT_TRUE(s.ctx.messages.texts().isEmpty());

    QStringList recipients;
    s.ctx.windows.add(QStringLiteral("enviaemail"), [&](AppContext&, QWidget* parent) -> QWidget* {
        auto* w = new QWidget(parent);
        auto* to = new QLineEdit(w);
        to->setObjectName(QStringLiteral("X2"));
        // The modal window reports what it was given and closes.
        QTimer::singleShot(0, w, [w, to, &recipients] {
            recipients << to->text();
            w->close();
        });
        return w;
    });
    test::typeOver(s.edit("nr1"), QStringLiteral("00002"));
    s.window->BUSCA();
    s.click("Command23");
    // An empty address still opens the window.
    s.get<QLineEdit>("A14")->clear();
    s.click("Command23");
    // One entry for each opening, in order: the client's address first, then the empty text from
    // the cleared field.
    EXPECT_EQ(recipients, (QStringList{"joana.d'avila@gmail.com", ""}));
}

TEST(ClientPick, APickedClientIsShownByTheRegistry)
{
    Salon s;
    s.open();
    s.window->OpenClientPick();
    auto* pick = s.ctx.windows.find(QStringLiteral("clipes"));
    ASSERT_NE(pick, nullptr);
    EXPECT_TRUE(pick->isVisible());
    EXPECT_EQ(pick->windowTitle(), QStringLiteral("Pesquisa - Clientes"));
    auto* grid = pick->findChild<QTableView*>(QStringLiteral("Grid1"));
    ASSERT_NE(grid, nullptr);
    QStringList shownHeadings, names;
    // The model has columns that the grid hides, so only the visible ones are compared with the
    // headings.
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            shownHeadings << grid->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(shownHeadings, (QStringList{"Nome", "Telefone", "Código"}));
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        names << grid->model()->index(r, 0).data().toString();
    // The pop-up sorts by name, so CONCEIÇÃO comes third although her code is 00001.
    EXPECT_EQ(names, (QStringList{"ANA", "BRUNA", "CONCEIÇÃO", "JOANA D'ÁVILA", "ZÉLIA"}));
    // The phone is formatted by the column's delegate while the model keeps the bare digits:
    // 1134567890 is shown as 7890 after the dash, 3456 before it and 11 in the parentheses.
    auto* phones = qobject_cast<QStyledItemDelegate*>(grid->itemDelegateForColumn(1));
    ASSERT_NE(phones, nullptr);
    EXPECT_EQ(phones->displayText(grid->model()->index(0, 1).data(), QLocale()),
              QStringLiteral("(11)3456-7890"));

    // One click hands the name to the registry and closes the pop-up.
    const QModelIndex joana = grid->model()->index(3, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(joana).center());
    QApplication::processEvents();
    EXPECT_EQ(s.ctx.windows.find(QStringLiteral("clipes")), nullptr);
    EXPECT_EQ(s.edit("nr1")->text(), QStringLiteral("00002"));
    EXPECT_EQ(s.get<QComboBox>("A1")->currentText(), QStringLiteral("JOANA D'ÁVILA"));
    // The registry treats the picked name like a typed one and narrows its list to JOANA.
    EXPECT_EQ(s.get<QTableView>("DBGrid1")->model()->rowCount(), 1);

    // The close button only closes.
    s.window->OpenClientPick();
    pick = s.ctx.windows.find(QStringLiteral("clipes"));
    ASSERT_NE(pick, nullptr);
    pick->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    QApplication::processEvents();
    EXPECT_EQ(s.ctx.windows.find(QStringLiteral("clipes")), nullptr);
    EXPECT_EQ(s.edit("nr1")->text(), QStringLiteral("00002"));
}

// Opens the pop-up without the registry, first on an empty file and then with clients. A pick must
// still end in an open registry that shows the client.
TEST(ClientPick, TheRegistryIsOpenedAgainWhenClosedAndAnEmptyFileListsNothing)
{
    {
        test::TestContext ctx;
        registerClientWindows(ctx.windows);
        QWidget* pick = ctx.windows.open(QStringLiteral("clipes"));
        auto* grid = pick->findChild<QTableView*>(QStringLiteral("Grid1"));
        EXPECT_EQ(grid->model()->rowCount(), 0);
        // This block has no Salon whose destructor would do it, so the pop-up is closed by hand.
        pick->close();
        QApplication::processEvents();
    }
    Salon s;
    QWidget* pick = s.ctx.windows.open(QStringLiteral("clipes"));
    auto* grid = pick->findChild<QTableView*>(QStringLiteral("Grid1"));
    // Row 4 is the last of the five names in alphabetical order, ZÉLIA, whose code is 00005.
    const QModelIndex zelia = grid->model()->index(4, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(zelia).center());
    QApplication::processEvents();
    // open() was not called, so the pointer is still null. It is set to the registry that the pick
    // opened, because edit() searches in it.
    s.window = s.ctx.windows.find<CLIENTE>(QStringLiteral("CLIENTE"));
    ASSERT_NE(s.window, nullptr);
    EXPECT_TRUE(s.window->isVisible());
    EXPECT_EQ(s.edit("nr1")->text(), QStringLiteral("00005"));
}
