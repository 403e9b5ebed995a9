/*
 * Checks the price list from which a service is picked for the ticket window: filtering while a
 * name is typed, handing over the picked name and price, and closing without a pick. Most tests
 * show the picker without blocking, so they can go on working its widgets; the last opens it
 * through the registry, where the call blocks until the picker closes. A small widget registered
 * under the ticket window's name receives the pick and counts how often it is built.
 */
#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "catalogue/Services.h"
#include "catalogue/windows/ServiceWindows.h"
#include "catalogue/windows/tabser.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// Stands in for the ticket window: its service combo and price label, as the picker finds them.
class TicketStandIn : public QWidget
{
public:
    explicit TicketStandIn(QWidget* parent) : QWidget(parent)
    {
        SERVI = new QComboBox(this);
        SERVI->setObjectName(QStringLiteral("SERVI"));
        SERVI->setEditable(true);
        vl = new QLabel(QStringLiteral("0,00"), this);
        vl->setObjectName(QStringLiteral("vl"));
    }
    QComboBox* SERVI;
    QLabel* vl;
};

struct PricePicker : ::testing::Test
{
    test::TestContext ctx;
    QPointer<tabser> window;
    // Counts the calls to the factory below, which tells reuse of a ticket window from building
    // another.
    int ticketsBuilt = 0;

    void SetUp() override
    {
        registerServiceWindows(ctx.windows);
        for (const auto& [name, price] : {std::pair{"Manicure", "25"}, std::pair{"CORTE", "1234,56"},
                                          std::pair{"Coloração", "80"}, std::pair{"Pedicure 50%", "30"}}) {
            ServiceRecord s;
            s.name = QString::fromUtf8(name);
            s.price = *Money::parse(QString::fromUtf8(price));
            services::save(ctx.folder(), s);
        }
    }
    void TearDown() override
    {
        if (window)
            window->close();
        QApplication::processEvents();
    }
    // Only registers the factory; no ticket window exists until something asks the registry for
    // one. A test that expects a pick to arrive has to call this beforehand.
    void withTicket()
    {
        ctx.windows.add(QStringLiteral("SER"), [this](AppContext&, QWidget* parent) -> QWidget* {
            ++ticketsBuilt;
            return new TicketStandIn(parent);
        });
    }
    void open()
    {
        // The picker is modal; the test drives it while it is open.
        window = new tabser(ctx.context);
        // The picker is created without a parent, so closing it has to delete it; the QPointer
        // then becomes null.
        window->setAttribute(Qt::WA_DeleteOnClose);
        // show() returns at once, while exec() would hold the test until the picker closed.
        window->show();
        ASSERT_TRUE(test::activate(window));
    }
    QStringList rows() const
    {
        QStringList out;
        for (int r = 0; r < window->DBGrid1->rowCount(); ++r)
            out << window->DBGrid1->item(r, 0)->text() + u'|' + window->DBGrid1->item(r, 1)->text();
        return out;
    }
    QStringList names() const
    {
        QStringList out;
        for (int r = 0; r < window->DBGrid1->rowCount(); ++r)
            out << window->DBGrid1->item(r, 0)->text();
        return out;
    }
};

} // namespace

TEST_F(PricePicker, ListsEveryServiceAndNarrowsAsTheNameIsTyped)
{
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tabela de Preço de Serviços"));
    EXPECT_EQ(rows(), (QStringList{"Coloração|R$ 80,00", "CORTE|R$ 1.234,56", "Manicure|R$ 25,00",
                                   "Pedicure 50%|R$ 30,00"}));
    window->Text1->setFocus();
    QTest::keyClicks(window->Text1, QStringLiteral("c"));
    // The filter looks at the start of the name and ignores case: Manicure and Pedicure also
    // contain a "c" but are left out.
    EXPECT_EQ(names(), (QStringList{"Coloração", "CORTE"}));
    QTest::keyClicks(window->Text1, QStringLiteral("or"));
    EXPECT_EQ(names(), (QStringList{"CORTE"}));
    QTest::keyClicks(window->Text1, QStringLiteral("x"));
    EXPECT_TRUE(names().isEmpty());
    window->Text1->clear();
    EXPECT_EQ(names().size(), 4);
    // The percent sign is matched as an ordinary character, not as a wildcard.
    QTest::keyClicks(window->Text1, QStringLiteral("pedicure 50%"));
    EXPECT_EQ(names(), (QStringList{"Pedicure 50%"}));

    EXPECT_EQ(window->DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(PricePicker, APickFillsTheTicketWindowEvenWhenItWasNotOpen)
{
    withTicket();
    open();
    QSignalSpy spy(window.data(), &tabser::picked);
    ASSERT_EQ(ctx.windows.find(QStringLiteral("SER")), nullptr);
    // Row 1 is CORTE, second in name order.
    emit window->DBGrid1->cellDoubleClicked(1, 0);

    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][0].toString(), QStringLiteral("CORTE"));
    // The price as listed, less "R$": the blank after the symbol stays.
    EXPECT_EQ(spy[0][1].toString(), QStringLiteral(" 1.234,56"));
    auto* ticket = dynamic_cast<TicketStandIn*>(ctx.windows.find(QStringLiteral("SER")));
    ASSERT_NE(ticket, nullptr);
    // The pick builds the missing ticket window and fills it, but does not show it.
    EXPECT_FALSE(ticket->isVisible());
    EXPECT_EQ(ticket->SERVI->currentText(), QStringLiteral("CORTE"));
    EXPECT_EQ(ticket->vl->text(), QStringLiteral(" 1.234,56"));
    QApplication::processEvents();
    EXPECT_TRUE(window.isNull() || !window->isVisible());

    // A second pick goes into the same ticket window.
    open();
    // A double-click in the price column picks the whole row just the same: row 2 is Manicure.
    emit window->DBGrid1->cellDoubleClicked(2, 1);
    EXPECT_EQ(ticketsBuilt, 1);
    EXPECT_EQ(ticket->SERVI->currentText(), QStringLiteral("Manicure"));
    EXPECT_EQ(ticket->vl->text(), QStringLiteral(" 25,00"));
    // TearDown closes only the picker, so the ticket window is closed here.
    ticket->close();
}

TEST_F(PricePicker, ClosingOrAnEmptyListPicksNothing)
{
    withTicket();
    open();
    QSignalSpy spy(window.data(), &tabser::picked);
    test::typeOver(window->Text1, QStringLiteral("zz"));
    // With the filter matching nothing there is no row to click, and -1 stands for that. The
    // picker must ignore it and stay open.
    emit window->DBGrid1->cellDoubleClicked(-1, 0);
    EXPECT_TRUE(window->isVisible());
    test::click(window, "SSCommand8");
    QApplication::processEvents();
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    EXPECT_EQ(spy.size(), 0);
    EXPECT_EQ(ticketsBuilt, 0);
}

TEST_F(PricePicker, OpensModallyThroughTheRegistry)
{
    bool seen = false;
    // openModal blocks, so the check is queued beforehand and runs inside the picker's own event
    // loop.
    QTimer::singleShot(0, [&] {
        auto* picker = qobject_cast<tabser*>(ctx.windows.find(QStringLiteral("tabser")));
        seen = picker && picker->isModal() && picker->DBGrid1->rowCount() == 4;
        // Ends the modal loop; without it openModal would not return and the test would hang.
        if (picker)
            picker->reject();
    });
    ctx.windows.openModal(QStringLiteral("tabser"));
    EXPECT_TRUE(seen);
}
