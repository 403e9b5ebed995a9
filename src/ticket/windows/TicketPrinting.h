#pragma once

#include "data/FixedPoint.h"
#include "reports/ReportRunner.h"

#include <QString>

class QPagedPaintDevice;

namespace tervix {

struct AppContext;
class ReportControl;

// What the print buttons of the ticket windows do: the question, the printout of the ticket's
// recorded sale (printouts::), and the message when it cannot be made. The ticket window, the
// viewer vercoma, the simplified ticket and the sale closing call these with their own ticket
// numbers, so every one of them prints and fails alike.
namespace ticketprinting {

// "Imprime comanda": the service sheet through the window's report control, with no question.
// `client` is the client the window shows (kept as typed); empty: the ticket's stored client.
ReportRun printTicketSheet(AppContext& context, ReportControl& control, const QString& ticket,
                           const QString& client);

// "Imprime JT/Laser" and the viewer's print: "Confirma impressão?", then the sale sheet of the
// ticket through the window's report control. Cancelled when the answer is No.
ReportRun printSaleSheet(AppContext& context, ReportControl& control, const QString& ticket);

// "Imprime Cupom": "Confirma impressão?", then the coupon of the ticket's recorded sale on the
// default printer (`device`, when given, instead: a PDF in tests); on a computer without a
// printer, in the preview window, to print or save as PDF. `received` is the amount received
// that the window's closing shows. False when nothing was printed (No, no recorded sale, a
// printer that cannot be used: the last two say so).
bool printCoupon(AppContext& context, const QString& ticket, Money received,
                 QPagedPaintDevice* device = nullptr);

// "Imprime Cupom DOS": "Confirma impressão?", then the coupon's bytes to the receipt printer's
// device (the setting; `device` when given). False when nothing was printed.
bool printDosCoupon(AppContext& context, const QString& ticket, Money received, const QString& device = {});

// What the coupons above do once they have their text, for a receipt the window builds itself (the
// sale closing's): the lines on the default printer (`device`, when given, instead), or in the
// preview on a computer without a printer; the bytes to the receipt printer's device (the setting;
// `device` when given). A printout that cannot be made is told; false then.
bool printLines(AppContext& context, const QStringList& lines, QPagedPaintDevice* device = nullptr);
bool sendToReceiptPrinter(AppContext& context, const QByteArray& bytes, const QString& device = {});

} // namespace ticketprinting
} // namespace tervix
