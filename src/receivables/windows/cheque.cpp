/*
 * Fills in, saves and prints discount cheques. The constructor prepares a new cheque with today's
 * date, the salon's city and the next number; leaving the number field loads a stored cheque over
 * it. Both print commands go through print(), which saves the fields first and then runs the
 * report on the number the save returned. m_shown carries the number last loaded or saved from one
 * step to the next.
 */
#include "receivables/windows/cheque.h"

#include "clients/ClientStore.h"
#include "data/Clock.h"
#include "data/Codes.h"
#include "foundation/AmountInWords.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/SalonProfile.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/NameBox.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "receivables/DiscountCheques.h"
#include "reports/widgets/ReportControl.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tervix {

cheque::cheque(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Cheque - Vale Desconto"));
    C1 = field(this, "C1");
    C2 = field(this, "C2");
    c3 = field(this, "c3");
    c4 = new NameBox(this, "c4", m_context.folder, ClientStore::nameIndex());
    c5 = field(this, "c5");
    CD = field(this, "CD");
    c6 = field(this, "c6");
    c7 = field(this, "c7");
    c8 = field(this, "c8");
    c9 = field(this, "c9");
    Command4 = named(new QPushButton(QStringLiteral("Modelo 1"), this), "Command4");
    Command17 = named(new QPushButton(QStringLiteral("Modelo 2"), this), "Command17");
    Command16 = named(new QPushButton(QStringLiteral("Volta"), this), "Command16");
    Report1 = new ReportControl(context, ReportDestination::Window, QStringLiteral("Report1"), this);

    auto* outer = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    outer->setMenuBar(menu);
    cvc = menuEntry(menu, "cvc", QStringLiteral("Imprimir Modelo1"));
    dfdf = menuEntry(menu, "dfdf", QStringLiteral("Imprimir Modelo 2"));
    hfgh = menuEntry(menu, "hfgh", QStringLiteral("Volta"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command4);
    buttons->addWidget(Command17);
    buttons->addWidget(Command16);
    buttons->addStretch();
    outer->addLayout(buttons);
    auto* form = new QGridLayout;
    // Each pair takes two rows, caption above field, so the four pairs fill rows 0 to 7. The
    // captions of the last line then land in row 8 and its fields in row 9.
    int row = 0;
    for (auto [label, w] :
         {std::pair{"Valor do Cheque - Vale R$:", static_cast<QWidget*>(C1)},
          std::pair{"Pague por este cheque vale desconto a quantia de", static_cast<QWidget*>(C2)},
          std::pair{"Valor este que poderá ser trocado exclusivamente por:", static_cast<QWidget*>(c3)},
          std::pair{"Nominal a:", static_cast<QWidget*>(c4)}}) {
        form->addWidget(new QLabel(QString::fromUtf8(label), this), row++, 0, 1, 7);
        form->addWidget(w, row++, 0, 1, 7);
    }
    form->addWidget(new QLabel(QStringLiteral("Válido até:"), this), row, 0);
    form->addWidget(new QLabel(QStringLiteral("Número"), this), row, 1);
    form->addWidget(new QLabel(QStringLiteral("Data:"), this), row++, 2);
    form->addWidget(c5, row, 0);
    form->addWidget(CD, row, 1);
    form->addWidget(c6, row, 2);
    form->addWidget(c7, row, 3);
    form->addWidget(c8, row, 4);
    form->addWidget(c9, row, 5);
    outer->addLayout(form);
    setTabOrder(C1, C2);
    setTabOrder(C2, c3);
    setTabOrder(c3, c4);
    setTabOrder(c4, c5);
    setTabOrder(c5, c6);
    setTabOrder(c6, c7);
    setTabOrder(c7, c8);
    setTabOrder(c8, c9);
    // The number comes last although it stands between c5 and c6 on screen, so tabbing through a
    // new cheque reaches the number, and the lookup made on leaving it, after the other fields.
    setTabOrder(c9, CD);

    // The date of a new cheque is today's; its place, the salon's city.
    const QDate today = context.clock.today();
    // The day is kept as two digits, so the 5th shows "05". Day, month and year come from a single
    // reading of the clock and cannot fall on different dates.
    c7->setText(today.toString(QStringLiteral("dd")));
    c8->setText(MonthName(today.month()));
    c9->setText(today.toString(QStringLiteral("yyyy")));
    // City and number are read in one guarded step: if loading the profile throws, the number is
    // not fetched either and both fields stay empty, but the window still opens.
    runGuarded(context.messages, [&] {
        c6->setText(SalonProfile::load(context.folder).city);
        CD->setText(discountcheques::nextNumber(context.folder));
    });

    auto* conventions = InputConventions::install(this);
    conventions->decimalField(C1);
    conventions->keepTyped(c4);
    // This replaces whatever C2 holds, a wording typed by hand included, so the words follow the
    // amount.
    conventions->settleOnExit(C1, [this] { C2->setText(discountcheques::wordsFrame(C1->text())); });
    conventions->onExit(CD, [this] { loadNumber(); });
    onTriggered({Command4, cvc}, this, [this] { print(ChequeModel::One); });
    onTriggered({Command17, dfdf}, this, [this] { print(ChequeModel::Two); });
    onTriggered({Command16, hfgh}, this, [this] { close(); });
    CenterForm(this);
    C1->setFocus();
}

// Looks up the number in CD when the field is left. A stored cheque overwrites the fields and
// becomes m_shown. An unknown number changes nothing else, so what is already typed stays and can
// be printed under that number.
void cheque::loadNumber()
{
    // The number is brought to the five-character form before the lookup, and the field shows that
    // same form afterwards.
    CD->setText(padCode(CD->text(), 5));
    runGuarded(m_context.messages, [&] {
        const auto stored = discountcheques::load(m_context.folder, CD->text());
        if (!stored)
            return;
        C1->setText(stored->amount);
        C2->setText(stored->words);
        c3->setText(stored->exchange);
        c4->setEditText(stored->payee);
        c5->setText(stored->validUntil);
        c6->setText(stored->city);
        c7->setText(stored->day);
        c8->setText(stored->month);
        c9->setText(stored->year);
        // Set after the fields, and left alone when nothing is found: with 00012 loaded and an
        // unknown 00015 typed, CD holds 00015 while m_shown is still 00012.
        m_shown = stored->number;
    });
}

// Saves the cheque on screen, then prints the stored one in the given model. An empty amount or a
// failed save ends the method before the report runs; the amount is the one field checked here.
void cheque::print(ChequeModel model)
{
    // Must come before the texts are read: the field being edited may still have the focus, and
    // its exit step, such as writing C1's amount in words into C2, may not have run yet.
    InputConventions::commitFocusedField(this);
    if (C1->text().isEmpty()) {
        m_context.messages.show(QStringLiteral("Primeiro entre com as informações."));
        return;
    }
    // The values are positional and in the order of DiscountCheque's members; as they are texts,
    // two swapped ones would still compile.
    const DiscountCheque shown{CD->text(), C1->text(), C2->text(), c3->text(), c4->currentText(),
                               c5->text(), c6->text(), c7->text(), c8->text(), c9->text()};
    QString number;
    if (!runGuarded(m_context.messages,
                    [&] { number = discountcheques::save(m_context.folder, shown, m_shown); }))
        return;
    // The save decides the final number, which may differ from the one typed, so the field,
    // m_shown and the report all take the returned value. A second print then passes it as the
    // cheque already shown.
    CD->setText(number);
    m_shown = number;
    Report1->run(discountcheques::printRequest(model, number));
}

} // namespace tervix
