/*
 * Edits one service line of a ticket. edit() hands the line to a ServiceLineEditor, which holds it
 * while it is changed; before that, the handlers return at once. Leaving the value or the discount
 * passes its text to the editor, and A4 is kept equal to the editor's value. save() adds the
 * times, the tip and the professional, then has the editor write the line.
 */
#include "ticket/windows/bx.h"

#include "catalogue/Professionals.h"
#include "data/Clock.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "foundation/widgets/WindowRegistry.h"
#include "ticket/windows/SER.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tervix {

namespace {

const QString ZeroAmount = QStringLiteral("0,00");

} // namespace

bx::bx(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Altera Serviço"));
    A1 = named(new QLabel(this), "A1");
    SERVI = named(new QLabel(this), "SERVI");
    A2 = field(this, "A2");
    A3 = field(this, "A3");
    A4 = field(this, "A4");
    PR = named(new QComboBox(this), "PR");
    CE = field(this, "CE");
    dd1 = field(this, "dd1");
    Command1 = named(new QPushButton(QStringLiteral("Grava alterações"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Exclui lançamento"), this), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("Volta"), this), "Command3");
    for (QPushButton* b : {Command1, Command2, Command3})
        b->setAutoDefault(false);

    auto* grid = new QGridLayout;
    // `row` moves on at the first widget of each row, and the field beside it uses the same
    // number: SERVI is on row 1, the start time on row 2, the discount on row 7.
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("Nr. Ficha"), this), row, 0);
    grid->addWidget(A1, row, 1);
    grid->addWidget(SERVI, ++row, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Hora Inicial"), this), ++row, 0);
    grid->addWidget(A2, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("Hora Final"), this), ++row, 0);
    grid->addWidget(A3, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("Valor:"), this), ++row, 0);
    grid->addWidget(A4, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("Profissional"), this), ++row, 0);
    grid->addWidget(PR, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("Caixinha Extra:"), this), ++row, 0);
    grid->addWidget(CE, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("Aplicar desconto de:"), this), ++row, 0);
    auto* discount = new QHBoxLayout;
    discount->addWidget(dd1);
    discount->addWidget(new QLabel(QStringLiteral("( % )"), this));
    grid->addLayout(discount, row, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addWidget(Command3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    CE->setText(ZeroAmount);
    dd1->setText(ZeroAmount);
    // A failed reading leaves the list empty and the window still opens; edit() then adds the
    // line's own professional.
    runGuarded(m_context.messages, [this] { PR->addItems(professionalNicknames(m_context.folder)); });

    auto* conventions = InputConventions::install(this);
    for (QLineEdit* amount : {A4, CE, dd1})
        conventions->settleOnExit(amount, [amount] {
            if (amount->text().trimmed().isEmpty())
                amount->setText(ZeroAmount);
        });
    conventions->onExit(A4, [this] { valueLeft(); });
    conventions->onExit(dd1, [this] { discountLeft(); });

    connect(Command1, &QPushButton::clicked, this, &bx::save);
    connect(Command2, &QPushButton::clicked, this, &bx::remove);
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
    CenterForm(this);
    A2->setFocus();
}

void bx::edit(const TicketLine& line)
{
    m_editor.emplace(line);
    A1->setText(line.ticket);
    SERVI->setText(line.service);
    PR->setCurrentText(line.professional);
    // PR is not editable, so setCurrentText does nothing for a name the list lacks. Without adding
    // the name, another professional would stay selected and save() would put that one on the
    // line.
    if (PR->currentText() != line.professional) {
        PR->addItem(line.professional);
        PR->setCurrentText(line.professional);
    }
    A2->setText(line.start);
    A3->setText(line.end);
    A4->setText(line.value.toString());
}

// A value typed over the one shown becomes the value the discount is taken from.
void bx::valueLeft()
{
    // Text equal to the editor's value was not typed over. If a discount took 100,00 to 90,00, A4
    // and the editor both show 90,00; leaving A4 untouched must not hand 90,00 over as a new
    // value.
    if (!m_editor || A4->text() == m_editor->line().value.toString())
        return;
    const auto outcome = m_editor->setValue(A4->text());
    if (!outcome.done) {
        m_context.messages.show(outcome.message);
        A4->setText(m_editor->line().value.toString());
    }
}

void bx::discountLeft()
{
    if (!m_editor)
        return;
    const auto outcome = m_editor->applyDiscount(dd1->text());
    if (!outcome.done) {
        m_context.messages.show(outcome.message);
        dd1->setFocus();
        return;
    }
    // A4 has to follow the editor here: left at 100,00 with the editor at 90,00, it would look to
    // valueLeft() like a newly typed value.
    A4->setText(m_editor->line().value.toString());
}

void bx::save()
{
    if (!m_editor)
        return;
    InputConventions::commitFocusedField(this);
    valueLeft();
    // Shows a refused outcome and gives true, so the || below stops at the first refusal: the tip
    // is not looked at until the times are accepted.
    auto refuse = [this](const ServiceLineEditor::Outcome& o, QWidget* field) {
        if (o.done)
            return false;
        m_context.messages.show(o.message);
        if (field)
            field->setFocus();
        return true;
    };
    if (refuse(m_editor->setTimes(A2->text(), A3->text()), A2) || refuse(m_editor->setTip(CE->text()), CE))
        return;
    m_editor->setProfessional(PR->currentText());
    // This window has no client field, so the name comes from the SER window; without one, save()
    // gets an empty client.
    QString client;
    if (m_context.windows)
        if (auto* ticket = m_context.windows->find<SER>(QStringLiteral("SER")))
            client = ticket->V2->currentText();
    // Set only once the editor has answered, so an error caught by runGuarded leaves it false, as
    // a refusal does. The window then stays open with what was typed.
    bool saved = false;
    runGuarded(m_context.messages, [&] {
        const auto outcome = m_editor->save(m_context.folder, client, m_context.clock.today());
        if (!outcome.done)
            m_context.messages.show(outcome.message);
        saved = outcome.done;
    });
    if (!saved)
        return;
    refillTicket();
    close();
}

void bx::remove()
{
    if (!m_editor)
        return;
    // An answer other than Yes leaves the line alone.
    if (m_context.messages.show(ServiceLineEditor::confirmDelete(), MessageService::Buttons::YesNo,
                                MessageService::Icon::Question) != MessageService::Answer::Yes)
        return;
    runGuarded(m_context.messages, [&] {
        const auto outcome = m_editor->remove(m_context.folder);
        if (!outcome.done)
            m_context.messages.show(outcome.message);
    });
    refillTicket();
    close();
}

void bx::refillTicket()
{
    // A1 holds the ticket number edit() put there, so the list is filled for this line's ticket.
    if (m_context.windows)
        if (auto* ticket = m_context.windows->find<SER>(QStringLiteral("SER")))
            ticket->refillLines(A1->text());
}

} // namespace tervix
