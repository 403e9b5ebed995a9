/*
 * Keeps the gift rules and the clients' point balances, each in its own file. Balances are reached
 * in two ways: the functions that take a folder open the file themselves, while credit() and
 * takeBack() work on the caller's connection and leave the commit to the caller, who must have
 * called attach() first. Both ways find the client by the folded name and take the lowest rowid,
 * so they change the same row. Amounts are written as the raw integer of a Quantity and read back
 * through a checked column expression.
 */
#include "clients/Loyalty.h"

#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/PostingSource.h"
#include "data/Schema.h"
#include "data/StoredAmount.h"
#include "data/TextCollation.h"
#include "data/Transaction.h"

namespace tervix::loyalty {

namespace {
const QString GiftFile = QStringLiteral("PONTO2.mdb");
const QString BalanceFile = QStringLiteral("ponto3.mdb");

// A client's points as read for a figure or a posting: a balance, so any integer, but another
// tool's "12,50" stops the read naming the file, the field and the row, as a sum over it would.
QString pointsOf(const QString& schemaName = QStringLiteral("main"))
{
    // The schema name lets the same check run on the attached file; the default serves a file
    // opened directly.
    return storedamount::checked(QStringLiteral("PONTO"), QStringLiteral("PONTO"), {}, schemaName);
}
} // namespace

// The text starts with four decimals, so the zeros cut are decimals only: "150,5000" becomes
// "150,5", and "150,0000" becomes "150," and then "150". The comma stops the loop before it
// reaches the zero of 150.
QString pointsText(Quantity points)
{
    QString text = fixed::format(points.raw(), 4, false);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u','))
        text.chop(1);
    return text;
}

QStringList productNames(const DataFolder& folder)
{
    DataFile products(folder, QStringLiteral("produ.mdb"));
    // In this file the table named CLIENTE holds the products. The folded name and the code settle
    // ties between equal sort keys.
    return products.column(QStringLiteral("SELECT A1 FROM CLIENTE ORDER BY NOMEORDEM, NOMEBUSCA, CD"));
}

QList<GiftRule> giftRules(const DataFolder& folder)
{
    DataFile gifts(folder, GiftFile);
    // The rowid gives rules with the same gift a fixed order from one reading to the next.
    Rows q = gifts.query(QStringLiteral("SELECT A1, A2 FROM PONTO ORDER BY A2 COLLATE CASEFOLD, rowid"));
    QList<GiftRule> out;
    while (q.next())
        out << GiftRule{q.value(0).toString(), q.value(1).toString()};
    return out;
}

void addGiftRule(const DataFolder& folder, const GiftRule& rule)
{
    DataFile gifts(folder, GiftFile);
    gifts.exec(QStringLiteral("INSERT INTO PONTO (A1, A2) VALUES (?, ?)"), {rule.points, rule.gift});
}

int deleteGiftRule(const DataFolder& folder, const GiftRule& rule)
{
    DataFile gifts(folder, GiftFile);
    // Plain '=' on the stored text: the rule is the exact pair the staff typed.
    Rows q =
        gifts.query(QStringLiteral("DELETE FROM PONTO WHERE A1 = ? AND A2 = ?"), {rule.points, rule.gift});
    return q.numRowsAffected();
}

QList<Balance> balances(const DataFolder& folder)
{
    DataFile points(folder, BalanceFile);
    Rows q = points.query(
        QStringLiteral("SELECT NOME, %1 FROM PONTO ORDER BY NOME COLLATE CASEFOLD, rowid").arg(pointsOf()));
    QList<Balance> out;
    while (q.next())
        out << Balance{q.value(0).toString(), Quantity::fromStored(q.value(1))};
    return out;
}

