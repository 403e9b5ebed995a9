#pragma once

#include "commissions/CommissionRule.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tervix {

class DataFolder;

// One sales-register line with its commission, as the commission lists show it.
struct CommissionLine
{
    qint64 id = 0;        // the register row, so a pick or a payment names exactly this line
    QString number;       // nr
    QDate date;           // data
    QString client;       // CLI
    QString professional; // profissi
    Money subtotal;       // subtot
    Percent rate;         // the percentage the rule gave
    Money commission;     // unrounded, ten-thousandths
    QString ticket;       // NRF
    QString item;         // produto
    QString code;         // cod
    QString state;        // pcomi: "A PAGAR" or "PAGO"
};

// A voucher paid: a cash-book debit tagged "VALE" for the professional, or a voucher booked to the
// payables and settled.
struct VoucherPaid
{
    QDate date;
    Money amount;
};

// What one listing asks for.
struct CommissionQuery
{
    QDate from;
    QDate to;
    QString professional; // empty: every professional
    bool productsOnly = false;
    commission::Mode mode = commission::Mode::ByService;
    // The voucher window collapses lines that agree in every listed field (the same service
    // twice at the same price on one ticket) into one.
    bool collapseEqualLines = false;
};

// The commissions of the sales register (regi.mdb), with the professionals (profi.mdb) and the
// services (FILI.mdb) read once per listing, and the vouchers paid from the cash book. Every
// call opens its files for that call; names and dates are bound. Throws DataError.
class CommissionBook
{
public:
    explicit CommissionBook(const DataFolder& folder) : m_folder(folder) {}

    static QString tag() { return QStringLiteral("VALE"); }

    // The lines of the period (both days included), in date order, each with its rate and
    // commission. A professional is compared ignoring letter case. A product line is a line
    // whose code is neither "SERV" nor empty.
    QList<CommissionLine> lines(const CommissionQuery& query) const;

    // The vouchers paid to the professional (whole name, letter case ignored) within the period,
    // both days included: the cash-book debits tagged exactly "VALE", in code order, then the
    // settled payables of type exactly "VALE", in the order paid. A voucher booked to the payables
    // is counted once, as its payable, whether or not its settlement debited the cash book.
    QList<VoucherPaid> vouchersPaid(const QString& professional, const QDate& from, const QDate& to) const;

    // The professional of that nickname (letter case ignored; the first by code).
    struct Professional
    {
        QString nickname;
        QString fullName;
        commission::ProfessionalTerms terms;
    };
    std::optional<Professional> professional(const QString& nickname) const;

    // The shown totals: commissions rounded to centavos line by line; vouchers summed.
    static Money shownTotal(const QList<CommissionLine>& lines);
    static Money total(const QList<VoucherPaid>& vouchers);

private:
    const DataFolder& m_folder;
};

} // namespace tervix
