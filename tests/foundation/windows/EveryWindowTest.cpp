#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "app/AllWindows.h"
#include "data/FixedPoint.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/WindowProcedures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <utility>

using namespace tervix;

// Every window of the program as the front desk meets it on its 1366 x 768 screen: it opens
// whole on the screen, with the focus in its first field, and no heading, label or button
// caption is cut. With TERVIX_SCREENS naming a folder, the test also leaves there a picture of
// each window as it opens (docs/screens/, refreshed by tools/screens.sh).

namespace {

// The field that holds the focus when each window opens: the first of its tab order.
const QHash<QString, QString> FirstField{
    {QStringLiteral("SENHA"), QStringLiteral("A1")},
    {QStringLiteral("OPERA3"), QStringLiteral("Option6")},
    {QStringLiteral("OPERA2"), QStringLiteral("Option1")},
    {QStringLiteral("OPERA"), QStringLiteral("Option6")},
    {QStringLiteral("OPERA5"), QStringLiteral("Option2")},
    {QStringLiteral("comanda2"), QStringLiteral("A1")},
    {QStringLiteral("venda1"), QStringLiteral("vr")},
    {QStringLiteral("uso"), QStringLiteral("A1")},
    {QStringLiteral("msn"), QStringLiteral("Command1")},
    {QStringLiteral("frmTip"), QStringLiteral("chkLoadTipsAtStartup")},
    {QStringLiteral("senhax"), QStringLiteral("SENHA")},
    {QStringLiteral("CADSENHA"), QStringLiteral("A1")},
    {QStringLiteral("lay"), QStringLiteral("Option1")},
    {QStringLiteral("CADEMPE"), QStringLiteral("A1")},
    {QStringLiteral("Cale"), QStringLiteral("picMonth")},
    {QStringLiteral("CLIENTE"), QStringLiteral("A1")},
    {QStringLiteral("FrmImg"), QStringLiteral("Command1")},
    {QStringLiteral("clipes"), QStringLiteral("Grid1")},
    {QStringLiteral("PONTOS"), QStringLiteral("A1")},
    {QStringLiteral("PESCADA"), QStringLiteral("nr")},
    {QStringLiteral("imcliente"), QStringLiteral("Option1")},
    {QStringLiteral("NAS"), QStringLiteral("MES")},
    {QStringLiteral("SERVI"), QStringLiteral("A1")},
    {QStringLiteral("tabser"), QStringLiteral("Text1")},
    {QStringLiteral("FORNE"), QStringLiteral("A2")},
    {QStringLiteral("AUTO"), QStringLiteral("Text1")},
    {QStringLiteral("avisabac"), QStringLiteral("A1")},
    {QStringLiteral("PROFI"), QStringLiteral("A1")},
    {QStringLiteral("pacote"), QStringLiteral("A1")},
    {QStringLiteral("MOVI"), QStringLiteral("A1")},
    {QStringLiteral("PRODU"), QStringLiteral("A1")},
    {QStringLiteral("reajuste"), QStringLiteral("E26")},
    {QStringLiteral("improdu"), QStringLiteral("Option1")},
    {QStringLiteral("movi2"), QStringLiteral("A1")},
    {QStringLiteral("ETI"), QStringLiteral("n1")},
    {QStringLiteral("Impecx"), QStringLiteral("A2")},
    {QStringLiteral("BUSCAIXA"), QStringLiteral("A2")},
    {QStringLiteral("CAIXA"), QStringLiteral("A2")},
    {QStringLiteral("ABRECX"), QStringLiteral("A1")},
    {QStringLiteral("FECHACX"), QStringLiteral("A1")},
    {QStringLiteral("CARTOES"), QStringLiteral("A2")},
    {QStringLiteral("fluxo"), QStringLiteral("A2")},
    {QStringLiteral("Server"), QStringLiteral("Para")},
    {QStringLiteral("cademail"), QStringLiteral("A1")},
    {QStringLiteral("enviaemail"), QStringLiteral("X2")},
    {QStringLiteral("REPARA"), QStringLiteral("File1")},
    {QStringLiteral("zolmaric"), QStringLiteral("A1")},
    {QStringLiteral("BANCOS"), QStringLiteral("B1")},
    {QStringLiteral("EXTRATO"), QStringLiteral("E1")},
    {QStringLiteral("RECIMPE"), QStringLiteral("D1")},
    {QStringLiteral("cheque"), QStringLiteral("C1")},
    {QStringLiteral("RECIBO"), QStringLiteral("R1")},
    {QStringLiteral("Receber"), QStringLiteral("C1")},
    {QStringLiteral("recbus"), QStringLiteral("A1")},
    {QStringLiteral("resulta"), QStringLiteral("A1")},
    {QStringLiteral("vales"), QStringLiteral("A1")},
    {QStringLiteral("COMIPES"), QStringLiteral("A1")},
    {QStringLiteral("agehisto"), QStringLiteral("Command15")},
    {QStringLiteral("hh"), QStringLiteral("HORA")},
    {QStringLiteral("Imagenda"), QStringLiteral("Option1")},
    {QStringLiteral("LEMBRA"), QStringLiteral("A4")},
    {QStringLiteral("veraviso"), QStringLiteral("Text1")},
    {QStringLiteral("agenda"), QStringLiteral("Combo1")},
    {QStringLiteral("SER"), QStringLiteral("V2")},
    {QStringLiteral("bx"), QStringLiteral("A2")},
    {QStringLiteral("Pagar"), QStringLiteral("C1")},
    {QStringLiteral("pagbus"), QStringLiteral("A1")},
    {QStringLiteral("PAGIMPE"), QStringLiteral("D1")},
    {QStringLiteral("vercoma"), QStringLiteral("Grid3")},
};

// The receipt form keeps the place it was drawn at: it is the one window that does not centre.
const QSet<QString> NotCentred{QStringLiteral("RECIBO")};

// The offscreen screen draws a two-pixel frame; a desktop's window manager adds a title bar
// (and CenterForm then counts it when it fits and centres the window).
constexpr int TitleBar = 30;

// The text as drawn: an access key's "&" is not shown, "&&" shows one.
QString drawnText(const QString& text, bool accessKeys)
{
    if (!accessKeys)
        return text;
    QString drawn;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        drawn += text[i];
    }
    return drawn;
}

