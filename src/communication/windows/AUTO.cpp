/*
 * Runs a folder backup at the press of a button and shows its progress and its place. The
 * constructor builds the form and connects the buttons; runBackup() gives FolderBackup the data
 * folder, the clock and a callback that writes the number of copied files into a label. The
 * copying runs within the button's click handler, so the window handles no events meanwhile. The
 * label's text is the only place the count is kept between two runs.
 */
#include "communication/windows/AUTO.h"

#include "communication/FolderBackup.h"
#include "data/Clock.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/WindowProcedures.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

namespace tervix {

// The context is kept as a reference and must outlive the window. The widgets are children of the
// window, which deletes them with itself.
AUTO::AUTO(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("AUTO"));
    setWindowTitle(QStringLiteral("Backup"));

    m_date = new QLineEdit(this);
    m_date->setObjectName(QStringLiteral("Text1"));
    m_time = new QLineEdit(this);
    m_time->setObjectName(QStringLiteral("Text2"));
    m_place = new QLabel(this);
    m_place->setObjectName(QStringLiteral("Label4"));
    m_place->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("QTDE"));
    for (QLabel* l : {m_place, m_count})
        l->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0)"));

    auto* command1 = new QPushButton(QStringLiteral("Realiza BACKUP "), this);
    command1->setObjectName(QStringLiteral("Command1"));
    command1->setToolTip(QStringLiteral("Clique aqui para iniciar o backup."));
    auto* command2 = new QPushButton(QStringLiteral("Volta"), this);
    command2->setObjectName(QStringLiteral("Command2"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Data:"), this), 0, 0);
    grid->addWidget(m_date, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Hora:"), this), 1, 0);
    grid->addWidget(m_time, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Local do Backup:"), this), 2, 0);
    grid->addWidget(m_place, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Arquivos:"), this), 3, 0);
    grid->addWidget(m_count, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(command1);
    buttons->addWidget(command2);
    grid->addLayout(buttons, 4, 0, 1, 2);

    // Read once, so both fields show when the window was opened; runBackup() neither reads nor
    // changes them.
    const QDateTime now = m_context.clock.now();
    m_date->setText(dates::toDisplay(now.date()));
    m_time->setText(now.time().toString(QStringLiteral("HH:mm:ss")));

    connect(command1, &QPushButton::clicked, this, &AUTO::runBackup);
    connect(command2, &QPushButton::clicked, this, &QWidget::close);
    resize(520, sizeHint().height());
    CenterForm(this);
}

void AUTO::runBackup()
{
    // The count goes on from what the label shows: two backups in one opening add up.
    const int before = m_count->text().trimmed().toInt();
    FolderBackup backup(m_context.folder);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The callback's number covers this run only: with 12 on the label and 5 files copied it shows
    // 17. An empty label reads as 0.
    const FolderBackup::Result result = backup.run(m_context.clock, [this, before](int copied) {
        m_count->setText(QString::number(before + copied));
        // Paints at once; an ordinary update would wait for the event loop, which gets no turn
        // until the copying ends.
        m_count->repaint();
    });
    // Each override cursor is stacked and needs its own restore; done here, the messages below
    // appear with the normal pointer.
    QApplication::restoreOverrideCursor();

    if (!result.ok) {
        // Nothing of this run was kept: the count shows what the folder really holds.
        m_count->setText(before ? QString::number(before) : QString());
        // The general sentence comes first, then each failure on a line of its own.
        QStringList lines{QStringLiteral("O backup não foi realizado. O backup anterior foi mantido.")};
        lines << result.failures;
        m_context.messages.show(lines.join(u'\n'), MessageService::Buttons::Ok,
                                MessageService::Icon::Critical);
        return;
    }
    // Set only after success, so a failed run leaves the place of the previous good one on show.
    m_place->setText(result.folder);
    m_context.messages.show(QStringLiteral(
        "Operação realizada com sucesso.\n"
        "Backup realizado no computador, porém é importante que se faça uma cópia da pasta toda do "
        "backup em um,\n"
        "PENDRIVE ou CD, para que não seja perdida nenhuma informação em caso de problemas com o "
        "computador."));
    if (m_context.messages.ask(QStringLiteral("Deseja abrir a pasta de backup de hoje?")))
        QDesktopServices::openUrl(QUrl::fromLocalFile(result.folder));
}

} // namespace tervix