// The balance is read and written in one transaction. With 100 points stored and 150 redeemed, -50
// is written and returned.
std::optional<Quantity> redeem(const DataFolder& folder, const QString& client, Quantity points)
{
    DataFile file(folder, BalanceFile);
    Transaction tx(file);
    Rows q =
        file.query(QStringLiteral("SELECT rowid, %1 FROM PONTO WHERE NOMEBUSCA = ? ORDER BY rowid LIMIT 1")
                       .arg(pointsOf()),
                   {text::folded(client)});
    if (!q.next())
        return std::nullopt;
    const qint64 row = q.value(0).toLongLong();
    const Quantity balance = Quantity::fromStored(q.value(1)) - points;
    // Both values are taken out of the row before this, because the query can't be read once it is
    // finished.
    q.finish();
    file.exec(QStringLiteral("UPDATE PONTO SET PONTO = ? WHERE rowid = ?"), {qlonglong(balance.raw()), row});
    tx.commit();
    return balance;
}

void attach(DataFile& connection)
{
    connection.attach(BalanceFile, QStringLiteral("ponto3"));
}

namespace {

// Asks the connection under which schema the balance file is attached, so the statements reach
// that PONTO table and not one of the same name in the main file.
QString balancesIn(DataFile& connection)
{
    return schema::quoted(connection.schemaOf(BalanceFile)) + QStringLiteral(".PONTO");
}

// The client's balance row (the first of the name, as redeem() finds it) and its points.
std::optional<std::pair<qint64, Quantity>> balanceRow(DataFile& c, const QString& client)
{
    // One folded comparison serves credit() and takeBack(), so points are taken back from the row
    // they were added to.
    Rows q = c.query(QStringLiteral("SELECT rowid, %2 FROM %1 WHERE NOMEBUSCA = ? ORDER BY rowid LIMIT 1")
                         .arg(balancesIn(c), pointsOf(c.schemaOf(BalanceFile))),
                     {text::folded(client)});
    if (!q.next())
        return std::nullopt;
    return std::pair{q.value(0).toLongLong(), Quantity::fromStored(q.value(1))};
}

} // namespace

// Nothing is committed here: the credit stands or falls with the caller's ticket. A stored 100
// with a change of -30 becomes 70, and a client without a row starts at the points given, even
// when they are negative.
Quantity credit(Transaction& transaction, const QString& client, Quantity points)
{
    posting::requireOpen(transaction);
    DataFile& c = transaction.file();
    const auto row = balanceRow(c, client);
    if (!row) {
        // The folded name is stored too; without it the next credit would not find this row and
        // would add a second one.
        c.exec(QStringLiteral("INSERT INTO %1 (NOME, PONTO, NOMEBUSCA) VALUES (?, ?, ?)").arg(balancesIn(c)),
               {client, qlonglong(points.raw()), text::folded(client)});
        return points;
    }
    const Quantity balance = row->second + points;
    c.exec(QStringLiteral("UPDATE %1 SET PONTO = ? WHERE rowid = ?").arg(balancesIn(c)),
           {qlonglong(balance.raw()), row->first});
    return balance;
}

// Only an exact zero removes the row: 30 less 30 deletes it, 50 less 30 leaves 20, and 10 less 30
// leaves -20 stored.
void takeBack(Transaction& transaction, const QString& client, Quantity points)
{
    posting::requireOpen(transaction);
    DataFile& c = transaction.file();
    const auto row = balanceRow(c, client);
    if (!row)
        return;
    const Quantity balance = row->second - points;
    if (balance.isZero())
        c.exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(balancesIn(c)), {row->first});
    else
        c.exec(QStringLiteral("UPDATE %1 SET PONTO = ? WHERE rowid = ?").arg(balancesIn(c)),
               {qlonglong(balance.raw()), row->first});
}

void deleteAllBalances(const DataFolder& folder)
{
    DataFile points(folder, BalanceFile);
    points.exec(QStringLiteral("DELETE FROM PONTO"));
}

ReportRequest balancesReport()
{
    ReportRequest r;
    r.dataFile = QStringLiteral("\\ponto3.mdb");
    r.templateName = QStringLiteral("\\ponto.rpt");
    return r;
}

} // namespace tervix::loyalty
