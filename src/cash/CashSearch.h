#pragma once

#include "data/FixedPoint.h"
#include "data/PagedRowsModel.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tervix {

class DataFolder;

// The cash search: the entries of a period, sorted by a chosen column, and the period's totals.
namespace cashsearch {

// The totals as the window shows them, "###,##0.00".
struct TotalsText
{
    QString debits;
    QString credits;
    QString total; // credits less debits, read back from the two texts
};

// Sums of the entries dated from `from` through `to` (both included) whose operation begins with
// "Crédito" or "Débito" (letter case ignored, as in the database).
TotalsText periodTotals(const DataFolder& folder, const QDate& from, const QDate& to);

// The entries of the order list, in the order the window lists them.
QStringList orderTexts(); // "OPERAÇÃO", "Nº DOC", "VALOR", "TIPO", "PLANO", "HISTÓRICO"
// The entry field an order text names; empty for any other text.
QString orderField(const QString& orderText);

} // namespace cashsearch

// The entries listed by the cash search, editable in place: a changed cell is written at once
// into that entry of Caixa.Mdb (by its code, which itself cannot be changed). A date or an amount
// that cannot be read is refused with a Portuguese message and nothing is written. Rows are read
// a page at a time (PagedRowsModel), so the whole book lists at once.
class CashSearchModel : public PagedRowsModel
{
    Q_OBJECT
public:
    explicit CashSearchModel(const DataFolder& folder, QObject* parent = nullptr);

    // Columns: Data, Operação, Nr.Doc., Tipo, Valor, Histórico, Controle, Plano.
    static QStringList headers();

    // Every entry of the cash book, in the order they were written. Throws DataError.
    void showAll();
    // The entries of the period, both days included, in ascending order of `field` (an entry field
    // of the order list, or "CODIGO"). Throws DataError.
    void showPeriod(const QDate& from, const QDate& to, const QString& field = QStringLiteral("CODIGO"));

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    QString codeAt(int row) const;

signals:
    // A typed value that could not be stored, with the reason in Portuguese.
    void refused(const QString& message);
};

} // namespace tervix
