/*
 * Lets the user choose one of three reports on the day held by the open appointment book and runs
 * it. A click reads the date, and for the professional's report also the name, from the book's own
 * controls through AgendaLink, so the book must be open at that moment. The professional's day is
 * first prepared in the data folder; then all three reports go through the same Report1 run.
 */
#include "appointments/windows/Imagenda.h"

#include "appointments/AgendaReports.h"
#include "appointments/windows/AgendaLink.h"
#include "data/DataError.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "reports/widgets/QtReportOutput.h"
#include "reports/widgets/ReportControl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tervix {

namespace {
const QString kCaption = QStringLiteral("Agenda -> Relatórios");
} // namespace

Imagenda::Imagenda(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("Imagenda"));
    setWindowTitle(kCaption);
    auto* outer = new QVBoxLayout(this);
    Label1 =
        named(new QLabel(QStringLiteral("Marque a opção desejada e clique em imprimir:"), this), "Label1");
    outer->addWidget(Label1);
    Option1 = named(new QRadioButton(QStringLiteral("> AGENDA DO DIA COMPLETA"), this), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("> AGENDA DO DIA POR PROFISSIONAL"), this), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral(">AGENDA EM BRANCO"), this), "Option3");
    for (QRadioButton* option : {Option1, Option2, Option3})
        outer->addWidget(option);
    // Radio buttons under one parent exclude each other, so with this one set at the start there
    // is always a choice, and imprime needs no branch for none.
    Option1->setChecked(true);

    SSCommand7 = named(new QPushButton(QStringLiteral("&Imprime"), this), "SSCommand7");
    SSCommand1 = named(new QPushButton(QStringLiteral("&Seleciona"), this), "SSCommand1");
    SSCommand5 = named(new QPushButton(QStringLiteral("&Volta"), this), "SSCommand5");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {SSCommand7, SSCommand1, SSCommand5})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    Report1 = new ReportControl(context, ReportDestination::Window, QStringLiteral("Report1"), this);

    connect(SSCommand7, &QPushButton::clicked, this, &Imagenda::imprime);
    connect(SSCommand1, &QPushButton::clicked, this, [this] { QtReportOutput::choosePrinter(this); });
    connect(SSCommand5, &QPushButton::clicked, this, &QWidget::close);
    CenterForm(this);
    Option1->setFocus(Qt::OtherFocusReason);
}

// Shows a warning under the window's own caption; the callers in imprime return right after it.
void Imagenda::failed(const QString& message)
{
    m_context.messages.show(message, MessageService::Buttons::Ok, MessageService::Icon::Warning, kCaption);
}

// Checks go from the outside in: the book must be open, then its date must be whole, and only then
// is the option looked at. Each failure ends the method before Report1 is run.
void Imagenda::imprime()
{
    const AgendaLink book(m_context);
    if (!book.window()) {
        failed(QStringLiteral("Abra a agenda no dia que deseja imprimir."));
        return;
    }
    // A date typed only in part never reaches the files.
    const QDate day = dates::fromDisplay(book.text("A4"));
    if (!day.isValid()) {
        failed(QStringLiteral("Erro ao gerar relatório."));
        return;
    }
    // Option1 has no branch of its own: the full day is the starting value that the other two
    // replace.
    agendareports::Report report = agendareports::Report::FullDay;
    if (Option2->isChecked()) {
        report = agendareports::Report::OneProfessional;
        // The professional's own day, read again from the files: never the rows of whatever list
        // the book's grid shows now.
        try {
            // Declared inside the try, so it is destroyed before the handler runs and the failure
            // message does not appear under the wait cursor.
            WaitCursor wait;
            agendareports::fillProfessionalDay(m_context.folder, book.text("Combo1"), day);
        } catch (const DataError& e) {
            // The technical detail goes to the log only; the user gets the same general message as
            // for a bad date.
            qWarning("%s", qPrintable(e.detail()));
            failed(QStringLiteral("Erro ao gerar relatório."));
            return;
        }
    } else if (Option3->isChecked()) {
        report = agendareports::Report::Blank;
    }
    Report1->run(agendareports::request(report, day), QStringLiteral("Erro ao gerar relatório."));
}

} // namespace tervix
