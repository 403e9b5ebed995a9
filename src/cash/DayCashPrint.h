#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace tervix {

// The cash coupon "RELATORIO DE CAIXA": the day as the cash window shows it, on the receipt
// printer, ending with the paper cut.
namespace daycashprint {

// One row of the cash window's list, as shown: the operation, the history and the amount
// (",50" below one real).
struct ShownEntry
{
    QString operation;
    QString history;
    QString amount;
};

struct CouponContent
{
    QString salonName;
    QDate day;                 // the window's date field
    QList<ShownEntry> entries; // in list order
    QString debits;            // the captions under "VALOR DÉBITOS:", "VALOR CRÉDITOS:", "SALDO DO CAIXA:"
    QString credits;
    QString balance;
};

// The coupon's text, one line per printed line, every line ended by "\n", the last one being
// the receipt printers' paper cut ESC "i". Debit rows first, then credit rows, each in list order;
// a row of any other operation is left out. Amounts print "###,##0.00" (",50" prints "0,50").
QString couponText(const CouponContent& content);

// The bytes sent to the printer: the text in Windows-1252, control codes kept.
QByteArray couponBytes(const CouponContent& content);

// The receipt printer's device or file: the setting "receiptPrinter/device", /dev/usb/lp0 when unset.
QString receiptPrinterDevice();

// Writes the bytes raw to the device. Returns false, with a Portuguese message, when the printer
// cannot be opened or does not take every byte.
bool writeToReceiptPrinter(const QString& device, const QByteArray& bytes, QString* error = nullptr);

} // namespace daycashprint
} // namespace tervix
