/*
 * Lists the entries of CADA in an editable grid model and sums a period's credits and debits. The
 * listing queries fetch row ids only; data() reads the cells through stored(), whose values stand
 * in the order of ColumnFields, so one column number serves the fields, the headers and the stored
 * row alike. An edit goes the other way: setData() checks the typed text, updates the entry by its
 * code, and changes the model's kept copy after the book has accepted it. The period totals are
 * worked out by their own queries, apart from the listing.
 */
#include "cash/CashSearch.h"

#include "cash/CashBook.h"
#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/Dates.h"
#include "data/StoredAmount.h"

namespace tervix {

namespace {

const QString CashFile = QStringLiteral("Caixa.Mdb");
// The stored field of each column of the list.
const QStringList ColumnFields{QStringLiteral("A1"),     QStringLiteral("A2"),   QStringLiteral("A3"),
                               QStringLiteral("A4"),     QStringLiteral("A5"),   QStringLiteral("A6"),
                               QStringLiteral("CODIGO"), QStringLiteral("PLANO")};
// Positions in ColumnFields: 0 is A1, 4 is A5 and 6 is CODIGO. A field inserted before one of them
// shifts these numbers, and headers() must shift with it.
constexpr int DateColumn = 0;
constexpr int AmountColumn = 4;
constexpr int CodeColumn = 6;

// Both end days count, and the trailing % makes the operation a prefix: "Crédito" also takes in an
// entry whose operation goes on after that word.
Money sumOf(DataFile& cash, const QDate& from, const QDate& to, const QString& operation)
{
    const QVariant sum =
        cash.scalar(QStringLiteral("SELECT %1 FROM CADA WHERE A1 >= ? AND A1 <= ? "
                                   "AND A2 LIKE ? ESCAPE '\\'")
                        .arg(storedamount::sum(QStringLiteral("CADA"), QStringLiteral("A5"))),
                    {dates::bindable(from), dates::bindable(to), operation + QLatin1Char('%')});
    return Money::fromStored(sum);
}

} // namespace

namespace cashsearch {

TotalsText periodTotals(const DataFolder& folder, const QDate& from, const QDate& to)
{
    // A date that is not valid leaves the three zeros, and the book is not opened.
    TotalsText t{QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("0,00")};
    if (!from.isValid() || !to.isValid())
        return t;
    DataFile cash(folder, CashFile);
    // Each sum becomes its two-decimal text first and the total is worked from those texts, so
    // credits of 1.234,56 and debits of 234,56 give exactly 1.000,00 and the three boxes agree.
    t.credits = sumOf(cash, from, to, QStringLiteral("Crédito")).toString(2);
    t.debits = sumOf(cash, from, to, QStringLiteral("Débito")).toString(2);
    // The difference of the two shown texts, as the window reads them back.
    t.total = (Money::parseOrZero(t.credits) - Money::parseOrZero(t.debits)).toString(2);
    return t;
}

QStringList orderTexts()
{
    return {QStringLiteral("OPERAÇÃO"), QStringLiteral("Nº DOC"), QStringLiteral("VALOR"),
            QStringLiteral("TIPO"),     QStringLiteral("PLANO"),  QStringLiteral("HISTÓRICO")};
}

QString orderField(const QString& orderText)
{
    // Parallel to orderTexts() by position: "VALOR" is third there and A5 is third here.
    // Reordering one list without the other would sort by the wrong field.
    static const QStringList fields{QStringLiteral("A2"), QStringLiteral("A3"),    QStringLiteral("A5"),
                                    QStringLiteral("A4"), QStringLiteral("PLANO"), QStringLiteral("A6")};
    // Matched exactly; an unknown text gives index -1 and so an empty field, which
    // BUSCAIXA::sortBy takes as nothing to do.
    const qsizetype i = orderTexts().indexOf(orderText);
    return i < 0 ? QString() : fields[i];
}

} // namespace cashsearch

CashSearchModel::CashSearchModel(const DataFolder& folder, QObject* parent)
    : PagedRowsModel(folder, CashFile, QStringLiteral("CADA"), ColumnFields, headers(), parent)
{
}

QStringList CashSearchModel::headers()
{
    return {QStringLiteral("Data"),     QStringLiteral("Operação"), QStringLiteral("Nr.Doc."),
            QStringLiteral("Tipo"),     QStringLiteral("Valor"),    QStringLiteral("Histórico"),
            QStringLiteral("Controle"), QStringLiteral("Plano")};
}

void CashSearchModel::showAll()
{
    list(QStringLiteral("SELECT rowid FROM CADA ORDER BY rowid"));
}

void CashSearchModel::showPeriod(const QDate& from, const QDate& to, const QString& field)
{
    // The order is one of the entry's own fields, never a text from the screen.
    QString orderBy = QStringLiteral("CODIGO");
    // A column name cannot be a bound parameter and is spliced into the SQL, so a field outside
    // ColumnFields falls back to CODIGO. Date and amount sort by their stored values, the other
    // fields under a text collation: A2 becomes "A2 COLLATE CASEFOLD".
    if (field != orderBy && ColumnFields.contains(field))
        orderBy = field == QLatin1String("A5") || field == QLatin1String("A1")
                      ? field
                      : field + QStringLiteral(" COLLATE CASEFOLD");
    // The rowid breaks ties, so entries with equal values come in a fixed order.
    list(QStringLiteral("SELECT rowid FROM CADA WHERE A1 >= ? AND A1 <= ? ORDER BY %1, rowid").arg(orderBy),
         {dates::bindable(from), dates::bindable(to)});
}

QVariant CashSearchModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnFields.size())
        return {};
    // Answered before the role test below, which would drop the alignment role.
    if (role == Qt::TextAlignmentRole && index.column() == AmountColumn)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // Display and edit share one text, so the editor opens with the form that setData() reads
    // back.
    const QVariant value = stored(index.row()).value(index.column());
    if (index.column() == DateColumn)
        return dates::storedToDisplay(value.toString());
    // A missing amount shows as an empty cell, not as 0,00. The conversion runs inside the lambda,
    // so a failure in it happens within cellOrUnreadable.
    if (index.column() == AmountColumn)
        return cellOrUnreadable(
            [&] { return QVariant(value.isNull() ? QString() : listedAmount(value).toString(2)); });
    return value.toString();
}

