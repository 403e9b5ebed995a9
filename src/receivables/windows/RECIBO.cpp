/*
 * Lets the user enter, look up, change, delete and print receipts, with the fields themselves as
 * the only working copy. Leaving R1 loads a stored receipt into them, leaving R2 fills in the
 * payer's data, and shown() gathers them into the record that include() and alter() store. File
 * work runs inside runGuarded, so a failure is told and the window stays usable. The buttons that
 * store or print first commit the field being edited, because its exit handler may still be due.
 */
#include "receivables/windows/RECIBO.h"

#include "data/Clock.h"
#include "data/Codes.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/SalonProfile.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/WindowActions.h"
#include "receivables/DiscountCheques.h"
#include "receivables/Receipts.h"
#include "reports/widgets/ReportControl.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tervix {

namespace {
// The width of a stored number: "12" typed into R1 must become "00012" to match its row.
constexpr int NumberWidth = 5;
}

RECIBO::RECIBO(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Recibo"));
    R1 = field(this, "R1");
    R2 = combo(this, "R2");
    R3 = field(this, "R3");
    R4 = field(this, "R4", QStringLiteral("99/99/9999; "));
    R5 = field(this, "R5");
    R6 = field(this, "R6");
    R7 = field(this, "R7");
    R8 = combo(this, "R8");
    R9 = field(this, "R9");
    R10 = field(this, "R10");
    R11 = named(new QPlainTextEdit(this), "R11");
    R11->setFixedHeight(R11->fontMetrics().lineSpacing() * 4);
    R12 = field(this, "R12");
    R13 = combo(this, "R13");
    // Seven hidden fields, R15 to R21, hold the issuer lines in the order of
    // ReceiptRecord::issuer. shown() reads them back in that same order, so neither loop may
    // change alone.
    for (int i = 15; i <= 21; ++i) {
        auto* hidden = new QLineEdit(this);
        hidden->setObjectName(QStringLiteral("R%1").arg(i));
        hidden->hide();
        Issuer << hidden;
    }
    const auto button = [this](const QString& caption, const char* name) {
        return named(new QPushButton(caption, this), name);
    };
    SSCommand1 = button(QStringLiteral("&Inclui"), "SSCommand1");
    SSCommand2 = button(QStringLiteral("&Limpa"), "SSCommand2");
    SSCommand4 = button(QStringLiteral("A&ltera"), "SSCommand4");
    SSCommand5 = button(QStringLiteral("&Apaga"), "SSCommand5");
    SSCommand6 = button(QStringLiteral("&Busca"), "SSCommand6");
    SSCommand7 = button(QStringLiteral("I&mprime"), "SSCommand7");
    SSCommand8 = button(QStringLiteral("&Volta"), "SSCommand8");
    Report1 = new ReportControl(context, ReportDestination::Window, QStringLiteral("Report1"), this);

    auto* outer = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b :
         {SSCommand1, SSCommand2, SSCommand4, SSCommand5, SSCommand6, SSCommand7, SSCommand8})
        buttons->addWidget(b);
    buttons->addStretch();
    outer->addLayout(buttons);
    auto* form = new QGridLayout;
    // A form row takes two grid rows, the caption above its field: row 2 puts the caption in grid
    // row 4 and the field in row 5. A null caption leaves the upper cell empty, as for R10, which
    // continues R9.
    const auto place = [&](int row, int column, int span, const char* caption, QWidget* w) {
        if (caption)
            form->addWidget(new QLabel(QString::fromUtf8(caption), this), row * 2, column, 1, span);
        form->addWidget(w, row * 2 + 1, column, 1, span);
    };
    place(0, 0, 1, "NÚMERO:", R1);
    place(0, 1, 3, "RECEBEMOS DE:", R2);
    place(0, 4, 1, "CNPJ/CPF:", R3);
    place(0, 5, 1, "DATA:", R4);
    place(1, 0, 3, "ENDEREÇO:", R5);
    place(1, 3, 1, "BAIRRO:", R6);
    place(1, 4, 1, "CIDADE:", R7);
    place(1, 5, 1, "UF:", R8);
    place(2, 0, 1, "A IMPORTÂNCIA DE:", R9);
    place(2, 1, 5, nullptr, R10);
    place(3, 0, 6, "REFERENTE:", R11);
    place(4, 0, 4, "BANCO / Nº CHEQUE", R12);
    place(4, 4, 2, "RECEBIDO POR:", R13);
    outer->addLayout(form);
    // setTabOrder links just two widgets, so the pairs are chained from R1 to R13, each starting
    // where the last one ended.
    QWidget* previous = R1;
    for (QWidget* next :
         {static_cast<QWidget*>(R2), static_cast<QWidget*>(R3), static_cast<QWidget*>(R4),
          static_cast<QWidget*>(R5), static_cast<QWidget*>(R6), static_cast<QWidget*>(R7),
          static_cast<QWidget*>(R8), static_cast<QWidget*>(R9), static_cast<QWidget*>(R10),
          static_cast<QWidget*>(R11), static_cast<QWidget*>(R12), static_cast<QWidget*>(R13)}) {
        setTabOrder(previous, next);
        previous = next;
    }
    // Without this, Tab inside the multi-line field would insert a tab character instead of moving
    // on to R12.
    R11->setTabChangesFocus(true);

    R4->setText(dates::toDisplay(context.clock.today()));
    R8->addItems(receipts::states());
    // Filling an empty combo box selects its first item, so the choice is taken back here and for
    // the two lists below. Otherwise a new receipt would start with "AC", and with a payer and a
    // receiver nobody chose, which would satisfy requiredFilled().
    R8->setCurrentIndex(-1);
    // The first read that throws skips the ones after it; the window still opens, with the fields
    // not yet reached left empty.
    runGuarded(context.messages, [&] {
        R1->setText(receipts::nextNumber(context.folder));
        R13->addItems(receipts::receivers(context.folder));
        R13->setCurrentIndex(-1);
        R2->addItems(receipts::payers(context.folder));
        R2->setCurrentIndex(-1);
        const QStringList issuer = receipts::issuerOf(SalonProfile::load(context.folder));
        // value() gives an empty string when the list is shorter than the seven fields, where an
        // index would run past its end.
        for (int i = 0; i < Issuer.size(); ++i)
            Issuer[i]->setText(issuer.value(i));
    });

    auto* conventions = InputConventions::install(this);
    conventions->decimalField(R9);
    for (QComboBox* list : {R2, R8, R13})
        conventions->keepTyped(list);
    conventions->onExit(R1, [this] { loadNumber(); });
    conventions->onExit(R2, [this] { fillPayer(); });
    // Once the amount is settled, R10 is rewritten from it as a whole, replacing what stood there.
    // loadNumber() sets R10 from the stored row instead, so the words show as they were saved.
    conventions->settleOnExit(R9, [this] { R10->setText(discountcheques::wordsFrame(R9->text())); });

    connect(SSCommand1, &QPushButton::clicked, this, &RECIBO::include);
    connect(SSCommand2, &QPushButton::clicked, this, &RECIBO::limpa);
    connect(SSCommand4, &QPushButton::clicked, this, &RECIBO::alter);
    connect(SSCommand5, &QPushButton::clicked, this, &RECIBO::remove);
    connect(SSCommand6, &QPushButton::clicked, this, &RECIBO::search);
    connect(SSCommand7, &QPushButton::clicked, this, &RECIBO::print);
    connect(SSCommand8, &QPushButton::clicked, this, &QWidget::close);
    R1->setFocus();
}

