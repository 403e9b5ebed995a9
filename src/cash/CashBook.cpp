#include "cash/CashBook.h"

#include "data/Codes.h"
#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/Dates.h"
#include "data/Schema.h"
#include "data/StoredAmount.h"
#include "data/Transaction.h"

namespace tervix {

namespace {

const QString CashFile = QStringLiteral("Caixa.Mdb");
constexpr int CodeWidth = 7;

Money moneyOf(const QVariant& v)
{
    return v.isNull() ? Money() : Money::fromStored(v);
}

// The debits and credits of the rows of `from` (the book CADA, or its yearly totals CAIXAANO,
// which have the same A2 and A5) that `where` selects.
CashTotals summed(DataFile& file, const QString& from, const QString& where, const QVariantList& values,
                  CashBook::OperationMatch match)
{
    const QString operation = match == CashBook::OperationMatch::Exact
                                  ? QStringLiteral("A2 = ?")
                                  : QStringLiteral("A2 = ? COLLATE CASEFOLD");
    // The kept years hold sums, not the book's rows: a year marked as one its book cannot add up
    // is refused naming the book's row.
    const QString amount = storedamount::checked(from, QStringLiteral("A5"));
    Rows q =
        file.query(QStringLiteral("SELECT SUM(CASE WHEN %1 THEN %3 END), SUM(CASE WHEN %1 THEN %3 END) "
                                  "FROM %2 ")
                           .arg(operation, from, amount) +
                       where,
                   QVariantList{CashEntry::debit(), CashEntry::credit()} + values);
    CashTotals t;
    if (q.next()) {
        t.debits = moneyOf(q.value(0));
        t.credits = moneyOf(q.value(1));
    }
    return t;
}

QString timeOfDay(const QDateTime& now)
{
    return now.time().toString(QStringLiteral("HH:mm:ss"));
}

// An entry of the book as the cash window's "Apaga" picks it.
posting::SingleRow entryRow(const QString& code)
{
    return {QStringLiteral("CADA"),
            QStringLiteral("CODIGO"),
            code,
            QStringLiteral("ORIGEM"),
            QStringLiteral("O lançamento %1 do caixa").arg(code),
            CashFile};
}

} // namespace

void CashTotals::add(const CashEntry& e)
{
    if (e.isDebit())
        debits += e.amount;
    else if (e.isCredit())
        credits += e.amount;
}

void CashTotals::add(const CashTotals& more)
{
    debits += more.debits;
    credits += more.credits;
}

CashTotals CashTotals::of(const QList<CashEntry>& entries)
{
    CashTotals t;
    for (const CashEntry& e : entries)
        t.add(e);
    return t;
}

QString CashBook::add(const CashEntry& entry, const PostingSource& source)
{
    // The cash window's own entries (typed, the opening, the closing) are refused beyond the bound
    // in the words every window uses for it.
    if (!amountlimit::fits(entry.amount))
        throw DataError(amountlimit::tooLarge() + QStringLiteral(" Nada foi gravado."));
    DataFile file(m_folder, CashFile);
    Transaction transaction(file);
    const QString code = post(transaction, entry, source);
    transaction.commit();
    return code;
}

void CashBook::attach(DataFile& connection)
{
    connection.attach(CashFile, QStringLiteral("caixa"));
}

QString CashBook::post(Transaction& transaction, const CashEntry& entry, const PostingSource& source)
{
    posting::requireOpen(transaction);
    amountlimit::require({entry.amount});
    DataFile& file = transaction.file();
    const QString schemaName = file.schemaOf(CashFile);
    const QString book = schema::quoted(schemaName);
    const QString code =
        nextCode(file, QStringLiteral("CADA"), QStringLiteral("CODIGO"), CodeWidth, schemaName);
    if (code.size() > CodeWidth)
        throw DataError(QStringLiteral("O livro caixa atingiu o limite de 9.999.999 lançamentos."));
    // Inside the transaction no other writer can take the code; finding it taken means a damaged
    // book, and the posting stops rather than writing nothing or over another entry.
    if (file.scalar(QStringLiteral("SELECT 1 FROM %1.CADA WHERE CODIGO = ?").arg(book), {code}).isValid())
        throw DataError(QStringLiteral("O código %1 do livro caixa já está em uso.").arg(code));
    file.exec(QStringLiteral("INSERT INTO %1.CADA (CODIGO, A1, A2, A3, A4, A5, A6, PLANO, NOME, ORIGEM) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                  .arg(book),
              {code, dates::bindable(entry.date), entry.operation, entry.document, entry.type,
               qlonglong(entry.amount.raw()), entry.history, entry.plan, entry.salonName, source.key()});
    return code;
}

int CashBook::removePosted(Transaction& transaction, const PostingSource& source)
{
    return posting::removeRows(transaction, CashFile, QStringLiteral("CADA"), QStringLiteral("ORIGEM"),
                               source);
}

QStringList CashBook::postedCodes(DataFile& connection, const PostingSource& source)
{
    Rows q =
        connection.query(QStringLiteral("SELECT CODIGO FROM %1.CADA WHERE ORIGEM = ? ORDER BY CODIGO")
                             .arg(schema::quoted(connection.schemaOf(CashFile))),
                         {source.key()});
    QStringList codes;
    while (q.next())
        codes << q.value(0).toString();
    return codes;
}

QStringList CashBook::postedOn(DataFile& connection, const PostingSource& source, const QDate& date,
                               const QString& operation, Money amount)
{
    Rows q =
        connection.query(QStringLiteral("SELECT CODIGO FROM %1.CADA WHERE ORIGEM = ? AND A1 IS ? AND "
                                        "A2 = ? AND A5 = ? ORDER BY CODIGO")
                             .arg(schema::quoted(connection.schemaOf(CashFile))),
                         {source.key(), dates::bindable(date), operation, qlonglong(amount.raw())});
    QStringList codes;
    while (q.next())
        codes << q.value(0).toString();
    return codes;
}

QStringList CashBook::entriesLike(DataFile& connection, const CashEntry& like, const QString& sourceKey)
{
    QString sql = QStringLiteral("SELECT CODIGO FROM %1.CADA WHERE COALESCE(ORIGEM, '') = ? AND A2 = ? AND "
                                 "A3 = ? AND A4 = ? AND A5 = ? AND A6 = ?")
                      .arg(schema::quoted(connection.schemaOf(CashFile)));
    QVariantList values{sourceKey.isNull() ? QStringLiteral("") : sourceKey,
                        like.operation,
                        like.document,
                        like.type,
                        qlonglong(like.amount.raw()),
                        like.history};
    if (like.date.isValid()) {
        sql += QStringLiteral(" AND A1 = ?");
        values << dates::bindable(like.date);
    }
    Rows q = connection.query(sql + QStringLiteral(" ORDER BY CODIGO"), values);
    QStringList codes;
    while (q.next())
        codes << q.value(0).toString();
    return codes;
}

bool CashBook::removeEntry(Transaction& transaction, const QString& code)
{
    posting::requireOpen(transaction);
    DataFile& file = transaction.file();
    return file.query(QStringLiteral("DELETE FROM %1.CADA WHERE CODIGO = ?")
                          .arg(schema::quoted(file.schemaOf(CashFile))),
                      {code})
               .numRowsAffected() > 0;
}

CashBook::Removal CashBook::remove(const QString& code, const posting::SettlementBooks& books)
{
    if (code.isEmpty())
        return {};
    DataFile file(m_folder, CashFile);
    return posting::removeSingleRow(file, entryRow(code), books);
}

QString CashBook::removalRefusal(const QString& code, const posting::SettlementBooks& books) const
{
    if (code.isEmpty())
        return {};
    DataFile file(m_folder, CashFile);
    posting::attachBooks(file, books);
    return posting::singleRowRefusal(file, entryRow(code), books).value_or(QString());
}

QString CashBook::fileName()
{
    return CashFile;
}

QString CashBook::openCash(Money amount, const QDateTime& now)
{
    CashEntry e;
    e.date = now.date();
    e.operation = CashEntry::credit();
    e.document = timeOfDay(now);
    e.amount = amount;
    e.history = openingHistory();
    return add(e, opening());
}

QString CashBook::closeCash(Money amount, const QDateTime& now)
{
    CashEntry e;
    e.date = now.date();
    e.operation = CashEntry::debit();
    e.document = timeOfDay(now);
    e.amount = amount;
    e.history = closingHistory();
    return add(e, closing());
}

QList<CashEntry> CashBook::read(const QString& where, const QString& order, const QVariantList& values) const
{
    DataFile file(m_folder, CashFile);
    // The entries' amounts are added up and shown: held to the bound as a sum holds them.
    Rows q =
        file.query(QStringLiteral("SELECT CODIGO, A1, A2, A3, A4, %1, A6, PLANO, NOME, ORIGEM FROM CADA ")
                           .arg(storedamount::checked(QStringLiteral("CADA"), QStringLiteral("A5"))) +
                       where + QStringLiteral(" ORDER BY ") + order,
                   values);
    QList<CashEntry> out;
    while (q.next()) {
        CashEntry e;
        e.code = q.value(0).toString();
        e.date = dates::fromStored(q.value(1).toString());
        e.operation = q.value(2).toString();
        e.document = q.value(3).toString();
        e.type = q.value(4).toString();
        e.amount = moneyOf(q.value(5));
        e.history = q.value(6).toString();
        e.plan = q.value(7).toString();
        e.salonName = q.value(8).toString();
        e.source = PostingSource::fromKey(q.value(9).toString());
        out.append(e);
    }
    return out;
}

QList<CashEntry> CashBook::entriesOn(const QDate& day) const
{
    return read(QStringLiteral("WHERE A1 = ?"), QStringLiteral("CODIGO"), {dates::bindable(day)});
}

QList<CashEntry> CashBook::allEntries() const
{
    // Entries without a date sort first, as an empty date does.
    return read(QString(), QStringLiteral("A1, CODIGO"), {});
}

CashTotals CashBook::sums(const QString& where, const QVariantList& values, OperationMatch match) const
{
    DataFile file(m_folder, CashFile);
    return summed(file, QStringLiteral("CADA"), where, values, match);
}

CashTotals CashBook::totalsOn(const QDate& day) const
{
    return sums(QStringLiteral("WHERE A1 = ?"), {dates::bindable(day)}, OperationMatch::Exact);
}

Money CashBook::operationTotalOn(const QDate& day, const QString& operation) const
{
    DataFile file(m_folder, CashFile);
    return moneyOf(file.scalar(QStringLiteral("SELECT %1 FROM CADA WHERE A1 = ? AND A2 = ?")
                                   .arg(storedamount::sum(QStringLiteral("CADA"), QStringLiteral("A5"))),
                               {dates::bindable(day), operation}));
}

CashTotals CashBook::totalsBetween(const QDate& from, const QDate& to, OperationMatch match) const
{
    if (!from.isValid() || !to.isValid())
        return {};
    // The whole years inside the period come from the totals the book keeps per year (CAIXAANO,
    // kept by the file's own triggers in each posting's transaction); only the rows of a first or
    // last year that the period begins or ends inside are read, so a balance from 1980 reads one
    // year of entries, not ten.
    const int firstYear = from.dayOfYear() == 1 ? from.year() : from.year() + 1;
    const int lastYear = to.month() == 12 && to.day() == 31 ? to.year() : to.year() - 1;
    DataFile file(m_folder, CashFile);
    const auto rows = [&](const QDate& a, const QDate& b) {
        return summed(file, QStringLiteral("CADA"), QStringLiteral("WHERE A1 >= ? AND A1 <= ?"),
                      {dates::bindable(a), dates::bindable(b)}, match);
    };
    if (firstYear > lastYear || from.year() < 1000 || to.year() > 9999)
        return rows(from, to);
    CashTotals t = summed(file, QStringLiteral("CAIXAANO"), QStringLiteral("WHERE ANO >= ? AND ANO <= ?"),
                          {QString::number(firstYear), QString::number(lastYear)}, match);
    if (from.year() < firstYear)
        t.add(rows(from, QDate(firstYear - 1, 12, 31)));
    if (to.year() > lastYear)
        t.add(rows(QDate(lastYear + 1, 1, 1), to));
    return t;
}

CashTotals CashBook::bookTotals() const
{
    // Every dated entry is counted in its year's kept total (CAIXAANO), whatever the date (past,
    // today or to come); an entry without a date is in no year and is found through the date
    // index. So the balance of ten years reads a few dozen kept rows, not the whole book.
    DataFile file(m_folder, CashFile);
    CashTotals t = summed(file, QStringLiteral("CAIXAANO"), QString(), {}, OperationMatch::Exact);
    t.add(
        summed(file, QStringLiteral("CADA"), QStringLiteral("WHERE A1 IS NULL"), {}, OperationMatch::Exact));
    return t;
}

Money CashBook::openReceivablesOn(const QDate& day) const
{
    DataFile file(m_folder, QStringLiteral("Receber.mdb"));
    return moneyOf(file.scalar(QStringLiteral("SELECT %1 FROM CADA WHERE C1 = ? AND TP LIKE 'A%'")
                                   .arg(storedamount::sum(QStringLiteral("CADA"), QStringLiteral("C5"))),
                               {dates::bindable(day)}));
}

QList<PaymentFormTotal> CashBook::totalsByPaymentForm(const QDate& day, const QStringList& forms) const
{
    QList<PaymentFormTotal> out;
    for (const QString& form : forms)
        out.append(PaymentFormTotal{form, {}, {}, {}});
    if (forms.isEmpty())
        return out;
    // The forms go in as a small table numbered in their order; each file's rows of the day are
    // found through its date and grouped by the form they match. A form listed twice gets its
    // sums twice, as it would asking form by form.
    QStringList marks;
    QVariantList values;
    for (qsizetype i = 0; i < forms.size(); ++i) {
        marks << QStringLiteral("(%1, ?)").arg(i);
        values << forms[i];
    }
    const QVariant date = dates::bindable(day);
    values << date << CashEntry::credit() << date << date;
    DataFile cash(m_folder, CashFile);
    cash.attach(QStringLiteral("Receber.mdb"), QStringLiteral("receber"));
    cash.attach(QStringLiteral("cartao.mdb"), QStringLiteral("cartao"));
    Rows q = cash.query(
        QStringLiteral("WITH f(i, form) AS (VALUES %1) "
                       "SELECT 0, f.i, %2 FROM f JOIN main.CADA c "
                       " ON c.A1 = ? AND c.A2 = ? AND c.A4 = f.form COLLATE CASEFOLD GROUP BY f.i "
                       "UNION ALL "
                       "SELECT 1, f.i, %3 FROM f JOIN receber.CADA r "
                       " ON r.C1 = ? AND r.TP = 'A' COLLATE CASEFOLD AND r.C4 = f.form COLLATE CASEFOLD "
                       " GROUP BY f.i "
                       "UNION ALL "
                       "SELECT 2, f.i, %4 FROM f JOIN cartao.cartao k "
                       " ON k.data = ? AND k.cartao = f.form COLLATE CASEFOLD GROUP BY f.i")
            .arg(marks.join(u','),
                 storedamount::sum(QStringLiteral("CADA"), QStringLiteral("A5"), QStringLiteral("c")),
                 storedamount::sum(QStringLiteral("CADA"), QStringLiteral("C5"), QStringLiteral("r"),
                                   QStringLiteral("receber")),
                 storedamount::sum(QStringLiteral("cartao"), QStringLiteral("valor"), QStringLiteral("k"),
                                   QStringLiteral("cartao"))),
        values);
    while (q.next()) {
        PaymentFormTotal& t = out[q.value(1).toInt()];
        const Money sum = moneyOf(q.value(2));
        switch (q.value(0).toInt()) {
        case 0:
            t.cash = sum;
            break;
        case 1:
            t.receivables = sum;
            break;
        default:
            t.cards = sum;
            break;
        }
    }
    return out;
}

QString CashBook::listAmount(Money amount)
{
    QString text = amount.toString(2); // rounded half away from zero
    if (text.startsWith(QStringLiteral("0,")))
        text.remove(0, 1);
    else if (text.startsWith(QStringLiteral("-0,")))
        text.remove(1, 1);
    return text;
}

QString CashBook::totalAmount(Money amount)
{
    return amount.toString(2); // rounded half away from zero
}

std::optional<Money> CashBook::typedAmount(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return Money::parse(t);
}

} // namespace tervix
