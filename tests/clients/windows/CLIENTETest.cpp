/*
 * Drives the client registry window CLIENTE mostly through its controls: tests type into fields,
 * click buttons found by object name, then compare what the window shows, the messages it raises
 * and the rows left in CLIENTE.Mdb. Registry gives a test its own context, folder and clock;
 * clients and books are stored first, and open() follows. The tests cover saving, browsing,
 * searching, deleting, photos, totals and the printed statement. Order matters for the statement:
 * a name and a period are entered, Command28 totals them, and Command1 prints that result.
 */
#include "support/AnotherTool.h"
#include "support/KeptTotals.h"
#include "support/RecordingReports.h"
#include "support/Records.h"
#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "clients/ClientBooks.h"
#include "clients/ClientStore.h"
#include "clients/windows/CLIENTE.h"
#include "clients/windows/ClientWindows.h"
#include "clients/windows/FrmImg.h"
#include "data/DataFile.h"
#include "data/DataFolder.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// Holds one test's context and window. The constructor registers the windows without opening one,
// so a test can still fill the folder or change the context before it calls open().
struct Registry
{
    test::TestContext ctx;
    CLIENTE* window = nullptr;

    Registry()
    {
        registerClientWindows(ctx.windows);
        // A fixed today makes dates predictable: a new client shows 10/03/2026 and is stored with
        // 2026-03-10.
        ctx.clock.setDate(QDate(2026, 3, 10));
    }

    // Returns void because the ASSERT macros need it. A failed one leaves open() alone, not the
    // test that called it.
    void open()
    {
        window = qobject_cast<CLIENTE*>(ctx.windows.open(QStringLiteral("CLIENTE")));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(test::activate(window));
    }

    // Closes the window and lets its pending events run while ctx still exists, as members are
    // destroyed after this body. window is null when a test never got as far as opening it.
    ~Registry()
    {
        if (window)
            window->close();
        QApplication::processEvents();
    }

    template <class W = QWidget> W* get(const char* name) { return test::child<W>(window, name); }
    QLineEdit* edit(const char* name) { return get<QLineEdit>(name); }
    QComboBox* nameField() { return get<QComboBox>("A1"); }
    void click(const char* name) { test::click(window, name); }
    void typeName(const QString& text) { test::typeOver(nameField(), text); }
    // Leaves the name field for the phone, as Tab would.
    void leaveName() { edit("A2")->setFocus(Qt::TabFocusReason); }

    // Saves through ClientStore, as a finished record. The tests call it before open(), so the
    // window already finds the rows when it proposes a code and fills its list.
    void addClient(const QString& code, const QString& name, const QString& phone = {})
    {
        ClientRecord r;
        r.code = code;
        r.name = name;
        r.phone = phone;
        ASSERT_TRUE(ClientStore(ctx.folder()).save(r, {}).ok);
    }
    // Opens the file separately from the window, so the result is what was stored and not what the
    // fields show. It returns the first column alone, which is why a test that needs several
    // columns joins them with || in the SQL.
    QStringList stored(const QString& sql)
    {
        DataFile file(ctx.folder(), QStringLiteral("CLIENTE.Mdb"));
        Rows q = file.query(sql);
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // Reads the first column of the list from its model, so rows scrolled out of view count too.
    QStringList listedNames()
    {
        auto* model = get<QTableView>("DBGrid1")->model();
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->index(r, 0).data().toString();
        return out;
    }
};

} // namespace

// The client list shows a mobile phone whole on one line in each phone column, not "(11)" over
// "95550-6681".
TEST(CLIENTE, TheClientListShowsAPhoneOnOneLine)
{
    Registry r;
    const QString phone = QStringLiteral("(11) 95550-6681");
    ClientRecord c;
    c.code = QStringLiteral("00001");
    c.name = QStringLiteral("MARIA DAS GRAÇAS");
    // One number in all three phone fields lets the loop below compare columns 1 to 3 with the
    // same text.
    c.phone = c.phone2 = c.phone3 = phone;
    ASSERT_TRUE(ClientStore(r.ctx.folder()).save(c, {}).ok);
    r.open();
    // Column widths depend on the window's width, so it is fixed, and the events are processed to
    // let the layout settle before anything is measured.
    r.window->resize(1366, 700);
    QApplication::processEvents();
    auto* list = r.get<QTableView>("DBGrid1");
    ASSERT_EQ(list->model()->rowCount(), 1);
    // The room a cell leaves its text: the style's margin on each side.
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    for (int column : {1, 2, 3}) {
        SCOPED_TRACE(column);
        const QModelIndex cell = list->model()->index(0, column);
        EXPECT_EQ(cell.data().toString(), phone);
        // The text must fit in what the margins leave. With a margin of 4, for example, a cell 120
        // wide leaves 112, and the phone may not be wider than that in the list's font.
        EXPECT_GE(list->visualRect(cell).width() - 2 * margin, list->fontMetrics().horizontalAdvance(phone));
    }
}

