/*
 * Keeps dated reminders: the fields on top edit one reminder and the grid below lists them, all or
 * those of one date. CD carries the identity of the edited reminder between the methods: load and
 * grava fill it, novo empties it, and grava and exclui act on the number it holds. Reads for the
 * grid go through m_list, while writes use a ReminderStore made for the single operation. File
 * work runs under runGuarded, whose false result stops a save or deletion before the fields are
 * touched.
 */
#include "appointments/windows/LEMBRA.h"

#include "appointments/ReminderListModel.h"
#include "appointments/ReminderStore.h"
#include "data/Clock.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/ListStops.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "foundation/windows/Cale.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace tervix {

// build must come first, since it creates the fields, the model and the grid that the later steps
// fill. The window opens with today's date, yet lists every reminder until busca narrows the list.
LEMBRA::LEMBRA(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("LEMBRA"));
    setWindowTitle(QStringLiteral("Lembretes"));
    build();
    A4->setText(dates::toDisplay(m_context.clock.today()));
    listAll();
    CenterForm(this);
    A4->setFocus(Qt::OtherFocusReason);
}

void LEMBRA::build()
{
    auto* outer = new QVBoxLayout(this);
    // The menu's captions carry trailing blanks, as the program's did.
    auto* menu = named(new QMenuBar(this), "menu");
    QAction* grava = menuEntry(menu, "mnuGrava", QStringLiteral("Grava "));
    QAction* novo = menuEntry(menu, "mnuNovo", QStringLiteral("Novo "));
    QAction* exclui = menuEntry(menu, "mnuExclui", QStringLiteral("Exclui "));
    QAction* volta = menuEntry(menu, "mnuVolta", QStringLiteral("Volta "));
    outer->setMenuBar(menu);

    auto* bar = new QHBoxLayout;
    Command20 = pictureButton(this, bar, "Command20", QStyle::SP_DialogSaveButton, QStringLiteral("Grava"));
    Command19 = pictureButton(this, bar, "Command19", QStyle::SP_BrowserReload, QStringLiteral("Novo"));
    Command18 =
        pictureButton(this, bar, "Command18", QStyle::SP_DialogCancelButton, QStringLiteral("Exclui"));
    Command16 = pictureButton(this, bar, "Command16", QStyle::SP_DialogCloseButton, QStringLiteral("Volta"));
    bar->addStretch();
    outer->addLayout(bar);

    auto* g = new QGridLayout;
    A4 = field(this, "A4", QStringLiteral("99/99/9999; "));
    // The sample has eleven characters against the ten of a full date, so the field has one
    // digit's width to spare besides the 16 pixels.
    A4->setFixedWidth(A4->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    Command1 = named(new QPushButton(this), "Command1");
    Command1->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    Command1->setToolTip(QStringLiteral("Calendário"));
    Command2 = named(new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                     QStringLiteral("Busca"), this),
                     "Command2");
    CD = named(new QLabel(this), "CD");
    CD->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(new QLabel(QStringLiteral("Data:"), this), 0, 0);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(A4);
    dateRow->addWidget(Command1);
    dateRow->addWidget(Command2);
    dateRow->addStretch();
    g->addLayout(dateRow, 0, 1);
    A13 = named(new QPlainTextEdit(this), "A13");
    A13->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of being typed into the reminder.
    A13->setTabChangesFocus(true);
    g->addWidget(new QLabel(QStringLiteral("Lembrete:"), this), 1, 0, Qt::AlignTop);
    g->addWidget(A13, 1, 1);
    g->addWidget(CD, 2, 1);
    outer->addLayout(g);
    m_list = new ReminderListModel(m_context.folder, this);
    Grid1 = grid(this, "Grid1", m_list, {14, 70, 10});
    tellWhenListStops(m_list, Grid1, m_context.messages);
    StripeGrid(Grid1);
    outer->addWidget(Grid1, 1);
    setTabOrder(A4, A13);
    resize(760, 520);

    auto* conventions = InputConventions::install(this);
    conventions->keepEnter(A13);
    conventions->dateField(A4, m_context.clock);

    // The local actions grava, novo and exclui hide the methods of the same names inside this
    // function, so the lambdas must call them through this.
    onTriggered({grava, Command20}, this, [this] { this->grava(); });
    onTriggered({novo, Command19}, this, [this] { this->novo(); });
    onTriggered({exclui, Command18}, this, [this] { this->exclui(); });
    onTriggered({volta, Command16}, this, [this] { close(); });
    onTriggered({Command1}, this, [this] { pickDate(); });
    onTriggered({Command2}, this, [this] { busca(); });
    connect(Grid1, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { load(index.row()); });
}