// The issuer lines come from the hidden fields, filled from the salon profile when the window was
// built. loadNumber() does not touch them, so a loaded receipt passed to alter() carries the
// profile's lines, not those it was stored with.
ReceiptRecord RECIBO::shown() const
{
    ReceiptRecord r;
    r.number = R1->text();
    r.payer = R2->currentText();
    r.taxNumber = R3->text();
    r.date = R4->text();
    r.address = R5->text();
    r.district = R6->text();
    r.city = R7->text();
    r.state = R8->currentText();
    r.amount = R9->text();
    r.words = R10->text();
    r.reference = R11->toPlainText();
    r.cheque = R12->text();
    r.receivedBy = R13->currentText();
    for (QLineEdit* f : Issuer)
        r.issuer << f->text();
    return r;
}

// Pads the number first, since the look-up and the later store, delete and print calls all take it
// from R1. An unknown number leaves the other fields as they are, so that a new receipt can be
// typed under it.
void RECIBO::loadNumber()
{
    R1->setText(padCode(R1->text(), NumberWidth));
    runGuarded(m_context.messages, [&] {
        const auto stored = receipts::load(m_context.folder, R1->text());
        if (!stored)
            return;
        // The stored name is set as text, not picked from the list, because the payer may no
        // longer be among the clients offered.
        R2->setEditText(stored->payer);
        R3->setText(stored->taxNumber);
        R4->setText(stored->date);
        R5->setText(stored->address);
        R6->setText(stored->district);
        R7->setText(stored->city);
        R8->setEditText(stored->state);
        R9->setText(stored->amount);
        R10->setText(stored->words);
        R11->setPlainText(stored->reference);
        R12->setText(stored->cheque);
        R13->setEditText(stored->receivedBy);
    });
}

// Overwrites the address fields when the payer is a known client, even with empty values; a name
// that is not found changes nothing, so a payer can be typed by hand.
void RECIBO::fillPayer()
{
    if (R2->currentText().isEmpty())
        return;
    runGuarded(m_context.messages, [&] {
        const auto found = receipts::payer(m_context.folder, R2->currentText());
        if (!found)
            return;
        R5->setText(found->address);
        R6->setText(found->district);
        R7->setText(found->city);
        R8->setEditText(found->state);
        // A client without a tax number leaves R3 alone, keeping what was typed there.
        if (found->taxNumber)
            R3->setText(*found->taxNumber);
    });
}

