/*
 * Turns commission lines into display cells and lays those cells out in two ways: as rows of the
 * report buffer and as plain text for a receipt printer. shown() fixes the cell order, and
 * fillBuffer() and couponText() pick cells by that position. For a printed report, fillBuffer()
 * has to commit before a request from generalReport() or statementReport() is run, since the
 * request only names the buffer and a template.
 */
#include "commissions/CommissionReports.h"

#include "cash/CashBook.h"
#include "commissions/CommissionBook.h"
#include "data/Dates.h"
#include "foundation/Cp1252.h"
#include "foundation/DateProcedures.h"
#include "reports/ReportBuffer.h"

namespace tervix::commissionreports {

namespace {

// Positions inside a ShownLine, in the order shown() writes them. Item stays last because
// fillBuffer() copies Number to Ticket in a loop and adds Item only on request.
enum Column { Number, Date, Client, Professional, Value, Rate, Commission, Ticket, Item };

QString cell(const ShownLine& line, int column)
{
    return line.value(column);
}

} // namespace

ShownLine shown(const CommissionLine& l)
{
    return {l.number,
            dates::toDisplay(l.date),
            l.client,
            l.professional,
            CashBook::totalAmount(l.subtotal),
            commission::rateText(l.rate),
            CashBook::totalAmount(l.commission),
            l.ticket,
            l.item};
}

QString periodText(const QString& field)
{
    // Only a text of eight characters is tried as a date; "14/12/2026" has ten and passes through.
    // Eight characters that NormalizeDate() cannot turn into a date are kept as typed.
    if (field.size() == 8)
        return NormalizeDate(field).value_or(field);
    return field;
}

void fillBuffer(const DataFolder& folder, const BufferContent& content)
{
    // The names pair by position with the values built below, so both must test withItem and
    // totals in the same order: 10 columns at least, 11 with the item, 14 with the totals too.
    QStringList fields{QStringLiteral("DI"), QStringLiteral("DF"), QStringLiteral("X1"), QStringLiteral("X2"),
                       QStringLiteral("X3"), QStringLiteral("X4"), QStringLiteral("X5"), QStringLiteral("X6"),
                       QStringLiteral("X7"), QStringLiteral("X8")};
    if (content.withItem)
        fields << QStringLiteral("a1");
    if (content.totals)
        fields << QStringLiteral("T1") << QStringLiteral("T2") << QStringLiteral("T3");
    const QString from = periodText(content.from);
    const QString to = periodText(content.to);
    QList<QVariantList> rows;
    rows.reserve(content.lines.size());
    for (const ShownLine& line : content.lines) {
        QVariantList values{from, to};
        for (int c = Number; c <= Ticket; ++c)
            values << cell(line, c);
        if (content.withItem)
            values << cell(line, Item);
        if (content.totals)
            values << content.totals->commission << content.totals->vouchers << content.totals->result;
        rows << values;
    }
    // The rows are complete before the buffer is cleared, and commit() comes last so that clearing
    // and filling take effect together.
    auto buffer = ClearReportBuffer(folder, QStringLiteral("TMP12.MDB"), QStringLiteral("A1"));
    buffer->addRows(fields, rows);
    buffer->commit();
}

static ReportRequest bufferReport(const QString& templateName)
{
    ReportRequest r;
    r.dataFile = QStringLiteral("\\TMP12.MDB");
    r.templateName = templateName;
    r.destination = ReportDestination::Window;
    return r;
}

ReportRequest generalReport()
{
    return bufferReport(QStringLiteral("\\tmp12.rpt"));
}

ReportRequest statementReport()
{
    return bufferReport(QStringLiteral("\\tmp124.rpt"));
}

QString couponText(const CouponContent& c)
{
    const QString rule = QStringLiteral("      =====================================");
    QStringList lines{QStringLiteral(" "),
                      QStringLiteral(" "),
                      rule,
                      QStringLiteral("  ") + c.salonName,
                      QStringLiteral("  RELATORIO POR PROFISSIONAL"),
                      QStringLiteral("  DATA INICIAL: ") + periodText(c.from),
                      QStringLiteral("  DATA:FINAL ") + periodText(c.to),
                      QStringLiteral("  NOME: ") + c.professional,
                      rule,
                      QStringLiteral("       CLIENTE-COMISSÃO- SERVICO- VALOR"),
                      rule};
    // Each line takes two printed rows, in the order the heading announces: "Maria  -  10,00" for
    // client and commission, then "Corte  -  50,00" for item and value.
    for (const ShownLine& line : c.lines) {
        lines << cell(line, Client) + QStringLiteral("  -  ") + cell(line, Commission);
        lines << cell(line, Item) + QStringLiteral("  -  ") + cell(line, Value);
    }
    lines << rule << QStringLiteral("  TOTAL COMISSAO  ") + c.totals.commission
          << QStringLiteral("  VALES PAGOS     ") + c.totals.vouchers
          << QStringLiteral("  SALDO           ") + c.totals.result << rule << QStringLiteral(" ")
          << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" ")
          << QString(QChar(27)) + QStringLiteral("i");
    // join() puts a newline only between entries, so the last one, the cut command, gets its own
    // here.
    return lines.join(u'\n') + u'\n';
}

QByteArray couponBytes(const CouponContent& content)
{
    return cp1252::encode(couponText(content));
}

} // namespace tervix::commissionreports