TEST(CLIENTE, ProposesTheNextCode)
{
    {
        // The inner scope ends this window and its context before the second Registry starts, so
        // the empty file cannot influence the next checks.
        Registry r;
        r.open();
        EXPECT_EQ(r.edit("nr1")->text(), QStringLiteral("00001"));
        EXPECT_EQ(r.get<QLabel>("nr")->text(), QStringLiteral("0"));
        EXPECT_EQ(r.window->windowTitle(), QStringLiteral("Clientes - Cadastro"));
        EXPECT_EQ(r.edit("A3")->text(), QStringLiteral("10/03/2026"));
        // First and Last on an empty file do nothing.
        r.click("Command9");
        r.click("Command12");
        EXPECT_EQ(r.edit("nr1")->text(), QStringLiteral("00001"));
    }
    Registry r;
    r.addClient(QStringLiteral("00041"), QStringLiteral("ANA"));
    r.open();
    // The proposal is the highest stored code plus one, padded to five digits: 00041 gives 00042.
    EXPECT_EQ(r.edit("nr1")->text(), QStringLiteral("00042"));
    // A code typed by hand must not survive New, which proposes the next free one again.
    test::typeOver(r.edit("nr1"), QStringLiteral("00007"));
    r.click("Command19"); // Novo
    EXPECT_EQ(r.edit("nr1")->text(), QStringLiteral("00042"));
    EXPECT_EQ(r.get<QLabel>("nr")->text(), QStringLiteral("1"));
}

