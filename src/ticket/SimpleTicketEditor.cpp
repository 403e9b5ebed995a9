/*
 * Keeps the lines being typed for a simplified ticket and derives its totals from them on request.
 * A typed line passes its checks in a fixed order and is appended only after the last one, so a
 * refusal leaves the list untouched. Taking a line back or loading another list needs no total to
 * be updated.
 */
#include "ticket/SimpleTicketEditor.h"

namespace tervix {

SimpleTicketEditor::Outcome SimpleTicketEditor::addLine(const QString& item, const QString& quantity,
                                                        const QString& unitValue, const QString& professional,
                                                        bool product)
{
    Outcome o;
    if (item.isEmpty()) {
        o.message = itemMissing();
        o.focus = Field::Item;
        return o;
    }
    if (professional.isEmpty()) {
        o.message = professionalMissing();
        o.focus = Field::Professional;
        return o;
    }
    // An empty field means 1, but a typed zero, a negative or unreadable text is refused.
    const auto q = quantity.trimmed().isEmpty() ? Quantity::fromUnits(1) : Quantity::parse(quantity);
    if (!q || *q <= Quantity()) {
        o.message = badQuantity();
        o.focus = Field::Quantity;
        return o;
    }
    const auto unit = Money::parse(unitValue);
    if (!unit) {
        o.message = badValue();
        o.focus = Field::Value;
        return o;
    }
    SimpleTicketLine line;
    line.item = item;
    line.quantity = *q;
    line.unitValue = *unit;
    line.professional = professional;
    line.product = product;
    // The unit value, the line's value and the ticket's total are each stored: every one within
    // the bound of an amount, or the line is not kept.
    try {
        // For example 12,50 times 1,5 gives 18,75. The total is tested with the new line included,
        // before it joins the list.
        line.value = unit->times(*q, Rounding::HalfAwayFromZero);
        if (!amountlimit::fits(line.unitValue) || !amountlimit::fits(line.value) ||
            !amountlimit::fits(total() + line.value))
            throw FixedPointOverflow();
    } catch (const FixedPointOverflow&) {
        o.message = amountlimit::tooLarge();
        o.focus = Field::Value;
        return o;
    }
    m_lines << line;
    o.done = true;
    return o;
}

std::optional<SimpleTicketLine> SimpleTicketEditor::takeBack(int index)
{
    // An index outside the list answers nothing and changes nothing.
    if (index < 0 || index >= m_lines.size())
        return std::nullopt;
    return m_lines.takeAt(index);
}

Money SimpleTicketEditor::services() const
{
    Money sum;
    for (const SimpleTicketLine& l : m_lines)
        if (!l.product)
            sum += l.value;
    return sum;
}

Money SimpleTicketEditor::products() const
{
    Money sum;
    for (const SimpleTicketLine& l : m_lines)
        if (l.product)
            sum += l.value;
    return sum;
}

void SimpleTicketEditor::load(const QList<SimpleTicketLine>& lines, bool recordable)
{
    // Lines and permission are replaced together, so the flag of the previous ticket never carries
    // over to the new lines.
    m_lines = lines;
    m_recordable = recordable;
}

} // namespace tervix
