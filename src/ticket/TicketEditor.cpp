/*
 * Builds the closing of a full ticket: service lines taken from the ticket, product lines added by
 * hand, the amount received and the payments. The lines are the source of the totals, and sale()
 * copies the whole state into a Sale for the recorder. Once a recording succeeds, the methods that
 * edit the closing are refused until clear() starts over. Refusals come back in an Outcome with
 * `done` false, usually with a message and the field to focus.
 */
#include "ticket/TicketEditor.h"

namespace tervix {

namespace {

// What the window shows is what is recorded: a price or a subtotal is kept as its centavos.
Money shown(Money m)
{
    return m.rounded(2, Rounding::HalfAwayFromZero);
}

} // namespace

// Called first by each editing method, before any state changes, so a recorded sale keeps the
// lines and payments it was recorded with.
bool TicketEditor::refuseWhenLocked(Outcome& outcome) const
{
    if (!m_recorded)
        return false;
    outcome.message = locked();
    return true;
}

TicketEditor::Outcome TicketEditor::close(const QString& ticket, const QString& client,
                                          const QList<TicketLine>& openLines)
{
    Outcome o;
    if (refuseWhenLocked(o))
        return o;
    // The services are read again from the ticket, as they stand now; the products sold on this
    // ticket stay in the sale until the user removes their rows. Pressing "Fecha comanda" again is
    // what the recording asks for after a service changed, so it must not lose what the client took.
    // Products put on another ticket's closing are not this client's sale.
    QList<ClosingLine> products;
    // The products are set aside before m_lines is cleared. They are kept when the same ticket is
    // closed again or when no ticket was set yet, and dropped when the ticket differs.
    if (m_ticket.isEmpty() || m_ticket == ticket)
        for (const ClosingLine& l : m_lines)
            if (!l.isService())
                products << l;
    m_ticket = ticket;
    m_client = client;
    m_lines.clear();
    // Services come first and the kept products after them; the received amount and the payments
    // are not touched here.
    for (const TicketLine& l : openLines)
        m_lines << serviceLine(l);
    m_lines << products;
    o.done = true;
    return o;
}

// Assigning a fresh editor also lifts the lock, so this is the way from a recorded sale to the
// next one.
void TicketEditor::clear()
{
    *this = TicketEditor();
}

TicketEditor::Outcome TicketEditor::addProduct(const QString& quantityText, const Product& product,
                                               const QString& seller, const QString& percentText,
                                               Adjustment adjustment)
{
    Outcome o;
    if (refuseWhenLocked(o))
        return o;
    // Leaving product and seller empty means the user has finished adding lines. `done` stays
    // false because no line was added; `toPayment` tells the caller to move on.
    if (product.description.isEmpty() && product.code.isEmpty() && seller.isEmpty()) {
        o.toPayment = true;
        o.focus = Field::Received;
        return o;
    }
    // A line is a product looked up (by description or bar code): a seller alone, or a
    // description that matches no product, would sell nothing at 0,00.
    if (product.code.isEmpty()) {
        o.message = productMissing();
        o.focus = Field::Product;
        return o;
    }
    const auto quantity = quantityText.trimmed().isEmpty() ? std::optional(Quantity::fromUnits(1))
                                                           : Quantity::parse(quantityText);
    if (!quantity || *quantity <= Quantity()) {
        o.message = badQuantity();
        o.focus = Field::Quantity;
        return o;
    }
    if (*quantity > salelimits::quantity()) {
        o.message = salelimits::quantityTooLarge();
        o.focus = Field::Quantity;
        return o;
    }
    if (seller.isEmpty()) {
        o.message = sellerMissing();
        o.focus = Field::Seller;
        return o;
    }
    const auto percent =
        percentText.trimmed().isEmpty() ? std::optional(Percent()) : Percent::parse(percentText);
    if (!percent || percent->isNegative() || *percent > Percent::fromUnits(100)) {
        o.message = badPercent();
        o.focus = Field::Percent;
        return o;
    }
    // With a limit of 10, a discount of 10 passes and 10,5 is refused. An increase is not held to
    // this limit.
    if (adjustment == Adjustment::Discount && !percent->isZero() && *percent > product.maxDiscount) {
        o.message = discountTooHigh();
        o.focus = Field::Percent;
        return o;
    }
    ClosingLine line{*quantity, product.description, product.price, {}, product.code, seller, {}};
    try {
        Money& price = line.unitPrice;
        // A product whose maxDiscount is zero keeps its price. A discount on it was already
        // refused above, so this matters only for an increase.
        if (!percent->isZero() && !product.maxDiscount.isZero()) {
            const Money change = percentOf(price, *percent, Rounding::HalfAwayFromZero);
            price = adjustment == Adjustment::Discount ? price - change : price + change;
        }
        // The unit price is rounded before it is multiplied, so the subtotal agrees with the price
        // on the row. For 33,33 less 10 percent, 29,997 becomes 30,00, and three units give 90,00
        // rather than 89,99.
        price = shown(price);
        line.subtotal = shown(price.times(*quantity, Rounding::HalfAwayFromZero));
        // Both the line and the running total must stay within the limit; throwing sends them to
        // the same refusal as an arithmetic overflow.
        if (line.subtotal > salelimits::amount() || total() + line.subtotal > salelimits::amount())
            throw FixedPointOverflow();
    } catch (const FixedPointOverflow&) {
        o.message = salelimits::amountTooLarge();
        o.focus = Field::Quantity;
        return o;
    }
    // Short stock is a warning, not a refusal: the line is still added and `done` becomes true, so
    // callers must judge success by `done` and not by an empty message. A product without a stock
    // figure skips the test.
    if (product.stock && *quantity > *product.stock)
        o.message = stockShort();
    m_lines << line;
    o.done = true;
    o.focus = Field::Quantity;
    return o;
}

TicketEditor::Outcome TicketEditor::removeLine(int index)
{
    Outcome o;
    if (refuseWhenLocked(o))
        return o;
    // Service rows cannot be removed here, as they mirror the ticket's open lines. The refusal
    // carries no message.
    if (index < 0 || index >= m_lines.size() || m_lines[index].isService())
        return o;
    m_lines.removeAt(index);
    o.done = true;
    return o;
}

TicketEditor::Outcome TicketEditor::setReceived(const QString& typed)
{
    Outcome o;
    if (refuseWhenLocked(o))
        return o;
    // An empty field counts as zero, which change() and remainder() treat as nothing entered.
    const auto amount = typed.trimmed().isEmpty() ? std::optional(Money()) : Money::parse(typed);
    if (!amount || amount->isNegative()) {
        o.message = badAmount();
        o.focus = Field::Received;
        return o;
    }
    if (*amount > salelimits::amount()) {
        o.message = salelimits::amountTooLarge();
        o.focus = Field::Received;
        return o;
    }
    m_received = shown(*amount);
    o.done = true;
    return o;
}

Money TicketEditor::change() const
{
    // With a total of 80,00, receiving 100,00 gives 20,00 of change, and receiving 50,00 gives
    // none but leaves a remainder of 30,00. Nothing received gives zero for both.
    return !m_received.isZero() && m_received > total() ? m_received - total() : Money();
}

Money TicketEditor::remainder() const
{
    return !m_received.isZero() && m_received < total() ? total() - m_received : Money();
}

TicketEditor::Outcome TicketEditor::addPayment(const PaymentLine& line)
{
    Outcome o;
    if (refuseWhenLocked(o))
        return o;
    if (line.amount.isNegative()) {
        o.message = badAmount();
        return o;
    }
    // One "< Lança" too many would add a payment of nothing, a receivable nobody can settle.
    if (line.amount.isZero()) {
        o.message = SaleRecorder::paymentWithoutAmount();
        return o;
    }
    if (line.amount > salelimits::amount()) {
        o.message = salelimits::amountTooLarge();
        return o;
    }
    m_payments << line;
    // The rounding is applied to the stored copy; the caller's line keeps its amount.
    m_payments.last().amount = shown(line.amount);
    o.done = true;
    return o;
}

TicketEditor::Outcome TicketEditor::removePayment(int index)
{
    Outcome o;
    if (refuseWhenLocked(o))
        return o;
    // An index outside the list changes nothing and returns `done` false without a message.
    if (index < 0 || index >= m_payments.size())
        return o;
    m_payments.removeAt(index);
    o.done = true;
    return o;
}

Sale TicketEditor::sale(const QDate& today, const QString& salonName) const
{
    Sale s;
    s.ticket = m_ticket;
    s.professional = m_professional;
    s.paymentForm = m_paymentForm;
    s.message = m_message;
    s.salonName = salonName;
    s.received = m_received;
    s.lines = m_lines;
    s.payments = m_payments;
    s.today = today;
    return s;
}

SaleRecorder::Result TicketEditor::record(SaleRecorder& recorder, const QDate& today,
                                          const QString& salonName)
{
    // Stops a second press from posting the same sale twice.
    if (m_recorded) {
        SaleRecorder::Result r;
        r.message = locked();
        return r;
    }
    SaleRecorder::Result r = recorder.record(sale(today, salonName));
    // The lock follows the recorder's answer, so after a failed recording the closing stays
    // editable and can be tried again.
    m_recorded = r.recorded;
    return r;
}

} // namespace tervix
