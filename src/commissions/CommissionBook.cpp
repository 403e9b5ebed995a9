#include "commissions/CommissionBook.h"

#include "catalogue/ProfessionalStore.h"
#include "catalogue/Services.h"
#include "data/DataFile.h"
#include "data/Dates.h"
#include "data/StoredAmount.h"
#include "data/TextCollation.h"

#include <QHash>

namespace tervix {

namespace {

// A listing looks each line's professional and service up by name, ignoring letter case as the
// catalogue's look-ups do: both files are small and read once, the first record of a name wins.
// The rates make the commissions, so each is held to the bound as a sum holds an amount.
QHash<QString, commission::ProfessionalTerms> professionalsByName(const DataFolder& folder)
{
    QHash<QString, commission::ProfessionalTerms> out;
    DataFile file(folder, QStringLiteral("profi.mdb"));
    Rows q = file.query(QStringLiteral("SELECT %1 FROM CLIENTE ORDER BY CD, rowid")
                            .arg(ProfessionalStore::readColumns(QStringLiteral("A1, A8, A12"))));
    while (q.next()) {
        const QString key = text::folded(q.value(0).toString());
        if (!out.contains(key))
            out.insert(key, {Percent::fromStored(q.value(1)), q.value(2).toString()});
    }
    return out;
}

QHash<QString, commission::ServiceRates> servicesByName(const DataFolder& folder)
{
    QHash<QString, commission::ServiceRates> out;
    DataFile file(folder, QStringLiteral("FILI.mdb"));
    Rows q = file.query(QStringLiteral("SELECT %1 FROM FILI ORDER BY rowid")
                            .arg(services::readColumns(QStringLiteral("A1, A3, A4, A5"))));
    while (q.next()) {
        const QString key = text::folded(q.value(0).toString());
        if (!out.contains(key))
            out.insert(key, {Percent::fromStored(q.value(1)), Percent::fromStored(q.value(2)),
                             Percent::fromStored(q.value(3))});
    }
    return out;
}

bool isProductLine(const QString& code)
{
    return !code.isEmpty() && code != QStringLiteral("SERV");
}

} // namespace

QList<CommissionLine> CommissionBook::lines(const CommissionQuery& query) const
{
    if (!query.from.isValid() || !query.to.isValid())
        return {};
    const auto professionals = professionalsByName(m_folder);
    const auto services = servicesByName(m_folder);

    QString where = QStringLiteral("data >= ? AND data <= ?");
    QVariantList values{dates::bindable(query.from), dates::bindable(query.to)};
    if (!query.professional.isEmpty()) {
        where += QStringLiteral(" AND profissi = ? COLLATE CASEFOLD");
        values << query.professional;
    }
    if (query.productsOnly)
        where += QStringLiteral(" AND cod <> 'SERV' AND cod <> ''");
    // The subtotal makes the commission: held to the bound as a sum holds it.
    const QString subtotal = storedamount::checked(QStringLiteral("regi"), QStringLiteral("subtot"));
    const QString sql =
        query.collapseEqualLines
            ? QStringLiteral("SELECT MIN(rowid), nr, data, CLI, profissi, %2, NRF, produto, cod, MIN(pcomi) "
                             "FROM regi WHERE %1 "
                             "GROUP BY NOME, nr, data, CLI, profissi, subtot, produto, NRF, cod "
                             "ORDER BY data, MIN(rowid)")
                  .arg(where, subtotal)
            : QStringLiteral("SELECT rowid, nr, data, CLI, profissi, %2, NRF, produto, cod, pcomi "
                             "FROM regi WHERE %1 ORDER BY data, rowid")
                  .arg(where, subtotal);

    QList<CommissionLine> out;
    DataFile regi(m_folder, QStringLiteral("regi.mdb"));
    Rows q = regi.query(sql, values);
    while (q.next()) {
        CommissionLine l;
        l.id = q.value(0).toLongLong();
        l.number = q.value(1).toString();
        l.date = dates::fromStored(q.value(2).toString());
        l.client = q.value(3).toString();
        l.professional = q.value(4).toString();
        l.subtotal = Money::fromStored(q.value(5));
        l.ticket = q.value(6).toString();
        l.item = q.value(7).toString();
        l.code = q.value(8).toString();
        l.state = q.value(9).toString();
        std::optional<commission::ProfessionalTerms> terms;
        if (auto p = professionals.constFind(text::folded(l.professional)); p != professionals.constEnd())
            terms = *p;
        std::optional<commission::ServiceRates> rates;
        if (auto s = services.constFind(text::folded(l.item)); s != services.constEnd())
            rates = *s;
        l.rate = commission::lineRate(query.mode, terms, rates, isProductLine(l.code));
        l.commission = commission::lineCommission(l.subtotal, l.rate);
        out << l;
    }
    return out;
}

QList<VoucherPaid> CommissionBook::vouchersPaid(const QString& professional, const QDate& from,
                                                const QDate& to) const
{
    if (!from.isValid() || !to.isValid() || professional.isEmpty())
        return {};
    QList<VoucherPaid> out;
    // Each file's rows are read while its file is open: no row outlives the file it came from.
    const auto take = [&out](Rows& q) {
        while (q.next())
            out << VoucherPaid{dates::fromStored(q.value(0).toString()), Money::fromStored(q.value(1))};
    };
    {
        DataFile cash(m_folder, QStringLiteral("Caixa.Mdb"));
        Rows q = cash.query(QStringLiteral("SELECT A1, %1 FROM CADA WHERE A1 >= ? AND A1 <= ? AND A4 = ? "
                                           "AND A6 = ? COLLATE CASEFOLD ORDER BY CODIGO")
                                .arg(storedamount::checked(QStringLiteral("CADA"), QStringLiteral("A5"))),
                            {dates::bindable(from), dates::bindable(to), tag(), professional});
        take(q);
    }

    // A voucher booked to the payables ("CONTAS") is paid when its payable is settled: in the
    // payables search, whose cash debit carries the payable's control number and not "VALE", or in
    // the entry window, with no cash debit at all. Either way it is counted here, once, on the day
    // paid and for the amount paid (the payable's amount when none was typed).
    DataFile payables(m_folder, QStringLiteral("Pagar.mdb"));
    const QString paid = storedamount::checked(QStringLiteral("CADA"), QStringLiteral("C14"));
    Rows q =
        payables.query(QStringLiteral("SELECT C11, CASE WHEN %1 <> 0 THEN %1 ELSE %2 END FROM CADA "
                                      "WHERE C11 >= ? AND C11 <= ? AND C4 = ? AND C6 = ? COLLATE CASEFOLD "
                                      "AND TP LIKE 'B%' ORDER BY C11, CODIGO")
                           .arg(paid, storedamount::checked(QStringLiteral("CADA"), QStringLiteral("C5"))),
                       {dates::bindable(from), dates::bindable(to), tag(), professional});
    take(q);
    return out;
}

std::optional<CommissionBook::Professional> CommissionBook::professional(const QString& nickname) const
{
    if (nickname.isEmpty())
        return std::nullopt;
    const ProfessionalStore professionals(m_folder);
    const std::optional<QString> code = professionals.findByNickname(nickname);
    const std::optional<ProfessionalRecord> record = code ? professionals.load(*code) : std::nullopt;
    if (!record)
        return std::nullopt;
    return Professional{record->nickname, record->fullName, {record->commission, record->tableLetter}};
}

Money CommissionBook::shownTotal(const QList<CommissionLine>& lines)
{
    Money total;
    for (const CommissionLine& l : lines)
        total = commission::addToShownTotal(total, l.commission);
    return total;
}

Money CommissionBook::total(const QList<VoucherPaid>& vouchers)
{
    Money total;
    for (const VoucherPaid& v : vouchers)
        total += v.amount;
    return total;
}

} // namespace tervix
