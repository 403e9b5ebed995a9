#include "clients/ClientListModel.h"

#include "data/DataFile.h"
#include "data/DataFolder.h"

namespace tervix {

ClientListModel::ClientListModel(const DataFolder& folder, QObject* parent)
    : QAbstractTableModel(parent), m_folder(folder)
{
    refresh();
}

ClientListModel::~ClientListModel() = default;

QString ClientListModel::containsPattern(const QString& text)
{
    QString escaped;
    for (QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'\\')
            escaped += u'\\';
        escaped += c;
    }
    return u'%' + escaped + u'%';
}

void ClientListModel::setNameFilter(const QString& text)
{
    m_filter = text;
    refresh();
}

void ClientListModel::refresh()
{
    beginResetModel();
    m_rows.clear();
    if (!m_file)
        m_file = std::make_unique<DataFile>(m_folder, QStringLiteral("CLIENTE.Mdb"));
    m_atEnd = false;
    endResetModel();
    // The first screenful at once, the rest as the view scrolls.
    fetchMore({});
}

QString ClientListModel::nameAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row][Name] : QString();
}

QString ClientListModel::codeAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row][Code] : QString();
}

int ClientListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ClientListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ClientListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return m_rows[index.row()][index.column()];
    return {};
}

QVariant ClientListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const headings[] = {"Nome", "Telefone", "Telefone 2", "Telefone 3", "Código"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(headings[section]) : QVariant();
}

bool ClientListModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !m_atEnd;
}

void ClientListModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || m_atEnd)
        return;
    // Each batch is its own short query continuing after the last row shown (name, then code):
    // no statement stays open between batches, so the list never holds a lock that would
    // keep a save of the registry waiting.
    QString sql = QStringLiteral("SELECT A1, A2, A7, A8, CD FROM CLIENTE WHERE 1");
    QVariantList values;
    if (!m_filter.isEmpty()) {
        sql += QStringLiteral(" AND A1 LIKE ? ESCAPE '\\'");
        values << containsPattern(m_filter);
    }
    if (!m_rows.isEmpty()) {
        sql += QStringLiteral(" AND (A1 > ? COLLATE CASEFOLD OR (A1 = ? COLLATE CASEFOLD AND CD > ?))");
        const auto& last = m_rows.last();
        values << last[Name] << last[Name] << last[Code];
    }
    sql += QStringLiteral(" ORDER BY A1 COLLATE CASEFOLD, CD LIMIT %1").arg(BatchSize);
    QList<std::array<QString, ColumnCount>> batch;
    {
        QSqlQuery q = m_file->query(sql, values);
        while (q.next()) {
            std::array<QString, ColumnCount> row;
            for (int c = 0; c < ColumnCount; ++c)
                row[c] = q.value(c).toString();
            batch.append(std::move(row));
        }
    }
    if (batch.size() < BatchSize)
        m_atEnd = true;
    if (batch.isEmpty())
        return;
    beginInsertRows({}, static_cast<int>(m_rows.size()), static_cast<int>(m_rows.size() + batch.size() - 1));
    m_rows.append(std::move(batch));
    endInsertRows();
}

} // namespace tervix
