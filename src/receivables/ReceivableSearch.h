#pragma once

#include "data/FixedPoint.h"
#include "data/PagedRowsModel.h"

#include <QDate>
#include <QString>
#include <QVariantList>

namespace tervix {

class DataFolder;

// What the receivables search lists. The state compares the first letter of TP; the text filters
// are prefixes compared ignoring letter case, with "%" and "_" standing for themselves; a period
// includes both of its days.
struct ReceivableQuery
{
    enum class State { Any, Open, Received };
    enum class Filter { None, Client, Type, Plan };

    State state = State::Any;
    bool hasPeriod = false;
    bool byIssueDate = false; // the period bounds the issue date (C1)
    QDate from;
    QDate to;
    Filter filter = Filter::None;
    QString text;

    // Every account, open and received, the highest control number first (the window's opening).
    static ReceivableQuery everything();
    // Every account of a state, by due date (Enter in the state list).
    static ReceivableQuery allOf(State state);
    // The accounts of a state in a period: of the due date for open accounts and of the date
    // received for received ones, or of the issue date for both (ordered by due date for open
    // accounts, by date received for received ones).
    static ReceivableQuery period(State state, const QDate& from, const QDate& to, bool byIssueDate);
    // The accounts of a state whose client, type or plan begins with `text`, in the period of the
    // due date (open) or of the date received (received).
    static ReceivableQuery filtered(State state, Filter filter, const QString& text, const QDate& from,
                                    const QDate& to);
};

namespace receivablesearch {

// The condition, order and bound values of a query over table CADA of Receber.mdb.
struct Sql
{
    QString where; // "WHERE …", or empty
    QString order; // "ORDER BY …"
    QVariantList values;
};
Sql sqlOf(const ReceivableQuery& query);

// The total the search shows under its list: the amounts (C5) of the open accounts listed, or the
// amounts received (C14) of the received ones; zero for a list of both states. Throws DataError.
Money total(const DataFolder& folder, const ReceivableQuery& query);
// "###,##0.00": "1.234,56", "0,00".
QString totalText(Money total);
// The amounts of the list, in the salon's currency: "R$ 1.234,56".
QString currencyText(Money amount);

} // namespace receivablesearch

// The accounts the search lists, read a page at a time (PagedRowsModel), so ten years of
// receivables list at once. The list is read-only: an account is changed in the entry window.
class ReceivableListModel : public PagedRowsModel
{
    Q_OBJECT
public:
    // The columns of the program's list: "Controle", "Vencimento", "Emissão", "Nº Doc.",
    // "Valor a receber", "Cliente", "Descritivo", "Recebimento", "Vl.Recebido", "Entregue", "Tipo",
    // "Plano" and "Controle" again.
    enum Column {
        Code,
        Due,
        Issued,
        Document,
        Amount,
        Client,
        Description,
        Received,
        AmountReceived,
        Delivered,
        Type,
        Plan,
        CodeAgain,
        ColumnCount
    };

    explicit ReceivableListModel(const DataFolder& folder, QObject* parent = nullptr);

    // Throws DataError, leaving the list empty.
    void show(const ReceivableQuery& query);
    QString codeAt(int row) const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

} // namespace tervix
