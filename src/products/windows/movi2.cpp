/*
 * Collects a period and an optional professional, then produces the sales report for them. The
 * constructor presets both dates to today and loads the professionals, and leaving a date field
 * replaces an invalid entry. print() works in a fixed order: check the period, show the waiting
 * label, fill the sales buffer, run the report. The report request takes none of the typed values,
 * so it depends on the fill that precedes it.
 */
#include "products/windows/movi2.h"

#include "data/Clock.h"
#include "data/DataError.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "products/ProductSales.h"
#include "reports/widgets/ReportControl.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tervix {

movi2::movi2(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Vendas / Saída estoque"));
    auto* heading = new QLabel(QStringLiteral("Vendas de produtos por profissional"), this);
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    heading->setFont(big);

    const QString today = dates::toDisplay(context.clock.today());
    A1 = named(new QLineEdit(this), "A1");
    A2 = named(new QLineEdit(this), "A2");
    for (QLineEdit* date : {A1, A2}) {
        // The space after the semicolon is the mask's blank character, so positions without a
        // digit show as spaces. The slashes belong to the mask and need not be typed.
        date->setInputMask(QStringLiteral("99/99/9999; "));
        date->setMaxLength(10);
        date->setText(today);
    }
    A3 = named(new QComboBox(this), "A3");
    A3->setEditable(true);
    A3->setInsertPolicy(QComboBox::NoInsert);
    SSCommand7 = named(new QPushButton(QStringLiteral("&Imprime"), this), "SSCommand7");
    SSCommand5 = named(new QPushButton(QStringLiteral("&Volta"), this), "SSCommand5");
    Label3 = named(new QLabel(QStringLiteral("GERANDO RELATÓRIO AGUARDE ..."), this), "Label3");
    Label3->setFont(big);
    Label3->hide();
    Report1 = new ReportControl(context, ReportDestination::Window, QStringLiteral("Report1"), this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(heading, 0, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("DATA INICIAL"), this), 1, 0);
    layout->addWidget(A1, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("DATA FINAL:"), this), 2, 0);
    layout->addWidget(A2, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("SELECIONE O PROFISSIONAL:"), this), 3, 0);
    layout->addWidget(A3, 3, 1);
    layout->addWidget(new QLabel(QStringLiteral("CAMPO PROFISSIONAL EM BRANCO IMPRIME PARA TODOS"), this), 4,
                      1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SSCommand7);
    buttons->addWidget(SSCommand5);
    layout->addLayout(buttons, 5, 0, 1, 2);
    layout->addWidget(Label3, 6, 0, 1, 2);
    setTabOrder(A1, A2);
    setTabOrder(A2, A3);
    setTabOrder(A3, SSCommand7);
    setTabOrder(SSCommand7, SSCommand5);

    try {
        const QStringList names = productsales::professionals(context.folder);
        A3->addItems(names);
    } catch (const DataError&) {
        // An unreadable professionals file leaves the list empty; the nickname can still be typed.
    }
    // Adding items to an empty combo box selects the first one. Clearing index and text afterwards
    // makes the window open on a blank field, which stands for all professionals, and not on the
    // first name.
    A3->setCurrentIndex(-1);
    A3->setEditText(QString());

    connect(SSCommand7, &QPushButton::clicked, this, &movi2::print);
    connect(SSCommand5, &QPushButton::clicked, this, &QWidget::close);

    auto* conventions = InputConventions::install(this);
    // A date that does not exist, such as 31/02/2024, becomes today's date as soon as the field is
    // left.
    for (QLineEdit* date : {A1, A2})
        conventions->onExit(date, [this, date] {
            if (!dates::fromDisplay(date->text()).isValid())
                date->setText(dates::toDisplay(m_context.clock.today()));
        });
    CenterForm(this);
}

void movi2::print()
{
    const QDate from = dates::fromDisplay(A1->text());
    const QDate to = dates::fromDisplay(A2->text());
    if (!productsales::periodAccepted(from, to)) {
        m_context.messages.show(productsales::PeriodTooLong);
        return;
    }
    // The fill below blocks the event loop, so a label that was just shown would stay unpainted
    // until it ended; repaint() draws it at once.
    Label3->show();
    Label3->repaint();
    try {
        // The guard lives as long as the try block. It is gone before the handler shows its
        // message and before the report runs.
        WaitCursor wait;
        productsales::fillSalesBuffer(m_context.folder, from, to, A3->currentText());
    } catch (const DataError& e) {
        Label3->hide();
        m_context.messages.warn(e.message());
        return;
    }
    // Reached when the fill raised no DataError; a failed fill returns above, so the report is not
    // run over a half-filled buffer.
    Report1->run(productsales::salesReport());
    Label3->hide();
}

} // namespace tervix
