/*
 * Moves one account between an AccountEntry and the widgets of an entry window. show() writes the
 * stored values out as display text, read() parses that text into a fresh entry, and clear() puts
 * in the starting values of a new account. Line edits and labels go through helpers that accept a
 * null pointer; the combo boxes and the remarks are dereferenced directly, so a window must supply
 * those.
 */
#include "accounts/windows/AccountEntryFields.h"

#include "data/Dates.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace tervix {

namespace {

QString amountText(Money m)
{
    return m.toString(2);
}

void setText(QLineEdit* field, const QString& text)
{
    if (field)
        field->setText(text);
}

QString textOf(const QLineEdit* field)
{
    return field ? field->text() : QString();
}

QString textOf(const QLabel* label)
{
    return label ? label->text() : QString();
}

// A drop-down list shows one of its entries; an editable one any text.
void choose(QComboBox* list, const QString& text)
{
    // In a fixed list, a text that is not among the entries gives -1 from findText(), which leaves
    // nothing selected; read() then gets an empty text.
    if (list->isEditable())
        list->setEditText(text);
    else
        list->setCurrentIndex(list->findText(text));
}

} // namespace

void AccountEntryFields::show(const AccountEntry& e) const
{
    setText(issued, dates::toDisplay(e.issued));
    setText(due, dates::toDisplay(e.due));
    setText(document, e.document);
    form->setEditText(e.form);
    setText(amount, amountText(e.amount));
    party->setEditText(e.party);
    setText(extra, e.extra);
    choose(delivered, e.delivered);
    description->setEditText(e.description);
    plan->setEditText(e.plan);
    setText(settled, dates::toDisplay(e.settled));
    setText(discount, amountText(e.discount));
    setText(surcharge, amountText(e.surcharge));
    setText(settledAmount, amountText(e.settledAmount));
    remarks->setPlainText(e.remarks);
    setText(bank, e.bank);
    setText(bankAccount, e.bankAccount);
    setText(extra2, e.extra2);
}

AccountEntry AccountEntryFields::read() const
{
    AccountEntry e;
    e.issued = dates::fromDisplay(textOf(issued));
    e.due = dates::fromDisplay(textOf(due));
    e.document = textOf(document);
    e.form = form->currentText();
    // Unreadable text turns into zero without notice, so a caller that must refuse it checks
    // first, as AccountEntryWindow::readFields() does.
    e.amount = Money::parseOrZero(textOf(amount));
    e.party = party->currentText();
    e.extra = textOf(extra);
    e.delivered = delivered->currentText();
    e.description = description->currentText();
    e.plan = plan->currentText();
    e.settled = dates::fromDisplay(textOf(settled));
    e.discount = Money::parseOrZero(textOf(discount));
    e.surcharge = Money::parseOrZero(textOf(surcharge));
    e.settledAmount = Money::parseOrZero(textOf(settledAmount));
    e.remarks = remarks->toPlainText();
    e.bank = textOf(bank);
    e.bankAccount = textOf(bankAccount);
    e.extra2 = textOf(extra2);
    // show() and clear() leave these two labels alone, so the values are what the window put
    // there, not those of the stored account.
    e.company = textOf(company);
    e.user = textOf(user);
    // No widget holds the state: a valid date in the settlement field gives a settled account, and
    // emptying that field gives an open one.
    e.state = e.settled.isValid() ? AccountEntry::settledState() : AccountEntry::open();
    return e;
}

void AccountEntryFields::clear(const QDate& today) const
{
    const QString day = dates::toDisplay(today);
    for (QLineEdit* text : {bank, bankAccount, extra2, document, extra, settled})
        setText(text, QString());
    setText(issued, day);
    setText(due, day);
    for (QLineEdit* money : {amount, discount, surcharge, settledAmount})
        setText(money, QStringLiteral("0,00"));
    choose(delivered, AccountEntry::yes());
    for (QComboBox* list : {form, party, description, plan})
        list->setEditText(QString());
    remarks->clear();
}

} // namespace tervix
