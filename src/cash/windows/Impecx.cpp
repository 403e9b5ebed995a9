/*
 * Prints the cash book of a date range under one of the options of a combo box. Leaving the end
 * date sums the balance from the day in the hidden tt through A3 and keeps it as text in the
 * hidden A9. print() takes that text, fills the period buffer with it and then runs the report. A9
 * is thus the state that the focus handling and the printing share. A refused balance or a data
 * error ends in a warning and no report.
 */
#include "cash/windows/Impecx.h"

#include "cash/CashReports.h"
#include "data/Clock.h"
#include "data/DataError.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/ShownFigures.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "reports/widgets/ReportControl.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

namespace tervix {

namespace {
QLineEdit* dateField(QWidget* parent, const char* name)
{
    auto* field = named(new QLineEdit(parent), name);
    // The mask fixes digits and slashes but knows no calendar: 31/02/2024 can be typed, so the
    // text must still be parsed as a date when the field is left.
    field->setInputMask(QStringLiteral("99/99/9999; "));
    field->setMaxLength(10);
    return field;
}
} // namespace

Impecx::Impecx(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Impressão"));
    auto* heading = new QLabel(QStringLiteral("Impressão"), this);
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    heading->setFont(big);

    A2 = dateField(this, "A2");
    A3 = dateField(this, "A3");
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->addItems(cashreports::optionTexts());
    // No option is preselected; print() takes the first one if the user leaves it so.
    Combo1->setCurrentIndex(-1);
    // Kept out of sight: the balance that goes into the report and the first day it counts.
    A9 = named(new QLineEdit(this), "A9");
    A9->setText(QStringLiteral("0,00"));
    A9->hide();
    tt = dateField(this, "tt");
    tt->setText(dates::toDisplay(cashreports::balanceStart()));
    tt->hide();
    const QString today = dates::toDisplay(context.clock.today());
    A2->setText(today);
    A3->setText(today);

    SSCommand7 = named(new QPushButton(QStringLiteral("&Imprime"), this), "SSCommand7");
    SSCommand1 = named(new QPushButton(QStringLiteral("&Seleciona"), this), "SSCommand1");
    SSCommand5 = named(new QPushButton(QStringLiteral("&Volta"), this), "SSCommand5");
    Report1 = new ReportControl(context, ReportDestination::Window, QStringLiteral("Report1"), this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(heading, 0, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("DATA INICIAL"), this), 1, 0);
    layout->addWidget(A2, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("DATA FINAL:"), this), 2, 0);
    layout->addWidget(A3, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("OPÇÃO:"), this), 3, 0);
    layout->addWidget(Combo1, 3, 1);
    layout->addWidget(new QLabel(QStringLiteral("LIGUE A IMPRESSORA E COLOQUE O PAPEL."), this), 4, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SSCommand7);
    buttons->addWidget(SSCommand1);
    buttons->addWidget(SSCommand5);
    layout->addLayout(buttons, 5, 0, 1, 2);
    // Tabbing forward from A3 first computes the balance on exit, then enters Combo1, which opens
    // its list.
    setTabOrder(A2, A3);
    setTabOrder(A3, Combo1);
    setTabOrder(Combo1, SSCommand7);
    setTabOrder(SSCommand7, SSCommand1);
    setTabOrder(SSCommand1, SSCommand5);

    connect(SSCommand7, &QPushButton::clicked, this, &Impecx::print);
    connect(SSCommand1, &QPushButton::clicked, this, &Impecx::choosePrinter);
    connect(SSCommand5, &QPushButton::clicked, this, &QWidget::close);

    auto* conventions = InputConventions::install(this);
    // These fields keep the caret where the user puts it.
    for (QWidget* field :
         {static_cast<QWidget*>(A2), static_cast<QWidget*>(A3), static_cast<QWidget*>(Combo1)})
        conventions->keepCaret(field);
    conventions->onExit(A2, [this] { keepValidDate(A2); });
    conventions->onExit(A3, [this] {
        // The end date is repaired first because computeBalance() parses the text of A3 as its
        // last day.
        keepValidDate(A3);
        computeBalance();
    });
    // Without these filters eventFilter() would not see the focus arrive: A9 would keep its old
    // balance while A3 is edited, and the option list would not open by itself.
    A2->installEventFilter(this);
    A3->installEventFilter(this);
    Combo1->installEventFilter(this);
    CenterForm(this);
}

bool Impecx::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus that returns from another window or a closed popup is not a new entry. Closing the
        // combo's own list gives focus back with the popup reason, so without this test the list
        // would open again at once.
        const bool entered = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        // Qt keeps override cursors on a stack: this takes one off, and does nothing when none is
        // set.
        if (watched == A2)
            QApplication::restoreOverrideCursor();
        else if (watched == A3 && entered)
            A9->clear(); // the balance is computed again when the end date is left
        else if (watched == Combo1 && entered)
            QTimer::singleShot(0, Combo1, [combo = Combo1] {
                // The zero timer lets the focus change finish before the list opens. The focus may
                // have moved on by then, hence the second look; with Combo1 as context, nothing
                // runs once the combo is destroyed.
                if (combo->hasFocus())
                    combo->showPopup();
            });
    }
    // The event is not swallowed, so the field still does its own focus handling.
    return QWidget::eventFilter(watched, event);
}

// Text that does not parse as a date becomes today; a valid date is left as typed.
void Impecx::keepValidDate(QLineEdit* field)
{
    if (!dates::fromDisplay(field->text()).isValid())
        field->setText(dates::toDisplay(m_context.clock.today()));
}

// The sum starts at the day in tt, not at A2, so it also takes in what came before the printed
// period. With A2 at 01/03 and A3 at 31/03 it still begins at tt and ends on 31/03.
void Impecx::computeBalance()
{
    // A balance the cash book refuses leaves A9 empty, its tip saying why: the report carries it.
    ShownFigures figures(m_context.messages);
    WaitCursor wait;
    // Parsing, summing and writing happen inside the lambda, so if balanceBetween() throws,
    // setText() is not reached.
    figures.show({A9}, [this] {
        A9->setText(cashreports::plainNumberText(cashreports::balanceBetween(
            m_context.folder, dates::fromDisplay(tt->text()), dates::fromDisplay(A3->text()))));
    });
}

// The order matters: option and dates are settled first, then the balance is checked, then the
// buffer is filled. Each failure returns before Report1 runs, so the report is not started over a
// buffer that could not be filled.
void Impecx::print()
{
    if (Combo1->currentIndex() < 0)
        Combo1->setCurrentIndex(0);
    // Checked again here so that both dates parse however print() was reached.
    keepValidDate(A2);
    keepValidDate(A3);
    // A text that optionFromText() does not recognise falls back to the complete report.
    const auto option =
        cashreports::optionFromText(Combo1->currentText()).value_or(cashreports::PeriodOption::Complete);
    // The report prints the balance through the end date: none is printed in place of one refused.
    if (const auto reason = ShownFigures::refused({A9})) {
        m_context.messages.warn(*reason);
        return;
    }
    try {
        // Lives in the try block alone, so it is already destroyed when the handler shows its
        // warning.
        WaitCursor wait;
        cashreports::fillPeriodBuffer(m_context.folder, dates::fromDisplay(A2->text()),
                                      dates::fromDisplay(A3->text()), option, A9->text());
    } catch (const DataError& e) {
        m_context.messages.warn(e.message());
        return;
    }
    Report1->run(cashreports::periodReport(option));
}

void Impecx::choosePrinter()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.exec();
}

} // namespace tervix