// The calendar starts at the typed date, or at today when A4 holds no whole date. A4 is rewritten
// only when GetDate returns true; the list is not filtered until busca runs.
void LEMBRA::pickDate()
{
    Cale calendar(m_context, this);
    QDate date = dates::fromDisplay(A4->text());
    if (!date.isValid())
        date = m_context.clock.today();
    if (calendar.GetDate(date, QStringLiteral("Data"), A4)) {
        A4->setText(dates::toDisplay(date));
        A4->setFocus(Qt::OtherFocusReason);
    }
}

void LEMBRA::listAll()
{
    runGuarded(m_context.messages, [this] { m_list->showAll(); });
}

void LEMBRA::busca()
{
    // Must precede the reading of day, because it may rewrite A4.
    InputConventions::keepValidDate(A4, m_context.clock);
    const QDate day = dates::fromDisplay(A4->text());
    runGuarded(m_context.messages, [&] { m_list->showDay(day); });
}

// Copies a row into the fields. A row without a number is no stored reminder, and then the fields
// and CD stay as they are.
void LEMBRA::load(int row)
{
    const QStringList cells = m_list->cells(row);
    if (row < 0 || cells.value(ReminderListModel::Number).isEmpty())
        return;
    A4->setText(cells[ReminderListModel::Date]);
    A13->setPlainText(cells[ReminderListModel::Text]);
    CD->setText(cells[ReminderListModel::Number]);
}

// An empty CD converts to 0, which stands for a new reminder; any other number rewrites that one.
// If the save fails, the method returns with text, date and CD untouched, so the user can try
// again.
void LEMBRA::grava()
{
    InputConventions::commitFocusedField(this);
    if (A13->toPlainText().isEmpty()) {
        m_context.messages.show(QStringLiteral("O campo [Lembrete], não pode ficar em branco."));
        A13->setFocus(Qt::OtherFocusReason);
        return;
    }
    InputConventions::keepValidDate(A4, m_context.clock);
    const QDate day = dates::fromDisplay(A4->text());
    ReminderRecord saved;
    if (!runGuarded(
            m_context.messages,
            [&] {
                saved =
                    ReminderStore(m_context.folder).save({CD->text().toLongLong(), day, A13->toPlainText()});
            },
            QStringLiteral("O lembrete não foi gravado.")))
        return;
    // The window now edits the reminder just stored: saving again moves it, never copies it.
    CD->setText(QString::number(saved.number));
    m_context.messages.show(QStringLiteral("Operação realizada com sucesso."));
    // Offers a date thirty days on while CD still holds the number: after saving 10/03/2025 the
    // field shows 09/04/2025, and a second save moves the same reminder there. Use novo to start a
    // separate one.
    A4->setText(dates::toDisplay(day.addDays(30)));
    A4->setFocus(Qt::OtherFocusReason);
}

void LEMBRA::exclui()
{
    if (!m_context.messages.ask(QStringLiteral("Confirma exclusão?")))
        return;
    // An empty label gives 0, and the test below then skips the store altogether. A failed removal
    // returns before novo, so the reminder stays in the fields.
    const qint64 number = CD->text().toLongLong();
    // With no reminder loaded there is nothing to delete: the window only starts afresh.
    if (number > 0 &&
        !runGuarded(m_context.messages, [&] { ReminderStore(m_context.folder).remove(number); }))
        return;
    novo();
}

// Emptying CD is what makes the next save add a reminder instead of rewriting the last one. The
// full list is read again too, which drops a date filter and, after exclui, the removed row.
void LEMBRA::novo()
{
    CD->clear();
    A4->setText(dates::toDisplay(m_context.clock.today()));
    A13->clear();
    listAll();
    A4->setFocus(Qt::OtherFocusReason);
}

} // namespace tervix
