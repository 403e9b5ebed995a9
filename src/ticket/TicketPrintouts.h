#pragma once

#include "data/FixedPoint.h"
#include "reports/ReportRequest.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QPagedPaintDevice;

namespace tervix {

class DataFolder;

// The four printouts of a ticket: the service sheet ("Imprime comanda", comando.rpt over the
// services), the sale sheet ("Imprime JT/Laser", venda.rpt over the sales register), the coupon on
// the default printer ("Imprime Cupom") and the coupon on the receipt printer ("Imprime Cupom
// DOS"). None of them writes anything.
//
// Everything here works from a data folder and a ticket number and reads what is recorded: the
// ticket's header for the service sheet, its sales-register lines (NRF = the number) for the sale
// sheet and the coupons. So any window that records a sale under a number of its own (the ticket
// window, the simplified ticket, the sale closing) prints it with the same calls: build the request
// or the coupon from the number, then run the request through the window's report control or send
// the coupon to its printer. A caller whose sale is not in the sales register fills a Coupon itself;
// the text and the bytes only depend on it.
namespace printouts {

// --- Service sheet ("Imprime comanda"): the salon's services with the ticket's head, to be
// marked while the client is in the salon. Usable at any time, recorded or not.
struct TicketSheet
{
    QString salonName;
    QString ticket;  // the ticket's number, as the window shows it
    QString client;  // as typed: the service sheet prints accents
    QString address; // the salon profile's address, city and CNPJ
    QString city;
    QString taxNumber;
};

// The head of the service sheet of `ticket`: its client from the ticket's header (empty when no
// ticket has that number yet: the window then gives the client it shows) and the salon's
// address, city and CNPJ from the salon profile (empty when there is none). Throws DataError.
TicketSheet ticketSheetOf(DataFolder& folder, const QString& ticket, const QString& salonName);
// comando.rpt over FILI.mdb, with the formulas nome, cli, NR, A10, A11 and A12 in that order
// (each value one quoted text whatever it holds), to the preview window.
ReportRequest ticketSheet(const TicketSheet& sheet);

// --- Sale sheet ("Imprime JT/Laser", and the viewer's print): venda.rpt over regi.mdb, the lines
// whose NRF is `ticket`, to the preview window. A number with no recorded sale gives a sheet
// without lines.
ReportRequest saleSheet(const QString& ticket);

// --- Coupons.

// One line of the sale as the coupons print it.
struct CouponLine
{
    QString quantity;    // as the closing list shows it: "1" for a service, "2,000" for a product
    QString description; // the service or product
    Money unitPrice;
    Money subtotal;
};

// What a coupon prints. Texts are as recorded: the coupon itself takes the accents away.
struct Coupon
{
    QString salonName;
    QDate date; // the day the coupon is printed
    QString ticket;
    QString client;
    QList<CouponLine> lines;
    QString paymentForm;
    Money services;
    Money products;
    Money total;
    Money received;
    Money change;
    QString message; // "Mensagem para impressão:", line breaks kept
};

// The coupon of the sale recorded for `ticket`, printed on `today`: salon, client, lines, payment
// form, totals and message as the sales register holds them. The amount received is not recorded:
// the caller gives the one its closing shows, and the change is what it exceeds the total by
// (zero when it does not). nullopt when no sale is recorded for the number. Throws DataError.
std::optional<Coupon> recordedCoupon(const DataFolder& folder, const QString& ticket, Money received,
                                     const QDate& today);

// The quantity as the closing list and the coupons show it: "1" for a service line, the product's
// quantity with three decimals ("2,000").
QString quantityText(const QString& code, Quantity quantity);

// "Imprime Cupom": the printed lines, top to bottom, without line ends.
QStringList couponLines(const Coupon& coupon);
// Paints the lines on the device (the default printer, or a PDF in tests): the printers' "Draft"
// face (a fixed-pitch one where there is none), bold, 9 points, one page after another. Returns
// the number of pages; 0 when the device cannot be painted on.
int paintCoupon(const QStringList& lines, QPagedPaintDevice* device);

// "Imprime Cupom DOS": the bytes for the receipt printer (each print led by ESC SI, lines ended
// by CR LF, Windows-1252), to be written with daycashprint::writeToReceiptPrinter.
QByteArray dosCouponBytes(const Coupon& coupon);

// The question asked before the sale sheet and the coupons.
inline QString confirmPrint()
{
    return QStringLiteral("Confirma impressão?");
}
// The service sheet could not be made.
inline QString ticketSheetFailed()
{
    return QStringLiteral("Erro ao gerar relatório.");
}
// A coupon asked for a ticket whose sale is not recorded.
inline QString noRecordedSale(const QString& ticket)
{
    return QStringLiteral("A comanda %1 não tem venda gravada: clique em Grava operação antes de imprimir o "
                          "cupom.")
        .arg(ticket);
}
// The sale sheet or a coupon could not be made or sent.
inline QString printFailed()
{
    return QStringLiteral("Erro ao gerar impressão - verifique a impressora padrão.");
}

} // namespace printouts
} // namespace tervix
