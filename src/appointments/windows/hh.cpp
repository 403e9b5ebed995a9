/*
 * Shows the stored time slots in a grid and lets the user add one, delete one or empty the table.
 * An edit goes to m_slots first, then to the grid and to the book's combo box A5, so a change that
 * throws in the store leaves both displays as they were. The constructor must build the widgets
 * before it fills the grid or sets the focus, because the pointers are null until then. Menu
 * entries and picture buttons share the same handlers.
 */
#include "appointments/windows/hh.h"

#include "appointments/windows/AgendaLink.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

namespace tervix {

hh::hh(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context), m_slots(context.folder)
{
    setObjectName(QStringLiteral("hh"));
    setWindowTitle(QStringLiteral("Tabela de Horários"));
    build();
    runGuarded(m_context.messages, [this] { showSlots(m_slots.ordered()); });
    CenterForm(this);
    HORA->setFocus(Qt::OtherFocusReason);
}

void hh::build()
{
    auto* outer = new QVBoxLayout(this);
    auto* menu = named(new QMenuBar(this), "menu");
    m_grava = menuEntry(menu, "mnuGrava", QStringLiteral("Grava"));
    m_exclui = menuEntry(menu, "mnuExclui", QStringLiteral("Exclui"));
    m_volta = menuEntry(menu, "mnuVolta", QStringLiteral("Volta"));
    outer->setMenuBar(menu);

    auto* bar = new QHBoxLayout;
    Command1 = pictureButton(this, bar, "Command1", QStyle::SP_DialogSaveButton, QStringLiteral("Grava"));
    Command2 = pictureButton(this, bar, "Command2", QStyle::SP_TrashIcon, QStringLiteral("Exclui"));
    Command3 = pictureButton(this, bar, "Command3", QStyle::SP_DialogCloseButton, QStringLiteral("Volta"));
    bar->addStretch();
    outer->addLayout(bar);

    auto* entry = new QGridLayout;
    HORA = named(new QLineEdit(this), "HORA");
    // Five characters are just enough for a time such as 09:30; the field's width is measured on
    // one character more, plus room for the frame.
    HORA->setMaxLength(5);
    HORA->setFixedWidth(HORA->fontMetrics().horizontalAdvance(QStringLiteral("00:000")) + 16);
    entry->addWidget(new QLabel(QStringLiteral("Digite o horário"), this), 0, 0);
    entry->addWidget(HORA, 0, 1);
    entry->addWidget(new QLabel(QStringLiteral("( 00: 00 )"), this), 0, 2);
    entry->setColumnStretch(3, 1);
    outer->addLayout(entry);

    Grid1 = grid(this, "Grid1", {{QStringLiteral("Hora"), 12}, {QStringLiteral("Controle"), 12}});
    outer->addWidget(Grid1, 1);
    Command4 = named(new QPushButton(QStringLiteral("> Apaga todos"), this), "Command4");
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(Command4);
    outer->addLayout(bottom);
    setTabOrder(HORA, Command1);
    resize(320, 420);

    onTriggered({m_grava, Command1}, this, [this] { grava(); });
    // The program's menu entry "Exclui" did nothing; here it deletes, as the picture button does.
    onTriggered({m_exclui, Command2}, this, [this] { exclui(); });
    onTriggered({m_volta, Command3}, this, [this] { close(); });
    onTriggered({Command4}, this, [this] { apagaTodos(); });
}

// Empties the grid before filling it, so it can be called again after a deletion without doubling
// rows.
void hh::showSlots(const QList<TimeSlots::Slot>& rows)
{
    Grid1->setRowCount(0);
    for (const TimeSlots::Slot& slot : rows)
        addRow(Grid1, {slot.time, slot.code});
}

// With append the times are added to those already in A5; without it they replace them. When the
// book's A5 isn't found nothing happens, and the window's own work goes on.
void hh::setBookTimes(const QStringList& times, bool append)
{
    auto* list = AgendaLink(m_context).control<QComboBox>("A5");
    if (!list)
        return;
    // Filling the list must not replace the time being typed in the book.
    const QString typed = list->currentText();
    // Clearing a combo box also clears its edit text, and the first item added to an empty one
    // becomes current. That is why the text was taken beforehand and is put back below: with 09:30
    // typed, the field still reads 09:30 after the refill. In a list that can't be edited, a time
    // no longer present gives index -1, no selection.
    if (!append)
        list->clear();
    list->addItems(times);
    if (list->isEditable())
        list->setEditText(typed);
    else
        list->setCurrentIndex(list->findText(typed));
}

void hh::grava()
{
    const QString typed = HORA->text();
    if (typed.isEmpty()) {
        m_context.messages.show(QStringLiteral("Primeiro digite a hora."));
        HORA->setFocus(Qt::OtherFocusReason);
        return;
    }
    runGuarded(m_context.messages, [&] {
        const TimeSlots::Slot slot = m_slots.add(typed);
        // Both lists show the time as add() returned it, not as it was typed.
        setBookTimes({slot.time}, true);
        addRow(Grid1, {slot.time, slot.code});
    });
    HORA->setFocus(Qt::OtherFocusReason);
}

void hh::exclui()
{
    runGuarded(m_context.messages, [&] {
        m_slots.removeFirst(HORA->text());
        // The table is read again after the deletion, and the grid and A5 are refilled from that
        // one reading, so they can't differ.
        const QList<TimeSlots::Slot> rows = m_slots.ordered();
        showSlots(rows);
        QStringList times;
        for (const TimeSlots::Slot& slot : rows)
            times << slot.time;
        setBookTimes(times, false);
    });
}

void hh::apagaTodos()
{
    if (!m_context.messages.ask(QStringLiteral("Deseja realmente apagar toda a tabela de horários?")))
        return;
    // Reached only after a yes. An editable A5 keeps its typed text even though its list is now
    // empty.
    runGuarded(m_context.messages, [&] {
        m_slots.clear();
        setBookTimes({}, false);
        Grid1->setRowCount(0);
    });
}

} // namespace tervix
