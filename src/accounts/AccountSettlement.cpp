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

// A rest a settlement in part left: its plan and description say so, whatever form a settlement
// of its own wrote over its "SALDO".
bool isRest(const AccountEntry& account)
{
    return account.plan == AccountEntry::balanceMark() &&
           account.description == AccountEntry::balanceDescription();
}

QString noAccount(const QString& code)
{
    return QStringLiteral("Não há conta com o número de controle %1. ").arg(code) + nothingWritten();
}

} // namespace

namespace {

QStringList codesOf(const QList<AccountEntry>& accounts)
{
    QStringList codes;
    for (const AccountEntry& a : accounts)
        codes << a.code;
    return codes;
}

// `rows` are the cash entries or the accounts that may be the settlement's; `check` asks for them
// to be checked: "confira-os" (lançamentos), "confira-o" (one lançamento), "confira-as" (contas).
QString uncertain(const QString& code, const QString& rows, const QString& check)
{
    return QStringLiteral("A baixa da conta %1 não pode ser estornada com certeza: %2; %3 antes. ")
               .arg(code, rows, check) +
           nothingWritten();
}

QString uncertain(const QString& code, const QString& rows, bool accounts)
{
    return uncertain(code, rows, accounts ? QStringLiteral("confira-as") : QStringLiteral("confira-os"));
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
    DataFile accounts(m_folder, m_book.file);
    return refusal(accounts, AccountEntryStore::read(accounts, m_book.file, order.code), order);
}

QString AccountSettlement::refusal(DataFile& accounts, const std::optional<AccountEntry>& account,
                                   const AccountSettlementOrder& order) const
{
    const accountsettlement::Words& words = m_book.words;
    if (!account)
        return noAccount(order.code);
    if (!account->isOpen())
        return QStringLiteral("A conta %1 já foi %2%3 e não pode ser baixada de novo. ")
                   .arg(account->code, words.settled, settledOn(*account)) +
               nothingWritten();
    // Reopened by hand while its settlement still stands: that settlement is reversed first, so
    // no account carries the rows of two settlements.
    QString uncertainRecord;
    if (!standingRecord(accounts, *account, uncertainRecord).isEmpty() || !uncertainRecord.isEmpty())
        return QStringLiteral("A conta %1 foi reaberta sem estornar a sua baixa: clique em \"Estorna baixa\" "
                              "antes de baixá-la de novo. ")
                   .arg(account->code) +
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
    outcome.message = refusal(accounts, account, order);
    if (!outcome.message.isEmpty())
        return outcome;
    const Money amount = *order.amount;
    // The settlement's own number, and what it overwrites on the account, kept for its reversal.
    const QString id = AccountEntryStore::keepSettlement(transaction, file, *account);
    const PostingSource source = settlementSource(m_book.searchWindow, account->code, id);

    if (order.postCash) {
        CashEntry row;
        row.date = order.date;
        row.operation = m_book.cash == AccountBook::Cash::Credit ? CashEntry::credit() : CashEntry::debit();
        row.document = account->document;
        row.amount = amount;
        m_book.describeCash(row, *account, order);
        outcome.cashCode = CashBook::post(transaction, row, source);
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
        outcome.balanceCode = AccountEntryStore::post(transaction, file, balance, source);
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

PostingSource AccountSettlement::settlementSource(const QString& kind, const QString& code, const QString& id)
{
    return {kind, code + u'/' + id};
}

QString AccountSettlement::accountOf(const PostingSource& source)
{
    return source.number.section(u'/', 0, 0);
}

CashEntry AccountSettlement::cashRowOf(const AccountEntry& account) const
{
    CashEntry like;
    like.date = account.settled;
    like.operation = m_book.cash == AccountBook::Cash::Credit ? CashEntry::credit() : CashEntry::debit();
    like.document = account.document;
    like.amount = account.settledAmount;
    const AccountSettlementOrder order{account.code, account.settled, account.form, account.settledAmount,
                                       true};
    m_book.describeCash(like, account, order);
    return like;
}

QString AccountSettlement::standingRecord(DataFile& accounts, const AccountEntry& account,
                                          QString& refusal) const
{
    const QString& file = m_book.file;
    refusal.clear();
    if (const QString marked = AccountEntryStore::standingSettlement(accounts, file, account.code);
        !marked.isEmpty())
        return marked;
    // The mark lost (a tool rebuilt the table): a record that names the code is this settled
    // account's when the rows it wrote are the ones a settlement of the account as it stands
    // writes: no cash row, or one on the day settled and of the amount settled; no rest, or one of
    // what was left. A settlement made in full without the cash wrote no row at all: its record,
    // naming a settled account, is still that account's settlement (a reversal drops its own record,
    // the account's deletion those of its code). A record whose rows say another settlement (of an
    // account deleted long ago) is no one's; several that fit are refused, naming them.
    if (account.isOpen())
        return {};
    const QString operation =
        m_book.cash == AccountBook::Cash::Credit ? CashEntry::credit() : CashEntry::debit();
    QStringList standing;
    QStringList cash;
    QStringList rests;
    for (const QString& id : AccountEntryStore::settlementsOf(accounts, file, account.code)) {
        const PostingSource source = settlementSource(m_book.searchWindow, account.code, id);
        const QStringList itsCash = CashBook::postedCodes(accounts, source);
        const QList<AccountEntry> itsRests = AccountEntryStore::posted(accounts, file, source);
        if (itsCash.size() > 1 || itsRests.size() > 1)
            continue;
        if (!itsCash.isEmpty() && CashBook::postedOn(accounts, source, account.settled, operation,
                                                     account.settledAmount) != itsCash)
            continue;
        if (!itsRests.isEmpty() && itsRests.first().amount != account.amount - account.settledAmount)
            continue;
        standing << id;
        cash << itsCash;
        rests << codesOf(itsRests);
    }
    if (standing.size() == 1)
        return standing.first();
    if (standing.size() > 1) {
        StandingRows rows;
        rows.cash = cash;
        rows.rests = rests;
        const QString named = rows.rowsText();
        refusal = uncertain(account.code,
                            QStringLiteral("as baixas %1 estão guardadas para ela%2")
                                .arg(standing.join(QStringLiteral(", ")),
                                     named.isEmpty() ? QString() : QStringLiteral(", com ") + named),
                            false);
    }
    return {};
}

QString AccountSettlement::findRows(DataFile& accounts, const AccountEntry& account,
                                    SettlementRows& rows) const
{
    const QString& file = m_book.file;
    rows = {};
    QString refusal;
    rows.settlement = standingRecord(accounts, account, refusal);
    if (!refusal.isEmpty())
        return refusal;
    if (!rows.settlement.isEmpty()) {
        // Settled by this version: its rows carry its own number, and only they are taken.
        rows.record = AccountEntryStore::settlementRecord(accounts, file, rows.settlement, account.code);
        const PostingSource source = settlementSource(m_book.searchWindow, account.code, rows.settlement);
        rows.cash = CashBook::postedCodes(accounts, source);
        rows.rests = AccountEntryStore::posted(accounts, file, source);
        return {};
    }
    // Settled before settlements had a number of their own: its rows carry the account's code
    // ("recbus:000002"), which a later account may have been given again, or nothing at all. Such a
    // settlement stands only while its account is settled: once the account is open again (its
    // date emptied in the entry window) it kept nothing to undo, and what it left goes alone.
    rows.linked = false;
    if (account.isOpen())
        return {};
    const PostingSource named{m_book.searchWindow, account.code};
    const QString oldKey = named.key();
    const CashEntry like = cashRowOf(account);
    // A row that names the account, dated the day it was settled, of the amount settled, is its
    // own whatever its history says since (the account's description corrected in its window),
    // provided it is the only one.
    const QStringList naming = CashBook::postedCodes(accounts, named);
    const QStringList certain =
        CashBook::postedOn(accounts, named, account.settled, like.operation, account.settledAmount);
    if (certain.size() == 1) {
        rows.cash = certain;
    } else if (!naming.isEmpty()) {
        const QString settled =
            account.settled.isValid() ? dates::toDisplay(account.settled) : QStringLiteral("sem data");
        return uncertain(
            account.code,
            (naming.size() == 1
                 ? QStringLiteral("o lançamento %1 do caixa é da baixa dela, mas não tem a data (%2) "
                                  "e o valor (%3) da baixa")
                 : QStringLiteral("os lançamentos %1 do caixa são da baixa dela, mas não há um só "
                                  "com a data (%2) e o valor (%3) da baixa"))
                .arg(naming.join(QStringLiteral(", ")), settled, amountText(account.settledAmount)),
            naming.size() == 1 ? QStringLiteral("confira-o") : QStringLiteral("confira-os"));
    } else {
        // Written before rows kept their posting: only a row holding exactly what this
        // settlement wrote, and the only one.
        const QStringList alike = CashBook::entriesLike(accounts, like, QString());
        if (alike.size() > 1)
            return uncertain(account.code,
                             QStringLiteral("os lançamentos %1 do caixa têm a data, o documento e o "
                                            "valor dela")
                                 .arg(alike.join(QStringLiteral(", "))),
                             false);
        rows.cash = alike;
    }
    const bool dated = account.settled.isValid();
    if (m_book.leavesBalance && account.settledAmount != account.amount) {
        // A rest that names the account is its rest whatever was corrected on it since; one that
        // names nothing only when it holds what the settlement wrote.
        rows.rests = AccountEntryStore::restsLike(accounts, file, account, oldKey);
        if (rows.rests.isEmpty() && dated) {
            rows.rests = AccountEntryStore::restsLike(accounts, file, account, QString());
            if (rows.rests.size() == 1 && !rows.rests.first().isOpen()) {
                const AccountEntry rest = rows.rests.first();
                rows.cash.clear();
                return QStringLiteral(
                           "A conta %1, que pode ser o saldo da conta %2, já foi %3%4: confira-a e "
                           "estorne antes a baixa da conta %1. ")
                           .arg(rest.code, account.code, m_book.words.settled, settledOn(rest)) +
                       nothingWritten();
            }
        }
        if (rows.rests.size() > 1) {
            const QList<AccountEntry> alike = rows.rests;
            rows.cash.clear();
            rows.rests.clear();
            return uncertain(account.code,
                             QStringLiteral("as contas %1 são todas saldos de %2 de %3 como o dela")
                                 .arg(codesOf(alike).join(QStringLiteral(", ")),
                                      amountText(account.amount - account.settledAmount), account.party),
                             true);
        }
        if (rows.rests.isEmpty() && dated) {
            // Gone from the book (an earlier version's "Exclui" deleted it alone): the settlement
            // is undone without it rather than left with no way back, and the client's open accounts
            // that may still be it, changed beyond what tells a rest, are named for the user to
            // check, never taken.
            rows.restGone = true;
            rows.maybeRests = AccountEntryStore::maybeRests(accounts, file, account, oldKey);
        }
    }
    return {};
}

void AccountSettlement::attachTo(DataFile& connection) const
{
    AccountEntryStore::attach(connection, m_book.file);
    CashBook::attach(connection);
}

QString AccountSettlement::refusalFor(DataFile& connection, const PostingSource& source,
                                      const posting::SingleRow& row) const
{
    const QString code = accountOf(source);
    const auto account = AccountEntryStore::read(connection, m_book.file, code);
    if (!account)
        return {};
    const StandingRows standing = standingRows(connection, *account);
    const QString key = row.key.toString();
    const bool rest = row.file.compare(m_book.file, Qt::CaseInsensitive) == 0;
    const bool taken = rest ? standing.rests.contains(key)
                            : row.file.compare(CashBook::fileName(), Qt::CaseInsensitive) == 0 &&
                                  standing.cash.contains(key);
    if (!taken)
        return {};
    return QStringLiteral("%1 é %2 da conta %3 e só sai com o estorno dele: %4. Nada foi excluído.")
        .arg(row.name, m_book.words.date, code, whereToReverse(m_book.entryCaption, code));
}

QString AccountSettlement::reversalRefusal(const QString& code) const
{
    DataFile accounts(m_folder, m_book.file);
    CashBook::attach(accounts);
    SettlementRows rows;
    return reversalRefusal(accounts, AccountEntryStore::read(accounts, m_book.file, code), code, rows);
}

QString AccountSettlement::reversalRefusal(DataFile& accounts, const std::optional<AccountEntry>& account,
                                           const QString& code, SettlementRows& rows) const
{
    if (!account)
        return noAccount(code);
    if (const QString refusal = findRows(accounts, *account, rows); !refusal.isEmpty())
        return refusal;
    if (account->isOpen() && rows.settlement.isEmpty() && rows.cash.isEmpty() && rows.rests.isEmpty())
        return QStringLiteral("A conta %1 está em aberto: não há baixa a estornar. ").arg(account->code) +
               nothingWritten();
    for (const AccountEntry& rest : rows.rests)
        if (!rest.isOpen())
            return QStringLiteral("A conta %1, saldo da conta %2, já foi %3%4: estorne antes a baixa da "
                                  "conta %1. ")
                       .arg(rest.code, account->code, m_book.words.settled, settledOn(rest)) +
                   nothingWritten();
    return {};
}

AccountSettlement::StandingRows AccountSettlement::standingRows(DataFile& connection,
                                                                const AccountEntry& account) const
{
    SettlementRows rows;
    StandingRows standing;
    standing.refusal = findRows(connection, account, rows);
    standing.settlement = rows.settlement;
    standing.cash = rows.cash;
    standing.rests = codesOf(rows.rests);
    return standing;
}

QString AccountSettlement::StandingRows::rowsText() const
{
    QStringList parts;
    if (!cash.isEmpty())
        parts << (cash.size() == 1 ? QStringLiteral("o lançamento %1 do caixa")
                                   : QStringLiteral("os lançamentos %1 do caixa"))
                     .arg(cash.join(QStringLiteral(", ")));
    if (!rests.isEmpty())
        parts << (rests.size() == 1 ? QStringLiteral("o saldo %1") : QStringLiteral("os saldos %1"))
                     .arg(rests.join(QStringLiteral(", ")));
    return parts.join(QStringLiteral(" e "));
}

QString AccountSettlement::removalRefusal(DataFile& accounts, const AccountEntry& stored,
                                          const QString& entryCaption) const
{
    const StandingRows standing = standingRows(accounts, stored);
    // A ticket's account leaves only with its ticket, and the ticket's deletion waits for the
    // account's settlement to be reversed: both steps are told at once, in their order.
    if (const PostingSource source = AccountEntryStore::sourceOf(accounts, m_book.file, stored.code);
        source.undoneBy() == PostingUndo::TicketDeletion && (!stored.isOpen() || standing.hasRows()))
        return QStringLiteral("A conta %1 é da comanda %2 e só sai com a comanda inteira, depois do estorno "
                              "da sua baixa: primeiro, %3; depois, %4. Nada foi excluído.")
            .arg(stored.code, source.number, whereToReverse(entryCaption, stored.code),
                 posting::ticketDeletionStep(source.number));
    if (!standing.hasRows())
        return {};
    const QString rows = standing.rowsText();
    return QStringLiteral("A conta %1 tem %2 da sua baixa: estorne a baixa antes de excluir a conta (%3). "
                          "Nada foi excluído.")
        .arg(stored.code, rows.isEmpty() ? QStringLiteral("lançamentos que podem ser") : rows,
             whereToReverse(entryCaption, stored.code));
}

bool AccountSettlement::isRestOf(DataFile& accounts, const AccountEntry& account) const
{
    return m_book.leavesBalance &&
           (isRest(account) ||
            AccountEntryStore::sourceOf(accounts, m_book.file, account.code).kind == m_book.searchWindow);
}

QString AccountSettlement::restGoneText(const AccountEntry& account,
                                        const QList<AccountEntry>& maybeRests) const
{
    const QString left = amountText(account.amount - account.settledAmount);
    // The rest is owed instead of the part not received: one still standing under another form
    // would have the client owe that part twice once the account is open again.
    if (maybeRests.isEmpty())
        return QStringLiteral(", o saldo de %1 que ela deixou em aberto já tinha sido excluído").arg(left);
    const QString codes = codesOf(maybeRests).join(QStringLiteral(", "));
    return (maybeRests.size() == 1
                ? QStringLiteral(", o saldo de %1 que ela deixou em aberto não foi encontrado (confira a "
                                 "conta %2, em aberto, que pode ser ele, e exclua-a em \"%3\" se for)")
                : QStringLiteral(", o saldo de %1 que ela deixou em aberto não foi encontrado (confira as "
                                 "contas %2, em aberto, que podem ser ele, e exclua em \"%3\" a que for)"))
        .arg(left, codes, m_book.entryCaption);
}

QString AccountSettlement::notKept(const AccountEntry& reopened, bool rest) const
{
    // What a settlement overwrote that one made before settlements kept it cannot be put back:
    // the payment form (but a rest's, which is always "SALDO"), the discount and the surcharge.
    QStringList fields;
    if (m_book.writesForm && !rest)
        fields << QStringLiteral("a forma de pagamento (%1)")
                      .arg(reopened.form.isEmpty() ? QStringLiteral("em branco") : reopened.form);
    fields << QStringLiteral("o desconto (%1)").arg(amountText(reopened.discount))
           << QStringLiteral("o acréscimo (%1)").arg(amountText(reopened.surcharge));
    const QString last = fields.takeLast();
    return QStringLiteral("Esta baixa foi feita antes de o programa guardar o que ela mudava na conta: "
                          "confira %1 e %2 da conta %3, que podem não ser os de antes da baixa, e "
                          "corrija-os em \"%4\" se for preciso.")
        .arg(fields.join(QStringLiteral(", ")), last, reopened.code, m_book.entryCaption);
}

AccountSettlementOutcome AccountSettlement::reverse(const QString& code) const
{
    const QString& file = m_book.file;
    DataFile accounts(m_folder, file);
    CashBook::attach(accounts);
    Transaction transaction(accounts);

    AccountSettlementOutcome outcome;
    const auto account = AccountEntryStore::read(accounts, file, code);
    SettlementRows rows;
    outcome.message = reversalRefusal(accounts, account, code, rows);
    if (!outcome.message.isEmpty())
        return outcome;
    const bool rest = isRestOf(accounts, *account);

    for (const QString& cashCode : rows.cash)
        CashBook::removeEntry(transaction, cashCode);
    for (const AccountEntry& rest : rows.rests)
        AccountEntryStore::removeEntry(transaction, file, rest.code);
    AccountEntry reopened = *account;
    if (rows.record) {
        // Everything the settlement overwrote comes back as it was.
        reopened.state = rows.record->state;
        reopened.form = rows.record->form;
        reopened.settled = rows.record->settled;
        reopened.discount = rows.record->discount;
        reopened.surcharge = rows.record->surcharge;
        reopened.settledAmount = rows.record->settledAmount;
    } else if (!account->isOpen()) {
        // An older settlement kept nothing of what it overwrote: the account is open again, with
        // the payment form, discount and surcharge it holds now.
        reopened.state = AccountEntry::open();
        reopened.settled = QDate();
        reopened.settledAmount = Money();
        // A rest is written with the form "SALDO", which its settlement overwrote: given back,
        // whatever its description says since.
        if (rest)
            reopened.form = AccountEntry::balanceMark();
    }
    AccountEntryStore::rewrite(transaction, file, reopened);
    if (!rows.settlement.isEmpty())
        AccountEntryStore::dropSettlement(transaction, file, rows.settlement, account->code);
    transaction.commit();

    outcome.ok = true;
    const bool reopenedByHand = account->isOpen();
    if (reopenedByHand && rows.cash.isEmpty() && rows.rests.isEmpty()) {
        outcome.message =
            QStringLiteral("A conta %1 já estava em aberto e a sua baixa não tinha mais lançamentos "
                           "no caixa nem saldo: ela voltou a ser como antes da baixa.")
                .arg(account->code);
        return outcome;
    }
    outcome.message =
        reopenedByHand
            ? QStringLiteral("Baixa estornada: a conta %1, reaberta sem estorno, volta a ser como "
                             "antes da baixa")
                  .arg(account->code)
            : QStringLiteral("Baixa estornada: a conta %1 está em aberto de novo").arg(account->code);
    if (!rows.rests.isEmpty())
        outcome.message +=
            QStringLiteral(", o saldo %1 foi excluído").arg(codesOf(rows.rests).join(QStringLiteral(", ")));
    if (rows.restGone)
        outcome.message += restGoneText(*account, rows.maybeRests);
    if (!rows.cash.isEmpty())
        outcome.message += QStringLiteral(" e o lançamento da baixa foi excluído do caixa.");
    else if (rows.linked)
        outcome.message += QStringLiteral("; não havia lançamento da baixa no caixa.");
    else
        outcome.message +=
            QStringLiteral("; nenhum lançamento desta baixa foi encontrado no caixa (confira o "
                           "caixa de %1).")
                .arg(dates::toDisplay(account->settled));
    if (!rows.record && !reopenedByHand)
        outcome.message += u' ' + notKept(reopened, rest);
    return outcome;
}

} // namespace tervix
