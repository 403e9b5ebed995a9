#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace tervix {

class DataFolder;

// "Demonstrativo": what sold most in a period, services and products together, ranked by the
// quantity sold (amounts play no part), and its ABC curve. The sums pass through the work table
// tmp of TMP4x.MDB, which keeps the last run.
namespace abccurve {

struct Item
{
    qint64 quantity = 0; // summed, rounded to whole units
    QString code;        // "SERV" or the product's code
    QString name;
};

// One row of the curve: the item, its share of the total quantity, the running total down the
// list, and its class: A while the items above it make less than 80 % of the quantity, B while
// they make less than 95 %, C after.
struct CurveRow
{
    Item item;
    QString share; // "12,50 %" ("00.00" then " %"); "00,00 %" when nothing was sold
    qint64 accumulated = 0;
    QChar grade; // 'A', 'B' or 'C'
};

struct Result
{
    QList<Item> ranking;   // largest quantity first ("PRODUTOS E SERVIÇOS MAIS COMERCIALIZADOS")
    QList<CurveRow> curve; // "CURVA ABC", the same items largest first
    qint64 total = 0;
};

// Sums the register's quantities of the period (both days included) per item and code and
// ranks them. Throws DataError.
Result run(const DataFolder& folder, const QDate& from, const QDate& to);

// The grids' numbers: "00042".
QString quantityText(qint64 quantity);

} // namespace abccurve
} // namespace tervix
