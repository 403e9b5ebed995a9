/*
 * Serves rows of ready-made text to a table view, with headers fixed at construction. setRows()
 * swaps the whole content inside a model reset, so attached views drop their old indexes and read
 * the sheet again.
 */
#include "appointments/DaySheetModel.h"

#include "appointments/AppointmentBook.h"

namespace tervix {

DaySheetModel::DaySheetModel(QObject* parent)
    : QAbstractTableModel(parent), m_headers(appointmentbook::headers())
{
}

void DaySheetModel::setRows(QList<QStringList> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int DaySheetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DaySheetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant DaySheetModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    // Both value() calls fall back to an empty result, so a row with fewer cells than headers
    // shows blanks.
    return m_rows.value(index.row()).value(index.column());
}

QVariant DaySheetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    return m_headers.value(section);
}

} // namespace tervix
