/*
 * Turns a search request into a condition, an order and bound values over table CADA, then uses
 * them both to list accounts and to add up their amounts. The static builders of AccountQuery
 * build on each other, from state to period to text filter, and sqlOf() translates the result. The
 * list model and total() each call sqlOf() for themselves, so the figure matches the list only
 * when both are given the same query. Formatting for display happens last, cell by cell, in
 * data().
 */
#include "accounts/AccountSearch.h"

#include "accounts/AccountEntry.h"
#include "data/DataFile.h"
#include "data/Dates.h"
#include "data/LikePattern.h"
#include "data/RefusedValues.h"
#include "data/Schema.h"
#include "data/StoredAmount.h"
#include "data/TextCollation.h"

namespace tervix {

namespace {

// The stored field of each column of the list.
const QStringList ColumnFields{QStringLiteral("CODIGO"), QStringLiteral("C2"),  QStringLiteral("C1"),
                               QStringLiteral("C3"),     QStringLiteral("C5"),  QStringLiteral("C6"),
                               QStringLiteral("C9"),     QStringLiteral("C11"), QStringLiteral("C14"),
                               QStringLiteral("C8"),     QStringLiteral("C4"),  QStringLiteral("C10"),
                               QStringLiteral("CODIGO")};

// Any state other than Open gives the settled letter, Any included, so sqlOf() has to deal with
// Any before it calls this.
QString stateLetter(AccountQuery::State state)
{
    return state == AccountQuery::State::Open ? AccountEntry::open() : AccountEntry::settledState();
}

// An empty result means there is no text condition to add. Party has its field here too, but
// sqlOf() takes its own branch for it and searches NOMEBUSCA instead.
QString filterField(AccountQuery::Filter filter)
{
    switch (filter) {
    case AccountQuery::Filter::Party:
        return QStringLiteral("C6");
    case AccountQuery::Filter::Type:
        return QStringLiteral("C4");
    case AccountQuery::Filter::Plan:
        return QStringLiteral("C10");
    case AccountQuery::Filter::None:
        break;
    }
    return {};
}

} // namespace

AccountQuery AccountQuery::everything()
{
    return {};
}

AccountQuery AccountQuery::allOf(State state)
{
    AccountQuery q;
    q.state = state;
    return q;
}

AccountQuery AccountQuery::period(State state, const QDate& from, const QDate& to, bool byIssueDate)
{
    AccountQuery q = allOf(state);
    q.hasPeriod = true;
    q.byIssueDate = byIssueDate;
    q.from = from;
    q.to = to;
    return q;
}

// The period is always set here, and always on the due or settlement date, since byIssueDate is
// passed as false.
AccountQuery AccountQuery::filtered(State state, Filter filter, const QString& text, const QDate& from,
                                    const QDate& to)
{
    AccountQuery q = period(state, from, to, false);
    q.filter = filter;
    q.text = text;
    return q;
}

namespace accountsearch {

// The placeholders are positional, so each condition must append its values in the same step and
// order. An open search by party with a period gives "substr(TP, 1, 1) IN (?, ?) AND +C2 >= ? AND
// +C2 <= ? AND NOMEBUSCA >= ? AND NOMEBUSCA < ?" with six values: two letters, two dates, two name
// bounds.
Sql sqlOf(const AccountQuery& query)
{
    using State = AccountQuery::State;
    Sql sql;
    // With Any, the period, filter and text are ignored even if set: where and values stay empty.
    if (query.state == State::Any) {
        sql.order = QStringLiteral("ORDER BY CODIGO DESC");
        return sql;
    }
    const bool open = query.state == State::Open;
    QStringList conditions;
    // The state by its first letter in either case, as the program reads it (the letters are
    // plain ASCII, whose only other case is the other one).
    const QString letter = stateLetter(query.state);
    conditions << QStringLiteral("substr(TP, 1, 1) IN (?, ?)");
    sql.values << letter.toUpper() << letter.toLower();
    // The name of the client or supplier by the beginning of its folded copy, through the copy's
    // index, which holds the dates and amounts too; the period then does not pick the date's own
    // index (the "+"), which would read every account of the period to compare its name.
    const bool byParty = query.filter == AccountQuery::Filter::Party;
    if (query.hasPeriod) {
        const QString dateField = query.byIssueDate ? QStringLiteral("C1")
                                  : open            ? QStringLiteral("C2")
                                                    : QStringLiteral("C11");
        conditions << QStringLiteral("%1%2 >= ? AND %1%2 <= ?")
                          .arg(byParty ? QStringLiteral("+") : QString(), dateField);
        sql.values << dates::bindable(query.from) << dates::bindable(query.to);
    }
    if (byParty) {
        const text::FoldedRange names = text::foldedPrefix(query.text);
        conditions << QStringLiteral("NOMEBUSCA >= ?");
        sql.values << names.from;
        // An empty upper bound means the range has no end, so only the lower one is applied.
        if (!names.to.isEmpty()) {
            conditions << QStringLiteral("NOMEBUSCA < ?");
            sql.values << names.to;
        }
    } else if (const QString field = filterField(query.filter); !field.isEmpty()) {
        conditions << QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(field);
        sql.values << like::prefix(query.text);
    }
    sql.where = QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" AND "));
    // Accounts of one date in the order they were written: the date's index holds them so.
    const bool byReceipt = !open && query.hasPeriod;
    // A settled list without a period is still ordered by due date; C11 leads only when a period
    // is set, even one on the issue date.
    sql.order = byReceipt ? QStringLiteral("ORDER BY C11, rowid") : QStringLiteral("ORDER BY C2, rowid");
    return sql;
}

