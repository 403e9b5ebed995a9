#pragma once

#include "data/FixedPoint.h"
#include "reports/ReportRequest.h"

#include <QDate>
#include <QList>
#include <QString>

namespace tervix {

class DataFolder;

// A commission line picked into a voucher (the window's "Ficha", "Serviço", "Valor", "Data").
struct VoucherLine
{
    qint64 lineId = 0; // the sales-register row: a line is picked once
    QString ticket;
    QString item;
    Money commission; // as the list shows it, to the centavo
    QDate date;
};

// The voucher being made in "Vales sobres os serviços realizados": the picked lines and the
// voucher's value, and its recording. Recording rewrites the print buffer vale.mdb and books the
// voucher as a cash-book debit ("CAIXA") or an open payable ("CONTAS") in one transaction, so
// the buffer never shows a voucher that was not booked. A voucher is booked once: after its
// recording it can only be printed, and the next pick starts a new voucher.
class VoucherEditor
{
public:
    static QString toCash() { return QStringLiteral("CAIXA"); }
    static QString toPayables() { return QStringLiteral("CONTAS"); }
    static QString cashPlan() { return QStringLiteral("Despesas com vale"); }
    static QString payableDescription() { return QStringLiteral("VALE P/ PGTO FUTURO"); }

    // Adds the line and its commission to the value. False (nothing changes) when the line is
    // in the voucher already.
    bool pick(const VoucherLine& line);
    const QList<VoucherLine>& lines() const { return m_lines; }

    Money value() const { return m_value; }
    // The value typed in "VALOR DO VALE:"; false for a text that is not an amount.
    bool setValueText(const QString& text);

    bool booked() const { return m_booked; }

    // Why the voucher cannot be recorded now (Portuguese), or empty.
    QString refusal(const QString& professional, const QString& destination) const;

    struct Recorded
    {
        bool ok = false;
        QString message; // Portuguese, when refused
        QString code;    // the cash entry's or the payable's code
    };
    // Records the voucher for the professional (as typed) named `fullName` in the register, dated
    // `today`. Refused, with nothing written, when refusal() says so. Throws DataError when a
    // file fails (nothing written then either).
    Recorded record(const DataFolder& folder, const QString& professional, const QString& fullName,
                    const QString& destination, const QDate& today);

private:
    QList<VoucherLine> m_lines;
    Money m_value;
    bool m_booked = false;
};

// vale.rpt over vale.mdb, with the salon's name as the formula QUORIM.
ReportRequest voucherReport(const QString& salonName);

} // namespace tervix
