#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "foundation/widgets/QtMessageService.h"
#include "foundation/widgets/WindowProcedures.h"
#include "foundation/widgets/WindowRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

using namespace tervix;

namespace {

// A part of a window that asks for `hint` and can do with much less.
class Hinted : public QWidget
{
public:
    explicit Hinted(QSize hint) : m_hint(hint) { setMinimumSize(100, 100); }
    QSize sizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};

QRect screenArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

void expectCentred(const QWidget& w)
{
    EXPECT_NEAR(w.frameGeometry().center().x(), screenArea().center().x(), 2);
    EXPECT_NEAR(w.frameGeometry().center().y(), screenArea().center().y(), 2);
}

// Runs `act` on the modal box or dialog once it is up, then closes it.
void whenModalOpens(const std::function<void(QWidget*)>& act)
{
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        act(modal);
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else if (modal)
            modal->close();
    });
}

} // namespace

TEST(CenterForm, CentresAWindowOnceItsLayoutHasSizedIt)
{
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    layout->addWidget(new Hinted(QSize(700, 500)));
    CenterForm(&w); // as a window's constructor calls it: nothing is sized yet
    w.show();
    EXPECT_EQ(w.size(),
              QSize(700, 500) + QSize(layout->contentsMargins().left() + layout->contentsMargins().right(),
                                      layout->contentsMargins().top() + layout->contentsMargins().bottom()));
    expectCentred(w);
}

TEST(CenterForm, AWindowTakesTheHeightItsLayoutAsksForAndNoMoreThanTheScreenHas)
{
    // Qt itself would stop at two thirds of the screen (512 of 768).
    QWidget tall;
    (new QVBoxLayout(&tall))->addWidget(new Hinted(QSize(600, 680)));
    CenterForm(&tall);
    tall.show();
    EXPECT_GE(tall.height(), 680);
    EXPECT_TRUE(screenArea().contains(tall.frameGeometry()));
    expectCentred(tall);

    // Larger than the screen: made to fit it rather than run off it.
    QWidget huge;
    (new QVBoxLayout(&huge))->addWidget(new Hinted(QSize(600, 400)));
    huge.resize(1600, 1000);
    CenterForm(&huge);
    huge.show();
    EXPECT_TRUE(screenArea().contains(huge.frameGeometry()));
    expectCentred(huge);
}

TEST(CenterForm, AWindowItsOpenerPlacedKeepsItsPlace)
{
    QWidget w;
    (new QVBoxLayout(&w))->addWidget(new Hinted(QSize(300, 200)));
    CenterForm(&w);
    w.move(40, 50); // a calendar put under its date field
    w.show();
    EXPECT_EQ(w.pos(), QPoint(40, 50));
}

TEST(CenterForm, GridHeadingsGetRoomForTheirTextsAsTheWindowShows)
{
    QWidget w;
    auto* grid = new QTableWidget(0, 3, &w);
    (new QVBoxLayout(&w))->addWidget(grid);
    grid->setHorizontalHeaderLabels(
        {QStringLiteral("Operação"), QStringLiteral("Nº Documento"), QStringLiteral("x")});
    grid->setColumnWidth(0, 12);
    grid->setColumnWidth(1, 30);
    grid->setColumnWidth(2, 300);
    CenterForm(&w);
    w.show();
    const QFontMetrics metrics = grid->horizontalHeader()->fontMetrics();
    EXPECT_GT(grid->columnWidth(0), metrics.horizontalAdvance(QStringLiteral("Operação")));
    EXPECT_GT(grid->columnWidth(1), metrics.horizontalAdvance(QStringLiteral("Nº Documento")));
    EXPECT_EQ(grid->columnWidth(2), 300); // a wider column keeps its width
    // A heading wider than its column loses its end, not its first letter.
    EXPECT_EQ(grid->horizontalHeader()->defaultAlignment(), Qt::AlignLeft | Qt::AlignVCenter);

    // Columns and headings set later are fitted too.
    grid->setColumnCount(4);
    grid->setHorizontalHeaderItem(3, new QTableWidgetItem(QStringLiteral("Forma de Pagamento de hoje")));
    EXPECT_GT(grid->columnWidth(3), metrics.horizontalAdvance(QStringLiteral("Forma de Pagamento de hoje")));
    grid->setColumnWidth(2, 5);
    grid->horizontalHeaderItem(2)->setText(QStringLiteral("Controle"));
    EXPECT_GT(grid->columnWidth(2), metrics.horizontalAdvance(QStringLiteral("Controle")));
}

