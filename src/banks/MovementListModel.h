#pragma once

#include "banks/BankMovement.h"
#include "banks/BankStatement.h"
#include "data/PagedRowsModel.h"

namespace tervix {

// The movement list of the statement: the movements of one account whose chosen date lies in a
// period, in the chosen order, read a page at a time. Columns "Venc.", "Emissão", "Operação",
// "Histórico", "Nr.Doc.", "Débito", "Crédito", "Impostos", "OK", "Nr.".
class MovementListModel : public PagedRowsModel
{
    Q_OBJECT
public:
    enum Column {
        Due,
        Operation,
        Type,
        Description,
        Document,
        Debit,
        Credit,
        Tax,
        Cleared,
        Code,
        ColumnCount
    };

    explicit MovementListModel(const DataFolder& folder, QObject* parent = nullptr);

    // Lists the movements of `key` whose `field` lies from `from` to `to`, both included (one
    // without that date counts as inside), in `order`. Throws DataError, leaving the list empty.
    void FillMovementList(const QString& key, bankstatement::DateField field, const QDate& from,
                          const QDate& to, bankstatement::Order order);
    // Adds a movement just stored as the last row, whatever the period.
    void appendStored(qint64 rowid) { putBack(rowCount(), rowid); }
    // The movement of a listed row as stored, for an action (picked, printed); nothing for a row
    // deleted since. Throws DataError when the list stopped before that row could be read.
    std::optional<BankMovement> movement(int row) const;
    // Shows the row's mark as just written.
    void markCleared(int row, bool cleared);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    // The movement of a row's stored fields; nothing when there are none.
    static std::optional<BankMovement> movementOf(const QVariantList& stored);
};

} // namespace tervix
