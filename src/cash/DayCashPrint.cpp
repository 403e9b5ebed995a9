/*
 * Turns the cash window's shown texts into a coupon and sends it raw to the receipt printer.
 * couponText() lays out the lines, couponBytes() encodes them, and writeToReceiptPrinter()
 * delivers them to the device that receiptPrinterDevice() names; the caller chains these steps. No
 * book is read here, so the coupon repeats what the window held.
 */
#include "cash/DayCashPrint.h"

#include "data/Dates.h"
#include "data/FixedPoint.h"
#include "foundation/Cp1252.h"

#include <QFile>
#include <QSettings>

namespace tervix::daycashprint {

namespace {

const QString Rule = QStringLiteral("      =====================================");

// "###,##0.00" over a text the window shows; a text that is no amount prints as it is.
QString asTotal(const QString& shown)
{
    const QString text = shown.trimmed();
    if (text.isEmpty())
        return text;
    // Parsing and writing again brings amounts to one format; a text that does not parse goes out
    // untrimmed.
    const auto amount = Money::parse(text);
    return amount ? amount->toString(2) : shown;
}

} // namespace

QString couponText(const CouponContent& c)
{
    QStringList lines;
    lines << QStringLiteral(" ") << QStringLiteral(" ") << Rule;
    lines << QStringLiteral("  ") + c.salonName;
    lines << QStringLiteral("  RELATORIO DE CAIXA");
    lines << QStringLiteral("  DATA: ") + dates::toDisplay(c.day);
    lines << Rule << QStringLiteral("       SAIDAS - DESCRITIVO    VALOR") << Rule;
    // Compares the operation exactly, so each call below picks out one kind from the same list.
    const auto section = [&](const QString& operation) {
        for (const ShownEntry& e : c.entries)
            if (e.operation == operation)
                lines << e.history + QStringLiteral("  -  ") + asTotal(e.amount);
    };
    section(QStringLiteral("Débito"));
    lines << Rule << QStringLiteral("      ENTRADAS - DESCRITIVO    VALOR") << Rule;
    section(QStringLiteral("Crédito"));
    lines << Rule;
    lines << QStringLiteral("  DEBITOS  ") + asTotal(c.debits);
    lines << QStringLiteral("  CREDITOS ") + asTotal(c.credits);
    lines << QStringLiteral("  SALDO    ") + asTotal(c.balance);
    lines << Rule;
    for (int i = 0; i < 4; ++i)
        lines << QStringLiteral(" ");
    // The cut code has to stay last: text after it would land on the next coupon.
    lines << QString(QChar(27)) + QLatin1Char('i');
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QByteArray couponBytes(const CouponContent& content)
{
    return cp1252::encode(couponText(content));
}

QString receiptPrinterDevice()
{
    return QSettings()
        .value(QStringLiteral("receiptPrinter/device"), QStringLiteral("/dev/usb/lp0"))
        .toString();
}

bool writeToReceiptPrinter(const QString& device, const QByteArray& bytes, QString* error)
{
    QFile printer(device);
    // Append keeps the earlier coupons when the setting names an ordinary file.
    if (!printer.open(QIODevice::WriteOnly | QIODevice::Append)) {
        if (error)
            *error = QStringLiteral("Não foi possível abrir a impressora de cupons (%1).").arg(device);
        return false;
    }
    // QFile buffers, so a write that took every byte may still fail on its way to the device;
    // flush() brings that failure out here.
    if (printer.write(bytes) != bytes.size() || !printer.flush()) {
        if (error)
            *error = QStringLiteral("A impressora de cupons não recebeu o relatório (%1).").arg(device);
        return false;
    }
    return true;
}

} // namespace tervix::daycashprint