int widestLine(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The texts of the window's page in view that do not fit where they are drawn.
QStringList cutTexts(QWidget* window)
{
    QStringList cut;
    const auto headers = window->findChildren<QHeaderView*>();
    for (const QHeaderView* header : headers) {
        if (header->orientation() != Qt::Horizontal || !header->isVisibleTo(window) || !header->model())
            continue;
        const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int s = 0; s < header->count(); ++s) {
            const QString text = header->model()->headerData(s, Qt::Horizontal).toString().trimmed();
            if (!header->isSectionHidden(s) &&
                header->sectionSize(s) < header->fontMetrics().horizontalAdvance(text) + margin)
                cut << nameOf(header->parentWidget()) + QStringLiteral(" heading \"") + text +
                           QLatin1Char('"');
        }
    }
    const auto labels = window->findChildren<QLabel*>();
    for (const QLabel* label : labels) {
        if (!label->isVisibleTo(window) || label->wordWrap() || label->text().isEmpty() ||
            label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            continue;
        const QString text = drawnText(label->text(), label->buddy() != nullptr);
        const int room = label->contentsRect().width() - 2 * label->margin() - qMax(label->indent(), 0);
        if (room < widestLine(label->fontMetrics(), text))
            cut << nameOf(label) + QStringLiteral(" \"") + text + QLatin1Char('"');
    }
    // A masked field (a date, a phone, a CPF) has a fixed length: all of it must show.
    const auto fields = window->findChildren<QLineEdit*>();
    for (const QLineEdit* field : fields) {
        if (!field->isVisibleTo(window) || field->inputMask().isEmpty() || field->text().isEmpty())
            continue;
        QStyleOptionFrame option;
        option.initFrom(field);
        const QRect room = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
        if (room.width() - 4 < field->fontMetrics().horizontalAdvance(field->text()))
            cut << nameOf(field) + QStringLiteral(" \"") + field->text() + QLatin1Char('"');
    }
    const auto buttons = window->findChildren<QAbstractButton*>();
    for (const QAbstractButton* button : buttons) {
        if (!button->isVisibleTo(window) || button->text().isEmpty() || !button->icon().isNull())
            continue;
        // The button's own room for its caption: its size hint, less the caption.
        const QString text = drawnText(button->text(), true);
        const int chrome = button->sizeHint().width() - widestLine(button->fontMetrics(), text);
        if (button->width() - chrome < widestLine(button->fontMetrics(), text) - 1)
            cut << nameOf(button) + QStringLiteral(" \"") + text + QLatin1Char('"');
    }
    return cut;
}

// Every page of every tab control in turn, and what is cut on each.
QStringList cutTextsOnEveryPage(QWidget* window)
{
    QStringList cut = cutTexts(window);
    const auto tabs = window->findChildren<QTabWidget*>();
    for (QTabWidget* tab : tabs) {
        const int shown = tab->currentIndex();
        for (int page = 0; page < tab->count(); ++page) {
            if (page == shown)
                continue;
            tab->setCurrentIndex(page);
            QApplication::processEvents();
            cut << cutTexts(window);
        }
        tab->setCurrentIndex(shown);
    }
    cut.removeDuplicates();
    return cut;
}

} // namespace

