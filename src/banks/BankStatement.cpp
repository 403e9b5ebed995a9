/*
 * Turns the stored movements of an account into the figures of its statement. The database does
 * the adding in sumMovements, which fills a Sums; ComputeStatementBalances then derives the
 * balances from it without touching the file. The column and order helpers give SQL fragments that
 * the movement list uses too, so list and sums select by the same date. Nothing here keeps state
 * between calls.
 */
#include "banks/BankStatement.h"

#include "banks/BankAccountStore.h"
#include "cash/CashBook.h"
#include "data/DataFile.h"
#include "data/Dates.h"
#include "data/StoredAmount.h"

namespace tervix::bankstatement {

// The position of the text is cast to Order, so the array must follow the enum: "HISTÓRICO" is at
// 3, which is Order::Description. The comparison is exact, accents and letter case included.
std::optional<Order> orderOf(const QString& entry)
{
    static const QString entries[] = {QStringLiteral("DT.VENC."), QStringLiteral("DT.EMISSÃO"),
                                      QStringLiteral("OPERAÇÃO"), QStringLiteral("HISTÓRICO"),
                                      QStringLiteral("NR.DOC."),  QStringLiteral("VALOR")};
    for (int i = 0; i < 6; ++i)
        if (entry == entries[i])
            return Order(i);
    return std::nullopt;
}

QString column(DateField field)
{
    return field == DateField::Operation ? QStringLiteral("D1") : QStringLiteral("D4");
}

QString orderBy(Order order)
{
    // Dates are ISO text and amounts integers: the order is chronological and numeric. The code
    // keeps equal values in the order they were posted.
    static const char* columns[] = {"D4", "D1", "D2", "D3", "D20", "D5"};
    // The array is indexed by the enum value, so both must change together. Order::Document is 4
    // and gives "D20, CODIGO".
    return QStringLiteral("%1, CODIGO").arg(QString::fromLatin1(columns[int(order)]));
}

// Example with rounding: 10,00 at 0,25% is 100000 x 2500 / 100000000 = 2.5, which becomes 3
// centavos, or 0,03. Rounding first to ten-thousandths and then to centavos could shift such a
// result.
Money taxOf(Money amount, Percent percentage)
{
    // Straight to centavos, one rounding: amount (ten-thousandths) x percentage (ten-thousandths)
    // / 100 / 10000 gives ten-thousandths, and a hundred of them make a centavo.
    const std::int64_t centavos =
        fixed::mulDiv(amount.raw(), percentage.raw(), 100 * fixed::Scale * 100, Rounding::HalfAwayFromZero);
    return Money::fromHundredths(centavos);
}

// Example: debits 100,00 with taxes 1,00, credits 300,00 and a limit of 500,00 give debits 101,00,
// real 199,00 and withLimit 699,00. The real balance uses b.debits, which already holds the taxes,
// so it must be set after it.
Balances ComputeStatementBalances(const Sums& s, Money limit)
{
    Balances b;
    b.taxes = s.taxes;
    b.debits = s.debits + s.taxes;
    b.credits = s.credits;
    b.real = b.credits - b.debits;
    // The limit stays out of this balance, and so do movements that are not yet marked.
    b.bank = s.clearedCredits - (s.clearedDebits + s.clearedTaxes);
    b.withLimit = b.real + limit;
    return b;
}

// Callers should go on with the key of the returned account, since sumMovements binds its key
// exactly as given.
std::optional<BankAccountRecord> LoadStatementAccount(const DataFolder& folder, const QString& typedKey)
{
    return BankAccountStore(folder).loadByKey(typedKey);
}

Sums sumMovements(DataFile& file, const QString& key, DateField field, const QDate& from, const QDate& to)
{
    const QString date = column(field);
    // Two searches of the (E1, date) index: the movements of the period and those without a date.
    const QString amount = storedamount::checked(QStringLiteral("BAN"), QStringLiteral("D5"));
    const QString tax = storedamount::checked(QStringLiteral("BAN"), QStringLiteral("D7"));
    // Placeholder %1 is the date column, %2 the checked amount and %3 the checked tax. The key is
    // bound twice, once for each side of the OR.
    Rows q = file.query(
        QStringLiteral("SELECT "
                       "SUM(CASE WHEN D2 = 'Débito' THEN %2 END), "
                       "SUM(CASE WHEN D2 = 'Crédito' THEN %2 END), "
                       "SUM(CASE WHEN D2 = 'Débito' THEN %3 END), "
                       "SUM(CASE WHEN D2 = 'Débito' AND D6 = 'OK' THEN %2 END), "
                       "SUM(CASE WHEN D2 = 'Crédito' AND D6 = 'OK' THEN %2 END), "
                       "SUM(CASE WHEN D2 = 'Débito' AND D6 = 'OK' THEN %3 END) "
                       "FROM BAN WHERE (E1 = ? AND %1 >= ? AND %1 <= ?) OR (E1 = ? AND %1 IS NULL)")
            .arg(date, amount, tax),
        {key, dates::bindable(from), dates::bindable(to), key});
    Sums s;
    // An aggregate without GROUP BY returns one row even when no movement matches; its sums are
    // then NULL.
    if (q.next()) {
        // The pointers follow the order of the six SUM expressions; a sum moved in the query must
        // move here as well.
        Money* sums[] = {&s.debits,        &s.credits,        &s.taxes,
                         &s.clearedDebits, &s.clearedCredits, &s.clearedTaxes};
        for (int i = 0; i < 6; ++i)
            *sums[i] = Money::fromStored(q.value(i));
    }
    return s;
}

Sums sumMovements(const DataFolder& folder, const QString& key, DateField field, const QDate& from,
                  const QDate& to)
{
    // For callers without an open file; the other overload lets several sums share one.
    DataFile file(folder, QStringLiteral("Ban.Mdb"));
    return sumMovements(file, key, field, from, to);
}

QString listAmount(Money amount)
{
    return CashBook::listAmount(amount);
}

QString boxAmount(Money amount)
{
    return CashBook::totalAmount(amount);
}

} // namespace tervix::bankstatement
