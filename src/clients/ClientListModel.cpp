#include "clients/ClientListModel.h"

#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/LikePattern.h"
#include "data/TextCollation.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>
#include <numeric>

namespace tervix {

ClientListModel::ClientListModel(const DataFolder& folder, QObject* parent)
    : QAbstractTableModel(parent), m_folder(folder)
{
    refresh();
}

ClientListModel::~ClientListModel() = default;

QString ClientListModel::containsPattern(const QString& text)
{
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
    m_shown = 0;
    if (!m_file)
        m_file = std::make_unique<DataFile>(m_folder, QStringLiteral("CLIENTE.Mdb"));
    // One short read of the names and codes of the matching rows, ordered here: SQLite would
    // call the collation for every comparison, a key per name is computed once.
    QString sql = QStringLiteral("SELECT rowid, A1, CD FROM CLIENTE");
    QVariantList values;
    if (!m_filter.isEmpty()) {
        sql += QStringLiteral(" WHERE A1 LIKE ? ESCAPE '\\'");
        values << containsPattern(m_filter);
    }
    QList<QString> keys;
    {
        QSqlQuery q = m_file->query(sql, values);
        while (q.next()) {
            Row row;
            row.id = q.value(0).toLongLong();
            row.cells[Name] = q.value(1).toString();
            row.cells[Code] = q.value(2).toString();
            keys.append(text::caseFoldKey(row.cells[Name]));
            m_rows.append(std::move(row));
        }
    }
    QList<qsizetype> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        if (const int c = QString::compare(keys[a], keys[b], Qt::CaseSensitive))
            return c < 0;
        const QString& ca = m_rows[a].cells[Code];
        const QString& cb = m_rows[b].cells[Code];
        return ca.size() != cb.size() ? ca.size() < cb.size() : ca < cb;
    });
    QList<Row> sorted;
    sorted.reserve(m_rows.size());
    for (qsizetype i : order)
        sorted.append(std::move(m_rows[i]));
    m_rows = std::move(sorted);
    endResetModel();
    // The first screenful at once, the rest as the view scrolls.
    fetchMore({});
}

QStringList ClientListModel::names() const
{
    QStringList out;
    out.reserve(m_rows.size());
    for (const auto& row : m_rows)
        out << row.cells[Name];
    return out;
}

QString ClientListModel::nameAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row].cells[Name] : QString();
}

QString ClientListModel::codeAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row].cells[Code] : QString();
}

int ClientListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_shown);
}

int ClientListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ClientListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown || index.column() >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return m_rows[index.row()].cells[index.column()];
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
    return !parent.isValid() && m_shown < m_rows.size();
}

void ClientListModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || m_shown >= m_rows.size())
        return;
    const qsizetype more = std::min<qsizetype>(BatchSize, m_rows.size() - m_shown);
    // The phones of the batch, by rowid (a row deleted meanwhile just shows none). The rowids go
    // in as one JSON array, as the lazy lists read their pages: one bound value, not one per row.
    QByteArray array = "[";
    QHash<qint64, qsizetype> at;
    for (qsizetype i = m_shown; i < m_shown + more; ++i) {
        if (array.size() > 1)
            array += ',';
        array += QByteArray::number(m_rows[i].id);
        at.insert(m_rows[i].id, i);
    }
    array += ']';
    {
        QSqlQuery q = m_file->query(
            QStringLiteral(
                "SELECT rowid, A2, A7, A8 FROM CLIENTE WHERE rowid IN (SELECT value FROM json_each(?))"),
            {QString::fromLatin1(array)});
        while (q.next()) {
            Row& row = m_rows[at.value(q.value(0).toLongLong())];
            row.cells[Phone] = q.value(1).toString();
            row.cells[Phone2] = q.value(2).toString();
            row.cells[Phone3] = q.value(3).toString();
        }
    }
    beginInsertRows({}, static_cast<int>(m_shown), static_cast<int>(m_shown + more - 1));
    m_shown += more;
    endInsertRows();
}

} // namespace tervix
