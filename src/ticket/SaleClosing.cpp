#include "ticket/SaleClosing.h"

#include "clients/Loyalty.h"

#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/Transaction.h"
#include "ticket/SaleRecorder.h"
#include "ticket/SimpleTicketBook.h"
#include "ticket/TicketHeaderStore.h"

namespace tervix {

std::optional<ClosingTicket> SaleClosing::ticketOf(const QString& number) const
{
    const SimpleTicketBook::Loaded loaded = SimpleTicketBook(m_folder).load(number);
    if (!loaded.found)
        return std::nullopt;
    return ClosingTicket{loaded.number, loaded.client, SimpleTicketBook::saleLines(m_folder, loaded.lines)};
}

QString SaleClosing::pointsText(Money total)
{
    // The points a sale credits are its total without sign, written as the balances are.
    return loyalty::pointsText(Quantity::fromRaw(total.abs().raw()));
}

SaleClosing::Result SaleClosing::record(const ClosingTicket& ticket, const Fields& f)
{
    Result r;
    if (ticket.number.isEmpty()) {
        r.message = noTicket();
        return r;
    }
    // A ticket without a service or a product has no sale to close (it would post a credit of 0,00).
    if (ticket.lines.isEmpty()) {
        r.message = SaleRecorder::noLines();
        return r;
    }
    if (f.professional.isEmpty()) {
        r.message = professionalMissing();
        r.focus = Field::Professional;
        return r;
    }
    if (f.paymentForm.isEmpty()) {
        r.message = paymentFormMissing();
        r.focus = Field::PaymentForm;
        return r;
    }
    r.client = f.client.isEmpty() ? finalConsumer() : f.client;

    Sale sale;
    sale.ticket = ticket.number;
    sale.professional = f.professional;
    sale.paymentForm = f.paymentForm;
    sale.message = f.message;
    sale.salonName = f.salonName;
    sale.salonLine = f.salonLine;
    sale.today = f.today;
    sale.creditsPoints = r.client != finalConsumer();
    sale.lines = ticket.lines;
    for (ClosingLine& l : sale.lines)
        if (l.professional.isEmpty())
            l.professional = f.professional;
    if (f.payments.isEmpty()) {
        PaymentLine whole;
        whole.due = f.today;
        whole.amount = ticket.total();
        whole.destination = destination::cash();
        whole.plan = cashPlan();
        whole.form = f.paymentForm;
        sale.payments = {whole};
    }
    for (PaymentLine p : f.payments) {
        if (p.destination == destination::cash()) {
            p.plan = cashPlan();
            p.form = f.paymentForm;
        } else if (p.destination == destination::card()) {
            p.form = f.paymentForm;
        } else if (p.destination == destination::receivable()) {
            // The plan of accounts, as on the sale's cash entries and the service ticket's accounts:
            // the plan searches and reports select by, never the client (who stands in C6).
            p.plan = cashPlan();
            p.description = receivableDescription();
        } else {
            r.message = SaleRecorder::destinationMissing();
            r.focus = Field::Payments;
            return r;
        }
        // A payment of nothing would open a receivable that no settlement can ever settle.
        if (p.amount <= Money()) {
            r.message = SaleRecorder::paymentWithoutAmount();
            r.focus = Field::Payments;
            return r;
        }
        sale.payments << p;
    }
    // Every amount the sale stores (its lines, its total, its payments) within the bound, told
    // before any file is opened.
    try {
        bool fits = amountlimit::fits(sale.total()) && amountlimit::fits(sale.paid());
        for (const ClosingLine& l : sale.lines)
            fits = fits && amountlimit::fits(l.unitPrice) && amountlimit::fits(l.subtotal);
        for (const PaymentLine& p : sale.payments)
            fits = fits && amountlimit::fits(p.amount);
        if (!fits)
            throw FixedPointOverflow();
    } catch (const FixedPointOverflow&) {
        r.message = amountlimit::refusal();
        r.focus = Field::Payments;
        return r;
    }
    if (!f.payments.isEmpty() && sale.paid() != sale.total()) {
        r.message = SaleRecorder::paymentsDiffer(sale.paid(), sale.total());
        r.focus = Field::Payments;
        return r;
    }

    try {
        DataFile tickets(m_folder, TicketHeaderStore::fileName());
        SaleRecorder::attachAll(tickets);
        Transaction tx(tickets);
        auto header = TicketHeaderStore::read(tickets, ticket.number);
        if (!header) {
            r.message = SaleRecorder::ticketMissing(ticket.number);
            return r;
        }
        if (header->state == TicketHeader::closed()) {
            r.message = SaleRecorder::alreadyRecorded(ticket.number);
            return r;
        }
        const SaleRecorder::Posted posted = SaleRecorder::closeWithSale(tx, *header, sale, r.client);
        tx.commit();
        r.recorded = true;
        r.message = SaleRecorder::confirmed();
        r.saleNumber = posted.saleNumber;
        r.balance = posted.balance;
    } catch (const DataError& e) {
        r.message = SaleRecorder::notRecorded(e.message());
    } catch (const FixedPointOverflow& e) {
        r.message = SaleRecorder::notRecorded(QString::fromUtf8(e.what()));
    }
    return r;
}

} // namespace tervix
