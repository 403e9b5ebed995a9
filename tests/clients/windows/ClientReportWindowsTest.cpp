/*
 * Drives the client reports window and the birthday window through their buttons and checks what
 * comes out: reports, messages, label rows and a text file. The fixture fills the test data folder
 * with three clients and puts a recorder in place of the report output. A test clicks a button,
 * then reads the recorder, the message list or the label table back. Steps inside a test build on
 * each other, because recorded reports and messages pile up until they are cleared.
 */
#include "support/RecordingReports.h"
#include "support/TestContext.h"

#include "clients/ClientReports.h"
#include "clients/windows/ClientReportWindows.h"
#include "clients/windows/NAS.h"
#include "clients/windows/imcliente.h"
#include "data/DataFile.h"
#include "reports/widgets/ReportControl.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

struct ClientReportWindowsTest : ::testing::Test
{
    test::TestContext ctx;
    test::RecordingReports reports;

    // Runs before each test. The windows have to be registered here, since the tests ask
    // ctx.windows for them by name.
    void SetUp() override
    {
        ctx.context.reports = &reports;
        registerClientReportWindows(ctx.windows);
        DataFile clients(ctx.folder(), QStringLiteral("CLIENTE.Mdb"));
        const QList<QStringList> rows{{"00001", "ANA", "b@x.com", "1501"},
                                      {"00002", "BIA", "a@x.com", "2002"},
                                      {"00003", "CAIO", "", "0301"}};
        for (const QStringList& r : rows)
            clients.exec(QStringLiteral("INSERT INTO CLIENTE (CD, A1, A14, A9) VALUES (?,?,?,?)"),
                         {r[0], r[1], r[2], r[3]});
    }

    template <class W> W* child(QWidget* window, const char* name)
    {
        W* w = window->findChild<W*>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }

