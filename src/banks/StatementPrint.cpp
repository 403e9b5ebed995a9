/*
 * Prepares the printed statement in two parts: the rows in a report table, and the request that
 * names the template and its formulas. Both take their figures from the same StatementPrintout, so
 * paper and window agree without a new calculation. The table must be filled and committed before
 * the report runs, because the request only points to that data file.
 */
#include "banks/StatementPrint.h"

#include "data/Dates.h"
#include "reports/FormulaText.h"
#include "reports/ReportBuffer.h"

namespace tervix {

namespace {

// The report table gets amounts as integers of ten-thousandths: 1,50 goes in as 15000.
QVariant raw(Money m)
{
    return qlonglong(m.raw());
}

} // namespace

void fillStatementBuffer(const DataFolder& folder, const StatementPrintout& p, const QString& salonName)
{
    // The 23 names pair by position with the values added below. Names do not carry over from BAN:
    // here D8 to D12 hold balances, and the document number is DOC, not D20.
    static const QStringList fields{
        QStringLiteral("CODIGO"), QStringLiteral("E2"),   QStringLiteral("E3"),   QStringLiteral("E4"),
        QStringLiteral("D1"),     QStringLiteral("D2"),   QStringLiteral("D3"),   QStringLiteral("D4"),
        QStringLiteral("DOC"),    QStringLiteral("NOME"), QStringLiteral("D6"),   QStringLiteral("D12"),
        QStringLiteral("CC"),     QStringLiteral("DD"),   QStringLiteral("LIMI"), QStringLiteral("SL"),
        QStringLiteral("D10"),    QStringLiteral("D11"),  QStringLiteral("DI"),   QStringLiteral("DF"),
        QStringLiteral("D7"),     QStringLiteral("D8"),   QStringLiteral("D9")};
    auto buffer = ClearReportBuffer(folder, QStringLiteral("Rela5.Mdb"), QStringLiteral("Rela2"));
    // Account limit, period and boxes are repeated on each row. A movement fills either CC or DD
    // with its amount and the other with zero, so both columns can be added up.
    for (const BankMovement& m : p.rows)
        buffer->add(fields, {m.code,
                             m.accountNumber,
                             m.bank,
                             m.holder,
                             dates::bindable(m.operationDate),
                             m.type,
                             m.description,
                             dates::bindable(m.dueDate),
                             m.document,
                             salonName,
                             m.cleared ? BankMovement::ClearedMark : QString(),
                             raw(p.boxes.taxes),
                             raw(m.isCredit() ? m.amount : Money()),
                             raw(m.isDebit() ? m.amount : Money()),
                             raw(p.account.limit),
                             raw(p.boxes.withLimit),
                             raw(p.boxes.bank),
                             raw(p.boxes.real),
                             dates::bindable(p.from),
                             dates::bindable(p.to),
                             raw(m.isDebit() ? m.tax.value_or(Money()) : Money()),
                             raw(p.boxes.debits),
                             raw(p.boxes.credits)});
    // The emptying and the new rows take effect together here. With no movements the loop adds
    // nothing and the table is left empty.
    buffer->commit();
}

ReportRequest bankStatementReport(const StatementPrintout& p, ReportDestination destination)
{
    using bankstatement::boxAmount;
    ReportRequest r;
    r.dataFile = QStringLiteral("\\Rela5.Mdb");
    r.templateName = QStringLiteral("\\R8.rpt");
    r.destination = destination;
    // Values go in as finished text, with the same boxAmount format as the window, so the template
    // has no amounts to format.
    const std::pair<const char*, QString> formulas[] = {
        {"banco", p.account.bank},
        {"conta", p.account.accountNumber},
        {"titular", p.account.holder},
        {"periodo", QStringLiteral("%1 a %2").arg(dates::toDisplay(p.from), dates::toDisplay(p.to))},
        {"impostos", boxAmount(p.boxes.taxes)},
        {"debitos", boxAmount(p.boxes.debits)},
        {"creditos", boxAmount(p.boxes.credits)},
        {"saldobanco", boxAmount(p.boxes.bank)},
        {"saldoreal", boxAmount(p.boxes.real)},
        {"saldolimite", boxAmount(p.boxes.withLimit)}};
    // Formulas are numbered from 1 in the order of the list, so an entry put in the middle shifts
    // the numbers after it.
    int number = 1;
    for (const auto& [name, value] : formulas)
        r.formulas << ReportFormula{number++, formula::named(QString::fromLatin1(name), value)};
    return r;
}

} // namespace tervix
