/*
 * Offers the client reports as a choice of radio buttons and carries out the chosen one when
 * SSCommand7 is clicked. print() either runs a report through Report1, hands over to another
 * window, or passes the work to printAddressLabels() or exportEmails(). Those two do their file
 * work first and stop with a warning on a DataError, so no report or completion message follows a
 * failed step.
 */
#include "clients/windows/imcliente.h"

#include "clients/ClientReports.h"
#include "data/DataError.h"
#include "data/DataFolder.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "foundation/widgets/WindowRegistry.h"
#include "reports/widgets/QtReportOutput.h"
#include "reports/widgets/ReportControl.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

namespace tervix {

// The context is kept by reference, so it must outlive the window. The widgets get this window as
// their parent, and Qt deletes them with it.
imcliente::imcliente(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Clientes -> Relatórios"));
    Label1 =
        named(new QLabel(QStringLiteral("Marque a opção desejada e clique em imprimir:"), this), "Label1");
    Option1 = named(new QRadioButton(QStringLiteral("01> RELATÓRIO GERAL"), this), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("02> ETIQUETA DE ENDEREÇOS"), this), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("03> CARTÃO DE ANIVERSÁRIO"), this), "Option3");
    Option4 = named(new QRadioButton(QStringLiteral("04> ETIQUETA DE CÓDIGO DE BARRA"), this), "Option4");
    Option5 = named(new QRadioButton(QStringLiteral("05> RELAÇÃO DE E-MAILS"), this), "Option5");
    SSCommand2 = named(new QPushButton(QStringLiteral("> &IMPRIMIR"), this), "SSCommand2");
    QFont bold = SSCommand2->font();
    bold.setBold(true);
    SSCommand2->setFont(bold);
    SSCommand7 = named(new QPushButton(QStringLiteral("&Imprime"), this), "SSCommand7");
    SSCommand1 = named(new QPushButton(QStringLiteral("&Seleciona"), this), "SSCommand1");
    SSCommand5 = named(new QPushButton(QStringLiteral("&Volta"), this), "SSCommand5");
    Report1 = new ReportControl(context, ReportDestination::Window, QStringLiteral("Report1"), this);
    // Radio buttons under one parent exclude each other, so with this default exactly one option
    // is checked from the start and print() has a choice to act on.
    Option1->setChecked(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    auto* firstRow = new QHBoxLayout;
    firstRow->addWidget(Option1);
    firstRow->addStretch();
    firstRow->addWidget(SSCommand2);
    layout->addLayout(firstRow);
    for (QRadioButton* o : {Option2, Option3, Option4, Option5})
        layout->addWidget(o);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {SSCommand7, SSCommand1, SSCommand5})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    // Set here as a default that the window's owner may replace. The path goes through
    // fromLocalFile because openUrl expects a URL, not a plain path.
    openFolder = [](const QString& folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); };

    connect(SSCommand7, &QPushButton::clicked, this, &imcliente::print);
    connect(SSCommand1, &QPushButton::clicked, this, [this] { QtReportOutput::choosePrinter(this); });
    connect(SSCommand5, &QPushButton::clicked, this, &QWidget::close);
    // This button only shows a reminder; printing starts from SSCommand7, connected to print()
    // above.
    connect(SSCommand2, &QPushButton::clicked, this,
            [this] { m_context.messages.show(QStringLiteral("Selecione a opção, antes de imprimir.")); });

    InputConventions::install(this);
    CenterForm(this);
}

void imcliente::print()
{
    if (Option1->isChecked()) {
        Report1->run(clientreports::clientList());
    } else if (Option2->isChecked()) {
        printAddressLabels();
    } else if (Option3->isChecked() || Option4->isChecked()) {
        // The birthday window (or the bar-code labels) takes over; this window goes once it closes.
        const QString window = Option3->isChecked() ? QStringLiteral("NAS") : QStringLiteral("ETI");
        // Without a window registry, or when the chosen name is not registered in it, nothing
        // opens and this window stays up for another choice.
        if (!m_context.windows || !m_context.windows->contains(window))
            return;
        m_context.windows->openModal(window);
        close();
    } else if (Option5->isChecked()) {
        exportEmails();
    }
}

void imcliente::printAddressLabels()
{
    m_context.messages.show(clientreports::LabelsAdvice);
    try {
        // The wait object lives only inside the try block, so it is destroyed before the handler
        // shows its warning and before the report runs.
        WaitCursor wait;
        clientreports::fillAddressLabels(m_context.folder);
    } catch (const DataError& e) {
        m_context.messages.warn(e.message());
        return;
    }
    // Reached only when the fill succeeded; after a DataError the method has already returned and
    // no labels are shown.
    Report1->run(clientreports::addressLabels());
}

void imcliente::exportEmails()
{
    try {
        WaitCursor wait;
        clientreports::exportEmailList(m_context.folder);
    } catch (const DataError& e) {
        m_context.messages.warn(e.message());
        return;
    }
    m_context.messages.show(clientreports::EmailListDone);
    // Calling an empty std::function throws, so a caller may clear openFolder to have the list
    // written without any folder being shown.
    if (openFolder)
        openFolder(m_context.folder.path());
}

} // namespace tervix