// Follows one client through saving, saving again and being shown again. It separates three forms
// of the same data: as typed, as stored and as displayed.
TEST(CLIENTE, SaveStoresUpperCaseNameBirthdayDigitsAndCpf)
{
    Registry r;
    r.open();
    r.typeName(QStringLiteral("maria da silva"));
    r.leaveName();
    r.edit("A9")->setFocus(Qt::TabFocusReason);
    // Typing starts at the cursor, so it is put at 0 for the digits to fill the field from its
    // first place.
    r.edit("A9")->setCursorPosition(0);
    QTest::keyClicks(r.edit("A9"), QStringLiteral("0503"));
    r.edit("A19")->setCursorPosition(0);
    QTest::keyClicks(r.edit("A19"), QStringLiteral("12345678909"));
    // The field adds the dots and the dash while the digits are typed; the row checked below holds
    // the bare digits.
    EXPECT_EQ(r.edit("A19")->text(), QStringLiteral("123.456.789-09"));
    r.click("Command20");

    EXPECT_EQ(r.ctx.messages.last(), QStringLiteral("Operação realizada com sucesso."));
    // Joining the columns checks the whole row in one comparison. A null in one of them would make
    // the joined text null, so the test also proves that each has a value.
    EXPECT_EQ(r.stored(QStringLiteral(
                  "SELECT A1 || '|' || A9 || '|' || A19 || '|' || A3 || '|' || A11 FROM CLIENTE")),
              QStringList{QStringLiteral("MARIA DA SILVA|0503|12345678909|2026-03-10|ATIVO")});
    // The field keeps what was typed until the client is shown again.
    EXPECT_EQ(r.nameField()->currentText(), QStringLiteral("maria da silva"));

    // Saving again without New changes the same row.
    test::typeOver(r.edit("A2"), QStringLiteral("3333-1111"));
    r.click("Command20");
    // A list of exactly one phone shows that the second save updated the row and did not add
    // another.
    EXPECT_EQ(r.stored(QStringLiteral("SELECT A2 FROM CLIENTE")), QStringList{QStringLiteral("3333-1111")});

    r.click("Command19");
    // The slash belongs to the field and stays when it is empty, so it is removed before the test
    // for emptiness.
    EXPECT_TRUE(r.edit("A9")->text().remove(u'/').trimmed().isEmpty());
    r.click("Command9"); // First shows her again
    EXPECT_EQ(r.nameField()->currentText(), QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(r.edit("A9")->text(), QStringLiteral("05/03"));
    EXPECT_EQ(r.edit("A19")->text(), QStringLiteral("123.456.789-09"));
    EXPECT_EQ(r.edit("A3")->text(), QStringLiteral("10/03/2026"));
}

TEST(CLIENTE, SaveWithoutNameIsRefused)
{
    Registry r;
    r.open();
    r.click("Command20");
    EXPECT_EQ(r.ctx.messages.texts(),
              QStringList{QStringLiteral("O campo [Nome], não pode ficar em branco.")});
    // The refusal has to come before the write: after the message the table still has no row.
    EXPECT_TRUE(r.stored(QStringLiteral("SELECT CD FROM CLIENTE")).isEmpty());
}

TEST(CLIENTE, ATypedCodeOfAnotherClientNeverOverwritesIt)
{
    Registry r;
    r.addClient(QStringLiteral("00001"), QStringLiteral("ANA"));
    r.open();
    r.typeName(QStringLiteral("BIA"));
    r.leaveName();
    // The bare 1 must be taken as 00001, ANA's code. If the two were compared as text, 1 and 00001
    // would differ and the clash would go unnoticed.
    test::typeOver(r.edit("nr1"), QStringLiteral("1"));
    r.click("Command20");
    EXPECT_TRUE(r.ctx.messages.last().contains(QStringLiteral("já pertence ao cliente ANA")));
    // One row, still ANA's: BIA neither replaced her nor was added under another code.
    EXPECT_EQ(r.stored(QStringLiteral("SELECT A1 FROM CLIENTE")), QStringList{QStringLiteral("ANA")});
}

TEST(CLIENTE, DeleteAsksAndNoKeepsTheRow)
{
    Registry r;
    r.addClient(QStringLiteral("00001"), QStringLiteral("ANA"));
    r.addClient(QStringLiteral("00002"), QStringLiteral("BIA"));
    r.open();
    // Shows ANA, the lowest code, so that the deletion below has a stored client to act on.
    r.click("Command9");
    // The answer has to be set before the click, because the question is asked and answered while
    // the click is being handled.
    r.ctx.messages.answer(MessageService::Answer::No);
    r.click("Command18");
    EXPECT_EQ(r.ctx.messages.texts(), QStringList{QStringLiteral("Confirma exclusão?")});
    EXPECT_EQ(r.ctx.messages.shown().last().buttons, MessageService::Buttons::YesNo);
    EXPECT_EQ(r.stored(QStringLiteral("SELECT CD FROM CLIENTE ORDER BY CD")).size(), 2);

    r.ctx.messages.answer(MessageService::Answer::Yes);
    r.click("Command18");
    EXPECT_EQ(r.stored(QStringLiteral("SELECT A1 FROM CLIENTE")), QStringList{QStringLiteral("BIA")});
    // After the deletion the window stands on a new client. BIA's 00002 is now the highest code,
    // so 00003 is proposed and ANA's 00001 is not reused.
    EXPECT_EQ(r.edit("nr1")->text(), QStringLiteral("00003"));
    EXPECT_EQ(r.nameField()->currentText(), QString());
    EXPECT_EQ(r.listedNames(), QStringList{QStringLiteral("BIA")});
}

// The codes leave a gap between 00002 and 00005, so stepping has to go to the neighbouring stored
// client and not to the code plus or minus one.
TEST(CLIENTE, BrowsingByCode)
{
    Registry r;
    for (auto [code, name] :
         {std::pair{"00001", "ANA"}, std::pair{"00002", "BIA"}, std::pair{"00005", "CLARA"}})
        r.addClient(QString::fromLatin1(code), QString::fromLatin1(name));
    r.open();
    r.click("Command11"); // Next on an unsaved new client: nothing
    EXPECT_EQ(r.edit("nr1")->text(), QStringLiteral("00006"));
    r.click("Command12");
    EXPECT_EQ(r.nameField()->currentText(), QStringLiteral("CLARA"));
    // CLARA is the last client, so Next has nowhere to go and must leave her on show.
    r.click("Command11");
    EXPECT_EQ(r.edit("nr1")->text(), QStringLiteral("00005"));
    r.click("Command10");
    EXPECT_EQ(r.nameField()->currentText(), QStringLiteral("BIA"));
    // The first of these two clicks goes from BIA to ANA and the second finds nobody before her,
    // so ANA stays.
    r.click("Command10");
    r.click("Command10");
    EXPECT_EQ(r.nameField()->currentText(), QStringLiteral("ANA"));
}

// Runs the code, name, list and phone searches in one window, so each starts from the client that
// the one before left on show.
TEST(CLIENTE, Searches)
{
    Registry r;
    r.addClient(QStringLiteral("00007"), QStringLiteral("CARLA"), QStringLiteral("(11) 5555-0007"));
    r.addClient(QStringLiteral("00008"), QStringLiteral("JOSÉ"), QStringLiteral("2222-0008"));
    r.addClient(QStringLiteral("00009"), QStringLiteral("JOSÉLIA"));
    r.open();

    // Card code 7 shows client 00007.
    r.ctx.messages.answerInput(QStringLiteral("7"));
    r.click("Command21");
    EXPECT_EQ(r.ctx.messages.prompts(), QStringList{QStringLiteral("Busca pelo código")});
    // The answer 7 is padded to 00007 before the lookup, as 99 becomes 00099 further down.
    EXPECT_EQ(r.edit("nr1")->text(), QStringLiteral("00007"));
    EXPECT_EQ(r.nameField()->currentText(), QStringLiteral("CARLA"));

    // A code nobody has: the fields stay, the code field holds the answer.
    r.ctx.messages.answerInput(QStringLiteral("99"));
    r.click("Command21");
    EXPECT_EQ(r.edit("nr1")->text(), QStringLiteral("00099"));
    EXPECT_EQ(r.nameField()->currentText(), QStringLiteral("CARLA"));

    // "josé" typed and left: the list narrows to the names containing it, JOSÉ is shown.
    r.typeName(QStringLiteral("josé"));
    r.leaveName();
    EXPECT_EQ(r.edit("nr1")->text(), QStringLiteral("00008"));
    // JOSÉLIA contains the typed text as well, but the client whose whole name matches is the one
    // shown. Letter case is ignored, for the accented É too.
    EXPECT_EQ(r.nameField()->currentText(), QStringLiteral("JOSÉ"));
    EXPECT_EQ(r.edit("A2")->text(), QStringLiteral("2222-0008"));
    EXPECT_EQ(r.listedNames(), (QStringList{QStringLiteral("JOSÉ"), QStringLiteral("JOSÉLIA")}));

    // Picking a row of the list shows that client.
    r.window->listPick(1);
    EXPECT_EQ(r.edit("nr1")->text(), QStringLiteral("00009"));

    // Phone: found, asked, shown on Yes.
    test::typeOver(r.edit("A2"), QStringLiteral("(11) 5555-0007"));
    // Empties the record of messages, so that the comparison below sees the phone question alone.
    r.ctx.messages.clear();
    r.click("Command24");
    EXPECT_EQ(r.ctx.messages.texts(), QStringList{QStringLiteral("Telefone encontrado deseja consultar?")});
    EXPECT_EQ(r.nameField()->currentText(), QStringLiteral("CARLA"));
}

// An apostrophe ends a text literal in SQL, so a name pasted into a statement would break it. The
// test takes D'ÁVILA through save, list filter, name search and delete, each of which has to
// handle the name as a value.
TEST(CLIENTE, AnApostropheInTheNameIsJustText)
{
    Registry r;
    r.addClient(QStringLiteral("00001"), QStringLiteral("ANA"));
    r.open();
    r.typeName(QStringLiteral("d'ávila"));
    r.leaveName();
    r.click("Command20");
    EXPECT_EQ(r.ctx.messages.last(), QStringLiteral("Operação realizada com sucesso."));
    // ANA holds 00001, so the new client is stored under the proposed 00002. The upper-case form
    // also needs á turned into Á, which plain ASCII conversion would leave alone.
    EXPECT_EQ(r.stored(QStringLiteral("SELECT A1 FROM CLIENTE WHERE CD = '00002'")),
              QStringList{QStringLiteral("D'ÁVILA")});

    r.click("Command19");
    // The beginning of the name is enough to narrow the list; the search by Command7 below is
    // given the whole name.
    r.typeName(QStringLiteral("D'Á"));
    r.leaveName();
    EXPECT_EQ(r.listedNames(), QStringList{QStringLiteral("D'ÁVILA")});
    r.typeName(QStringLiteral("D'ÁVILA"));
    r.click("Command7");
    EXPECT_EQ(r.edit("nr1")->text(), QStringLiteral("00002"));

    // No answer is set before this click, yet the row is expected to go, so the test relies on the
    // message service answering Yes by itself.
    r.click("Command18");
    EXPECT_EQ(r.stored(QStringLiteral("SELECT A1 FROM CLIENTE")), QStringList{QStringLiteral("ANA")});
    EXPECT_EQ(r.listedNames(), QStringList{QStringLiteral("ANA")});
}

// Checks the figures and grids against the known contents of fillBooks. Command25 and Command28
// both refuse to work without a name, each with its own message, and a refusal leaves the figures
// as they were.
TEST(CLIENTE, TotalsAndServicesOfMaria)
{
    Registry r;
    test::fillBooks(r.ctx.folder());
    r.open();
    r.click("Command25");
    EXPECT_EQ(r.ctx.messages.texts(), QStringList{QStringLiteral("Primeiro selecione o nome do cliente.")});
    EXPECT_EQ(r.get<QLabel>("ttt")->text(), QStringLiteral("0"));

    r.typeName(QStringLiteral("MARIA"));
    // The digits are typed without separators: 01032026 stands for 01/03/2026 and 05032026 for
    // 05/03/2026, the two ends of the period.
    test::typeOver(r.edit("K1"), QStringLiteral("01032026"));
    test::typeOver(r.edit("K2"), QStringLiteral("05032026"));
    r.click("Command28");
    EXPECT_EQ(r.get<QLabel>("ttt")->text(), QStringLiteral("150,02"));
    EXPECT_EQ(r.get<QLabel>("ttt1")->text(), QStringLiteral("55,00"));
    EXPECT_EQ(r.get<QLabel>("ttt2")->text(), QStringLiteral("3"));
    EXPECT_EQ(r.get<QLabel>("ttt3")->text(), QStringLiteral("05/03/2026"));
    EXPECT_EQ(r.get<QLabel>("tt4")->text(), QStringLiteral("200,00"));
    auto* open = r.get<QTableWidget>("Grid10");
    ASSERT_EQ(open->rowCount(), 2);
    EXPECT_EQ(open->item(0, 0)->text(), QStringLiteral("10/01/2026"));
    // The grid shows two decimals with a comma, so the amounts are compared as display text and
    // not as numbers.
    EXPECT_EQ(open->item(0, 2)->text(), QStringLiteral("100,01"));
    auto* lines = r.get<QTableWidget>("Grid1");
    ASSERT_EQ(lines->rowCount(), 3);
    EXPECT_EQ(lines->item(2, 1)->text(), QStringLiteral("COLORAÇÃO"));
    EXPECT_EQ(lines->item(2, 5)->text(), QStringLiteral("120,00"));

    // New client clears the pages.
    r.click("Command19");
    EXPECT_EQ(r.get<QLabel>("ttt")->text(), QStringLiteral("0"));
    EXPECT_EQ(r.get<QLabel>("tt4")->text(), QString());
    // The pointer taken before New is still good, because New empties the grid and does not
    // replace it.
    EXPECT_EQ(lines->rowCount(), 0);
    // The refusal from the start of the test is still recorded and would spoil the exact
    // comparison below.
    r.ctx.messages.clear();
    r.click("Command28");
    EXPECT_EQ(r.ctx.messages.texts(),
              QStringList{QStringLiteral("O campo [Nome], não pode ficar em branco.")});
}

// The books hold movements, but none for CLARA. That is a valid result and not an error: no
// message appears, sums and counts read 0, and the date label stays empty because there is no date
// to show.
TEST(CLIENTE, AClientWithNothingInTheBooksKeepsTheLabelsAtZero)
{
    Registry r;
    test::fillBooks(r.ctx.folder());
    r.open();
    r.typeName(QStringLiteral("CLARA"));
    r.click("Command28");
    EXPECT_TRUE(r.ctx.messages.texts().isEmpty());
    for (const char* label : {"ttt", "ttt1", "ttt2", "tt4"})
        EXPECT_EQ(r.get<QLabel>(label)->text(), QStringLiteral("0")) << label;
    EXPECT_EQ(r.get<QLabel>("ttt3")->text(), QString());
    EXPECT_EQ(r.get<QTableWidget>("Grid10")->rowCount(), 0);
    EXPECT_EQ(r.get<QTableWidget>("Grid1")->rowCount(), 0);
}

// Covers the way from a picked file to the viewer: the file is copied into fotos under a name made
// from the client's code, and that new name goes into the field.
TEST(CLIENTE, PhotosAreCopiedForTheClientAndShownEnlarged)
{
    Registry r;
    r.open();
    QTemporaryDir elsewhere;
    // The picture lies outside the data folder, so finding it under fotos later proves that it was
    // copied.
    const QString picked = elsewhere.filePath(QStringLiteral("retrato.png"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picked));
    // Replaces the file dialog, which would otherwise wait for a user. The path is captured by
    // value, so the function does not depend on the local variable.
    r.window->setPhotoChooser([picked] { return picked; });
    r.click("Command5");
    // The name is built from the proposed code 00001, the photo's number 1 and the extension of
    // the picked file, although the client has not been saved yet.
    EXPECT_EQ(r.edit("a12")->text(), QStringLiteral("00001-1.png"));
    EXPECT_FALSE(r.get<QLabel>("IMG1")->pixmap().isNull());
    EXPECT_TRUE(QFile::exists(QDir(r.ctx.temp.path()).filePath(QStringLiteral("fotos/00001-1.png"))));
    EXPECT_FALSE(r.get<QPushButton>("Command2")->isVisible());

    // An empty path stands for a cancelled dialog and must not clear the photo already chosen.
    r.window->setPhotoChooser([] { return QString(); }); // cancelled: nothing changes
    r.click("Command5");
    EXPECT_EQ(r.edit("a12")->text(), QStringLiteral("00001-1.png"));

    // The viewer is given the context alone, so it has to find the client's photo by way of it.
    FrmImg viewer(r.ctx.context);
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Foto"));
    EXPECT_FALSE(viewer.findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().isNull());
    EXPECT_EQ(viewer.findChild<QPushButton*>(QStringLiteral("Command1"))->text(), QStringLiteral("&Volta"));
}

// The viewer is hidden and shown again as one object, so a photo loaded just once, when it was
// built, would still be on show after the client's photo changed. Each showing has to read the
// name afresh.
TEST(CLIENTE, TheViewerReadsTheMainPhotoAgainAtEachOpening)
{
    Registry r;
    r.open();
    const QDir photos(QDir(r.ctx.temp.path()).filePath(QStringLiteral("fotos")));
    // No photo was copied in this test, so the folder is created here; the path . means the folder
    // itself.
    ASSERT_TRUE(photos.mkpath(QStringLiteral(".")));
    // Each picture has a single colour, so one pixel is enough to tell which file was loaded.
    for (const auto& [file, colour] : {std::pair{"ana.png", Qt::red}, std::pair{"bia.png", Qt::blue}}) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(photos.filePath(QString::fromLatin1(file))));
    }
    // Gives an invalid colour when no picture is shown, which the last check uses to tell an empty
    // viewer from one that kept the blue photo.
    const auto shownColour = [](QDialog* viewer) {
        const QPixmap p = viewer->findChild<QLabel*>(QStringLiteral("Image1"))->pixmap();
        return p.isNull() ? QColor() : p.toImage().pixelColor(0, 0);
    };

    // The photo names are on the second page.
    auto* pages = r.get<QTabWidget>("SSTab1")->tabBar();
    QTest::mouseClick(pages, Qt::LeftButton, {}, pages->tabRect(1).center());
    test::typeOver(r.edit("a12"), QStringLiteral("ana.png"));
    auto* viewer = qobject_cast<QDialog*>(r.ctx.windows.get(QStringLiteral("FrmImg")));
    ASSERT_NE(viewer, nullptr);
    viewer->show();
    EXPECT_EQ(shownColour(viewer), QColor(Qt::red));
    QTest::keyClick(viewer, Qt::Key_Escape); // hides the viewer without closing it
    QApplication::processEvents();
    EXPECT_FALSE(viewer->isVisible());

    test::typeOver(r.edit("a12"), QStringLiteral("bia.png"));
    // The same pointer must come back. A newly built viewer would load the right photo anyway and
    // the test would prove nothing.
    ASSERT_EQ(r.ctx.windows.get(QStringLiteral("FrmImg")), viewer);
    viewer->show();
    EXPECT_EQ(shownColour(viewer), QColor(Qt::blue));
    QTest::keyClick(viewer, Qt::Key_Escape);
    QApplication::processEvents();

    // No such file exists. The viewer must then show nothing, not the picture from the last
    // opening.
    test::typeOver(r.edit("a12"), QStringLiteral("nenhuma.png"));
    ASSERT_EQ(r.ctx.windows.get(QStringLiteral("FrmImg")), viewer);
    viewer->show();
    EXPECT_FALSE(shownColour(viewer).isValid());
    viewer->close();
}

