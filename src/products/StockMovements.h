#pragma once

#include "data/FixedPoint.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tervix {

class DataFolder;

namespace stock {

inline const QString Entry = QStringLiteral("ENTRADA");
inline const QString Issue = QStringLiteral("SAÍDA");

// One product line of a movement, as the lines grid holds it.
struct StockMovementLine
{
    QString description; // as typed when the line was added
    QString code;        // the product's CD: the only link to the product
    Quantity quantity;
    Money unitCost;
    Money subtotal;
};

// A movement: its header, repeated on every stored line, and its lines.
struct StockMovement
{
    QString control; // "000001"
    QString operation;
    QDate date;
    QString document;
    QString supplier;
    Money total; // typed by the user; never compared with the lines
    QList<StockMovementLine> lines;
};

// What the line entry shows of the product found for a description.
struct ProductFound
{
    QString code;
    Money cost;
    Quantity stock;
};

// The control number of a new movement: the largest stored plus one, six digits.
QString nextControl(const DataFolder& folder);

// The product whose description equals `description`, ignoring letter case.
std::optional<ProductFound> findProduct(const DataFolder& folder, const QString& description);

// The recorded movements, one per header, the latest date first: StockMovementListModel.
// The stored lines of a movement; nullopt when the control number has none.
std::optional<StockMovement> loadMovement(const DataFolder& folder, const QString& control);

// Writes the movement's lines (replacing any stored under its control number) and moves the
// stock of their products, in one transaction over the movement and products files. Lines that
// were stored before under the same number have their quantities taken back out first, so saving
// a reopened movement again does not count it twice.
void saveMovement(const DataFolder& folder, const StockMovement& movement);
// Removes the movement's lines and takes their quantities back out of the stock, all or nothing.
void deleteMovement(const DataFolder& folder, const QString& control);

// The stock after a line: raised by an entry, lowered by an issue (no lower limit), unchanged
// by any other operation text.
Quantity applyLine(Quantity stock, const QString& operation, Quantity quantity);

// quantity x unit cost, to the cent.
Money lineSubtotal(Quantity quantity, Money unitCost);

// A running total kept in a label's text: the shown amount plus `amount`, rounded to the cent
// after every step and shown "###,##0.00".
QString addToTotal(const QString& shownTotal, Money amount);

// A number written back by a calculation: decimal comma, no thousands separator, no trailing
// zeros ("12,5", "22", "-2").
QString plainNumber(std::int64_t raw);

} // namespace stock
} // namespace tervix
