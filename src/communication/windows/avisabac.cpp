/*
 * Asks for a number of days and stores the next backup reminder date from it. The constructor
 * builds the dialog and fills the day choices; saveReminder() reads the chosen item's number and
 * passes it on with the data folder and the clock. The dialog ends accepted only after a
 * successful save, while the exit button rejects it and stores nothing.
 */
#include "communication/windows/avisabac.h"

#include "data/DataError.h"
#include "foundation/AppContext.h"
#include "foundation/BackupReminder.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/WindowProcedures.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tervix {

avisabac::avisabac(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("avisabac"));
    setWindowTitle(QStringLiteral("Lembrete de backup"));

    auto* heading = new QLabel(QStringLiteral("Agendamento de Lembrete"), this);
    QFont f = heading->font();
    f.setBold(true);
    // Scales the style's own font size, so a 10 point font gives a 13 point heading.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    heading->setFont(f);

    m_days = new QComboBox(this);
    m_days->setObjectName(QStringLiteral("A1"));
    m_days->setEditable(false);
    // The text is padded to two digits for display while the plain number travels as item data: 7
    // is shown as "07" and read back as 7 by saveReminder().
    for (int days : ReminderDayChoices)
        m_days->addItem(QStringLiteral("%1").arg(days, 2, 10, QChar(u'0')), days);
    m_days->setCurrentIndex(0);

    // These two labels are filled from outside and have no member, so their object names are the
    // way to find them. Renaming them would break that.
    auto* nr = new QLabel(this);
    nr->setObjectName(QStringLiteral("nr"));
    auto* dt = new QLabel(this);
    dt->setObjectName(QStringLiteral("dt"));
    for (QLabel* l : {nr, dt}) {
        l->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0); background: white"));
        l->setMinimumWidth(90);
    }

    auto* command1 = new QPushButton(QStringLiteral("< Grava novo lembrete >"), this);
    command1->setObjectName(QStringLiteral("Command1"));
    auto* command5 = new QPushButton(QStringLiteral("Saída"), this);
    command5->setObjectName(QStringLiteral("Command5"));
    command5->setToolTip(QStringLiteral("Volta"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter would press one. With
    // this off, Enter neither saves nor closes by accident.
    command1->setAutoDefault(false);
    command5->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    auto* choice = new QHBoxLayout;
    choice->addWidget(
        new QLabel(QStringLiteral("Desejo ser lembrado novamente de fazer backup do software em:"), this));
    choice->addWidget(m_days);
    choice->addWidget(new QLabel(QStringLiteral("dias."), this));
    choice->addStretch();
    layout->addLayout(choice);
    layout->addWidget(new QLabel(QStringLiteral("Backup é cópia dos dados do software."), this));
    layout->addWidget(
        new QLabel(QStringLiteral("* Para fazer o backup entre no módulo Operacional - Backup."), this));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Data agendada:"), this), 0, 0);
    grid->addWidget(dt, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Acesso nr:"), this), 0, 1);
    grid->addWidget(nr, 1, 1);
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(command1);
    buttons->addWidget(command5);
    layout->addLayout(buttons);

    connect(command1, &QPushButton::clicked, this, &avisabac::saveReminder);
    connect(command5, &QPushButton::clicked, this, &QDialog::reject);
    // The size is settled first, so that centering works with the final measures.
    adjustSize();
    CenterForm(this);
}

// On a DataError the warning is shown and the dialog stays open with the choice intact, so the
// user can try again or leave.
void avisabac::saveReminder()
{
    try {
        saveReminderDate(m_context.folder, m_context.clock, m_days->currentData().toInt());
    } catch (const DataError& e) {
        m_context.messages.warn(e.message());
        return;
    }
    m_context.messages.show(QStringLiteral("Lembrete gravado com  sucesso."));
    // The exit that showed this window ends the program once it closes.
    accept();
}

} // namespace tervix
