#include "PrintoutWindowFixture.h"

#include "support/WindowTesting.h"

#include "foundation/MessageService.h"
#include "ticket/windows/vercoma.h"

#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <QTimer>

#include <functional>

using namespace tervix;
using namespace tervix::test;

namespace {

struct vercomaTest : PrintoutWindowFixture
{
    // Opens the viewer of `ticket` as the closed-ticket list's double-click does, runs `look` on it
    // while it is shown modally, and returns once it is closed. A viewer still open afterwards (the
    // test did not close it) is closed so the test ends.
    void view(const QString& ticket, const std::function<void(vercoma*)>& look)
    {
        QTimer::singleShot(0, [&] {
            QPointer<vercoma> viewer = windows.find<vercoma>("vercoma");
            ASSERT_TRUE(viewer);
            EXPECT_TRUE(viewer->isVisible());
            EXPECT_TRUE(viewer->isModal());
            look(viewer);
            if (viewer && viewer->isVisible())
                viewer->close();
        });
        vercoma::view(context, ticket);
    }

    static QStringList shown(vercoma* v)
    {
        return {textOf(v->C1),  textOf(v->C2),  textOf(v->dt), textOf(v->ff3),
                textOf(v->TT1), textOf(v->TT2), textOf(v->TT3)};
    }
    static QStringList rowsOf(QTableWidget* grid)
    {
        QStringList rows;
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->columnCount(); ++c)
                cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
            rows << cells.join(u'|');
        }
        return rows;
    }
};

TEST_F(vercomaTest, ShowsTheRecordedSaleOfTheTicketAndPrintsItsSaleSheet)
{
    const QString number = recordVisit();
    recordOther("ANA", "ESCOVA");
    bool looked = false;
    view(number, [&](vercoma* v) {
        looked = true;
        EXPECT_EQ(v->windowTitle(), "Comanda");
        EXPECT_EQ(shown(v),
                  (QStringList{"00000001", "D'ÁVILA", "02/03/2026", "DINHEIRO", "80,00", "20,00", "100,00"}));
        EXPECT_EQ(rowsOf(v->Grid3),
                  (QStringList{"1|CORTE|50,00|50,00|SERV|BIA", "1|ESCOVA|30,00|30,00|SERV|CAU",
                               "2,000|ESMALTE|10,00|20,00|00007|BIA"}));
        QStringList headings;
        for (int c = 0; c < v->Grid3->columnCount(); ++c)
            headings << v->Grid3->horizontalHeaderItem(c)->text();
        EXPECT_EQ(headings, (QStringList{"QUANT.", "PRODUTO/SERVIÇO", "VL.UNIT.", "SUB.TOTAL", "CÓDIGO",
                                         "PROFISSIONAL"}));

        click(v, "Command17");
        EXPECT_EQ(messages.last(), "Confirma impressão?");
        ASSERT_EQ(reports.sent().size(), 1);
        EXPECT_FALSE(reports.sent().first().printed); // to the preview window
        const QString sheet = renderedText(*reports.last()).simplified();
        EXPECT_TRUE(sheet.contains("2,000 ESMALTE 10,00 20,00 00007 BIA")) << sheet.toStdString();
        EXPECT_FALSE(sheet.contains("ANA"));
        EXPECT_TRUE(v->isVisible()); // a print leaves the viewer open behind the preview

        click(v, "Command16");
    });
    EXPECT_TRUE(looked);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows.find("vercoma"), nullptr); // closed and unloaded
}

// A ticket still open has nothing in the sales register: no lines, empty labels, totals "0,00";
// each viewer is built afresh, so nothing of the ticket looked at before stays.
TEST_F(vercomaTest, AnOpenTicketShowsNoSaleInAFreshViewer)
{
    const QString recorded = recordVisit();
    view(recorded, [](vercoma*) {});
    const auto open = TicketHeaderStore(temp.folder()).open("BIA", today);
    ASSERT_TRUE(open.opened);
    bool looked = false;
    view(open.header.number, [&](vercoma* v) {
        looked = true;
        EXPECT_EQ(shown(v), (QStringList{"", "", "", "", "0,00", "0,00", "0,00"}));
        EXPECT_EQ(v->Grid3->rowCount(), 0);
        // Printing it selects no sale line: the sheet comes out without a sale.
        click(v, "Command17");
        ASSERT_EQ(reports.sent().size(), 1);
        EXPECT_EQ(reports.last()->rowCount(), 0);
    });
    EXPECT_TRUE(looked);
}

TEST_F(vercomaTest, AnsweringNoPrintsNothingAndKeepsTheViewerOpen)
{
    const QString number = recordVisit();
    view(number, [&](vercoma* v) {
        messages.answer(MessageService::Answer::No);
        click(v, "Command17");
        EXPECT_EQ(messages.texts(), QStringList{"Confirma impressão?"});
        EXPECT_TRUE(reports.sent().isEmpty());
        EXPECT_TRUE(v->isVisible());
    });
}

// A sheet that cannot be made: the message says so, with the reason, and the viewer closes.
TEST_F(vercomaTest, APrintFailureSaysSoAndClosesTheViewer)
{
    const QString number = recordVisit();
    QFile broken(temp.file("venda.rpt")); // the salon's own copy of the template, damaged
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{ \"table\": ");
    broken.close();
    bool closed = false;
    view(number, [&](vercoma* v) {
        QPointer<vercoma> guard(v);
        click(v, "Command17");
        closed = !guard || !guard->isVisible();
    });
    EXPECT_TRUE(closed);
    EXPECT_TRUE(reports.sent().isEmpty());
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_TRUE(
        messages.texts().last().startsWith("Erro ao gerar impressão - verifique a impressora padrão.\n"))
        << messages.texts().last().toStdString();
}

} // namespace
