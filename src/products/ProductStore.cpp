/*
 * Keeps the product rows of produ.mdb and turns them into records, list lines, codes and prices.
 * Reads take their columns through readColumns, which holds the amounts to their bound, and
 * fixedAt turns the stored numbers into fixed-point values. Writes that open the file themselves
 * run in a Transaction and last only once commit is reached; moveStock joins the caller's
 * transaction instead and leaves the commit to it. Methods share no state beyond the folder
 * reference, so every read sees what the file holds at that moment.
 */
#include "products/ProductStore.h"

#include "data/CodeBrowser.h"
#include "data/Codes.h"
#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/Dates.h"
#include "data/NamePageModel.h"
#include "data/PostingSource.h"
#include "data/Schema.h"
#include "data/StoredAmount.h"
#include "data/TextCollation.h"
#include "data/Transaction.h"

namespace tervix {

namespace {

const QString ProductFile = QStringLiteral("produ.mdb");
// Shorter codes come first, so codes made of digits sort by value: 9 comes before 10, which plain
// text order would reverse.
const QString CodeOrder = QStringLiteral("length(CD), CD");
// The order is a contract: fromRow reads by these positions, and the insert in save binds its
// values in the same sequence after the code.
const QString Columns = QStringLiteral("CD, des, A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11, A12, A13");
// A product's amounts: its maximum discount, minimum, cost, price and stock.
const QString Amounts = QStringLiteral("des, A6, A7, A8, A9");

template <class T> T fixedAt(const Rows& q, int i)
{
    return T::fromStored(q.value(i)); // a NULL reads as zero
}

// Expects a row selected with Columns in its exact order; a field moved or added there shifts the
// indexes used here.
ProductRecord fromRow(const Rows& q)
{
    ProductRecord r;
    r.code = q.value(0).toString();
    r.maxDiscount = fixedAt<Percent>(q, 1);
    r.description = q.value(2).toString();
    r.barCode = q.value(3).toString();
    r.date = dates::fromStored(q.value(4).toString());
    r.size = q.value(5).toString();
    r.supplier = q.value(6).toString();
    r.minimum = fixedAt<Quantity>(q, 7);
    r.cost = fixedAt<Money>(q, 8);
    r.price = fixedAt<Money>(q, 9);
    r.stock = fixedAt<Quantity>(q, 10);
    r.group = q.value(11).toString();
    r.status = q.value(12).toString();
    r.picture = q.value(13).toString();
    r.notes = q.value(14).toString();
    return r;
}

// Serves lookups where finding nothing is a normal answer: an empty result gives nullopt, not an
// empty code.
std::optional<QString> firstCode(Rows q)
{
    if (q.next())
        return q.value(0).toString();
    return std::nullopt;
}

} // namespace

std::optional<ProductRecord> ProductStore::load(const QString& code) const
{
    DataFile file(m_folder, ProductFile);
    Rows q = file.query(
        QStringLiteral("SELECT %1 FROM CLIENTE WHERE CD = ?").arg(ProductStore::readColumns(Columns)),
        {code});
    if (!q.next())
        return std::nullopt;
    return fromRow(q);
}

ProductRecord ProductStore::save(ProductRecord r, KeepStoredFields keep)
{
    // Checked on the values as passed in, before the file is opened, so a cost or price that
    // `keep` replaces further down must still be within the bound.
    amountlimit::require({r.cost, r.price});
    // Done before the values are gathered, because the folded copy and the sort key are both made
    // from this upper-case text.
    r.description = r.description.toUpper();
    if (r.barCode.isEmpty())
        r.barCode = r.code;
    if (r.picture.isEmpty())
        r.picture = QStringLiteral("imagem.bmp");
    DataFile file(m_folder, ProductFile);
    Transaction transaction(file);
    // Read inside the transaction that writes, so the kept values and the choice between update
    // and insert rest on the same state of the row.
    Rows stored = file.query(
        QStringLiteral("SELECT %1 FROM CLIENTE WHERE CD = ?").arg(readColumns(QStringLiteral("A7, A8, A9"))),
        {r.code});
    const bool exists = stored.next();
    // The row's values go into the record itself, so they are written back unchanged and the
    // returned record shows them. For a new code there is nothing to keep and the passed values
    // stand.
    if (exists) {
        if (keep.cost)
            r.cost = fixedAt<Money>(stored, 0);
        if (keep.price)
            r.price = fixedAt<Money>(stored, 1);
        if (keep.stock)
            r.stock = fixedAt<Quantity>(stored, 2);
    }
    // Ends the read before the same row is written and the transaction committed.
    stored.finish();
    // Sixteen values in the order of both statements below: des, A1 to A13, then the two search
    // copies of the description. Amounts are bound as raw integers, not as decimal text.
    const QVariantList values{qlonglong(r.maxDiscount.raw()),
                              r.description,
                              r.barCode,
                              dates::bindable(r.date),
                              r.size,
                              r.supplier,
                              qlonglong(r.minimum.raw()),
                              qlonglong(r.cost.raw()),
                              qlonglong(r.price.raw()),
                              qlonglong(r.stock.raw()),
                              r.group,
                              r.status,
                              r.picture,
                              r.notes,
                              text::folded(r.description),
                              text::sortKey(r.description)};
    // Only the place of the code differs: last for the WHERE of the update, first for the insert,
    // where CD leads the columns.
    if (exists) {
        QVariantList update = values;
        update << r.code;
        file.exec(
            QStringLiteral("UPDATE CLIENTE SET des = ?, A1 = ?, A2 = ?, A3 = ?, A4 = ?, A5 = ?, A6 = ?, "
                           "A7 = ?, A8 = ?, A9 = ?, A10 = ?, A11 = ?, A12 = ?, A13 = ?, NOMEBUSCA = ?, "
                           "NOMEORDEM = ? WHERE CD = ?"),
            update);
    } else {
        QVariantList insert{r.code};
        insert << values;
        file.exec(QStringLiteral("INSERT INTO CLIENTE (%1, NOMEBUSCA, NOMEORDEM) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                      .arg(Columns),
                  insert);
    }
    transaction.commit();
    return r;
}

bool ProductStore::remove(const QString& code)
{
    DataFile file(m_folder, ProductFile);
    Transaction transaction(file);
    // A missing code leaves before anything is written, so the transaction has nothing to commit.
    if (!file.scalar(QStringLiteral("SELECT 1 FROM CLIENTE WHERE CD = ?"), {code}).isValid())
        return false;
    file.exec(QStringLiteral("DELETE FROM CLIENTE WHERE CD = ?"), {code});
    transaction.commit();
    return true;
}

QString ProductStore::nextCode() const
{
    DataFile file(m_folder, ProductFile);
    // The namespace is needed: inside the class the bare name would find this method instead of
    // the free function.
    return tervix::nextCode(file, QStringLiteral("CLIENTE"), QStringLiteral("CD"), CodeWidth);
}

int ProductStore::count() const
{
    DataFile file(m_folder, ProductFile);
    return file.scalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTE")).toInt();
}

// A null pointer picks the query without a group filter. Both queries select the same five
// columns, so one loop reads either, and equal descriptions fall back to code order.
QList<ProductStore::ListRow> ProductStore::rows(const QString* group) const
{
    DataFile file(m_folder, ProductFile);
    // The group filter is exact (letter case included): compared with the default collation.
    const QString columns = readColumns(QStringLiteral("A9, CD, A1, A7, A8"));
    Rows q = group ? file.query(QStringLiteral("SELECT %1 FROM CLIENTE WHERE A10 = ? "
                                               "ORDER BY A1 COLLATE CASEFOLD, %2")
                                    .arg(columns, CodeOrder),
                                {*group})
                   : file.query(QStringLiteral("SELECT %1 FROM CLIENTE "
                                               "ORDER BY A1 COLLATE CASEFOLD, %2")
                                    .arg(columns, CodeOrder));
    QList<ListRow> out;
    while (q.next())
        out << ListRow{fixedAt<Quantity>(q, 0), q.value(1).toString(), q.value(2).toString(),
                       fixedAt<Money>(q, 3), fixedAt<Money>(q, 4)};
    return out;
}

QList<ProductStore::ListRow> ProductStore::list() const
{
    return rows(nullptr);
}

QList<ProductStore::ListRow> ProductStore::listGroup(const QString& group) const
{
    return rows(&group);
}

// NOMEBUSCA is filled by save from the description, so code that writes A1 by another way must
// refresh it too or searches will miss the new text.
NameIndex ProductStore::nameIndex()
{
    return {ProductFile, QStringLiteral("CLIENTE"), QStringLiteral("A1"), QStringLiteral("NOMEBUSCA")};
}

// Amounts decides which of the requested fields get the check; a new amount column must be added
// there as well as to Columns.
QString ProductStore::readColumns(const QString& fields, const QString& schemaName)
{
    return storedamount::columns(QStringLiteral("CLIENTE"), fields, Amounts, schemaName);
}

std::optional<QString> ProductStore::findByDescription(const QString& description) const
{
    DataFile file(m_folder, ProductFile);
    return firstCode(
        file.query(QStringLiteral("SELECT CD FROM CLIENTE WHERE A1 = ? COLLATE CASEFOLD ORDER BY %1 LIMIT 1")
                       .arg(CodeOrder),
                   {description}));
}

std::optional<QString> ProductStore::findByBarCode(const QString& barCode) const
{
    DataFile file(m_folder, ProductFile);
    return firstCode(
        file.query(QStringLiteral("SELECT CD FROM CLIENTE WHERE A2 = ? COLLATE CASEFOLD ORDER BY %1 LIMIT 1")
                       .arg(CodeOrder),
                   {barCode}));
}

// This and the three methods after it build a CodeBrowser for each call, so no position is
// remembered: previous and next start from the code they are given.
std::optional<QString> ProductStore::first() const
{
    return CodeBrowser(m_folder, ProductFile, QStringLiteral("CLIENTE"), QStringLiteral("CD")).first();
}

std::optional<QString> ProductStore::last() const
{
    return CodeBrowser(m_folder, ProductFile, QStringLiteral("CLIENTE"), QStringLiteral("CD")).last();
}

std::optional<QString> ProductStore::previous(const QString& code) const
{
    return CodeBrowser(m_folder, ProductFile, QStringLiteral("CLIENTE"), QStringLiteral("CD")).previous(code);
}

std::optional<QString> ProductStore::next(const QString& code) const
{
    return CodeBrowser(m_folder, ProductFile, QStringLiteral("CLIENTE"), QStringLiteral("CD")).next(code);
}

// Runs one pass inside the transaction its caller has opened. The column name comes from the enum,
// never from typed text, which is why it can be placed directly in the SQL.
int ProductStore::adjustIn(DataFile& file, const QString& group, PriceField field, Percent percent)
{
    const QString column = field == PriceField::Sale ? QStringLiteral("A8") : QStringLiteral("A7");
    Rows q = file.query(QStringLiteral("SELECT CD, %1 FROM CLIENTE WHERE A10 = ? ORDER BY %2")
                            .arg(readColumns(column), CodeOrder),
                        {group});
    // New prices are all worked out before the first update, so a refused amount stops the pass
    // with no row written and the select is not reading rows while they change.
    QList<QPair<QString, Money>> changes;
    while (q.next()) {
        // Without this the empty price would read as zero and the update would store a zero in its
        // place.
        if (q.value(1).isNull())
            continue; // no price to change
        changes.append({q.value(0).toString(), adjustedPrice(fixedAt<Money>(q, 1), percent)});
        // A raise that takes a price beyond the bound of every amount changes no price at all.
        amountlimit::require({changes.last().second});
    }
    for (const auto& [code, price] : changes)
        file.exec(QStringLiteral("UPDATE CLIENTE SET %1 = ? WHERE CD = ?").arg(column),
                  {qlonglong(price.raw()), code});
    // Counts the rows written, including those whose price came out the same after rounding.
    return int(changes.size());
}

int ProductStore::adjustGroup(const QString& group, PriceField field, Percent percent)
{
    DataFile file(m_folder, ProductFile);
    Transaction transaction(file);
    const int changed = adjustIn(file, group, field, percent);
    transaction.commit();
    return changed;
}

int ProductStore::adjustPrices(const QString& group, PriceField field, Percent raise, Percent discount)
{
    if (group.isEmpty())
        return 0;
    QList<Percent> passes;
    // The tests cross over on purpose of the sale rule: each percentage is queued when the other
    // is zero. A raise of 10 with a discount of 5 queues nothing; on the cost price the same pair
    // queues 10, then -5.
    if (field == PriceField::Sale) {
        if (discount.isZero())
            passes << raise;
        if (raise.isZero())
            passes << -discount;
    } else {
        if (!raise.isZero())
            passes << raise;
        if (!discount.isZero())
            passes << -discount;
    }
    // Decided before the file is opened, so a refused or empty adjustment touches nothing.
    if (passes.isEmpty() || !adjustmentRefusal(discount).isEmpty())
        return 0;
    DataFile file(m_folder, ProductFile);
    Transaction transaction(file);
    // The second pass works on the prices the first one left: a cost of 10,00 raised by 10 and
    // lowered by 10 goes to 11,00 and ends at 9,90. A failure in either pass leaves both
    // uncommitted.
    for (Percent p : passes)
        adjustIn(file, group, field, p);
    transaction.commit();
    return int(passes.size());
}

QString ProductStore::adjustmentRefusal(Percent discount)
{
    // Exactly 100 is accepted and brings prices to zero.
    if (discount > Percent::fromUnits(100))
        return QStringLiteral("O desconto não pode passar de 100%. Nenhum preço foi alterado.");
    return QString();
}

Money ProductStore::addToStockTotal(Money total, Quantity stock, Money price)
{
    // The product is rounded first, then the sum to cents: 3 units at 10,3227 make 30,9681, and a
    // total of 5,00 becomes 35,97.
    const Money share = price.times(stock, Rounding::HalfAwayFromZero);
    return (total + share).rounded(2, Rounding::HalfAwayFromZero);
}

Money ProductStore::adjustedPrice(Money price, Percent percent)
{
    // Only the share is rounded: 5 per cent of 10,3227 is 0,516135, kept as 0,5161, giving
    // 10,8388. A tie goes to the even digit, so 1 per cent of 0,0050 adds nothing.
    return price + percentOf(price, percent, Rounding::HalfEven);
}

QString priceText(Money price)
{
    // Raw amounts count ten-thousandths, so a remainder of zero means whole cents: 125000 shows as
    // 12,50.
    if (price.raw() % 100 == 0)
        return price.toString(2);
    QString shown = price.toString(4);
    // Stops within the decimals, since the last two digits are not both zero here: 10,3220 becomes
    // 10,322.
    while (shown.endsWith(u'0'))
        shown.chop(1);
    return shown;
}

void ProductStore::attach(DataFile& connection)
{
    connection.attach(QStringLiteral("produ.mdb"), QStringLiteral("produ"));
}

bool ProductStore::moveStock(Transaction& transaction, const QString& code, Quantity change)
{
    // Checked first because nothing is committed here: the movement stands or falls with the
    // caller's posting.
    posting::requireOpen(transaction);
    DataFile& c = transaction.file();
    // Looked up from the file name, so the table and the checked stock column refer to the same
    // database whatever its alias on this connection.
    const QString schemaName = c.schemaOf(QStringLiteral("produ.mdb"));
    const QString table = schema::quoted(schemaName) + QStringLiteral(".CLIENTE");
    // SQLite would add to a text "12,50" as to 12 ten-thousandths: the stock is added to as a sum
    // takes it, or the posting stops naming the product.
    return c.query(QStringLiteral("UPDATE %1 SET A9 = %2 + ? WHERE CD = ?")
                       .arg(table, readColumns(QStringLiteral("A9"), schemaName)),
                   {qlonglong(change.raw()), code})
               .numRowsAffected() > 0;
}

} // namespace tervix
