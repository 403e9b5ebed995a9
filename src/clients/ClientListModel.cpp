/*
 * Feeds a table view with clients in name order, a batch at a time. A new filter or a refresh
 * empties the rows and fetches the first batch; after that the view asks canFetchMore and calls
 * fetchMore as it scrolls. m_rows is both what is shown and the place mark, since its last row
 * tells the next query where to go on, and m_more says whether another batch may exist.
 */
#include "clients/ClientListModel.h"

#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/LikePattern.h"

namespace tervix {

ClientListModel::ClientListModel(const DataFolder& folder, QObject* parent)
    : QAbstractTableModel(parent), m_folder(folder)
{
    refresh();
}

ClientListModel::~ClientListModel() = default;

QString ClientListModel::containsPattern(const QString& text)
{
    // The text is escaped before the "%" signs are added, so just these two act as wildcards:
    // "ana" becomes "%ana%".
    return u'%' + like::escaped(text) + u'%';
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
    // Set before the fetch, which returns at once while m_more is false.
    m_more = true;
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
    // Same order as the columns of the SELECT in fetchMore.
    static const char* const headings[] = {"Nome", "Telefone", "Telefone 2", "Telefone 3", "Código"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(headings[section]) : QVariant();
}

bool ClientListModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_more;
}

void ClientListModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || !m_more)
        return;
    if (!m_file)
        m_file = std::make_unique<DataFile>(m_folder, QStringLiteral("CLIENTE.Mdb"));
    // The next batch in name order, then the code's (a shorter code is a smaller number), after
    // the last row read: SQLite keeps only the batch's rows while it reads the names, instead of
    // every client being read and sorted.
    QStringList where;
    QVariantList values;
    if (!m_filter.isEmpty()) {
        where << QStringLiteral("A1 LIKE ? ESCAPE '\\'");
        values << containsPattern(m_filter);
    }
    if (!m_rows.isEmpty()) {
        // These three keys must match the ORDER BY below, or rows would be skipped or repeated.
        // After code "9", code "10" of the same name follows because its length, 2, is greater.
        const Row& last = m_rows.last();
        where << QStringLiteral("(A1 COLLATE CASEFOLD, length(CD), CD) > (?, ?, ?)");
        values << last[Name] << qlonglong(last[Code].size()) << last[Code];
    }
    QString sql = QStringLiteral("SELECT A1, A2, A7, A8, CD FROM CLIENTE");
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY A1 COLLATE CASEFOLD, length(CD), CD LIMIT ?");
    values << BatchSize;
    QList<Row> batch;
    {
        Rows q = m_file->query(sql, values);
        while (q.next())
            batch.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                          q.value(3).toString(), q.value(4).toString()});
    }
    // A full batch may have more behind it; if the clients end exactly there, the next query finds
    // none and clears m_more.
    m_more = batch.size() == BatchSize;
    // An empty batch must stop here, as beginInsertRows needs a last row that is not before the
    // first.
    if (batch.isEmpty())
        return;
    beginInsertRows({}, static_cast<int>(m_rows.size()), static_cast<int>(m_rows.size() + batch.size() - 1));
    m_rows.append(batch);
    endInsertRows();
}

} // namespace tervix
