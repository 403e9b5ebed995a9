#pragma once

#include "products/ProductRecord.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace tervix {

class DataFile;
class DataFolder;
struct NameIndex;
class Transaction;

// The fields of a stored product that other postings change: a stock movement, a sale or the
// deletion of a ticket move the stock, the price adjustment changes the prices. A save told to
// keep one leaves the value the row holds.
struct KeepStoredFields
{
    bool stock = false;
    bool cost = false;
    bool price = false;
};

// Which price of a product the adjustment by group changes.
enum class PriceField { Sale, Cost };

// The products of produ.mdb: load, save, delete, browse by code, look up by description or bar
// code, the list with its stock value totals, and the price adjustment of a group.
// Each call opens the file for its action and closes it; every value is a bound parameter.
class ProductStore
{
public:
    static constexpr int CodeWidth = 5;

    explicit ProductStore(const DataFolder& folder) : m_folder(folder) {}

    std::optional<ProductRecord> load(const QString& code) const;
    // Updates the row of the record's code, or adds it. The description is stored in upper case,
    // an empty bar code becomes the code and an empty picture name "imagem.bmp"; returns the
    // record as stored. The caller checks that the description is not empty.
    // The fields named in `keep` (those the user left as the window showed them) keep the value
    // the row holds now, read in the save's own transaction: a movement posted while the product
    // was on screen is not undone by saving an edited description.
    ProductRecord save(ProductRecord record, KeepStoredFields keep = {});
    // False when no product has that code. Sales and stock movements keep the code they carry.
    bool remove(const QString& code);

    // --- Inside a caller's transaction (a sale, the deletion of a ticket), produ.mdb attached to its
    // connection before the Transaction starts.
    static void attach(DataFile& connection);
    // Adds `change` (negative for a sale) to the stock of the product of `code`; false when no
    // product has that code (nothing changes). The stock may go below zero.
    static bool moveStock(Transaction& transaction, const QString& code, Quantity change);

    QString nextCode() const;
    int count() const;

    // A line of the list page.
    struct ListRow
    {
        Quantity stock;
        QString code;
        QString description;
        Money cost;
        Money price;
    };
    // Every product in description order, or only those whose group is exactly `group`
    // (letter case included); an empty group filter lists every product.
    QList<ListRow> list() const;
    QList<ListRow> listGroup(const QString& group) const;

    // Where the boxes that offer products find their descriptions: A1 through its folded copy.
    static NameIndex nameIndex();
    // A product's fields as a read takes them, in the order given: its amounts (maximum discount,
    // minimum, cost, price, stock) held to the bound as a sum holds them (storedamount::columns).
    // `schemaName`: where produ.mdb is reached ("main", or its alias when attached).
    static QString readColumns(const QString& fields, const QString& schemaName = QStringLiteral("main"));
    // The code of the first product whose description equals `description` ignoring letter case.
    std::optional<QString> findByDescription(const QString& description) const;
    // The code of the first product carrying this bar code.
    std::optional<QString> findByBarCode(const QString& barCode) const;

    std::optional<QString> first() const;
    std::optional<QString> last() const;
    std::optional<QString> previous(const QString& code) const;
    std::optional<QString> next(const QString& code) const;

    // Raises (positive) or lowers (negative) one price of every product whose group is exactly
    // `group` by `percent` per cent: all products change together or none does. Returns how
    // many products changed. Throws DataError, FixedPointOverflow.
    int adjustGroup(const QString& group, PriceField field, Percent percent);

    // What the adjustment window does with its two percentages, all in one transaction:
    // on the sale price a raise runs when no discount is entered and a discount when no raise is
    // (both zero: both passes run and change nothing; both entered: nothing runs); on the cost
    // price each percentage that is not zero runs, the raise first. An empty group runs nothing.
    // Returns the number of passes run: the window says "Operação realizada." once per pass.
    // A discount above 100 % would make prices negative: nothing runs then (returns 0); the
    // window says why with adjustmentRefusal() first.
    int adjustPrices(const QString& group, PriceField field, Percent raise, Percent discount);
    // Why an adjustment with this discount cannot run, in Portuguese; empty when it can.
    static QString adjustmentRefusal(Percent discount);

    // The running stock value total of the list: the row's stock times its price is added to the
    // total as shown, and the sum is rounded to cents at once, so each row is rounded, not the end.
    static Money addToStockTotal(Money total, Quantity stock, Money price);
    // The new price after a change by `percent` per cent (negative lowers): the share
    // price x percent / 100 is kept to four decimals, half to even, then added.
    static Money adjustedPrice(Money price, Percent percent);

private:
    QList<ListRow> rows(const QString* group) const;
    static int adjustIn(class DataFile& file, const QString& group, PriceField field, Percent percent);
    const DataFolder& m_folder;
};

// The salon's way of showing a price: "1.234,56"; a price with more than two decimals (left by an
// adjustment) shows them all ("10,3227") so that saving it again does not change it.
QString priceText(Money price);

} // namespace tervix
