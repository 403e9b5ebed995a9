/*
 * Lets the user pick one of two product reports by radio button and runs it in the window's own
 * report control. The constructor builds the controls, lays them out and wires the buttons. The
 * choice is kept nowhere but in the radio buttons, which print() reads at the moment of the click.
 */
#include "products/windows/improdu.h"

#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/WindowProcedures.h"
#include "products/ProductReports.h"
#include "reports/widgets/QtReportOutput.h"
#include "reports/widgets/ReportControl.h"

#include <QButtonGroup>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace tervix {

// Keeps a reference to the context, which must therefore outlive the window. The controls are
// children of the window and are deleted with it.
improdu::improdu(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Produtos -> Relatórios"));
    Label1 =
        named(new QLabel(QStringLiteral("Marque a opção desejada e clique em imprimir:"), this), "Label1");
    Option1 = named(new QRadioButton(QStringLiteral("> RELATÓRIO DE ESTOQUE"), this), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("> TABELA DE PREÇOS"), this), "Option2");
    auto* options = new QButtonGroup(this);
    options->addButton(Option1);
    options->addButton(Option2);
    // One option starts checked, and clicking cannot empty an exclusive group, so print() finds
    // exactly one of the two checked.
    Option1->setChecked(true);
    SSCommand2 = named(new QPushButton(QStringLiteral("> &IMPRIMIR    "), this), "SSCommand2");
    QFont bold = SSCommand2->font();
    bold.setBold(true);
    SSCommand2->setFont(bold);
    SSCommand7 = named(new QPushButton(QStringLiteral("&Imprime"), this), "SSCommand7");
    SSCommand1 = named(new QPushButton(QStringLiteral("&Seleciona"), this), "SSCommand1");
    SSCommand5 = named(new QPushButton(QStringLiteral("&Volta"), this), "SSCommand5");
    Report1 = new ReportControl(context, ReportDestination::Window, QStringLiteral("Report1"), this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0, 1, 2);
    layout->addWidget(Option1, 1, 0);
    layout->addWidget(SSCommand2, 1, 1);
    layout->addWidget(Option2, 2, 0);
    auto* pictures = new QHBoxLayout;
    pictures->addStretch();
    pictures->addWidget(SSCommand7);
    pictures->addWidget(SSCommand1);
    pictures->addWidget(SSCommand5);
    layout->addLayout(pictures, 3, 0, 1, 2);

    connect(SSCommand2, &QPushButton::clicked, this,
            [this] { m_context.messages.show(productreports::ChooseFirst); });
    connect(SSCommand7, &QPushButton::clicked, this, &improdu::print);
    connect(SSCommand1, &QPushButton::clicked, this, [this] { QtReportOutput::choosePrinter(this); });
    connect(SSCommand5, &QPushButton::clicked, this, &QWidget::close);

    CenterForm(this);
}

// Tests Option1 alone and takes anything else as the price table, so a third option would need a
// branch of its own here.
void improdu::print()
{
    using productreports::ProductReport;
    Report1->run(
        productreports::request(Option1->isChecked() ? ProductReport::Stock : ProductReport::PriceTable));
}

} // namespace tervix
