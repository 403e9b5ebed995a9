/*
 * Posts a ticket's sale to the sales register, product stock, loyalty points, cash book, card
 * sales and receivables in one transaction, and takes those postings back when the ticket is
 * deleted. A recording passes check(), is compared with the stored open lines, and then goes
 * through closeWithSale(), which calls postSale() and saves the credited points in the header. The
 * posting source built from the ticket number links the two directions: payments are posted under
 * it and a deletion finds them by it. Files are attached before the Transaction starts, and a
 * return or exception before commit() leaves them unchanged.
 */
#include "ticket/SaleRecorder.h"

#include "accounts/AccountEntryStore.h"
#include "accounts/AccountSettlement.h"
#include "cash/CardSales.h"
#include "cash/CashBook.h"
#include "clients/Loyalty.h"
#include "data/Codes.h"
#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/Dates.h"
#include "data/Transaction.h"
#include "payables/PayableSettlement.h"
#include "products/ProductStore.h"
#include "receivables/ReceivableSettlement.h"
#include "ticket/SaleLineStore.h"
#include "ticket/ServiceLineEditor.h"
#include "ticket/TicketHeaderStore.h"
#include "ticket/TicketLineStore.h"

#include <algorithm>

namespace tervix {

// Every file a recording or a deletion touches, reachable from the tickets' own connection, so
// that one transaction covers them all.
void SaleRecorder::attachAll(DataFile& tickets)
{
    TicketLineStore::attach(tickets);
    SaleLineStore::attach(tickets);
    ProductStore::attach(tickets);
    loyalty::attach(tickets);
    CashBook::attach(tickets);
    cardsales::attach(tickets);
    // The payables file is not attached here because a recording posts nothing to it;
    // deleteTicket() attaches it itself to reach the tips.
    AccountEntryStore::attach(tickets, AccountEntryStore::receivablesFile());
}

namespace {

// The points of a sale: one per real of the total, fractions kept.
Quantity pointsOf(Money total)
{
    // The raw fixed-point value is carried over unconverted, which gives one point per real only
    // while Money and Quantity keep the same scale. A total of 57.30 gives 57.3 points.
    return Quantity::fromRaw(total.abs().raw());
}

// Builds one register row. The sale-wide values are repeated on each row of the sale: lines of 30
// and 20 give two rows that both carry a total of 50, so adding up the totals of rows would count
// the sale twice. The client is stored here too, and deleteTicket() reads it back to know whose
// points to take.
SaleLine saleLine(const Sale& sale, const QString& ticket, const QString& client, const QString& number,
                  const ClosingLine& line)
{
    SaleLine l;
    l.number = number;
    l.commission = SaleLine::unpaid();
    l.date = sale.today;
    l.total = sale.total();
    l.services = sale.services();
    l.products = sale.products();
    l.payment = sale.paymentForm;
    l.salon = sale.salonName;
    l.client = client;
    l.ticket = ticket;
    l.message = sale.message;
    l.quantity = line.quantity;
    l.item = line.description;
    l.unitPrice = line.unitPrice;
    l.subtotal = line.subtotal;
    l.code = line.code;
    l.professional = line.professional;
    l.note = line.note;
    return l;
}

// Shared by the two ways money reaches the cash book: the whole total of a sale without payment
// lines, and a single payment line sent to cash. The ticket number goes into the document and the
// client into the history.
CashEntry cashCredit(const Sale& sale, const QString& ticket, const QString& client, Money amount,
                     const QString& form, const QString& plan)
{
    CashEntry e;
    e.date = sale.today;
    e.operation = CashEntry::credit();
    e.document = ticket;
    e.type = form;
    e.amount = amount;
    e.history = client;
    e.plan = plan;
    e.salonName = sale.salonLine;
    return e;
}

// Sends one payment line to the book its destination names, under the ticket's source so that a
// deletion can find the row. A destination that matches none of the three branches posts nothing
// and raises no error, so callers depend on check() having refused such a line beforehand.
void postPayment(Transaction& tx, const Sale& sale, const QString& ticket, const QString& client,
                 const PaymentLine& p, const PostingSource& source)
{
    if (p.destination == destination::cash()) {
        CashBook::post(tx, cashCredit(sale, ticket, client, p.amount, p.form, p.plan), source);
    } else if (p.destination == destination::card()) {
        cardsales::CardSale card;
        card.data = sale.today;
        card.comanda = ticket;
        card.cliente = client;
        card.cartao = p.form;
        card.valor = p.amount;
        card.atendido = sale.professional;
        cardsales::post(tx, card, source);
    } else if (p.destination == destination::receivable()) {
        AccountEntry account;
        // The account starts open, with the sale's day as issue date and the payment line's own
        // due date. deleteTicket() later accepts the ticket only while this state is still open.
        account.state = AccountEntry::open();
        account.issued = sale.today;
        account.due = p.due;
        account.document = ticket;
        account.form = p.form;
        account.amount = p.amount;
        account.party = client;
        account.delivered = AccountEntry::yes();
        account.description =
            p.description.isEmpty() ? QStringLiteral("Comanda %1").arg(ticket) : p.description;
        account.plan = p.plan;
        AccountEntryStore::post(tx, AccountEntryStore::receivablesFile(), account, source);
    }
}

} // namespace

// The settledOn() text follows the word "recebida" without a space, so it has to bring its own
// separator. All values go in through one arg() call, which replaces the markers in a single pass:
// a "%1" inside a client's name is not taken for a marker.
QString SaleRecorder::receivableSettled(const QString& number, const AccountEntry& account)
{
    return QStringLiteral(
               "A comanda %1 tem a conta a receber %2 de %3 (%4) recebida%5, %6 recebidos: estorne "
               "o recebimento antes de excluir a comanda (%7). Nada foi excluído.")
        .arg(number, account.code, account.party, account.amount.toString(),
             AccountSettlement::settledOn(account), account.settledAmount.toString(),
             AccountSettlement::whereToReverse(QStringLiteral("Contas a Receber"), account.code));
}

// Serves both receivables and tips; the caller passes the wording for the account and the caption
// of the window where the settlement is reversed.
QString SaleRecorder::reopenedWithRows(const QString& number, const QString& what,
                                       const QString& entryCaption, const AccountEntry& account,
                                       const AccountSettlement::StandingRows& standing)
{
    // The rows may have no text to show even though the caller found some standing; a general
    // phrase then fills the gap so the sentence stays whole.
    const QString rows = standing.rowsText();
    return QStringLiteral(
               "A comanda %1 tem %2 %3 de %4 (%5) reaberta sem estornar a sua baixa, que ainda tem "
               "%6: estorne a baixa antes de excluir a comanda (%7). Nada foi excluído.")
        .arg(number, what, account.code, account.party, account.amount.toString(),
             rows.isEmpty() ? QStringLiteral("lançamentos a conferir") : rows,
             AccountSettlement::whereToReverse(entryCaption, account.code));
}

// Counterpart of receivableSettled() for a tip, which is a payable: the reversal is done under
// "Contas a Pagar", and the party named is the one the tip is owed to.
QString SaleRecorder::tipPaid(const QString& number, const AccountEntry& tip)
{
    return QStringLiteral("A comanda %1 tem a caixinha de %2 (conta a pagar %3, %4) paga%5: estorne o "
                          "pagamento antes de excluir a comanda (%6). Nada foi excluído.")
        .arg(number, tip.party, tip.code, tip.amount.toString(), AccountSettlement::settledOn(tip),
             AccountSettlement::whereToReverse(QStringLiteral("Contas a Pagar"), tip.code));
}

// The first failing test decides the message and the field to focus, so the order matters: later
// tests may assume a ticket and at least one line. The received amount counts only when there are
// no payment lines. With a total of 80 and 50 received, a sale without payment lines is refused as
// 30 short, while lines of 50 and 30 pass this test.
SaleRecorder::Result SaleRecorder::check(const Sale& sale)
{
    Result r;
    if (sale.ticket.isEmpty())
        r.message = noTicketInHand();
    else if (sale.lines.isEmpty())
        r.message = noLines();
    else if (sale.payments.isEmpty() && sale.received.isZero()) {
        r.message = nothingPaid();
        r.focus = Field::DueDate;
    } else if (sale.payments.isEmpty() && sale.received < sale.total()) {
        r.message = receivedShort(sale.received, sale.total());
        // An amount above the total is not refused: 100 received for a sale of 80 passes, and
        // postSale() then posts 80, not 100.
        r.focus = Field::DueDate;
    } else if (sale.paymentForm.isEmpty()) {
        r.message = paymentFormMissing();
        r.focus = Field::PaymentForm;
    } else if (std::any_of(sale.payments.begin(), sale.payments.end(), [](const PaymentLine& p) {
                   return p.destination != destination::cash() && p.destination != destination::card() &&
                          p.destination != destination::receivable();
               })) {
        // Money placed nowhere would be recorded as paid and posted to no book.
        r.message = destinationMissing();
        r.focus = Field::Payments;
    } else if (std::any_of(sale.payments.begin(), sale.payments.end(),
                           [](const PaymentLine& p) { return p.amount <= Money(); })) {
        // A payment of nothing would open a receivable that no settlement can ever settle.
        r.message = paymentWithoutAmount();
        r.focus = Field::Payments;
    } else if (!sale.payments.isEmpty() && sale.paid() != sale.total()) {
        // The sum must match exactly, in both directions: payments of 49.99 and 30 are refused for
        // a total of 80, and so are payments adding up to 80.01.
        r.message = paymentsDiffer(sale.paid(), sale.total());
        r.focus = Field::Payments;
    }
    return r;
}

// Tests the sale by itself first, without opening a file, and then against the stored ticket
// inside the transaction. Each refusal after the Transaction starts returns before commit(), so
// nothing is written.
SaleRecorder::Result SaleRecorder::record(const Sale& sale)
{
    Result r = check(sale);
    if (!r.message.isEmpty())
        return r;
    try {
        DataFile tickets(m_folder, TicketHeaderStore::fileName());
        attachAll(tickets);
        Transaction tx(tickets);
        auto ticket = TicketHeaderStore::read(tickets, sale.ticket);
        if (!ticket) {
            r.message = ticketMissing(sale.ticket);
            return r;
        }
        // Stops a second recording of the same ticket, which would credit the points, lower the
        // stock and post the payments twice.
        if (!ticket->isOpen()) {
            r.message = alreadyRecorded(sale.ticket);
            return r;
        }
        // The closing was built at "Fecha comanda": what is recorded is the ticket's open lines as
        // they stand now, so a line added, lowered or deleted since then sends the user back to it.
        QList<ClosingLine> open;
        for (const TicketLine& l : TicketLineStore::linesOf(tickets, sale.ticket))
            if (l.state == TicketHeader::open())
                open << serviceLine(l);
        // Products are left out because the other list holds nothing but what serviceLine() makes
        // of the ticket's lines; with a product in it the two lists could not match.
        QList<ClosingLine> closed;
        for (const ClosingLine& l : sale.lines)
            if (l.isService())
                closed << l;
        // Lists are compared position by position, so the same services in another order also
        // count as changed.
        if (open != closed) {
            r.message = linesChanged(sale.ticket);
            return r;
        }
        // The client comes from the stored header read in this transaction, not from the sale
        // handed in.
        const Posted posted = closeWithSale(tx, *ticket, sale, ticket->client);
        tx.commit();
        // Set after commit(), so a commit that throws reaches the handlers with recorded still
        // false.
        r.recorded = true;
        r.message = confirmed();
        r.saleNumber = posted.saleNumber;
    } catch (const DataError& e) {
        r.message = notRecorded(e.message());
    } catch (const FixedPointOverflow& e) {
        r.message = notRecorded(QString::fromUtf8(e.what()));
    }
    return r;
}

// Works inside the caller's transaction and leaves the commit to the caller. The header is filled
// in after postSale(), because the points are known only then; if postSale() throws, the caller's
// header object has not been changed.
SaleRecorder::Posted SaleRecorder::closeWithSale(Transaction& tx, TicketHeader& header, const Sale& sale,
                                                 const QString& client)
{
    TicketLineStore::closeAll(tx, header.number);
    const Posted posted = postSale(tx, sale, header.number, client);
    header.total = sale.total();
    header.services = sale.services();
    header.products = sale.products();
    // deleteTicket() takes back exactly this stored figure instead of working it out again from
    // the total.
    header.points = posted.points;
    TicketHeaderStore::close(tx, header);
    return posted;
}

// Does not run check() or look at the ticket's state; both are up to the caller. When the sale
// credits no points, points stays zero and balance stays empty, which tells "no credit" apart from
// a balance of zero.
SaleRecorder::Posted SaleRecorder::postSale(Transaction& tx, const Sale& sale, const QString& ticket,
                                            const QString& client)
{
    Posted posted;
    if (sale.creditsPoints) {
        posted.points = pointsOf(sale.total());
        posted.balance = loyalty::credit(tx, client, posted.points);
    }

    posted.saleNumber = SaleLineStore::nextNumber(tx.file());
    // The number after 999999 is 1000000, one character wider than the register's numbers.
    // Throwing here makes the caller's transaction drop the points already credited above.
    if (posted.saleNumber.size() > SaleLineStore::NumberWidth)
        throw DataError(QStringLiteral("O registro de vendas atingiu o limite de 999.999 vendas."));
    for (const ClosingLine& line : sale.lines) {
        // All rows share the one sale number, fetched once before the loop.
        SaleLineStore::post(tx, saleLine(sale, ticket, client, posted.saleNumber, line));
        if (!line.isService())
            ProductStore::moveStock(tx, line.code, -line.quantity);
    }

    // deleteTicket() builds the same key from the padded number; a change to one side alone would
    // leave the posted payments behind.
    const PostingSource source = sourceOf(ticket);
    if (sale.payments.isEmpty())
        CashBook::post(tx, cashCredit(sale, ticket, client, sale.total(), sale.paymentForm, salePlan()),
                       source);
    for (const PaymentLine& p : sale.payments)
        postPayment(tx, sale, ticket, client, p, source);
    return posted;
}

// Runs in three stages: read the ticket and its accounts, refuse if money still stands on one of
// them, then write. Check mode stops between the second and the third, so it gives the same
// refusals as a real deletion.
SaleRecorder::DeleteResult SaleRecorder::deleteTicket(const QString& typed, Deletion deletion)
{
    DeleteResult r;
    // The typed number is brought to the stored width first, because it serves as the key for the
    // header, the lines and both posting sources.
    const QString number = padCode(typed, TicketHeaderStore::NumberWidth);
    try {
        DataFile tickets(m_folder, TicketHeaderStore::fileName());
        attachAll(tickets);
        AccountEntryStore::attach(tickets, AccountEntryStore::payablesFile());
        Transaction tx(tickets);
        // An empty number skips the read and ends in the same refusal as an unknown ticket.
        const auto ticket = number.isEmpty() ? std::nullopt : TicketHeaderStore::read(tickets, number);
        if (!ticket) {
            r.message = nothingToDelete(number);
            return r;
        }
        const PostingSource source = sourceOf(number);
        const PostingSource tips = ServiceLineEditor::tipSource(number);
        // Money already received on the ticket's accounts, or a tip already paid, stands in the cash
        // book and in a partial settlement's open rest: taking the ticket away would leave them
        // behind for a sale that no longer exists. Those are undone first, by whoever settled them.
        // An account reopened by hand in its entry window without reversing its settlement still has
        // that settlement's cash entry and rest: they go only with the settlement's reversal.
        const AccountSettlement receipts(m_folder, nullptr, ReceivableSettlement::book());
        const AccountSettlement payments(m_folder, nullptr, PayableSettlement::book());
        const QList<AccountEntry> receivables =
            AccountEntryStore::posted(tickets, AccountEntryStore::receivablesFile(), source);
        const QList<AccountEntry> tipAccounts =
            AccountEntryStore::posted(tickets, AccountEntryStore::payablesFile(), tips);
        // Both account lists are checked in full before the first removal, and the first account
        // that blocks the deletion is the one named.
        for (const AccountEntry& account : receivables) {
            if (!account.isOpen()) {
                r.message = receivableSettled(number, account);
                return r;
            }
            // An open state alone is not enough, since a settlement's rows can outlive it when the
            // account is reopened by hand.
            if (const auto standing = receipts.standingRows(tickets, account); standing.hasRows()) {
                r.message = reopenedWithRows(number, QStringLiteral("a conta a receber"),
                                             QStringLiteral("Contas a Receber"), account, standing);
                return r;
            }
        }
        for (const AccountEntry& tip : tipAccounts) {
            if (!tip.isOpen()) {
                r.message = tipPaid(number, tip);
                return r;
            }
            if (const auto standing = payments.standingRows(tickets, tip); standing.hasRows()) {
                r.message = reopenedWithRows(number, QStringLiteral("a caixinha (conta a pagar)"),
                                             QStringLiteral("Contas a Pagar"), tip, standing);
                return r;
            }
        }
        // Only asked whether it may go: the transaction ends unwritten.
        if (deletion == Deletion::Check)
            return r;
        TicketLineStore::removeAll(tx, number);
        // The removed rows are kept because the steps below need them: their products and
        // quantities for the stock, and their client for the points.
        const QList<SaleLine> sold = SaleLineStore::removeTicket(tx, number);
        for (const SaleLine& line : sold)
            if (!line.isService() && !line.code.isEmpty())
                ProductStore::moveStock(tx, line.code, line.quantity);
        // The points its recording credited (none while open, none from the simplified ticket), to
        // the client the sale was recorded for: the sale closing names its own.
        if (!ticket->points.isZero())
            loyalty::takeBack(tx, sold.isEmpty() ? ticket->client : sold.first().client, ticket->points);
        cardsales::removePosted(tx, source);
        CashBook::removePosted(tx, source);
        // A settlement reopened by hand whose rows are gone goes with its account.
        for (const auto& [file, accounts] : {std::pair{AccountEntryStore::receivablesFile(), receivables},
                                             std::pair{AccountEntryStore::payablesFile(), tipAccounts}})
            for (const AccountEntry& account : accounts)
                if (const QString settlement =
                        AccountEntryStore::standingSettlement(tickets, file, account.code);
                    !settlement.isEmpty())
                    AccountEntryStore::dropSettlement(tx, file, settlement, account.code);
        // Receivables and tips sit in different files under different sources, so each file is
        // cleared with its own key. This comes after the settlements are dropped, which use the
        // codes of these accounts.
        AccountEntryStore::removePosted(tx, AccountEntryStore::receivablesFile(), source);
        AccountEntryStore::removePosted(tx, AccountEntryStore::payablesFile(), tips);
        TicketHeaderStore::remove(tx, number);
        tx.commit();
        r.deleted = true;
        r.message = deleted();
    } catch (const DataError& e) {
        r.message = notDeleted(e.message());
    }
    return r;
}

} // namespace tervix