// A window opened from the main screen belongs to it as a desktop program's windows belong to its
// main window: the window manager is told so (X11 learns the bond, WM_TRANSIENT_FOR, for the kind
// of window a dialog is), so a click on the main screen leaves it above; it keeps a plain window's
// buttons, minimize included, and a window that chose its own buttons keeps them.
TEST(WindowRegistry, AWindowOpenedFromTheMainScreenStaysAboveIt)
{
    test::TestContext t;
    QWidget main;
    main.resize(600, 400);
    main.show();
    t.windows.setMainWindow(&main);
    t.windows.add(QStringLiteral("PRODU"), [](AppContext&, QWidget* parent) { return new QWidget(parent); });
    t.windows.add(QStringLiteral("CADEMPE"), [](AppContext&, QWidget* parent) {
        auto* w = new QWidget(parent);
        w->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        return w;
    });
    for (const char* name : {"PRODU", "CADEMPE"}) {
        SCOPED_TRACE(name);
        QWidget* w = t.windows.open(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isWindow());
        ASSERT_TRUE(w->windowHandle());
        EXPECT_EQ(w->windowHandle()->transientParent(), main.windowHandle());
        EXPECT_EQ(w->windowHandle()->type(), Qt::Dialog);
        EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
    }
    QWidget* produ = t.windows.find(QStringLiteral("PRODU"));
    QWidget* profile = t.windows.find(QStringLiteral("CADEMPE"));
    EXPECT_TRUE(produ->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(profile->windowFlags() & Qt::WindowMinimizeButtonHint);
    // Still switched among themselves.
    t.windows.open(QStringLiteral("PRODU"));
    EXPECT_TRUE(test::becameActive(produ));
    t.windows.open(QStringLiteral("CADEMPE"));
    EXPECT_TRUE(test::becameActive(profile));
    produ->close();
    profile->close();
}

TEST(WindowRegistry, ADialogOpensOverTheWindowThatAskedAndGivesItTheFocusBack)
{
    test::TestContext t;
    QWidget main;
    main.resize(600, 400);
    main.show();
    t.windows.setMainWindow(&main);
    t.windows.add(QStringLiteral("PRODU"), [](AppContext&, QWidget* parent) {
        auto* w = new QWidget(parent);
        auto* field = new QLineEdit(w);
        field->setObjectName(QStringLiteral("A1"));
        (new QVBoxLayout(w))->addWidget(field);
        field->setFocus(Qt::OtherFocusReason);
        return w;
    });
    t.windows.add(QStringLiteral("reajuste"), [](AppContext&, QWidget* parent) {
        auto* dialog = new QDialog(parent);
        auto* field = new QLineEdit(dialog);
        field->setObjectName(QStringLiteral("E26"));
        (new QVBoxLayout(dialog))->addWidget(field);
        return dialog;
    });

    QWidget* produ = t.windows.open(QStringLiteral("PRODU"));
    ASSERT_NE(produ, nullptr);
    EXPECT_EQ(produ->parentWidget(), &main);
    ASSERT_TRUE(test::activate(produ));
    EXPECT_EQ(QApplication::focusWidget(), produ->findChild<QLineEdit*>(QStringLiteral("A1")));

    QPointer<QWidget> owner;
    QString focused;
    whenModalOpens([&](QWidget* dialog) {
        owner = dialog ? dialog->parentWidget() : nullptr;
        if (dialog && test::becameActive(dialog) && QApplication::focusWidget())
            focused = QApplication::focusWidget()->objectName();
    });
    t.windows.openModal(QStringLiteral("reajuste"));
    EXPECT_EQ(owner, produ); // not the main screen, which would come up over the products
    EXPECT_EQ(focused, QStringLiteral("E26"));
    EXPECT_TRUE(test::becameActive(produ));
    EXPECT_EQ(QApplication::focusWidget(), produ->findChild<QLineEdit*>(QStringLiteral("A1")));
    produ->close();
}

TEST(QtMessageService, ABoxBelongsToTheWindowBeingWorkedIn)
{
    QWidget window;
    window.show();
    ASSERT_TRUE(test::activate(&window));
    QtMessageService messages;

    QPointer<QWidget> owner;
    whenModalOpens([&](QWidget* box) { owner = box ? box->parentWidget() : nullptr; });
    messages.inform(QStringLiteral("Operação realizada."));
    EXPECT_EQ(owner, &window);

    owner = nullptr;
    whenModalOpens([&](QWidget* box) { owner = box ? box->parentWidget() : nullptr; });
    messages.input(QStringLiteral("Digite o grupo:"));
    EXPECT_EQ(owner, &window);
}