    // Reads the label table in the order of insertion, so the expected lists check the order in
    // which the window wrote the rows as well as their content.
    QStringList labelNames()
    {
        DataFile rela(ctx.folder(), QStringLiteral("Rela.Mdb"));
        Rows q = rela.query(QStringLiteral("SELECT NOME FROM Rela ORDER BY rowid"));
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
};

TEST_F(ClientReportWindowsTest, ClientReportsRunTheChosenOption)
{
    auto* w = ctx.windows.get<imcliente>(QStringLiteral("imcliente"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Clientes -> Relatórios"));
    EXPECT_TRUE(child<QRadioButton>(w, "Option1")->isChecked());
    ASSERT_TRUE(w->findChild<ReportControl*>(QStringLiteral("Report1")));
    QStringList opened;
    // Replaces the window's folder hook with one that notes the path. It must be set before the
    // e-mail option runs, and the list is captured by reference, so it has to live as long as the
    // hook can be called.
    w->openFolder = [&](const QString& folder) { opened << folder; };

    QTest::mouseClick(child<QPushButton>(w, "SSCommand7"), Qt::LeftButton);
    ASSERT_EQ(reports.sent().size(), 1);
    EXPECT_FALSE(reports.sent()[0].printed);
    EXPECT_EQ(reports.last()->reportTemplate().name, QStringLiteral("cliente.rpt"));
    EXPECT_EQ(reports.last()->rowCount(), 3);

    child<QRadioButton>(w, "Option2")->setChecked(true);
    QTest::mouseClick(child<QPushButton>(w, "SSCommand7"), Qt::LeftButton);
    EXPECT_EQ(ctx.messages.last(), clientreports::LabelsAdvice);
    EXPECT_EQ(reports.last()->reportTemplate().name, QStringLiteral("R4.rpt"));
    EXPECT_EQ(labelNames(), (QStringList{"ANA", "BIA", "CAIO"}));

    child<QRadioButton>(w, "Option5")->setChecked(true);
    QTest::mouseClick(child<QPushButton>(w, "SSCommand7"), Qt::LeftButton);
    EXPECT_EQ(ctx.messages.last(),
              QStringLiteral("Arquivo EMAIL.TXT gerado dentro da pasta do software com sucesso."));
    EXPECT_EQ(opened, QStringList{ctx.temp.path()});
    QFile email(QDir(ctx.temp.path()).filePath(QStringLiteral("EMAIL.txt")));
    ASSERT_TRUE(email.open(QIODevice::ReadOnly));
    EXPECT_EQ(email.readAll(), QByteArray("BIA;a@x.com\r\nANA;b@x.com\r\n"));

    // Emptied so that the next check sees the messages of this click alone. Option5 is still
    // chosen, and this button answers it with a message instead of an output.
    ctx.messages.clear();
    QTest::mouseClick(child<QPushButton>(w, "SSCommand2"), Qt::LeftButton);
    EXPECT_EQ(ctx.messages.texts(), QStringList{QStringLiteral("Selecione a opção, antes de imprimir.")});
    // Still two, cliente.rpt and R4.rpt: neither the e-mail file nor the refused click sent a
    // report.
    EXPECT_EQ(reports.sent().size(), 2);
    w->close();
}

TEST_F(ClientReportWindowsTest, BirthdayWindowNeedsTheMonthAndSelectsIt)
{
    auto* w = ctx.windows.get<NAS>(QStringLiteral("NAS"));
    ASSERT_TRUE(w);
    w->show();
    auto* month = child<QLineEdit>(w, "MES");
    EXPECT_EQ(month->text(), QStringLiteral("01"));

    // January's labels: the advice, then the labels of ANA and CAIO.
    QTest::mouseClick(child<QPushButton>(w, "SSCommand7"), Qt::LeftButton);
    EXPECT_EQ(ctx.messages.texts(), QStringList{clientreports::LabelsAdvice});
    EXPECT_EQ(labelNames(), (QStringList{"ANA", "CAIO"}));
    EXPECT_EQ(reports.last()->reportTemplate().name, QStringLiteral("R4.rpt"));
    EXPECT_EQ(reports.last()->rowCount(), 2);

    // No month: the message, the focus back on the month, the buffer as it was, no report.
    month->clear();
    ctx.messages.clear();
    for (const char* button : {"SSCommand7", "Command1", "Command2"}) {
        QTest::mouseClick(child<QPushButton>(w, button), Qt::LeftButton);
        EXPECT_EQ(ctx.messages.last(), QStringLiteral("Digite o mês antes da impressão."));
    }
    EXPECT_EQ(ctx.messages.texts().size(), 3);
    // January's names are still there, so the month is checked before the label table is refilled.
    EXPECT_EQ(labelNames(), (QStringList{"ANA", "CAIO"}));
    EXPECT_EQ(reports.sent().size(), 1);
    // A widget has the focus only while its window is active, so the check also accepts a platform
    // that left the window inactive.
    EXPECT_TRUE(month->hasFocus() || !w->isActiveWindow());

    QTest::keyClicks(month, QStringLiteral("02"));
    QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
    EXPECT_EQ(reports.last()->reportTemplate().name, QStringLiteral("R4x.rpt"));
    EXPECT_EQ(labelNames(), QStringList{"BIA"});
    QTest::mouseClick(child<QPushButton>(w, "Command2"), Qt::LeftButton);
    EXPECT_EQ(reports.last()->reportTemplate().name, QStringLiteral("R4xx.rpt"));
    EXPECT_TRUE(w->isVisible()); // stays open for the month's other outputs
    QTest::mouseClick(child<QPushButton>(w, "SSCommand5"), Qt::LeftButton);
    // Deferred deletes wait for an event loop, which the test body does not run. Delivering them
    // by hand lets the closed window go before it is looked up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ctx.windows.find(QStringLiteral("NAS")));
}

TEST_F(ClientReportWindowsTest, TheMonthTypedAsTheBirthdayWindowOpensReplacesTheFirstMonth)
{
    auto* w = ctx.windows.get<NAS>(QStringLiteral("NAS"));
    ASSERT_TRUE(w);
    w->show();
    auto* month = child<QLineEdit>(w, "MES");
    // The selection is what makes the typed 02 replace the 01; without it the keys would be added
    // to the text already there.
    EXPECT_EQ(month->selectedText(), QStringLiteral("01"));
    QTest::keyClicks(month, QStringLiteral("02"));
    EXPECT_EQ(month->text(), QStringLiteral("02"));
    QTest::mouseClick(child<QPushButton>(w, "Command2"), Qt::LeftButton);
    EXPECT_EQ(labelNames(), QStringList{"BIA"});
}

TEST_F(ClientReportWindowsTest, BirthdayOptionClosesTheReportsWindowAfterTheBirthdayWindow)
{
    auto* w = ctx.windows.open(QStringLiteral("imcliente"));
    ASSERT_TRUE(w);
    child<QRadioButton>(w, "Option3")->setChecked(true);
    bool sawBirthdays = false;
    // Queued before the click because it has to fire while the click is still being handled, when
    // the birthday window is open. It closes that window so that the click can finish. If no such
    // window is found, sawBirthdays stays false and the test fails.
    QTimer::singleShot(0, [&] {
        if (QWidget* nas = ctx.windows.find(QStringLiteral("NAS"))) {
            sawBirthdays = nas->isVisible();
            nas->close();
        }
    });
    QTest::mouseClick(child<QPushButton>(w, "SSCommand7"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sawBirthdays);
    EXPECT_FALSE(ctx.windows.find(QStringLiteral("imcliente")));
}

} // namespace
