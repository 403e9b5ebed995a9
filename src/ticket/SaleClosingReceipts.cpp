/*
 * Lays out a sale's receipt as text, once as plain lines for the default printer and once as bytes
 * for the receipt printer. Both take the head and the item rows from the same helpers and differ
 * in the blank rows, the labels of the totals and the control bytes. Nothing is calculated here:
 * subtotals, total and change are printed as the receipt holds them.
 */
#include "ticket/SaleClosingReceipts.h"

#include "clients/Loyalty.h"

#include "foundation/Cp1252.h"

namespace tervix::closingreceipts {

namespace {

// A gap carries the print position on by that many blanks.
QString gap(int n)
{
    return QString(n, u' ');
}

QString amount(const QString& shown)
{
    // Blank text stays empty instead of becoming 0,00, and text that does not parse as money is
    // printed as it was typed.
    if (shown.trimmed().isEmpty())
        return {};
    const auto m = Money::parse(shown);
    return m ? m->toString() : shown;
}

// A quantity as the ticket's list holds it: "2", "0,75".
QString quantity(Quantity q)
{
    return loyalty::pointsText(q); // the same plain number without trailing zeros
}

QString dateLine(const Receipt& r)
{
    return QStringLiteral(" Data:") + r.date.toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral("        Ficha: ") + r.saleNumber;
}

QStringList head(const Receipt& r)
{
    return {QStringLiteral(" ") + r.salonLine,
            QStringLiteral(" "),
            dateLine(r),
            QStringLiteral(" Cliente:") + r.client,
            QStringLiteral(" "),
            QStringLiteral(" Produto(s)/Serviço(s)")};
}

// Two rows per line: the description, then the figures. Quantity 2 at 15,00 gives "2 x ", ten
// blanks, and "15,00 = 30,00".
QStringList lineRows(const Receipt& r)
{
    QStringList out;
    for (const ClosingLine& l : r.lines)
        out << l.description
            << quantity(l.quantity) + QStringLiteral(" x ") + gap(10) + l.unitPrice.toString() +
                   QStringLiteral(" = ") + l.subtotal.toString();
    return out;
}

} // namespace

QStringList printerLines(const Receipt& r)
{
    QStringList out(5, QStringLiteral(" "));
    out << head(r) << lineRows(r);
    out << QStringLiteral(" ") << QStringLiteral("Forma Pgto ") + r.paymentForm
        << gap(30) + QStringLiteral("Total ") + amount(r.total)
        << gap(30) + QStringLiteral("Valor Recebido ") + amount(r.received)
        << gap(30) + QStringLiteral("Troco ") + amount(r.change) << QStringLiteral(" ") << r.message
        << QStringLiteral(" ");
    out << QStringList(4, QStringLiteral(" "));
    return out;
}

QByteArray portBytes(const Receipt& r)
{
    // The length is given because these are two raw control bytes, put before every write, even an
    // empty one.
    const QByteArray escSi("\x1b\x0f", 2);
    QByteArray out;
    const auto write = [&](const QString& text, bool endLine = true) {
        out += escSi + cp1252::encode(text);
        if (endLine)
            out += "\r\n";
    };
    write(QStringLiteral(" "));
    for (const QString& line : head(r))
        write(line);
    for (const QString& line : lineRows(r))
        write(line);
    // With no text and no line end this adds only the two control bytes, so "Forma Pgto" still
    // starts on the row after the items and no blank row appears.
    write({}, false);
    write(QStringLiteral("Forma Pgto ") + r.paymentForm);
    write(gap(30) + QStringLiteral("Total..........") + amount(r.total));
    write(gap(30) + QStringLiteral("Valor Recebido.") + amount(r.received));
    write(gap(30) + QStringLiteral("Troco..........") + amount(r.change));
    write({}, false);
    write(r.message);
    // These add six control bytes and no paper feed: the last line end is the one after the
    // message.
    for (int i = 0; i < 3; ++i)
        write({}, false);
    return out;
}

} // namespace tervix::closingreceipts
