#include "accounts/AccountSettlement.h"

#include "accounts/AccountEntryStore.h"
#include "cash/CashBook.h"
#include "data/Clock.h"
#include "data/Codes.h"
#include "data/DataFile.h"
#include "data/Dates.h"
#include "data/Transaction.h"

namespace tervix {

namespace accountsettlement {

QString nothingWritten()
{
    return QStringLiteral("Nada foi gravado.");
}

} // namespace accountsettlement

namespace {

using accountsettlement::nothingWritten;

// Centavos, or every decimal typed when there are more: "150,0001" is not shown as "150,00".
QString amountText(Money m)
{
    return m.rounded(2, Rounding::HalfAwayFromZero) == m ? m.toString(2) : m.toString(4);
}

QString noAccount(const QString& code)
{
    return QStringLiteral("Não há conta com o número de controle %1. ").arg(code) + nothingWritten();
}

} // namespace

AccountSettlement::AccountSettlement(const DataFolder& folder, const Clock* clock, AccountBook book)
    : m_folder(folder), m_clock(clock), m_book(std::move(book))
{
}

QString AccountSettlement::panelCode(const QString& typed)
{
    return padCode(typed, AccountEntryStore::CodeWidth);
}

std::optional<AccountEntry> AccountSettlement::load(const QString& code) const
{
    return AccountEntryStore(m_folder, m_book.file).load(code);
}

QString AccountSettlement::refusal(const AccountSettlementOrder& order) const
{
    return refusal(load(order.code), order);
}

QString AccountSettlement::refusal(const std::optional<AccountEntry>& account,
                                   const AccountSettlementOrder& order) const
{
    const accountsettlement::Words& words = m_book.words;
    if (!account)
        return noAccount(order.code);
    if (!account->isOpen())
        return QStringLiteral("A conta %1 já foi %2%3 e não pode ser baixada de novo. ")
                   .arg(account->code, words.settled, settledOn(*account)) +
               nothingWritten();
    if (!order.date.isValid())
        return QStringLiteral("Informe a data %1. ").arg(words.date) + nothingWritten();
    const auto& amount = order.amount;
    if (!amount || amount->isZero() || amount->isNegative())
        return QStringLiteral("Informe o valor %1. ").arg(words.amount) + nothingWritten();
    if (!amountlimit::fits(*amount))
        return amountlimit::tooLarge() + u' ' + nothingWritten();
    if (*amount > account->amount)
        return QStringLiteral("O valor %1 (%2) é maior que o valor da conta (%3). ")
                   .arg(words.amount, amountText(*amount), amountText(account->amount)) +
               nothingWritten();
    return {};
}

AccountSettlementOutcome AccountSettlement::settle(const AccountSettlementOrder& order) const
{
    const QString& file = m_book.file;
    DataFile accounts(m_folder, file);
    CashBook::attach(accounts);
    Transaction transaction(accounts);

    AccountSettlementOutcome outcome;
    const auto account = AccountEntryStore::read(accounts, file, order.code);
    outcome.message = refusal(account, order);
    if (!outcome.message.isEmpty())
        return outcome;
    const Money amount = *order.amount;

    if (order.postCash) {
        CashEntry row;
        row.date = order.date;
        row.operation = m_book.cash == AccountBook::Cash::Credit ? CashEntry::credit() : CashEntry::debit();
        row.document = account->document;
        row.amount = amount;
        m_book.describeCash(row, *account, order);
        outcome.cashCode = CashBook::post(transaction, row, sourceOf(*account));
    }

    AccountEntry settled = *account;
    settled.state = AccountEntry::settledState();
    settled.settled = order.date;
    settled.discount = Money();
    settled.surcharge = Money();
    settled.settledAmount = amount;
    if (order.form)
        settled.form = *order.form;
    AccountEntryStore::rewrite(transaction, file, settled);

    if (m_book.leavesBalance && amount != account->amount) {
        AccountEntry balance;
        balance.state = AccountEntry::open();
        balance.issued = m_clock->today();
        balance.due = account->due;
        balance.document = account->document;
        balance.form = AccountEntry::balanceMark();
        balance.amount = account->amount - amount;
        balance.party = account->party;
        balance.delivered = AccountEntry::yes();
        balance.description = AccountEntry::balanceDescription();
        balance.plan = AccountEntry::balanceMark();
        // Linked to its settlement, so reversing it removes this rest and no other.
        outcome.balanceCode = AccountEntryStore::post(transaction, file, balance, sourceOf(*account));
    }

    transaction.commit();
    outcome.ok = true;
    return outcome;
}

QString AccountSettlement::settledOn(const AccountEntry& account)
{
    return account.settled.isValid() ? QStringLiteral(" em %1").arg(dates::toDisplay(account.settled))
                                     : QString();
}

QString AccountSettlement::reversalQuestion(const QString& code)
{
    return QStringLiteral("Deseja estornar a baixa da conta %1?").arg(code);
}

QString AccountSettlement::whereToReverse(const QString& entryCaption, const QString& code)
{
    return QStringLiteral("em \"%1\", \"Pesquisa\": informe %2 em \"NR DE CONTROLE:\" e clique em "
                          "\"Estorna baixa\"")
        .arg(entryCaption, code);
}

QString AccountSettlement::reversalRefusal(const QString& code) const
{
    DataFile accounts(m_folder, m_book.file);
    return reversalRefusal(accounts, AccountEntryStore::read(accounts, m_book.file, code), code, nullptr);
}

QString AccountSettlement::reversalRefusal(DataFile& accounts, const std::optional<AccountEntry>& account,
                                           const QString& code, QList<AccountEntry>* rests) const
{
    if (!account)
        return noAccount(code);
    if (account->isOpen())
        return QStringLiteral("A conta %1 está em aberto: não há baixa a estornar. ").arg(account->code) +
               nothingWritten();
    QList<AccountEntry> found = AccountEntryStore::posted(accounts, m_book.file, sourceOf(*account));
    if (found.isEmpty() && m_book.leavesBalance && account->settledAmount != account->amount)
        if (const auto rest = AccountEntryStore::unlinkedRestOf(accounts, m_book.file, *account))
            found << *rest;
    for (const AccountEntry& rest : found)
        if (!rest.isOpen())
            return QStringLiteral("A conta %1, saldo da conta %2, já foi %3%4: estorne antes a baixa da "
                                  "conta %1. ")
                       .arg(rest.code, account->code, m_book.words.settled, settledOn(rest)) +
                   nothingWritten();
    if (rests)
        *rests = found;
    return {};
}

AccountSettlementOutcome AccountSettlement::reverse(const QString& code) const
{
    const QString& file = m_book.file;
    DataFile accounts(m_folder, file);
    CashBook::attach(accounts);
    Transaction transaction(accounts);

    AccountSettlementOutcome outcome;
    const auto account = AccountEntryStore::read(accounts, file, code);
    QList<AccountEntry> rests;
    outcome.message = reversalRefusal(accounts, account, code, &rests);
    if (!outcome.message.isEmpty())
        return outcome;

    const int cashRows = CashBook::removePosted(transaction, sourceOf(*account));
    QStringList removed;
    for (const AccountEntry& rest : rests) {
        AccountEntryStore::removeEntry(transaction, file, rest.code);
        removed << rest.code;
    }
    AccountEntry reopened = *account;
    reopened.state = AccountEntry::open();
    reopened.settled = QDate();
    reopened.settledAmount = Money();
    AccountEntryStore::rewrite(transaction, file, reopened);
    transaction.commit();

    outcome.ok = true;
    outcome.message = QStringLiteral("Baixa estornada: a conta %1 está em aberto de novo").arg(account->code);
    if (!removed.isEmpty())
        outcome.message +=
            QStringLiteral(", o saldo %1 foi excluído").arg(removed.join(QStringLiteral(", ")));
    outcome.message += cashRows > 0 ? QStringLiteral(" e o lançamento da baixa foi excluído do caixa.")
                                    : QStringLiteral("; não havia lançamento da baixa no caixa.");
    return outcome;
}

} // namespace tervix
