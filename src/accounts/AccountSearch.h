#pragma once

#include "data/FixedPoint.h"
#include "data/PagedRowsModel.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace tervix {

class DataFolder;

// What the search of an accounts file (Receber.mdb, Pagar.mdb) lists. The state compares the
// first letter of TP; the text filters are prefixes compared ignoring letter case, with "%" and
// "_" standing for themselves; a period includes both of its days.
struct AccountQuery
{
    // Settled accounts are "received" in the receivables and "paid" in the payables.
    enum class State { Any, Open, Settled, Received = Settled, Paid = Settled };
    // The party (C6) is the client of a receivable and the supplier, or other payee, of a payable.
    enum class Filter { None, Party, Type, Plan, Client = Party, Name = Party };

    State state = State::Any;
    bool hasPeriod = false;
    bool byIssueDate = false; // the period bounds the issue date (C1)
    QDate from;
    QDate to;
    Filter filter = Filter::None;
    QString text;

    // Every account, open and settled, the highest control number first (the search's opening).
    static AccountQuery everything();
    // Every account of a state, by due date.
    static AccountQuery allOf(State state);
    // The accounts of a state in a period: of the due date for open accounts and of the
    // settlement date for settled ones, or of the issue date for both (ordered by due date for
    // open accounts, by settlement date for settled ones).
    static AccountQuery period(State state, const QDate& from, const QDate& to, bool byIssueDate = false);
    // The accounts of a state whose party, type or plan begins with `text`, in the period of the
    // due date (open) or of the settlement date (settled).
    static AccountQuery filtered(State state, Filter filter, const QString& text, const QDate& from,
                                 const QDate& to);
};

namespace accountsearch {

// The condition, order and bound values of a query over table CADA of an accounts file.
struct Sql
{
    QString where; // "WHERE …", or empty
    QString order; // "ORDER BY …"
    QVariantList values;
};
Sql sqlOf(const AccountQuery& query);

// The total a search shows under its list: the amounts (C5) of the open accounts listed, or the
// amounts settled (C14) of the settled ones; zero for a list of both states. Throws DataError.
Money total(const DataFolder& folder, const QString& fileName, const AccountQuery& query);
// Why no total can be shown under a list of the book's accounts, whatever the list: the last start
// found an amount or a sum settled (C5, C14) that the file's guards refuse, and it is not mended
// yet (named: file, field and row). Nothing otherwise; with the file as it should be it reads the
// file's header alone. The list of both states, which the search opens on, sums nothing, but its
// "0,00" beside such a row would read as a figure.
std::optional<QString> refusedTotal(const DataFolder& folder, const QString& fileName);
// "###,##0.00": "1.234,56", "0,00".
QString totalText(Money total);
// The amounts of a list, in the salon's currency: "R$ 1.234,56".
QString currencyText(Money amount);

} // namespace accountsearch

// The accounts a search lists, read a page at a time (PagedRowsModel), so ten years of accounts
// list at once. The list is read-only: an account is changed in its entry window.
class AccountListModel : public PagedRowsModel
{
    Q_OBJECT
public:
    // The columns of the program's list, the control number first and last.
    enum Column {
        Code,
        Due,
        Issued,
        Document,
        Amount,
        Party,
        Description,
        Settled,
        AmountSettled,
        Delivered,
        Type,
        Plan,
        CodeAgain,
        ColumnCount,
        Client = Party,
        Received = Settled,
        AmountReceived = AmountSettled
    };

    // `headings`: the captions of the ColumnCount columns, as the file's search names them.
    AccountListModel(const DataFolder& folder, const QString& fileName, const QStringList& headings,
                     QObject* parent = nullptr);

    // Throws DataError, leaving the list empty.
    void show(const AccountQuery& query);
    // The query last shown, so the list can be shown again after a settlement changed it.
    const std::optional<AccountQuery>& shownQuery() const { return m_shown; }
    QString codeAt(int row) const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::optional<AccountQuery> m_shown;
};

} // namespace tervix