TEST(CLIENTE, TheCodeFieldTakesNoColourAndEnterMovesOn)
{
    Registry r;
    r.open();
    auto* code = r.edit("nr1");
    code->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // The pale yellow FFFFC0 must not appear in this field even while it has the focus.
    EXPECT_NE(code->palette().color(QPalette::Base), QColor::fromRgb(0xFF, 0xFF, 0xC0));
    QTest::keyClick(code, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(code->hasFocus());
    // A typed letter is discarded.
    code->setFocus(Qt::TabFocusReason);
    code->clear();
    // The letter is dropped while the digits on both sides of it are kept, so 1a2 leaves 12.
    QTest::keyClicks(code, QStringLiteral("1a2"));
    EXPECT_EQ(code->text(), QStringLiteral("12"));
}

// Controls are looked up by object name, and a wrong name is found when the program runs, not when
// it is compiled. The comparison respects letter case, so a10 and A13 must be written just as the
// window names them.
TEST(CLIENTE, EveryControlIsThere)
{
    Registry r;
    r.open();
    for (const char* name :
         {"A1",        "A2",        "A3",        "A4",        "A5",        "A6",        "A7",
          "A8",        "A9",        "a10",       "a11",       "a12",       "A13",       "A14",
          "A19",       "A20",       "FOTO2",     "FOTO3",     "nr1",       "nr",        "IE",
          "cami",      "K1",        "K2",        "ttt",       "ttt1",      "ttt2",      "ttt3",
          "tt4",       "Grid1",     "Grid4",     "Grid10",    "DBGrid1",   "SSTab1",    "IMG1",
          "IMG2",      "IMG3",      "Picture1",  "Picture2",  "Picture3",  "Command1",  "Command2",
          "Command4",  "Command5",  "Command6",  "Command7",  "Command8",  "Command9",  "Command10",
          "Command11", "Command12", "Command16", "Command17", "Command18", "Command19", "Command20",
          "Command21", "Command22", "Command24", "Command25", "Command26", "Command27", "Command28"})
        EXPECT_NE(r.window->findChild<QObject*>(QString::fromLatin1(name)), nullptr) << name;
    // These names belong to actions, which are not widgets, so they are looked up by their own
    // type.
    for (const char* name : {"as", "sd", "fg", "zx", "kl"})
        EXPECT_NE(r.window->findChild<QAction*>(QString::fromLatin1(name)), nullptr) << name;
    // Reports are another window: without it the button does nothing.
    r.click("Command17");
    EXPECT_TRUE(r.ctx.messages.texts().isEmpty());
    EXPECT_EQ(r.get<QTableWidget>("Grid1")->horizontalHeaderItem(6)->text(),
              QStringLiteral("Forma de Pgto."));
}

TEST(CLIENTE, StatementPrintsWhatThePagesShow)
{
    Registry r;
    test::RecordingReports reports;
    // Statements go to this recorder, so the test can count them and read their text without a
    // printer.
    r.ctx.context.reports = &reports;
    r.ctx.session.salonName = QStringLiteral("SALÃO BELA");
    test::fillBooks(r.ctx.folder());
    r.open();

    // Not totalled yet: nothing is printed and the buffer keeps what it had.
    test::insertRow(r.ctx.folder(), QStringLiteral("TMP51.MDB"), QStringLiteral("TMP51"),
                    {{QStringLiteral("NOME"), QStringLiteral("ANTERIOR")}});
    r.click("Command1");
    EXPECT_EQ(r.ctx.messages.last(), QStringLiteral("Sem movimento financeiro."));
    EXPECT_EQ(reports.sent().size(), 0);

    r.typeName(QStringLiteral("MARIA"));
    test::typeOver(r.edit("K1"), QStringLiteral("01032026"));
    test::typeOver(r.edit("K2"), QStringLiteral("05032026"));
    // Command1 prints the result of this click; it does not total the books itself.
    r.click("Command28");
    // The name is taken when printing: the lines and totals of MARIA under the name now typed.
    test::typeOver(r.nameField(), QStringLiteral("MARIA DA SILVA"));
    r.click("Command1");
    ASSERT_EQ(reports.sent().size(), 1);
    DataFile buffer(r.ctx.folder(), QStringLiteral("TMP51.MDB"));
    // DISTINCT finds one name in the buffer, so the old ANTERIOR row is gone and each new line
    // carries the name typed last.
    EXPECT_EQ(buffer.column(QStringLiteral("SELECT DISTINCT NOME FROM TMP51")),
              QStringList{"MARIA DA SILVA"});
    EXPECT_EQ(buffer.column(QStringLiteral("SELECT SERVICO FROM TMP51 ORDER BY rowid")).size(), 3);
    // Amounts are stored as whole numbers with four decimals: 200,00 is 200 times 10000, or
    // 2000000.
    EXPECT_EQ(buffer.scalar(QStringLiteral("SELECT T5 FROM TMP51 LIMIT 1")).toLongLong(), 2000000);
    const QString text = test::renderedText(*reports.last());
    EXPECT_TRUE(text.contains(QStringLiteral("SALÃO BELA"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("COLORAÇÃO"))) << text.toStdString();
}

// MARIA's later open account, or her later cash entry, stored by another tool past the guards
// (beyond the bound, or the text '12,50') and the folder opened again as the next start does.
// Totalling her history shows no figure of it (neither what the rows read before it held, nor a
// "0"), nor the period's lines totalled by the same click: the boxes are empty, their tips and one
// message naming the file, the field and the row. The statement is then not printed. Mended, the
// same clicks give her figures and the statement.
TEST(CLIENTE, AnAmountNoSumTakesLeavesTheClientsFiguresEmptyAndPrintsNoStatement)
{
    // One kind of damaged amount: store writes the bad value, mend puts a good one back, and file,
    // field and row are the names that the message must contain.
    struct Case
    {
        const char* amount;
        const char* file;
        const char* store; // %1 the value
        const char* field;
        const char* row;
        const char* mend;
    };
    const Case cases[] = {
        {"an open account", "Receber.mdb", "UPDATE CADA SET C5 = %1 WHERE CODIGO = '000002'", "C5", "000002",
         "UPDATE CADA SET C5 = 500050 WHERE CODIGO = '000002'"},
        {"a cash entry", "Caixa.Mdb", "UPDATE CADA SET A5 = %1 WHERE CODIGO = '0000002'", "A5", "0000002",
         "UPDATE CADA SET A5 = 50000 WHERE CODIGO = '0000002'"},
    };
    for (const Case& c : cases) {
        // The second value carries its own quotes, so that the UPDATE stores text where a number
        // belongs. Two cases with two values give four rounds.
        for (const char* value : {"9999999999901", "'12,50'"}) {
            SCOPED_TRACE(std::string(c.amount) + " = " + value);
            // A new folder and window for each round keep one round's damage and messages out of
            // the next.
            Registry r;
            test::RecordingReports reports;
            r.ctx.context.reports = &reports;
            test::fillBooks(r.ctx.folder());
            const QString file = r.ctx.temp.file(QString::fromLatin1(c.file));
            test::storeAsAnotherTool(file, QString::fromLatin1(c.store).arg(QString::fromLatin1(value)));
            DataFolder(r.ctx.temp.path()).prepare();
            r.open();
            r.typeName(QStringLiteral("MARIA"));
            test::typeOver(r.edit("K1"), QStringLiteral("01032026"));
            test::typeOver(r.edit("K2"), QStringLiteral("05032026"));
            r.ctx.messages.clear();
            r.click("Command28");
            ASSERT_EQ(r.ctx.messages.texts().size(), 1);
            // Kept as the reference: the tips, the refused print and the later history click must
            // all repeat this same text.
            const QString reason = r.ctx.messages.last();
            for (const char* named : {c.file, c.field, c.row})
                EXPECT_TRUE(reason.contains(QString::fromLatin1(named))) << reason.toStdString();
            for (const char* figure : {"ttt", "ttt1", "ttt2", "tt4"}) {
                EXPECT_EQ(r.get<QLabel>(figure)->text(), QString()) << figure;
                EXPECT_EQ(r.get<QLabel>(figure)->toolTip(), reason) << figure;
            }
            EXPECT_EQ(r.get<QTableWidget>("Grid10")->rowCount(), 0);
            EXPECT_EQ(r.get<QTableWidget>("Grid1")->rowCount(), 0);
            r.ctx.messages.clear();
            r.click("Command1");
            EXPECT_EQ(r.ctx.messages.texts(), QStringList{reason});
            // The history alone, after the period was shown: the same.
            test::runAsAnotherProgram(file, c.mend);
            r.click("Command28");
            // The good figures must be on show before the damage is repeated. Otherwise the empty
            // labels below could simply be left over from the first failure.
            ASSERT_EQ(r.get<QLabel>("tt4")->text(), QStringLiteral("200,00"));
            test::storeAsAnotherTool(file, QString::fromLatin1(c.store).arg(QString::fromLatin1(value)));
            DataFolder(r.ctx.temp.path()).prepare();
            r.ctx.messages.clear();
            // Command25 totals the history without the period, so this takes a different way to
            // the same damaged amount.
            r.click("Command25");
            EXPECT_EQ(r.ctx.messages.texts(), QStringList{reason});
            EXPECT_EQ(r.get<QLabel>("ttt1")->text(), QString());
            r.ctx.messages.clear();
            r.click("Command1");
            EXPECT_EQ(r.ctx.messages.texts(), QStringList{reason});
            // Checked before the mending, so it covers both refused prints of this round.
            EXPECT_TRUE(reports.sent().isEmpty());

            test::runAsAnotherProgram(file, c.mend);
            r.ctx.messages.clear();
            r.click("Command28");
            EXPECT_EQ(r.get<QLabel>("ttt")->text(), QStringLiteral("150,02"));
            EXPECT_EQ(r.get<QLabel>("ttt1")->text(), QStringLiteral("55,00"));
            // The tip has to go along with the error, or a good figure would still carry the old
            // reason.
            EXPECT_EQ(r.get<QLabel>("ttt2")->toolTip(), QString());
            r.click("Command1");
            EXPECT_TRUE(r.ctx.messages.texts().isEmpty()) << r.ctx.messages.last().toStdString();
            // Exactly one statement in the whole round, the one printed after the mending.
            EXPECT_EQ(reports.sent().size(), 1);
        }
    }
}

// A date rule that runs when the field loses the focus would be skipped by a menu entry, which
// does not take the focus away. The save therefore has to apply the rule itself.
TEST(CLIENTE, AMenuSaveAppliesTheRuleOfTheDateBeingTyped)
{
    Registry r;
    r.open();
    r.typeName(QStringLiteral("ANA"));
    r.leaveName();
    QLineEdit* date = r.edit("A3");
    date->setFocus(Qt::TabFocusReason);
    date->clear();
    date->setCursorPosition(0);
    // Only day and month are typed, so the date is incomplete. The rule puts today in its place,
    // 10/03/2026 by the test clock, and does not complete it to 12/03/2026.
    QTest::keyClicks(date, QStringLiteral("1203"));
    QApplication::processEvents();
    // If the focus had already moved, the rule would have run before the save and the test would
    // prove nothing.
    ASSERT_TRUE(date->hasFocus());

    // The menu entry leaves the focus in the date: the save applies its rule all the same.
    r.get<QAction>("as")->trigger();
    EXPECT_EQ(r.ctx.messages.last(), QStringLiteral("Operação realizada com sucesso."));
    EXPECT_EQ(r.stored(QStringLiteral("SELECT A3 FROM CLIENTE")), QStringList{QStringLiteral("2026-03-10")});
    EXPECT_EQ(date->text(), QStringLiteral("10/03/2026"));
}