TEST(EveryWindow, OpensWholeOnTheFrontDeskScreenWithItsFirstFieldFocusedAndNoTextCut)
{
    test::TestContext t;
    registerAllWindows(t.windows);
    // Every window opens over the main screen while its password box has the focus; building a
    // window never counts as leaving that box (which would log in).
    QWidget main;
    auto* password = new QLineEdit(&main);
    int passwordExits = 0;
    InputConventions::install(&main)->onExit(password, [&] { ++passwordExits; });
    main.resize(1034, 674);
    CenterForm(&main);
    main.show();
    ASSERT_TRUE(test::activate(&main));
    password->setFocus(Qt::OtherFocusReason);
    t.windows.setMainWindow(&main);
    const QString screens = qEnvironmentVariable("TERVIX_SCREENS");
    if (!screens.isEmpty())
        QDir().mkpath(screens);

    ASSERT_TRUE(QGuiApplication::primaryScreen()->geometry() == QRect(0, 0, 1366, 768));
    const QStringList names = t.windows.names();
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(FirstField.contains(name)) << "the first field of a new window is listed here";
        QWidget* w = t.windows.open(name);
        if (!w) // the tip of the day closes as it loads when the salon turned the tips off
            continue;
        EXPECT_TRUE(test::activate(w));
        QApplication::processEvents();

        const QRect screen = w->screen()->availableGeometry();
        const QRect frame = w->frameGeometry();
        EXPECT_TRUE(screen.contains(frame) && frame.height() + TitleBar <= screen.height())
            << "window at " << frame.x() << "," << frame.y() << " measures " << frame.width() << "x"
            << frame.height() << " without its title bar";
        if (!NotCentred.contains(name)) {
            EXPECT_NEAR(frame.center().x(), screen.center().x(), 2);
            EXPECT_NEAR(frame.center().y(), screen.center().y(), 2);
        }

        QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(focus ? focus->objectName() : QString(), FirstField.value(name));

        if (!screens.isEmpty())
            w->grab().save(QDir(screens).filePath(name + QStringLiteral(".png")));
        EXPECT_EQ(cutTextsOnEveryPage(w), QStringList());

        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(std::exchange(passwordExits, 0), 0);
        ASSERT_TRUE(test::activate(&main));
    }
}

TEST(EveryWindow, AnAmountTypedWithItsThousandsPointIsThatAmountInEveryAmountField)
{
    test::TestContext t;
    registerAllWindows(t.windows);
    // The amount fields of the payables, receivables, cash, bank and voucher windows.
    const std::pair<const char*, const char*> fields[] = {
        {"Pagar", "c5"},  {"pagbus", "Q6"}, {"Receber", "c5"}, {"recbus", "Q6"}, {"cheque", "C1"},
        {"RECIBO", "R9"}, {"CAIXA", "A5"},  {"EXTRATO", "D5"}, {"BANCOS", "B7"}, {"vales", "C5"},
    };
    for (const auto& [name, fieldName] : fields) {
        SCOPED_TRACE(std::string(name) + "." + fieldName);
        QWidget* w = t.windows.open(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(test::activate(w));
        auto* field = test::child<QLineEdit>(w, fieldName);
        ASSERT_NE(field, nullptr);
        test::typeOver(field, QStringLiteral("1.500,00"));
        EXPECT_EQ(field->text(), QStringLiteral("1.500,00"));
        QTest::keyClick(field, Qt::Key_Tab);
        EXPECT_EQ(Money::parse(field->text()), Money::fromUnits(1500)) << field->text().toStdString();
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
