/*
 * Prints a ticket's sheets and coupons, and tells the user when one cannot be made. The two coupon
 * functions share askedCoupon, which puts the question and reads the recorded sale; the coupon
 * then goes as lines to printLines or as bytes to sendToReceiptPrinter, which also serve callers
 * that bring their own text. The sheets go through the calling window's ReportControl instead.
 * Nothing is kept between calls.
 */
#include "ticket/windows/TicketPrinting.h"

#include "cash/DayCashPrint.h"
#include "data/Clock.h"
#include "data/DataError.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/UserSession.h"
#include "reports/widgets/QtReportOutput.h"
#include "reports/widgets/ReportControl.h"
#include "ticket/TicketPrintouts.h"

#include <QApplication>

#include <optional>

namespace tervix::ticketprinting {

namespace {

// The coupon of the ticket's recorded sale, after the question; none (and the user told why,
// unless the answer was No) when there is nothing to print.
std::optional<printouts::Coupon> askedCoupon(AppContext& context, const QString& ticket, Money received)
{
    // The question comes before the reading, so a No reads no data and shows no further message.
    if (!context.messages.ask(printouts::confirmPrint()))
        return std::nullopt;
    std::optional<printouts::Coupon> coupon;
    try {
        coupon = printouts::recordedCoupon(context.folder, ticket, received, context.clock.today());
    } catch (const DataError& e) {
        context.messages.warn(printouts::printFailed() + u'\n' + e.message());
        return std::nullopt;
    }
    // The reading went well but found no sale: this has its own message, apart from the failed
    // reading above.
    if (!coupon)
        context.messages.warn(printouts::noRecordedSale(ticket));
    return coupon;
}

} // namespace

ReportRun printTicketSheet(AppContext& context, ReportControl& control, const QString& ticket,
                           const QString& client)
{
    printouts::TicketSheet sheet;
    try {
        sheet = printouts::ticketSheetOf(context.folder, ticket, context.session.salonName);
    } catch (const DataError& e) {
        context.messages.warn(printouts::ticketSheetFailed() + u'\n' + e.message());
        return ReportRun::Failed;
    }
    // Set only after the reading, whose assignment replaces the whole sheet and would wipe it; an
    // empty `client` keeps the stored one.
    if (!client.isEmpty())
        sheet.client = client;
    return control.run(printouts::ticketSheet(sheet), printouts::ticketSheetFailed());
}

ReportRun printSaleSheet(AppContext& context, ReportControl& control, const QString& ticket)
{
    // No gives Cancelled, not Failed, so a caller such as comanda2, which closes on Failed, stays
    // open.
    if (!context.messages.ask(printouts::confirmPrint()))
        return ReportRun::Cancelled;
    return control.run(printouts::saleSheet(ticket), printouts::printFailed());
}

bool printCoupon(AppContext& context, const QString& ticket, Money received, QPagedPaintDevice* device)
{
    const auto coupon = askedCoupon(context, ticket, received);
    // askedCoupon has already told whatever there was to tell.
    if (!coupon)
        return false;
    return printLines(context, printouts::couponLines(*coupon), device);
}

bool printDosCoupon(AppContext& context, const QString& ticket, Money received, const QString& device)
{
    const auto coupon = askedCoupon(context, ticket, received);
    if (!coupon)
        return false;
    return sendToReceiptPrinter(context, printouts::dosCouponBytes(*coupon), device);
}

bool printLines(AppContext& context, const QStringList& lines, QPagedPaintDevice* device)
{
    // The default printer, as it is set up; with none installed, the preview (print or PDF).
    const bool printed =
        device ? printouts::paintCoupon(lines, device) > 0
               : QtReportOutput::printOrPreview(
                     QApplication::activeWindow(), QStringLiteral("Cupom"),
                     [lines](QPagedPaintDevice* d) { return printouts::paintCoupon(lines, d); });
    // With a `device`, a paintCoupon result of 0 counts as not printed and is told here.
    if (!printed)
        context.messages.warn(printouts::printFailed());
    return printed;
}

bool sendToReceiptPrinter(AppContext& context, const QByteArray& bytes, const QString& device)
{
    QString error;
    // The setting is read at each call, and only when no device is given.
    if (!daycashprint::writeToReceiptPrinter(device.isEmpty() ? daycashprint::receiptPrinterDevice() : device,
                                             bytes, &error)) {
        context.messages.warn(printouts::printFailed() + u'\n' + error);
        return false;
    }
    return true;
}

} // namespace tervix::ticketprinting
