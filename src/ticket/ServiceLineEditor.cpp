/*
 * Edits one service line of a ticket in memory and then saves or removes it together with its tip,
 * which is booked as a payable. The setters validate typed text and leave the line as it was when
 * they refuse it; nothing reaches a file before save(). save() and remove() each work in one
 * transaction over the ticket lines and the payables, so line and tip change together or not at
 * all. Tips are filed under the ticket, not the line, and tipsOfLine() works out which of them
 * belong to the line being removed.
 */
#include "ticket/ServiceLineEditor.h"

#include "accounts/AccountEntryStore.h"
#include "accounts/AccountSettlement.h"
#include "cash/CashBook.h"
#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/PostingSource.h"
#include "data/Transaction.h"
#include "payables/PayableSettlement.h"
#include "ticket/Sale.h"
#include "ticket/SaleRecorder.h"
#include "ticket/TicketHeader.h"
#include "ticket/TicketLineStore.h"

#include <QTime>

#include <algorithm>

namespace tervix {

namespace {

// What is shown is what is stored: every amount the editor makes is whole centavos.
Money centavos(Money m)
{
    // Halves go away from zero: 10.005 becomes 10.01, and 28.3305 becomes 28.33.
    return m.rounded(2, Rounding::HalfAwayFromZero);
}

// Blank text means zero, while unreadable or negative text gives no value, so callers can tell
// "nothing typed" from a mistake. Rounding comes last, so the limits are tested on the amount that
// will be stored.
std::optional<Money> typedAmount(const QString& typed)
{
    if (typed.trimmed().isEmpty())
        return Money();
    const auto amount = Money::parse(typed);
    if (!amount || amount->isNegative())
        return std::nullopt;
    return centavos(*amount);
}

// The length test insists on two-digit hours: 09:30 is accepted and 9:30 is not. 24:00 has the
// right length but is no valid time of day.
bool validTime(const QString& t)
{
    return t.size() == 5 && QTime::fromString(t, QStringLiteral("HH:mm")).isValid();
}

} // namespace

// Sets the base for discounts as well as the line's value, so a new value cancels an earlier
// discount: after 100 less 10 %, typing 80 gives 80, not 72.
ServiceLineEditor::Outcome ServiceLineEditor::setValue(const QString& typed)
{
    const auto amount = typedAmount(typed);
    if (!amount)
        return {false, badAmount()};
    if (*amount > salelimits::amount())
        return {false, salelimits::amountTooLarge()};
    m_original = *amount;
    m_line.value = *amount;
    return {true, {}};
}

// Counts from the value before any discount, so repeated calls do not add up: 10 % on 100 gives
// 90, and 20 % after that gives 80, not 72. Blank text means 0 % and brings the full value back.
// Both 0 and 100 are allowed.
ServiceLineEditor::Outcome ServiceLineEditor::applyDiscount(const QString& typed)
{
    const auto percent = typed.trimmed().isEmpty() ? std::optional(Percent()) : Percent::parse(typed);
    if (!percent || percent->isNegative() || *percent > Percent::fromUnits(100))
        return {false, badPercent()};
    // 33,33 less 15 % is 28,33, as the value field shows it, in the line and in every sum after.
    m_line.value = centavos(m_original - percentOf(m_original, *percent, Rounding::HalfAwayFromZero));
    return {true, {}};
}

// A start is required, while the end may stay blank. Both are tested before either is stored, so a
// bad end time does not leave a new start behind.
ServiceLineEditor::Outcome ServiceLineEditor::setTimes(const QString& start, const QString& end)
{
    const QString s = start.trimmed();
    const QString e = end.trimmed();
    if (!validTime(s) || (!e.isEmpty() && !validTime(e)))
        return {false, badTime()};
    m_line.start = s;
    m_line.end = e;
    return {true, {}};
}

// The tip is held apart from the line's value and is booked by save(); zero means there is no tip
// to book.
ServiceLineEditor::Outcome ServiceLineEditor::setTip(const QString& typed)
{
    const auto amount = typedAmount(typed);
    if (!amount)
        return {false, badAmount()};
    if (*amount > salelimits::amount())
        return {false, salelimits::amountTooLarge()};
    m_tip = *amount;
    return {true, {}};
}

ServiceLineEditor::Outcome ServiceLineEditor::save(const DataFolder& folder, const QString& client,
                                                   const QDate& today) const
{
    try {
        DataFile lines(folder, TicketLineStore::fileName());
        AccountEntryStore::attach(lines, AccountEntryStore::payablesFile());
        Transaction tx(lines);
        // The rewrite finds no line when it can no longer be changed. Returning here, before the
        // tip is posted, keeps a payable from being booked for it.
        if (!TicketLineStore::rewrite(tx, m_line))
            return {false, lineGone()};
        if (!m_tip.isZero()) {
            AccountEntry tip;
            tip.state = AccountEntry::open();
            tip.issued = today;
            tip.due = today;
            tip.document = m_line.ticket;
            tip.form = client;
            tip.amount = m_tip;
            // The professional here and the service in the description are what tipsOfLine() later
            // compares to match the tip with a line; the client is kept in the form field.
            tip.party = m_line.professional;
            tip.delivered = AccountEntry::yes();
            tip.description = m_line.service;
            tip.plan = tipPlan();
            tip.remarks = tipRemarks();
            tip.bank = tip.bankAccount = tip.extra2 = QStringLiteral("0");
            AccountEntryStore::post(tx, AccountEntryStore::payablesFile(), tip, tipSource(m_line.ticket));
        }
        tx.commit();
        return {true, {}};
    } catch (const DataError& e) {
        return {false, e.message()};
    }
}

// Picks the tips to remove with a line. A tip of the same service stays if another open line has
// both that service and the tip's professional. With two open lines of one service by the same
// professional, removing the first leaves the tip, and removing the second takes it.
QList<AccountEntry> ServiceLineEditor::tipsOfLine(const TicketLine& line, const QList<TicketLine>& others,
                                                  const QList<AccountEntry>& tips)
{
    QList<AccountEntry> out;
    for (const AccountEntry& tip : tips) {
        if (tip.description != line.service)
            continue;
        // The list passed in includes the line being removed, so it is skipped by its id;
        // otherwise it would claim its own tips and none would be returned.
        const bool anotherLines = std::any_of(others.begin(), others.end(), [&](const TicketLine& other) {
            return other.id != line.id && other.state == TicketHeader::open() &&
                   other.service == tip.description && other.professional == tip.party;
        });
        if (!anotherLines)
            out << tip;
    }
    return out;
}

QString ServiceLineEditor::tipPaid(const TicketLine& line, const AccountEntry& tip)
{
    return QStringLiteral("O serviço %1 da comanda %2 tem a caixinha de %3 (conta a pagar %4, %5) paga%6: "
                          "estorne o pagamento antes de excluir o serviço (%7). Nada foi excluído.")
        .arg(line.service, line.ticket, tip.party, tip.code, tip.amount.toString(),
             AccountSettlement::settledOn(tip),
             AccountSettlement::whereToReverse(QStringLiteral("Contas a Pagar"), tip.code));
}

// The caller passes the standing rows as text; when that is empty, a general phrase takes its
// place in the message.
QString ServiceLineEditor::tipReopenedWithRows(const TicketLine& line, const AccountEntry& tip,
                                               const QString& rows)
{
    return QStringLiteral("O serviço %1 da comanda %2 tem a caixinha de %3 (conta a pagar %4, %5) reaberta "
                          "sem estornar o seu pagamento, que ainda tem %6: estorne o pagamento antes de "
                          "excluir o serviço (%7). Nada foi excluído.")
        .arg(line.service, line.ticket, tip.party, tip.code, tip.amount.toString(),
             rows.isEmpty() ? QStringLiteral("lançamentos a conferir") : rows,
             AccountSettlement::whereToReverse(QStringLiteral("Contas a Pagar"), tip.code));
}

// Checks the stored line and its tips before the first write, and the first tip that blocks the
// removal is named in the refusal.
ServiceLineEditor::Outcome ServiceLineEditor::remove(const DataFolder& folder) const
{
    try {
        DataFile lines(folder, TicketLineStore::fileName());
        AccountEntryStore::attach(lines, AccountEntryStore::payablesFile());
        // Nothing is written to the cash book here; it is attached for the search for rows of a
        // payment that still stand.
        CashBook::attach(lines);
        Transaction tx(lines);
        // The line and its ticket's lines as they stand now: the tip follows the stored line, not
        // what the editor shows.
        const QList<TicketLine> ticketLines = TicketLineStore::linesOf(lines, m_line.ticket);
        // A line that is still stored but no longer open counts as gone, so a service of a
        // recorded ticket cannot be removed here.
        const auto stored = std::find_if(ticketLines.begin(), ticketLines.end(), [&](const TicketLine& l) {
            return l.id == m_line.id && l.state == TicketHeader::open();
        });
        if (stored == ticketLines.end())
            return {false, lineGone()};
        // A tip booked on a service no longer on the ticket would still be paid; one already paid
        // stands in the cash book and is undone first, by whoever paid it.
        const QList<AccountEntry> tips = tipsOfLine(
            *stored, ticketLines,
            AccountEntryStore::posted(lines, AccountEntryStore::payablesFile(), tipSource(m_line.ticket)));
        // A tip reopened by hand in "Contas a Pagar" without reversing its payment still has that
        // payment's cash debit: it goes only with the payment's reversal, never left behind alone.
        const AccountSettlement payments(folder, nullptr, PayableSettlement::book());
        for (const AccountEntry& tip : tips) {
            if (!tip.isOpen())
                return {false, tipPaid(*stored, tip)};
            if (const auto standing = payments.standingRows(lines, tip); standing.hasRows())
                return {false, tipReopenedWithRows(*stored, tip, standing.rowsText())};
        }
        if (!TicketLineStore::removeOpen(tx, m_line.id))
            return {false, lineGone()};
        // Removed one by one by code, because the tip source covers the whole ticket: removing by
        // source would also take the tips of its other lines.
        for (const AccountEntry& tip : tips)
            AccountEntryStore::removeEntry(tx, AccountEntryStore::payablesFile(), tip.code);
        tx.commit();
        return {true, {}};
    } catch (const DataError& e) {
        return {false, e.message()};
    }
}

} // namespace tervix
