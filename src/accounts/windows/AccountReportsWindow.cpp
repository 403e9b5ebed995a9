/*
 * Lays out a report window from a list of options and runs the marked one over a period. The
 * constructor makes one radio button for each option and uses the option's index as its group id,
 * which print() turns back into the option. An option that names a filter control gets its text
 * from the search window, looked up afresh at each print, so no search value is kept here. The
 * option's own `request` function then builds what Report1 runs.
 */
#include "accounts/windows/AccountReportsWindow.h"

#include "data/Clock.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "foundation/widgets/WindowRegistry.h"
#include "accounts/windows/AccountSearchParts.h"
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

AccountReportsWindow::AccountReportsWindow(AppContext& context, const QString& title,
                                           const QString& searchWindow,
                                           const QList<AccountReportOption>& options, QWidget* parent)
    : QWidget(parent), m_context(context), m_searchWindow(searchWindow), m_options(options)
{
    setWindowTitle(title);
    D1 = field(this, "D1", QStringLiteral("99/99/9999; "));
    D2 = field(this, "D2", QStringLiteral("99/99/9999; "));
    // Both ends start at today, a period of one day until the user or the window that opened this
    // one changes them.
    const QString today = dates::toDisplay(context.clock.today());
    D1->setText(today);
    D2->setText(today);

    m_group = new QButtonGroup(this);
    auto* optionsBox = new QVBoxLayout;
    for (int i = 0; i < m_options.size(); ++i) {
        auto* option = new QRadioButton(m_options[i].caption, this);
        option->setObjectName(m_options[i].name);
        // The id must equal the position in m_options: the third button gets id 2, and print()
        // reads m_options.at(2).
        m_group->addButton(option, i);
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

    connect(SSCommand7, &QPushButton::clicked, this, &AccountReportsWindow::print);
    connect(SSCommand1, &QPushButton::clicked, this, &AccountReportsWindow::choosePrinter);
    connect(SSCommand5, &QPushButton::clicked, this, &QWidget::close);

    auto* conventions = InputConventions::install(this);
    conventions->dateField(D1, m_context.clock);
    conventions->dateField(D2, m_context.clock);
    CenterForm(this);
}

QString AccountReportsWindow::searchField(const QString& name) const
{
    // No window registry, a search window that is not open, and a missing control all end in the
    // empty text, as does a control that is neither a line edit nor a combo box. print() answers
    // each of these with the option's message.
    QWidget* search = m_context.windows ? m_context.windows->find(m_searchWindow) : nullptr;
    QWidget* control = search ? search->findChild<QWidget*>(name) : nullptr;
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    return {};
}

void AccountReportsWindow::print()
{
    // The request takes real dates, so both fields are made valid before they are read.
    InputConventions::keepValidDate(D1, m_context.clock);
    InputConventions::keepValidDate(D2, m_context.clock);
    // The group answers -1 while no option is marked, and the click then does nothing.
    const int marked = m_group->checkedId();
    if (marked < 0)
        return;
    const AccountReportOption& option = m_options.at(marked);
    QString filterValue;
    // An option without a filter control skips this check and passes an empty filter to its
    // request.
    if (!option.filterControl.isEmpty()) {
        filterValue = searchField(option.filterControl);
        if (filterValue.isEmpty()) {
            m_context.messages.show(option.emptyMessage);
            return;
        }
    }
    Report1->run(option.request(dates::fromDisplay(D1->text()), dates::fromDisplay(D2->text()), filterValue));
}

void AccountReportsWindow::choosePrinter()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.exec();
}

} // namespace tervix