Qt::ItemFlags CashSearchModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // The code stays fixed because setData() finds the entry by it.
    if (index.isValid() && index.column() != CodeColumn)
        f |= Qt::ItemIsEditable;
    return f;
}

bool CashSearchModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() == CodeColumn || index.row() >= rowCount())
        return false;
    const QString code = codeAt(index.row());
    if (code.isEmpty())
        return false; // the entry is gone from the book
    const QString typed = value.toString();
    // Text columns are stored just as typed; a date or an amount replaces this value below.
    QVariant written = typed;
    if (index.column() == DateColumn) {
        const QDate date = dates::fromDisplay(typed.trimmed());
        if (!date.isValid()) {
            emit refused(QStringLiteral("Data inválida: %1").arg(typed));
            return false;
        }
        written = dates::bindable(date);
    } else if (index.column() == AmountColumn) {
        // An emptied cell is no amount, as in the cash window: refused, not stored as zero.
        const auto amount = CashBook::typedAmount(typed);
        if (!amount) {
            emit refused(QStringLiteral("Valor inválido: %1").arg(typed));
            return false;
        }
        if (!amountlimit::fits(*amount)) {
            emit refused(amountlimit::refusal());
            return false;
        }
        // The raw fixed-point integer goes into A5, so ORDER BY A5 compares numbers: 9,00 comes
        // before 10,00, which it would not as text.
        written = qlonglong(amount->raw());
    }
    try {
        file().exec(
            QStringLiteral("UPDATE CADA SET %1 = ? WHERE CODIGO = ?").arg(ColumnFields[index.column()]),
            {written, code});
    } catch (const DataError& e) {
        emit refused(e.message());
        return false;
    }
    // Reached only once the UPDATE went through, so a refused edit leaves the old value on show.
    // The row is repainted where it stands, even when the list is sorted by the changed field.
    keepStored(index.row(), index.column(), written);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

QString CashSearchModel::codeAt(int row) const
{
    return stored(row).value(CodeColumn).toString();
}

} // namespace tervix