bool RECIBO::requiredFilled()
{
    // A button pressed by its Alt shortcut does not take the focus, so the field being edited has
    // to be committed before any value is read.
    InputConventions::commitFocusedField(this);
    if (R2->currentText().isEmpty()) {
        m_context.messages.show(QStringLiteral("O campo [Recebemos de], não pode ficar em branco."));
        R2->setFocus();
        return false;
    }
    if (R13->currentText().isEmpty()) {
        m_context.messages.show(QStringLiteral("O campo [Recebido por], não pode ficar em branco."));
        R13->setFocus();
        return false;
    }
    return true;
}

// On success R1 takes the number really stored, which differs from the one shown when R1 was
// empty. The fields stay filled, so the receipt can be printed at once; a second press finds that
// number in use and is refused as NumberTaken.
void RECIBO::include()
{
    if (!requiredFilled())
        return;
    receipts::Saved saved = receipts::Saved::NotStored;
    QString number;
    if (!runGuarded(m_context.messages,
                    [&] { saved = receipts::include(m_context.folder, shown(), &number); }))
        return;
    if (saved == receipts::Saved::NumberTaken) {
        m_context.messages.show(QStringLiteral("Este recibo já foi incluido, [Verifique]."));
        return;
    }
    R1->setText(number);
    m_context.messages.show(QStringLiteral("Inclusão realizada com sucesso."));
}

void RECIBO::alter()
{
    if (!requiredFilled())
        return;
    receipts::Saved saved = receipts::Saved::NotStored;
    // `saved` is looked at only after runGuarded succeeded; after a failure it still holds its
    // starting value, NotStored.
    if (runGuarded(m_context.messages, [&] { saved = receipts::alter(m_context.folder, shown()); }) &&
        saved == receipts::Saved::Done)
        m_context.messages.show(QStringLiteral("Alteração realizada com sucesso."));
}

void RECIBO::remove()
{
    // A filled payer serves as the sign that a receipt is on display; the row deleted is the one
    // whose number stands in R1.
    if (R2->currentText().isEmpty()) {
        m_context.messages.show(QStringLiteral("Realize a consulta, para depois apagar."));
        return;
    }
    if (m_context.messages.show(QStringLiteral("Deseja realmente apagar este recibo?"),
                                MessageService::Buttons::YesNo,
                                MessageService::Icon::Question) != MessageService::Answer::Yes)
        return;
    bool removed = false;
    {
        // The inner block ends the wait cursor before the closing message opens, so the user does
        // not answer it under a busy pointer.
        WaitCursor wait;
        if (!runGuarded(m_context.messages,
                        [&] { removed = receipts::remove(m_context.folder, R1->text()); }))
            return;
    }
    if (!removed)
        return;
    m_context.messages.show(QStringLiteral("Exclusão realizada com sucesso."));
    // Also reads the next number again: after deleting "00012", the largest, with "00011" still
    // stored, "00012" is offered once more.
    limpa();
}

void RECIBO::search()
{
    // A receipt is found by its number: the number asked here is loaded as if typed into R1.
    const auto number =
        m_context.messages.input(QStringLiteral("Número do recibo:"), QStringLiteral("Busca"));
    if (!number || number->trimmed().isEmpty())
        return;
    // Setting the text from code does not leave the field, so R1's exit handler will not run and
    // loadNumber() is called directly; it also pads "12" to "00012".
    R1->setText(number->trimmed());
    loadNumber();
}

void RECIBO::print()
{
    InputConventions::commitFocusedField(this);
    if (R2->currentText().isEmpty()) {
        m_context.messages.show(QStringLiteral("Recibo não localizado."));
        return;
    }
    // The report reads the stored row of this number, not the fields, so changes have to be saved
    // with include() or alter() before they show in print.
    Report1->run(receipts::printRequest(R1->text()));
}

// Prepares the window for a new receipt. The issuer fields are left out on purpose of the lists
// below: they are filled once, in the constructor, and the next receipt needs them too.
void RECIBO::limpa()
{
    // Guarded apart from the rest: if the number cannot be read, R1 keeps its old text and the
    // other fields are still cleared.
    runGuarded(m_context.messages, [&] { R1->setText(receipts::nextNumber(m_context.folder)); });
    for (QLineEdit* f : {R3, R5, R6, R7, R9, R10, R12})
        f->clear();
    for (QComboBox* list : {R2, R8, R13}) {
        // Text typed into the box need not belong to a list item, so the edit text is emptied as
        // well as the selection.
        list->setCurrentIndex(-1);
        list->setEditText({});
    }
    R11->clear();
    R4->setText(dates::toDisplay(m_context.clock.today()));
    R1->setFocus();
}

} // namespace tervix
