#pragma once

#include "reports/ReportRequest.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace tervix {

class DataFolder;

namespace stock {

// A list page of the stock window: its rows as the grid shows them (tab-separated cells kept
// apart) and the running totals as their labels show them.
struct StockList
{
    QList<QStringList> rows;
    QString costTotal = QStringLiteral("0"); // value of the listed stock at cost
    QString saleTotal = QStringLiteral("0"); // at sale price
};

// Every product in name order, without the "Repor" cell: the list the window opens with.
StockList allProducts(const DataFolder& folder);
// The products whose stock is strictly below their minimum (what has to be bought).
StockList belowMinimum(const DataFolder& folder);
// How many products belowMinimum() lists (the notices of the day), counted by the data file;
// an empty stock or minimum counts as zero there as here.
int belowMinimumCount(const DataFolder& folder);
// The products of one group, compared exactly (letter case included). An empty group lists
// nothing; the window does not even ask.
StockList ofGroup(const DataFolder& folder, const QString& group);

// The product groups of the group box, in alphabetical order.
QStringList productGroups(const DataFolder& folder);

struct SalesIssues
{
    QList<QStringList> rows;
    QString total = QStringLiteral("0");
};
// The product lines of recorded sales dated from `from` to `to`, both included, in date order;
// service lines ("SERV") never appear.
SalesIssues salesIssues(const DataFolder& folder, const QDate& from, const QDate& to);

// The movement reports of the stock window, all on "movi1.rpt".
enum class MovementReport { General, Entries, BySupplier };
ReportRequest movementReport(MovementReport kind, const QString& supplier = {});

} // namespace stock
} // namespace tervix
