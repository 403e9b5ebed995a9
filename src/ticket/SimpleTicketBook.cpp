/*
 * Stores a simplified ticket as one header and one row per line under a zero-padded number, and
 * reads it back. Recording validates the typed fields, replaces any earlier open recording and,
 * for a closed position, posts the sale through SaleRecorder, with a single commit at the end.
 * Loading rebuilds the editor's lines from those rows, so it depends on the note, quantity and
 * state that recording writes into them. Product and client lookups first find a code, then load
 * the record behind it.
 */
#include "ticket/SimpleTicketBook.h"

#include "cash/CashBook.h"
#include "catalogue/Services.h"
#include "clients/ClientStore.h"
#include "data/Codes.h"
#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/Transaction.h"
#include "products/ProductStore.h"
#include "ticket/TicketHeaderStore.h"
#include "ticket/TicketLineStore.h"

#include <algorithm>

namespace tervix {

namespace {

// Answers the list's own spelling, so " caixa " becomes "CAIXA" and record() can compare the
// result with == afterwards.
std::optional<QString> chosen(const QString& typed, const QStringList& list)
{
    const QString t = typed.trimmed();
    for (const QString& entry : list)
        if (t.compare(entry, Qt::CaseInsensitive) == 0)
            return entry;
    return std::nullopt;
}

// True for an empty text too: record() relies on that to let a ticket without a number through,
// while remove() has to test for empty separately.
bool allDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

QList<ClosingLine> SimpleTicketBook::saleLines(const DataFolder& folder, const QList<SimpleTicketLine>& lines)
{
    ProductStore products(folder);
    QList<ClosingLine> out;
    for (const SimpleTicketLine& l : lines) {
        ClosingLine c;
        c.quantity = l.quantity;
        c.description = l.item;
        c.unitPrice = l.unitValue;
        c.subtotal = l.value;
        // A product name with no match still yields a line, with an empty code, so the sale's
        // lines keep the count and order of the ticket's.
        c.code = l.product ? products.findByDescription(l.item).value_or(QString()) : QStringLiteral("SERV");
        c.professional = l.professional;
        out << c;
    }
    return out;
}

std::optional<QString> SimpleTicketBook::position(const QString& typed)
{
    return chosen(typed, {TicketHeader::openSimple(), TicketHeader::closed()});
}

std::optional<QString> SimpleTicketBook::destination(const QString& typed)
{
    return chosen(typed, {cash(), accounts()});
}

QString SimpleTicketBook::normalizedNumber(const QString& typed)
{
    const QString t = typed.trimmed();
    // toULongLong() also answers 0 when the value does not fit, so a long number could pass for
    // "no number". Any 19 digits fit in 64 bits; from 20 digits on the text is kept and left to
    // the width check in record().
    if (t.isEmpty() || (allDigits(t) && t.toULongLong() == 0 && t.size() < 20))
        return {};
    return padCode(t, TicketHeaderStore::NumberWidth);
}

SimpleTicketBook::Recorded SimpleTicketBook::record(const SimpleTicket& ticket, const QTime& now)
{
    Recorded r;
    const auto position = SimpleTicketBook::position(ticket.position);
    const auto destination = SimpleTicketBook::destination(ticket.destination);
    QString number = normalizedNumber(ticket.number);
    // The first failed check decides both the message and the field to focus. The destination must
    // be a listed one even for an open ticket, although only a closing uses it.
    if (ticket.lines.isEmpty()) {
        r.message = noLines();
        r.focus = Field::Lines;
    } else if (!position) {
        r.message = badPosition();
        r.focus = Field::Position;
    } else if (!destination) {
        r.message = badDestination();
        r.focus = Field::Destination;
    } else if (!allDigits(number) || number.size() > TicketHeaderStore::NumberWidth) {
        r.message = badNumber();
        r.focus = Field::Number;
    }
    if (r.message.isEmpty()) {
        // Each amount the ticket stores (its lines' values and unit values, its totals) within the
        // bound, told before any file is opened.
        try {
            // A temporary editor adds up the lines, so the totals checked here are computed the
            // same way as those written to the header below.
            SimpleTicketEditor sums;
            sums.load(ticket.lines, true);
            bool fits = amountlimit::fits(sums.total()) && amountlimit::fits(sums.services()) &&
                        amountlimit::fits(sums.products());
            for (const SimpleTicketLine& l : ticket.lines)
                fits = fits && amountlimit::fits(l.value) && amountlimit::fits(l.unitValue);
            // Thrown so that a sum that overflows and an amount merely above the bound end in the
            // same refusal.
            if (!fits)
                throw FixedPointOverflow();
        } catch (const FixedPointOverflow&) {
            r.message = amountlimit::refusal();
            r.focus = Field::Lines;
        }
    }
    if (!r.message.isEmpty())
        return r;

    // Both optionals hold a value from here on, because a missing position or destination has
    // already returned.
    const bool closing = *position == TicketHeader::closed();
    try {
        // Looked up before the transaction: the products file is read, not written, here.
        const QList<ClosingLine> sold = closing ? saleLines(m_folder, ticket.lines) : QList<ClosingLine>();

        DataFile tickets(m_folder, TicketHeaderStore::fileName());
        SaleRecorder::attachAll(tickets);
        Transaction tx(tickets);
        // The number is settled inside the transaction, against the same open file the ticket is
        // written to. The two refusals below return before any row is removed or written.
        if (number.isEmpty()) {
            number = TicketHeaderStore::nextNumber(tickets);
        } else if (const auto stored = TicketHeaderStore::read(tickets, number)) {
            if (stored->state == TicketHeader::closed()) {
                r.message = alreadyClosed(number);
                return r;
            }
            if (stored->state != TicketHeader::openSimple()) {
                r.message = fullTicket(number);
                return r;
            }
        }
        // The earlier recording of the number: an open ticket posted nothing, so only its lines
        // and header go; the cash book loses only what this ticket posted, never a settlement's
        // credit under the same document number.
        CashBook::removePosted(tx, SaleRecorder::sourceOf(number));
        // Runs whether or not a header was found, so rows left under the number without a header
        // are replaced as well. The removal has to come before the writes, or it would take the
        // new rows too.
        TicketLineStore::removeAll(tx, number);
        TicketHeaderStore::remove(tx, number);

        SimpleTicketEditor sums;
        sums.load(ticket.lines, true);
        TicketHeader header;
        header.number = number;
        header.client = ticket.client;
        header.state = *position;
        // The date comes from the ticket, not from the clock; `now` supplies only the time of the
        // lines.
        header.date = ticket.date;
        header.total = sums.total();
        header.services = sums.services();
        header.products = sums.products();
        TicketHeaderStore::write(tx, header);

        for (const SimpleTicketLine& l : ticket.lines) {
            TicketLine line;
            line.ticket = number;
            line.client = ticket.client;
            line.start = now.toString(QStringLiteral("HH:mm"));
            line.value = l.value;
            line.professional = l.professional;
            line.service = l.item;
            // Each line repeats the header's position, which load() falls back on when no header
            // exists.
            line.state = *position;
            line.date = ticket.date;
            // The note is what tells a product from a service when the ticket is loaded again. The
            // unit value is not copied to the row; load() derives it from value and quantity.
            line.note = l.mark();
            line.quantity = l.quantity;
            TicketLineStore::write(tx, line);
        }

        if (closing) {
            // The closing is a sale with exactly one payment, due on the ticket's date for the
            // header's total. With lines of 30,00 and 20,00, one payment of 50,00 goes to the
            // chosen destination.
            Sale sale;
            sale.ticket = number;
            sale.today = ticket.date;
            sale.lines = sold;
            sale.creditsPoints = false;
            PaymentLine whole;
            whole.due = ticket.date;
            whole.amount = header.total;
            if (*destination == cash()) {
                whole.destination = destination::cash();
                whole.form = cashTag();
                whole.plan = plan();
            } else {
                whole.destination = destination::receivable();
                whole.description = plan();
            }
            sale.payments = {whole};
            // Posting uses the same transaction as the header and lines, so a failure here also
            // keeps the ticket itself from being stored.
            SaleRecorder::postSale(tx, sale, number, ticket.client);
        }
        // Nothing counts as recorded before this point: both handlers below return with `recorded`
        // still false, and the number is reported only after the commit.
        tx.commit();
    } catch (const DataError& e) {
        r.message = notRecorded(e.message());
        return r;
    } catch (const FixedPointOverflow& e) {
        r.message = notRecorded(QString::fromUtf8(e.what()));
        return r;
    }
    r.recorded = true;
    r.message = recorded();
    r.number = number;
    r.closed = closing;
    return r;
}

SimpleTicketBook::Loaded SimpleTicketBook::load(const QString& typed) const
{
    Loaded out;
    out.number = normalizedNumber(typed);
    if (out.number.isEmpty())
        return out;
    const auto header = TicketHeaderStore(m_folder).load(out.number);
    // Read even when there is no header, since the lines alone are enough to show the ticket.
    const QList<TicketLine> lines = TicketLineStore(m_folder).allLines(out.number);
    for (const TicketLine& l : lines) {
        SimpleTicketLine s;
        s.item = l.service;
        // The full ticket's lines are one service each, with no quantity of their own.
        s.quantity = l.quantity <= Quantity() ? Quantity::fromUnits(1) : l.quantity;
        s.value = l.value;
        // The line's value stays as stored and only the unit value is derived: 30,00 at quantity 3
        // gives 10,00. The quantity was made positive just above, so the division never meets
        // zero.
        s.unitValue = l.value.dividedBy(s.quantity, Rounding::HalfAwayFromZero);
        s.professional = l.professional;
        s.product = l.note == SimpleTicketLine::productMark();
        out.lines << s;
    }
    // The header decides client, date and position when present; otherwise the first line stands
    // in for it. With neither, `found` stays false.
    if (header) {
        out.found = true;
        out.client = header->client;
        out.date = header->date;
        out.position = header->state;
    } else if (!lines.isEmpty()) {
        out.found = true;
        out.client = lines.first().client;
        out.date = lines.first().date;
        out.position = lines.first().state;
    }
    // Only an open simplified ticket (or a number nothing carries yet) is recorded from here.
    out.recordable = !out.found || out.position == TicketHeader::openSimple();
    return out;
}

SimpleTicketBook::Deleted SimpleTicketBook::remove(const QString& typed)
{
    Deleted d;
    const QString number = normalizedNumber(typed);
    // Zero normalizes to an empty number, so "0" is refused here just like an empty field.
    if (number.isEmpty() || !allDigits(number)) {
        d.message = searchFirst();
        return d;
    }
    const auto r = SaleRecorder(m_folder).deleteTicket(number);
    d.deleted = r.deleted;
    // The message is copied only on failure, which keeps it empty after a deletion whatever the
    // recorder answered.
    if (!r.deleted)
        d.message = r.message;
    return d;
}

Money SimpleTicketBook::priceOf(const QString& item, bool product) const
{
    if (item.isEmpty())
        return {};
    if (!product) {
        const auto service = services::find(m_folder, item);
        return service ? service->price : Money();
    }
    ProductStore products(m_folder);
    // A price needs both steps to succeed, description to code and code to product; a miss in
    // either gives zero.
    const auto code = products.findByDescription(item);
    const auto found = code ? products.load(*code) : std::nullopt;
    return found ? found->price : Money();
}

std::optional<QString> SimpleTicketBook::clientByPhone(const QString& phone) const
{
    // An empty phone answers no client without searching the file.
    if (phone.isEmpty())
        return std::nullopt;
    ClientStore clients(m_folder);
    const auto code = clients.findByPhone(phone);
    const auto client = code ? clients.load(*code) : std::nullopt;
    if (!client)
        return std::nullopt;
    return client->name;
}

} // namespace tervix
