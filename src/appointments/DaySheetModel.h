#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

namespace tervix {

// One professional's day in the columns of the appointment book's grid: a row per time slot
// (appointmentbook::daySheet). A day has a few dozen slots, so its rows are held whole.
class DaySheetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DaySheetModel(QObject* parent = nullptr);

    void setRows(QList<QStringList> rows);
    void clear() { setRows({}); }
    QStringList cells(int row) const { return m_rows.value(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_headers;
    QList<QStringList> m_rows;
};

} // namespace tervix
