#include "receivables/windows/RECIMPE.h"

#include "data/Clock.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "foundation/widgets/WindowRegistry.h"
#include "receivables/ReceivableReports.h"
#include "reports/widgets/ReportControl.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tervix {

using namespace receivablereports;

RECIMPE::RECIMPE(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Contas a Receber -> Relatórios"));
    D1 = field(this, "D1", QStringLiteral("99/99/9999; "));
    D2 = field(this, "D2", QStringLiteral("99/99/9999; "));
    const QString today = dates::toDisplay(context.clock.today());
    D1->setText(today);
    D2->setText(today);

    m_options = new QButtonGroup(this);
    auto* optionsBox = new QVBoxLayout;
    for (const ReportInfo& r : reports()) {
        const int index = static_cast<int>(r.report);
        auto* option = new QRadioButton(r.caption, this);
        option->setObjectName(QStringLiteral("Option%1").arg(index + 1));
        m_options->addButton(option, index);
        optionsBox->addWidget(option);
        Options << option;
    }

    SSCommand7 = named(new QPushButton(QStringLiteral("&Imprime"), this), "SSCommand7");
    SSCommand1 = named(new QPushButton(QStringLiteral("&Seleciona"), this), "SSCommand1");
    SSCommand5 = named(new QPushButton(QStringLiteral("&Volta"), this), "SSCommand5");
    Report1 = new ReportControl(context, ReportDestination::Window, QStringLiteral("Report1"), this);
    Report2 = new ReportControl(context, ReportDestination::Printer, QStringLiteral("Report2"), this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("SELECIONE O PERÍODO"), this), 0, 0, 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("DT.INICIAL:"), this), 1, 0);
    layout->addWidget(D1, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("DT.FINAL:"), this), 1, 2);
    layout->addWidget(D2, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Marque a opção desejada e clique em imprimir:"), this), 2, 0,
                      1, 4);
    layout->addLayout(optionsBox, 3, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SSCommand7);
    buttons->addWidget(SSCommand1);
    buttons->addWidget(SSCommand5);
    layout->addLayout(buttons, 4, 0, 1, 4);
    setTabOrder(D1, D2);

    connect(SSCommand7, &QPushButton::clicked, this, &RECIMPE::print);
    connect(SSCommand1, &QPushButton::clicked, this, &RECIMPE::choosePrinter);
    connect(SSCommand5, &QPushButton::clicked, this, &QWidget::close);

    auto* conventions = InputConventions::install(this);
    conventions->settleOnExit(D1, [this] { keepValidDate(D1); });
    conventions->settleOnExit(D2, [this] { keepValidDate(D2); });
    CenterForm(this);
}

void RECIMPE::keepValidDate(QLineEdit* field)
{
    if (!dates::fromDisplay(field->text()).isValid())
        field->setText(dates::toDisplay(m_context.clock.today()));
}

QString RECIMPE::searchField(const QString& name) const
{
    QWidget* search = m_context.windows ? m_context.windows->find(QStringLiteral("recbus")) : nullptr;
    QWidget* control = search ? search->findChild<QWidget*>(name) : nullptr;
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    return {};
}

void RECIMPE::print()
{
    keepValidDate(D1);
    keepValidDate(D2);
    const int marked = m_options->checkedId();
    if (marked < 0)
        return;
    const ReportInfo& r = info(static_cast<Report>(marked));
    QString filterValue;
    if (r.filter != Filter::None) {
        filterValue = searchField(searchControl(r.filter));
        if (filterValue.isEmpty()) {
            // The window stays open with its period and option, for the user to pick the filter
            // in the search window and print again.
            m_context.messages.show(r.emptyMessage);
            return;
        }
    }
    Report1->run(
        request(r.report, dates::fromDisplay(D1->text()), dates::fromDisplay(D2->text()), filterValue));
}

void RECIMPE::choosePrinter()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.exec();
}

} // namespace tervix
