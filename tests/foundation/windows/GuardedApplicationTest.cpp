#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "data/DataError.h"
#include "data/FixedPoint.h"
#include "foundation/widgets/GuardedApplication.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace tervix;

namespace {

// A window whose button runs whatever the test gives it, and a field that holds what was typed.
struct Window
{
    QWidget window;
    QLineEdit* typed = new QLineEdit(&window);
    QPushButton* act = new QPushButton(QStringLiteral("Grava"), &window);
    std::function<void()> action;
    int done = 0;

    Window()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(typed);
        layout->addWidget(act);
        QObject::connect(act, &QPushButton::clicked, [this] {
            action();
            ++done;
        });
        window.show();
    }
};

} // namespace

// An exception that leaves a window's action ends at the event dispatch: the failure is told in
// Portuguese (the data layer's and the amounts' own texts; anything else as an unexpected
// failure), the window stays open with what it holds, and its next action runs.
TEST(GuardedApplication, AFailureLeavingAWindowsActionIsToldAndTheProgramGoesOn)
{
    ASSERT_NE(dynamic_cast<GuardedApplication*>(QCoreApplication::instance()), nullptr);
    test::TestContext ctx;
    Window w;
    ASSERT_TRUE(test::activate(&w.window));
    w.typed->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(w.typed, QStringLiteral("Maria"));

    const QString notDone = QStringLiteral(
        "A operação não foi concluída; as janelas e o que elas mostram continuam como estavam.");
    struct Case
    {
        const char* name;
        std::function<void()> fail;
        QString told;
    };
    const QList<Case> cases = {
        {"a data file",
         [] { throw DataError(QStringLiteral("Não foi possível gravar em CLIENTE.Mdb."), "disk I/O"); },
         QStringLiteral("Não foi possível gravar em CLIENTE.Mdb.\n") + notDone},
        {"an amount too large", [] { (void)(Money::fromRaw(INT64_MAX) + Money::fromUnits(1)); },
         QStringLiteral("Valor fora do limite permitido.\n") + notDone},
        {"anything else", [] { throw std::logic_error("vector::at"); },
         QStringLiteral("Ocorreu uma falha inesperada.\n") + notDone},
        {"not even an exception", [] { throw 42; },
         QStringLiteral("Ocorreu uma falha inesperada.\n") + notDone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.messages.clear();
        w.action = c.fail;
        QTest::mouseClick(w.act, Qt::LeftButton);
        EXPECT_EQ(ctx.messages.texts(), QStringList({c.told}));
        EXPECT_TRUE(w.window.isVisible());
        EXPECT_EQ(w.typed->text(), QStringLiteral("Maria"));
    }
    EXPECT_EQ(w.done, 0);

    // A key that starts the action (Space on the button) and a queued call go the same way.
    ctx.messages.clear();
    w.act->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.act, Qt::Key_Space);
    QTimer::singleShot(0, &w.window, [] { throw std::runtime_error("timer"); });
    QApplication::processEvents();
    EXPECT_EQ(ctx.messages.texts().size(), 2);

    w.action = [] {};
    QTest::mouseClick(w.act, Qt::LeftButton);
    EXPECT_EQ(w.done, 1);
}
