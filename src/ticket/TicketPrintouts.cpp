/*
 * Turns a ticket into the three forms its printers take: a request for a report, text lines
 * painted on a paged device, or a byte string for the receipt printer. The two requests only
 * describe a report, and the caller runs them. Both coupon forms start from one Coupon, which
 * recordedCoupon fills from the sales register, so they show the same figures and differ in layout
 * and encoding. couponLines feeds paintCoupon, while dosCouponBytes works from the Coupon
 * directly. Nothing is kept between calls.
 */
#include "ticket/TicketPrintouts.h"

#include "data/Codes.h"
#include "data/Dates.h"
#include "foundation/Cp1252.h"
#include "foundation/DateProcedures.h"
#include "foundation/SalonProfile.h"
#include "reports/FormulaText.h"
#include "ticket/SaleLine.h"
#include "ticket/SaleLineStore.h"
#include "ticket/TicketHeaderStore.h"

#include <QFont>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

namespace tervix::printouts {

namespace {

// The coupons' rule: 46 hyphens and a blank.
const QString Rule = QString(46, u'-') + u' ';

// The positioning items of the coupons are blanks: the labels of the total rows stay one under
// the other and the prices follow the quantities on any printer, whatever its tab stops.
QString blanks(int columns)
{
    return QString(columns, u' ');
}

// A message typed in the window's box may end its lines either way; the coupons keep its lines.
QStringList messageLines(const QString& message)
{
    // The CR LF pairs go first: were the lone CR replaced before them, "a\r\nb" would become
    // "a\n\nb" and print an empty line between the two.
    QString m = message;
    m.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m.replace(u'\r', u'\n');
    return m.split(u'\n');
}

// The second printed line of a sale line: "2,000 x " then the unit price and the subtotal.
QString amountsLine(const CouponLine& l)
{
    return l.quantity + QStringLiteral(" x ") + blanks(10) + l.unitPrice.toString() + QStringLiteral(" = ") +
           l.subtotal.toString();
}

} // namespace

TicketSheet ticketSheetOf(DataFolder& folder, const QString& ticket, const QString& salonName)
{
    TicketSheet sheet;
    sheet.salonName = salonName;
    sheet.ticket = ticket;
    // An empty number has no header to look up, so the client stays empty; so it does when no
    // header is found. The number is padded because it is looked up at the full NumberWidth.
    if (!ticket.isEmpty())
        if (const auto header =
                TicketHeaderStore(folder).load(padCode(ticket, TicketHeaderStore::NumberWidth)))
            sheet.client = header->client;
    const SalonProfile salon = SalonProfile::load(folder);
    sheet.address = salon.address;
    sheet.city = salon.city;
    sheet.taxNumber = salon.taxNumber;
    return sheet;
}

ReportRequest ticketSheet(const TicketSheet& sheet)
{
    ReportRequest r;
    r.dataFile = QStringLiteral("\\fili.mdb");
    r.templateName = QStringLiteral("\\comando.rpt");
    // The formulas are numbered from 1 by their place in this list, so nome is 1 and A12 is 6.
    // Inserting a pair in the middle renumbers those after it.
    const QList<std::pair<QString, QString>> formulas{
        {QStringLiteral("nome"), sheet.salonName}, {QStringLiteral("cli"), sheet.client},
        {QStringLiteral("NR"), sheet.ticket},      {QStringLiteral("A10"), sheet.address},
        {QStringLiteral("A11"), sheet.city},       {QStringLiteral("A12"), sheet.taxNumber}};
    int number = 1;
    for (const auto& [name, value] : formulas)
        r.formulas << ReportFormula{number++, formula::named(name, value)};
    r.destination = ReportDestination::Window;
    return r;
}

ReportRequest saleSheet(const QString& ticket)
{
    ReportRequest r;
    r.dataFile = QStringLiteral("\\regi.mdb");
    r.templateName = QStringLiteral("\\venda.rpt");
    r.selection = formula::fieldEquals(QStringLiteral("regi"), QStringLiteral("NRF"), ticket);
    r.destination = ReportDestination::Window;
    return r;
}

QString quantityText(const QString& code, Quantity quantity)
{
    // A service prints "1" whatever quantity is passed; the quantity counts for products only.
    return code == SaleLine::service() ? QStringLiteral("1") : quantity.toString(3);
}

std::optional<Coupon> recordedCoupon(const DataFolder& folder, const QString& ticket, Money received,
                                     const QDate& today)
{
    // The number is passed on as it comes, without padding, unlike the header look-up of
    // ticketSheetOf.
    const QList<SaleLine> lines = SaleLineStore(folder).linesOf(ticket);
    if (lines.isEmpty())
        return std::nullopt;
    // Every line of one recording carries the sale's head; the first one speaks for all.
    const SaleLine& head = lines.first();
    Coupon c;
    c.salonName = head.salon;
    c.date = today;
    c.ticket = head.ticket;
    c.client = head.client;
    for (const SaleLine& l : lines)
        c.lines << CouponLine{quantityText(l.code, l.quantity), l.item, l.unitPrice, l.subtotal};
    c.paymentForm = head.payment;
    c.services = head.services;
    c.products = head.products;
    c.total = head.total;
    c.received = received;
    // The change never goes below zero: 50 received for a total of 42 gives 8, while 42 or 30
    // received gives zero.
    c.change = received > head.total ? received - head.total : Money();
    c.message = head.message;
    return c;
}

QStringList couponLines(const Coupon& c)
{
    // Apart from the sale and the message the coupon has 27 lines, and each sale line adds two.
    // Two sale lines and a one-line message make 27 + 4 + 1 = 32. An empty message still counts as
    // one line, since splitting an empty text gives one empty entry.
    QStringList out;
    for (int i = 0; i < 4; ++i)
        out << QStringLiteral(" ");
    out << Rule << QStringLiteral(" ") + RemoveAccents(c.salonName) << Rule;
    out << QStringLiteral(" Data: ") + dates::toDisplay(c.date) + QStringLiteral("        Comanda: ") +
               c.ticket;
    out << QStringLiteral(" Cliente: ") + RemoveAccents(c.client);
    out << Rule << QStringLiteral(" Produto(s)/Servico(s)") << Rule;
    for (const CouponLine& l : c.lines)
        out << RemoveAccents(l.description) << amountsLine(l);
    out << QStringLiteral(" ");
    out << QStringLiteral("Forma Pgto: ") + RemoveAccents(c.paymentForm);
    out << blanks(5) + QStringLiteral("Total Servicos ") + c.services.toString();
    out << blanks(5) + QStringLiteral("Total Produtos ") + c.products.toString();
    out << Rule << blanks(5) + QStringLiteral("Total ") + c.total.toString() << Rule;
    out << blanks(5) + QStringLiteral("Valor Recebido ") + c.received.toString();
    out << blanks(5) + QStringLiteral("Troco ") + c.change.toString();
    out << QStringLiteral(" ");
    out << messageLines(RemoveAccents(c.message));
    for (int i = 0; i < 5; ++i)
        out << QStringLiteral(" ");
    return out;
}

int paintCoupon(const QStringList& lines, QPagedPaintDevice* device)
{
    QPainter painter;
    // The device is tested before begin() uses it, and the painter must be active before the font
    // is set on it.
    if (!device || !painter.begin(device))
        return 0;
    QFont font(QStringLiteral("Draft"), 9, QFont::Bold);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    painter.setFont(font);
    // The metrics are taken for the device, so the heights are in its own pixels and not the
    // screen's.
    const QFontMetrics metrics(font, device);
    const int step = metrics.lineSpacing();
    const int bottom = painter.viewport().height();
    int pages = 1;
    // drawText places the baseline at y, so starting at the ascent puts the top of the first line
    // at the page's upper edge.
    int y = metrics.ascent();
    for (const QString& line : lines) {
        // A line must fit down to its descent. With ascent 10, descent 3, step 14 and height 40,
        // baselines 10 and 24 fit; the third, 38, would reach 41 and opens a new page.
        if (y + metrics.descent() > bottom) {
            device->newPage();
            ++pages;
            y = metrics.ascent();
        }
        painter.drawText(0, y, line);
        y += step;
    }
    painter.end();
    return pages;
}

QByteArray dosCouponBytes(const Coupon& c)
{
    const QString prefix = QString(QChar(27)) + QChar(15);
    const QString end = QStringLiteral("\r\n");
    QString out;
    // Every call adds the prefix in front and the line end behind, so the texts passed in carry
    // neither unless they need an extra one.
    const auto print = [&](const QString& text) { out += prefix + text + end; };
    print(QStringLiteral(" "));
    print(QStringLiteral(" ") + RemoveAccents(c.salonName));
    print(Rule);
    print(QStringLiteral(" "));
    print(QStringLiteral(" Data:") + dates::toDisplay(c.date) + QStringLiteral("        Comanda: ") +
          c.ticket);
    print(QStringLiteral(" Cliente:") + RemoveAccents(c.client));
    print(QStringLiteral(" "));
    print(Rule);
    print(QStringLiteral(" Produto(s)/Servico(s)"));
    for (const CouponLine& l : c.lines) {
        print(RemoveAccents(l.description));
        print(amountsLine(l));
    }
    print(Rule);
    print(prefix + QStringLiteral("Forma Pgto ") + RemoveAccents(c.paymentForm));
    print(blanks(20) + QStringLiteral("Total Servicos") + c.services.toString());
    print(blanks(20) + QStringLiteral("Total Produtos") + c.products.toString());
    print(blanks(20) + QStringLiteral("Total..........") + c.total.toString());
    print(blanks(20) + QStringLiteral("Valor Recebido.") + c.received.toString());
    print(blanks(20) + QStringLiteral("Troco..........") + c.change.toString());
    print(Rule);
    // The whole message is one print: its inner lines are parted by CR LF and carry no prefix of
    // their own.
    print(prefix + messageLines(RemoveAccents(c.message)).join(end));
    out += prefix + prefix + prefix;
    return cp1252::encode(out);
}

} // namespace tervix::printouts
