/*
 * Lists the salon's database files and repairs either all that qualify or the selected one. Both
 * ways make a DataRepair for the run, clear leftovers first and then go through repairOne(), which
 * updates the window on success and returns the problem's text on failure. The work sits in a
 * block that holds the wait cursor, so the closing message appears after the normal pointer is
 * back.
 */
#include "communication/windows/REPARA.h"

#include "communication/DataRepair.h"
#include "data/Clock.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/WindowProcedures.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace tervix {

namespace {

// The hourglass while the files are worked on, back to normal however the work ends.
struct WaitCursor
{
    // Qt stacks override cursors, so the one set here is paired with exactly one restore in the
    // destructor, also when an exception leaves the block.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time, taking off one that somebody else had set.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

QString notRepaired(const QStringList& problems)
{
    QStringList lines{QStringLiteral("Os bancos de dados abaixo não foram reparados:")};
    lines << problems;
    return lines.join(u'\n');
}

} // namespace

REPARA::REPARA(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("REPARA"));
    setWindowTitle(QStringLiteral("Manutenção"));

    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("File1"));
    m_repaired = new QListWidget(this);
    m_repaired->setObjectName(QStringLiteral("List1"));
    m_repaired->setSelectionMode(QAbstractItemView::NoSelection);
    m_next = new QLineEdit(this);
    m_next->setObjectName(QStringLiteral("A2"));
    // Filled by repairOne() alone, and empty until a first file has been repaired.
    m_next->setReadOnly(true);

    auto* command3 = new QPushButton(QStringLiteral("&REPARAR"), this);
    command3->setObjectName(QStringLiteral("Command3"));
    command3->setToolTip(QStringLiteral("Repara e Compacta."));
    auto* command4 = new QPushButton(QStringLiteral("&VOLTA"), this);
    command4->setObjectName(QStringLiteral("Command4"));
    command4->setToolTip(QStringLiteral("Volta"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("BANCOS DE DADOS :"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("BANCOS DE DADOS REPARADOS:"), this), 0, 1);
    grid->addWidget(m_files, 1, 0, 3, 1);
    grid->addWidget(m_repaired, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("PRÓXIMA MANUTENÇÃO:"), this), 2, 1);
    grid->addWidget(m_next, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(command3);
    buttons->addWidget(command4);
    grid->addLayout(buttons, 4, 0, 1, 2);

    // The list is read once, when the window opens.
    m_files->addItems(DataRepair(m_context.folder).listedFiles());

    connect(command3, &QPushButton::clicked, this, &REPARA::repairAll);
    connect(command4, &QPushButton::clicked, this, &QWidget::close);
    // The signal's item is not passed on: repairSelected() takes the list's current item, just as
    // it would from any other caller.
    connect(m_files, &QListWidget::itemDoubleClicked, this, &REPARA::repairSelected);
    resize(560, 420);
    CenterForm(this);
}

// An empty return means success, and both callers test for exactly that.
QString REPARA::repairOne(DataRepair& repair, const QString& name)
{
    const DataRepair::FileResult result = repair.repair(name);
    // Leaves before the window is touched, so a failed file neither joins the repaired list nor
    // moves the next date.
    if (!result.repaired)
        return result.problem;
    // Counted from today at each repaired file: a repair on 28 June shows 8 July.
    m_next->setText(dates::toDisplay(m_context.clock.today().addDays(10)));
    m_repaired->addItem(name);
    // The caller's loop keeps the event loop waiting, so without this the names would show up only
    // at the end.
    m_repaired->repaint();
    return {};
}

void REPARA::repairAll()
{
    // Taken from the list as it was read at opening, so a file added to the folder since then is
    // not included.
    QStringList listed;
    for (int i = 0; i < m_files->count(); ++i)
        listed << m_files->item(i)->text();
    // Only the files that will be worked on are counted.
    const QStringList names = DataRepair::filesToRepair(listed);
    if (names.isEmpty())
        return;
    const QString question = names.size() > 1
                                 ? QStringLiteral("Deseja reparar os ") + QString::number(names.size()) +
                                       QStringLiteral(" Bancos de Dados existentes?")
                                 : QStringLiteral("Deseja reparar o Banco de Dado existente?");
    // Asked before the list is cleared, so a refusal leaves the earlier results on show.
    if (!m_context.messages.ask(question))
        return;

    m_repaired->clear();
    QStringList problems;
    {
        WaitCursor wait;
        DataRepair repair(m_context.folder);
        // Done once per run, before the first file is worked on.
        repair.removeLeftovers();
        // A failed file does not stop the others; its problem is collected for the one message at
        // the end.
        for (const QString& name : names)
            if (const QString problem = repairOne(repair, name); !problem.isEmpty())
                problems << problem;
    }
    if (problems.isEmpty())
        m_context.messages.inform(QStringLiteral("Operação realizada com sucesso."));
    else
        m_context.messages.warn(notRepaired(problems));
}

// Unlike repairAll() it does not clear the repaired list, so single repairs add up there, and a
// file repaired twice is listed twice.
void REPARA::repairSelected()
{
    QListWidgetItem* item = m_files->currentItem();
    // In Qt the current item and the selected one are separate things; an item can be current
    // without being highlighted, and that is not taken as the user's choice.
    if (!item || !item->isSelected()) {
        m_context.messages.inform(QStringLiteral("Selecione o Banco de dados a ser reparado."));
        return;
    }
    const QString name = item->text();
    // Tested before any repair object exists, so for such a file nothing in the folder is touched,
    // leftovers included.
    if (DataRepair::isPassedOver(name)) {
        m_context.messages.inform(
            QStringLiteral("O banco de dados %1 não passa por esta manutenção.").arg(name));
        return;
    }
    // Declared outside the block because it is read after the wait cursor is gone.
    QString problem;
    {
        WaitCursor wait;
        DataRepair repair(m_context.folder);
        repair.removeLeftovers();
        problem = repairOne(repair, name);
    }
    if (problem.isEmpty())
        m_context.messages.inform(QStringLiteral("Banco de Dados reparado com sucesso."));
    else
        m_context.messages.warn(notRepaired({problem}));
}

} // namespace tervix
