/*
 * Collects commission lines into one voucher, adds up its value and records it. pick() and
 * setValueText() change the state in memory, refusal() judges it, and record() asks refusal()
 * first and then writes the print buffer and the cash entry or payable together. m_booked links
 * the steps: record() sets it after the commit, refusal() then blocks a second recording, and the
 * next pick() clears it along with the old lines and value.
 */
#include "commissions/VoucherEditor.h"

#include "accounts/AccountEntryStore.h"
#include "cash/CashBook.h"
#include "commissions/CommissionBook.h"
#include "data/DataFile.h"
#include "data/Dates.h"
#include "data/Transaction.h"
#include "reports/FormulaText.h"
#include "reports/ReportRequest.h"

namespace tervix {

namespace {

const QString BufferFile = QStringLiteral("vale.mdb");

// Which posting wrote a voucher's cash entry or payable.
const PostingSource VoucherSource{QStringLiteral("vales"), {}};

} // namespace

bool VoucherEditor::pick(const VoucherLine& line)
{
    if (m_booked) { // the next voucher
        m_lines.clear();
        m_value = {};
        m_booked = false;
    }
    // Only the row id decides, so the same item sold twice can be picked as two lines.
    for (const VoucherLine& l : m_lines)
        if (l.lineId == line.lineId)
            return false;
    m_lines << line;
    // Adds to the current value, even one typed over the sum: with 12,00 typed, picking a line of
    // 3,00 gives 15,00.
    m_value += line.commission;
    return true;
}

bool VoucherEditor::setValueText(const QString& text)
{
    // A text that does not parse leaves the former value in place.
    auto value = Money::parse(text);
    if (!value)
        return false;
    m_value = *value;
    return true;
}

QString VoucherEditor::refusal(const QString& professional, const QString& destination) const
{
    if (m_booked)
        return QStringLiteral("Este vale já foi gravado.");
    if (professional.trimmed().isEmpty())
        return QStringLiteral("Selecione o profissional antes.");
    if (m_lines.isEmpty())
        return QStringLiteral("Adicione ao vale um serviço da tabela acima.");
    if (m_value.isZero() || m_value.isNegative())
        return QStringLiteral("Digite o valor do vale.");
    if (!amountlimit::fits(m_value))
        return amountlimit::tooLarge();
    // The comparison is exact, and record() relies on it when it treats whatever is not cash as a
    // payable.
    if (destination != toCash() && destination != toPayables())
        return QStringLiteral("Escolha onde lançar o vale: CAIXA ou CONTAS.");
    return {};
}

VoucherEditor::Recorded VoucherEditor::record(const DataFolder& folder, const QString& professional,
                                              const QString& fullName, const QString& destination,
                                              const QDate& today)
{
    Recorded out;
    out.message = refusal(professional, destination);
    if (!out.message.isEmpty())
        return out;

    DataFile buffer(folder, BufferFile);
    // The target file is attached before the transaction starts, so that one transaction covers
    // both the buffer and the posting.
    if (destination == toCash())
        CashBook::attach(buffer);
    else
        AccountEntryStore::attach(buffer, AccountEntryStore::payablesFile());
    Transaction tx(buffer);
    buffer.exec(QStringLiteral("DELETE FROM vale"));
    const QString shownName = professional + QStringLiteral("  (") + fullName + QStringLiteral(" )");
    // valor repeats the voucher's total on each row, while a3 holds the line's own commission;
    // after a typed value the a3 amounts need not add up to valor.
    for (const VoucherLine& l : m_lines)
        buffer.exec(
            QStringLiteral("INSERT INTO vale (profi, valor, a1, a2, a3, a4) VALUES (?, ?, ?, ?, ?, ?)"),
            {shownName, qlonglong(m_value.raw()), l.ticket, l.item, qlonglong(l.commission.raw()),
             dates::bindable(l.date)});
    if (destination == toCash()) {
        CashEntry e;
        e.date = today;
        e.operation = CashEntry::debit();
        e.type = CommissionBook::tag();
        e.amount = m_value;
        e.history = professional;
        e.plan = cashPlan();
        out.code = CashBook::post(tx, e, VoucherSource);
    } else {
        AccountEntry a;
        a.state = AccountEntry::open();
        a.issued = today;
        a.due = today;
        a.form = CommissionBook::tag();
        a.amount = m_value;
        a.party = professional;
        a.delivered = AccountEntry::yes();
        a.description = payableDescription();
        a.remarks = QStringLiteral("0");
        a.bank = QStringLiteral("0");
        a.bankAccount = QStringLiteral("0");
        a.extra2 = QStringLiteral("0");
        out.code = AccountEntryStore::post(tx, AccountEntryStore::payablesFile(), a, VoucherSource);
    }
    tx.commit();
    // Set only after the commit, so a recording that throws leaves the voucher open for another
    // try with its lines intact.
    m_booked = true;
    out.ok = true;
    return out;
}

ReportRequest voucherReport(const QString& salonName)
{
    ReportRequest r;
    r.dataFile = QStringLiteral("\\vale.mdb");
    r.templateName = QStringLiteral("\\vale.rpt");
    r.formulas << ReportFormula{1, formula::named(QStringLiteral("QUORIM"), salonName)};
    r.destination = ReportDestination::Window;
    return r;
}

} // namespace tervix
