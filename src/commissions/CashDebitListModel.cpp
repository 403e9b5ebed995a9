/*
 * Lists the cash book's debits of a period and keeps their sum alongside. showPeriod() sets rows
 * and total together, and cellText() turns the stored values into display text.
 */
#include "commissions/CashDebitListModel.h"

#include "cash/CashBook.h"
#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/Dates.h"

namespace tervix {

// Fields and headings run in parallel and follow the Column enum, which cellText() relies on to
// pick a format.
CashDebitListModel::CashDebitListModel(const DataFolder& folder, QObject* parent)
    : PagedRowsModel(folder, QStringLiteral("Caixa.Mdb"), QStringLiteral("CADA"),
                     {QStringLiteral("A1"), QStringLiteral("A6"), QStringLiteral("A4"), QStringLiteral("A3"),
                      QStringLiteral("A5"), QStringLiteral("CODIGO")},
                     {QStringLiteral("DATA"), QStringLiteral("HISTÓRICO"), QStringLiteral("TIPO"),
                      QStringLiteral("NR. DOC."), QStringLiteral("VLR. PAGO"), QStringLiteral("CONTROLE")},
                     parent),
      m_folder(folder)
{
}

void CashDebitListModel::showPeriod(const QDate& from, const QDate& to)
{
    m_total = {};
    if (!from.isValid() || !to.isValid()) {
        clear();
        return;
    }
    const QString period = QStringLiteral("WHERE A1 >= ? AND A1 <= ? AND A2 = ? COLLATE CASEFOLD");
    const QVariantList values{dates::bindable(from), dates::bindable(to), QStringLiteral("Débito")};
    list(QStringLiteral("SELECT rowid FROM CADA %1 ORDER BY A1, CODIGO").arg(period), values);
    try {
        // The sum ignores letter case just as the list's COLLATE CASEFOLD does, so both cover the
        // same operation.
        m_total = CashBook(m_folder).totalsBetween(from, to, CashBook::OperationMatch::IgnoringCase).debits;
    } catch (const DataError&) {
        // Rows without their total would mislead, so the list is emptied before the error goes on
        // to the caller.
        clear();
        throw;
    }
}

QString CashDebitListModel::cellText(int column, const QVariant& value) const
{
    switch (column) {
    case Date:
        return dates::storedToDisplay(value.toString());
    case Amount:
        return CashBook::totalAmount(listedAmount(value));
    default:
        return value.toString();
    }
}

} // namespace tervix
