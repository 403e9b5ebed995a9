#include "ticket/SaleRecorder.h"

#include "cash/CardSales.h"
#include "cash/CashBook.h"
#include "clients/Loyalty.h"
#include "data/Codes.h"
#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/Transaction.h"
#include "products/ProductStore.h"
#include "receivables/AccountEntryStore.h"
#include "ticket/SaleLineStore.h"
#include "ticket/TicketHeaderStore.h"
#include "ticket/TicketLineStore.h"

#include <algorithm>

namespace tervix {

namespace {

// Every file a recording or a deletion touches, reachable from the tickets' own connection, so
// that one transaction covers them all.
void attachAll(DataFile& tickets)
{
    TicketLineStore::attach(tickets);
    SaleLineStore::attach(tickets);
    ProductStore::attach(tickets);
    loyalty::attach(tickets);
    CashBook::attach(tickets);
    cardsales::attach(tickets);
    AccountEntryStore::attach(tickets, AccountEntryStore::receivablesFile());
}

// The points of a sale: one per real of the total, fractions kept.
Quantity pointsOf(Money total)
{
    return Quantity::fromRaw(total.abs().raw());
}

SaleLine saleLine(const Sale& sale, const TicketHeader& ticket, const QString& number,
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
    l.client = ticket.client;
    l.ticket = ticket.number;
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

CashEntry cashCredit(const Sale& sale, const TicketHeader& ticket, Money amount, const QString& form,
                     const QString& plan)
{
    CashEntry e;
    e.date = sale.today;
    e.operation = CashEntry::credit();
    e.document = ticket.number;
    e.type = form;
    e.amount = amount;
    e.history = ticket.client;
    e.plan = plan;
    return e;
}

void postPayment(Transaction& tx, const Sale& sale, const TicketHeader& ticket, const PaymentLine& p,
                 const PostingSource& source)
{
    if (p.destination == destination::cash()) {
        CashBook::post(tx, cashCredit(sale, ticket, p.amount, p.form, p.plan), source);
    } else if (p.destination == destination::card()) {
        cardsales::CardSale card;
        card.data = sale.today;
        card.comanda = ticket.number;
        card.cliente = ticket.client;
        card.cartao = p.form;
        card.valor = p.amount;
        card.atendido = sale.professional;
        cardsales::post(tx, card, source);
    } else if (p.destination == destination::receivable()) {
        AccountEntry account;
        account.state = AccountEntry::open();
        account.issued = sale.today;
        account.due = p.due;
        account.document = ticket.number;
        account.form = p.form;
        account.amount = p.amount;
        account.party = ticket.client;
        account.delivered = AccountEntry::yes();
        account.description = QStringLiteral("Comanda %1").arg(ticket.number);
        account.plan = p.plan;
        AccountEntryStore::post(tx, AccountEntryStore::receivablesFile(), account, source);
    }
}

} // namespace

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
    } else if (!sale.payments.isEmpty() && sale.paid() != sale.total()) {
        r.message = paymentsDiffer(sale.paid(), sale.total());
        r.focus = Field::Payments;
    }
    return r;
}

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
        if (!ticket->isOpen()) {
            r.message = alreadyRecorded(sale.ticket);
            return r;
        }
        const PostingSource source = sourceOf(ticket->number);

        loyalty::credit(tx, ticket->client, pointsOf(sale.total()));

        TicketLineStore::closeAll(tx, ticket->number);
        ticket->total = sale.total();
        ticket->services = sale.services();
        ticket->products = sale.products();
        TicketHeaderStore::close(tx, *ticket);

        const QString number = SaleLineStore::nextNumber(tickets);
        if (number.size() > SaleLineStore::NumberWidth)
            throw DataError(QStringLiteral("O registro de vendas atingiu o limite de 999.999 vendas."));
        for (const ClosingLine& line : sale.lines) {
            SaleLineStore::post(tx, saleLine(sale, *ticket, number, line));
            if (!line.isService())
                ProductStore::moveStock(tx, line.code, -line.quantity);
        }

        if (sale.payments.isEmpty())
            CashBook::post(tx, cashCredit(sale, *ticket, sale.total(), sale.paymentForm, salePlan()), source);
        for (const PaymentLine& p : sale.payments)
            postPayment(tx, sale, *ticket, p, source);

        tx.commit();
        r.recorded = true;
        r.message = confirmed();
        r.saleNumber = number;
    } catch (const DataError& e) {
        r.message = notRecorded(e.message());
    } catch (const FixedPointOverflow& e) {
        r.message = notRecorded(QString::fromUtf8(e.what()));
    }
    return r;
}

SaleRecorder::DeleteResult SaleRecorder::deleteTicket(const QString& typed)
{
    DeleteResult r;
    const QString number = padCode(typed, TicketHeaderStore::NumberWidth);
    try {
        DataFile tickets(m_folder, TicketHeaderStore::fileName());
        attachAll(tickets);
        Transaction tx(tickets);
        const auto ticket = number.isEmpty() ? std::nullopt : TicketHeaderStore::read(tickets, number);
        if (!ticket) {
            r.message = nothingToDelete(number);
            return r;
        }
        const PostingSource source = sourceOf(number);
        TicketLineStore::removeAll(tx, number);
        for (const SaleLine& line : SaleLineStore::removeTicket(tx, number))
            if (!line.isService() && !line.code.isEmpty())
                ProductStore::moveStock(tx, line.code, line.quantity);
        // Only a recorded ticket credited points.
        if (!ticket->isOpen())
            loyalty::takeBack(tx, ticket->client, pointsOf(ticket->total));
        cardsales::removePosted(tx, source);
        CashBook::removePosted(tx, source);
        AccountEntryStore::removePosted(tx, AccountEntryStore::receivablesFile(), source);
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