Money total(const DataFolder& folder, const QString& fileName, const AccountQuery& query)
{
    if (query.state == AccountQuery::State::Any)
        return {};
    const Sql sql = sqlOf(query);
    const QString field =
        query.state == AccountQuery::State::Open ? QStringLiteral("C5") : QStringLiteral("C14");
    DataFile file(folder, fileName);
    // Only the condition is reused, as the order has no bearing on a sum.
    const QVariant sum = file.scalar(QStringLiteral("SELECT %1 FROM CADA %2")
                                         .arg(storedamount::sum(QStringLiteral("CADA"), field), sql.where),
                                     sql.values);
    // A null sum is turned into zero here, so callers get an amount in either case.
    return sum.isNull() ? Money() : Money::fromStored(sum);
}

std::optional<QString> refusedTotal(const DataFolder& folder, const QString& fileName)
{
    DataFile file(folder, fileName);
    const FileDef* def = schema::findFile(fileName);
    // The mark is tested before find() so that the search for refused values runs only on a marked
    // file.
    if (!def || !refusedvalues::isMarked(file))
        return std::nullopt;
    // Only the first refused value in C5 or C14 is reported; those in other fields don't affect a
    // total.
    for (const RefusedValue& v : refusedvalues::find(file, *def))
        if (v.field == QLatin1String("C5") || v.field == QLatin1String("C14"))
            return storedamount::invalidMessage(def->name, v.field, v.code, v.outOfBounds, v.rowid);
    return std::nullopt;
}

QString totalText(Money total)
{
    return total.toString(2);
}

QString currencyText(Money amount)
{
    return QStringLiteral("R$ ") + amount.toString(2);
}

} // namespace accountsearch

// ColumnFields must keep the order of the Column enum, because data() and codeAt() use the enum
// value as the position in the stored row: Amount is 4, and the field at 4 is C5.
AccountListModel::AccountListModel(const DataFolder& folder, const QString& fileName,
                                   const QStringList& headings, QObject* parent)
    : PagedRowsModel(folder, fileName, QStringLiteral("CADA"), ColumnFields, headings, parent)
{
}

void AccountListModel::show(const AccountQuery& query)
{
    const auto sql = accountsearch::sqlOf(query);
    // Remembered before the list is read, so shownQuery() returns this query even when list()
    // throws.
    m_shown = query;
    // Selects row ids alone; the cells' values are obtained later through stored().
    list(QStringLiteral("SELECT rowid FROM CADA %1 %2").arg(sql.where, sql.order), sql.values);
}

QString AccountListModel::codeAt(int row) const
{
    return stored(row).value(Code).toString();
}

QVariant AccountListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount)
        return {};
    const int column = index.column();
    const bool amount = column == Amount || column == AmountSettled;
    if (role == Qt::TextAlignmentRole && amount)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    const QVariant value = stored(index.row()).value(column);
    if (column == Due || column == Issued || column == Settled)
        return dates::storedToDisplay(value.toString());
    if (amount)
        return cellOrUnreadable([&] {
            // A null amount shows as a blank cell, not as "R$ 0,00".
            return QVariant(value.isNull() ? QString() : accountsearch::currencyText(listedAmount(value)));
        });
    return value.toString();
}

} // namespace tervix
