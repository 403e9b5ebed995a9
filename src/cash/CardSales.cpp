/*
 * Stores, lists, sums and deletes card sales, and copies listed rows into the print buffer. add()
 * opens its own connection and transaction around post(), while a caller with a wider transaction
 * calls attach() first and then post() or removePosted() itself. Rows leave by two routes: all
 * those of one posting through origem, or a single one by cd, subject to the posting rules.
 * listByPeriod() and totalByPeriod() repeat the same filter and have to change together.
 */
#include "cash/CardSales.h"

#include "data/DataFile.h"
#include "data/Dates.h"
#include "data/Schema.h"
#include "data/StoredAmount.h"
#include "data/Transaction.h"
#include "reports/ReportBuffer.h"

namespace tervix::cardsales {

namespace {
const QString CardFile = QStringLiteral("cartao.mdb");

// A card sale as the card window's double click picks it.
posting::SingleRow saleRow(qint64 cd)
{
    // Shared by remove() and removalRefusal(), so the question asked beforehand and the deletion
    // itself judge the same row by the same origem column.
    return {QStringLiteral("cartao"),
            QStringLiteral("cd"),
            cd,
            QStringLiteral("origem"),
            QStringLiteral("A venda no cartão número %1").arg(cd),
            CardFile};
}

} // namespace

qint64 add(const DataFolder& folder, const CardSale& sale, const PostingSource& source)
{
    DataFile file(folder, CardFile);
    Transaction transaction(file);
    const qint64 cd = post(transaction, sale, source);
    // Reached only when post() returns; an exception from it skips the commit.
    transaction.commit();
    return cd;
}

void attach(DataFile& connection)
{
    connection.attach(CardFile, QStringLiteral("cartao"));
}

qint64 post(Transaction& transaction, const CardSale& sale, const PostingSource& source)
{
    posting::requireOpen(transaction);
    // Checked before the INSERT, so an amount beyond the limit stops the posting with no row
    // written.
    amountlimit::require({sale.valor});
    DataFile& file = transaction.file();
    // The schema is looked up by file name because cartao.mdb is the main file under add() but an
    // attached one in a caller's connection. An unqualified table name could reach another file's
    // table there.
    Rows q = file.query(
        QStringLiteral("INSERT INTO %1.cartao (data, comanda, cliente, cartao, valor, atendido, origem) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)")
            .arg(schema::quoted(file.schemaOf(CardFile))),
        {dates::bindable(sale.data), sale.comanda, sale.cliente, sale.cartao, qlonglong(sale.valor.raw()),
         sale.atendido, source.key()});
    // cd is the table's rowid, so the id SQLite reports for this INSERT is the sale's number.
    return q.lastInsertId().toLongLong();
}

int removePosted(Transaction& transaction, const PostingSource& source)
{
    return posting::removeRows(transaction, CardFile, QStringLiteral("cartao"), QStringLiteral("origem"),
                               source);
}

QList<CardSale> listByPeriod(const DataFolder& folder, const QDate& from, const QDate& to,
                             const QString& paymentForm)
{
    QList<CardSale> sales;
    DataFile file(folder, CardFile);
    // The sales' amounts make the list's total: each is held to the bound as a sum holds it, over
    // the sales of the chosen payment form only (compared exactly, as the user typed it), so a
    // sale of another form does not stop the list.
    QString sql =
        QStringLiteral("SELECT cd, data, comanda, cliente, cartao, %1, atendido, origem FROM cartao "
                       "WHERE data >= ? AND data <= ?")
            .arg(storedamount::checked(QStringLiteral("cartao"), QStringLiteral("valor")));
    QVariantList values{dates::bindable(from), dates::bindable(to)};
    if (!paymentForm.isEmpty()) {
        // The condition and its value are added together, after the two dates, since the marks are
        // filled by position.
        sql += QStringLiteral(" AND cartao = ?");
        values << paymentForm;
    }
    Rows q = file.query(sql + QStringLiteral(" ORDER BY data, cd"), values);
    while (q.next()) {
        CardSale s;
        // The indexes follow the SELECT list: 5 is the checked amount expression, not the plain
        // valor column.
        s.cd = q.value(0).toLongLong();
        s.data = dates::fromStored(q.value(1).toString());
        s.comanda = q.value(2).toString();
        s.cliente = q.value(3).toString();
        s.cartao = q.value(4).toString();
        s.valor = Money::fromStored(q.value(5));
        s.atendido = q.value(6).toString();
        s.source = PostingSource::fromKey(q.value(7).toString());
        sales << s;
    }
    return sales;
}

Money total(const QList<CardSale>& sales)
{
    // Starts at zero, which is also the result for an empty list.
    Money sum;
    for (const CardSale& s : sales)
        sum += s.valor;
    return sum;
}

Money totalByPeriod(const DataFolder& folder, const QDate& from, const QDate& to, const QString& paymentForm)
{
    DataFile file(folder, CardFile);
    // Opens the file and leaves the work to the overload below, so both give the same sum.
    return totalByPeriod(file, from, to, paymentForm);
}

Money totalByPeriod(DataFile& file, const QDate& from, const QDate& to, const QString& paymentForm)
{
    QVariantList values{dates::bindable(from), dates::bindable(to)};
    QString sql = QStringLiteral("SELECT %1 FROM cartao WHERE data >= ? AND data <= ?")
                      .arg(storedamount::sum(QStringLiteral("cartao"), QStringLiteral("valor")));
    if (!paymentForm.isEmpty()) {
        // Compared exactly, as the list compares it (SQLite's own comparison of text).
        sql += QStringLiteral(" AND cartao = ?");
        values << paymentForm;
    }
    return Money::fromStored(file.scalar(sql, values));
}

posting::SingleRemoval remove(const DataFolder& folder, qint64 cd)
{
    DataFile file(folder, CardFile);
    return posting::removeSingleRow(file, saleRow(cd));
}

QString removalRefusal(const DataFolder& folder, qint64 cd)
{
    DataFile file(folder, CardFile);
    // No refusal becomes an empty string, which the caller reads as leave to delete.
    return posting::singleRowRefusal(file, saleRow(cd)).value_or(QString());
}

QStringList paymentForms(const DataFolder& folder)
{
    DataFile fp(folder, QStringLiteral("fp.mdb"));
    // The collation affects the order only. The text comes back as stored, and it must reach the
    // period filter unchanged because that compares exactly.
    return fp.column(QStringLiteral("SELECT A1 FROM A1 ORDER BY A1 COLLATE CASEFOLD"));
}

QString listAmount(Money amount)
{
    // The comma is part of the test, so only a lone zero goes: "0,50" becomes ",50", "-0,50"
    // becomes "-,50" and zero becomes ",00", while "10,00" stays whole.
    QString text = amount.toString(2);
    // "###,###.00" writes no zero before the decimal comma.
    if (text.startsWith(QLatin1String("0,")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0,")))
        text.remove(1, 1);
    return text;
}

QString totalAmount(Money amount)
{
    return amount.toString(2);
}

void fillReportBuffer(const DataFolder& folder, const QString& di, const QString& df,
                      const QList<ListedRow>& rows)
{
    // Paired by position with the values added below: T1 takes valor, between cartao in C4 and
    // atendido in C6. The period is repeated on every row.
    static const QStringList fields{QStringLiteral("DI"), QStringLiteral("DF"), QStringLiteral("C1"),
                                    QStringLiteral("C2"), QStringLiteral("C3"), QStringLiteral("C4"),
                                    QStringLiteral("T1"), QStringLiteral("C6"), QStringLiteral("C7")};
    auto buffer = ClearReportBuffer(folder, QStringLiteral("TMP12.MDB"), QStringLiteral("A1"));
    for (const ListedRow& r : rows)
        buffer->add(fields,
                    {di, df, r.data, r.comanda, r.cliente, r.cartao, r.valor, r.atendido, r.controle});
    // Needed even when no row was added, as the emptying belongs to the same transaction.
    buffer->commit();
}

ReportRequest report()
{
    // Only describes the print job; fillReportBuffer() has to commit its rows before the report is
    // run.
    ReportRequest r;
    r.dataFile = QStringLiteral("\\TMP12.MDB");
    r.templateName = QStringLiteral("\\tmp19.rpt");
    r.destination = ReportDestination::Window;
    return r;
}

} // namespace tervix::cardsales
