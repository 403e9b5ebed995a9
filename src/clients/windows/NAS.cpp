/*
 * Produces labels, cards or a list of birthdays for one month typed by the user. The three output
 * buttons lead to generate(), and differ only in the BirthdayOutput they pass. It reads the month,
 * has clientreports::fillBirthdays prepare the data, and then runs Report1 with the report for
 * that output. The fill has to come before the run, and a failed fill ends the request with a
 * warning.
 */
#include "clients/windows/NAS.h"

#include "data/DataError.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "reports/widgets/QtReportOutput.h"
#include "reports/widgets/ReportControl.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tervix {

NAS::NAS(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Impressão"));
    Label2 = new QLabel(QStringLiteral("DIGITE O MÊS:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    MES = new QLineEdit(this);
    MES->setObjectName(QStringLiteral("MES"));
    // In a Qt input mask 0 accepts a digit without requiring one. The field can therefore be
    // emptied, and text() then returns an empty string, which generate() tests for.
    MES->setInputMask(QStringLiteral("00"));
    MES->setText(QStringLiteral("01"));
    // The month field takes the focus as the window opens with its text selected, so that typing
    // the month replaces "01" (the fixed two-digit mask would otherwise take nothing more).
    MES->selectAll();
    SSCommand7 = new QPushButton(QStringLiteral("> Gera Etiquetas"), this);
    SSCommand7->setObjectName(QStringLiteral("SSCommand7"));
    Command1 = new QPushButton(QStringLiteral("> Gera Cartões"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("> Gera Lista"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    SSCommand1 = new QPushButton(QStringLiteral("&Seleciona"), this);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    SSCommand5 = new QPushButton(QStringLiteral("&Volta"), this);
    SSCommand5->setObjectName(QStringLiteral("SSCommand5"));
    Report1 = new ReportControl(context, ReportDestination::Window, QStringLiteral("Report1"), this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label2, 0, 0);
    layout->addWidget(MES, 0, 1);
    layout->addWidget(SSCommand7, 1, 0, 1, 2);
    layout->addWidget(Command1, 2, 0, 1, 2);
    layout->addWidget(Command2, 3, 0, 1, 2);
    // The two picture buttons side by side, at the right.
    auto* pictures = new QHBoxLayout;
    pictures->addWidget(SSCommand1);
    pictures->addWidget(SSCommand5);
    layout->addLayout(pictures, 1, 2, Qt::AlignTop);

    using clientreports::BirthdayOutput;
    connect(SSCommand7, &QPushButton::clicked, this, [this] { generate(BirthdayOutput::Labels); });
    connect(Command1, &QPushButton::clicked, this, [this] { generate(BirthdayOutput::Cards); });
    connect(Command2, &QPushButton::clicked, this, [this] { generate(BirthdayOutput::List); });
    connect(SSCommand1, &QPushButton::clicked, this, [this] { QtReportOutput::choosePrinter(this); });
    connect(SSCommand5, &QPushButton::clicked, this, &QWidget::close);

    InputConventions::install(this);
    CenterForm(this);
}

void NAS::generate(clientreports::BirthdayOutput output)
{
    // The month travels as the typed text, so the initial value reaches fillBirthdays as "01" and
    // not as the number 1.
    const QString month = MES->text();
    if (month.isEmpty()) {
        m_context.messages.show(clientreports::MonthMissing);
        MES->setFocus();
        return;
    }
    if (output == clientreports::BirthdayOutput::Labels)
        m_context.messages.show(clientreports::LabelsAdvice);
    try {
        // Qt stacks override cursors, so this call needs one matching restore on either way out.
        // The catch restores before it warns, so that the message does not appear under the wait
        // cursor.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        clientreports::fillBirthdays(m_context.folder, month, output);
        QApplication::restoreOverrideCursor();
    } catch (const DataError& e) {
        QApplication::restoreOverrideCursor();
        m_context.messages.warn(e.message());
        // Leaving here keeps Report1 from running on data that was not filled for this month and
        // output.
        return;
    }
    Report1->run(clientreports::birthdayReport(output));
}

} // namespace tervix
