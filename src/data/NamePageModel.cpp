#include "data/NamePageModel.h"

#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/TextCollation.h"

#include <QSqlQuery>

namespace tervix {

namespace {

// Every text beginning with `folded` lies in [folded, folded + U+10FFFF): the files compare text
// by its UTF-8 bytes, which is code point order, and no name holds the last code point.
QString endOfRange(const QString& folded)
{
    return folded + QString::fromUcs4(U"\U0010FFFF", 1);
}

} // namespace

NamePageModel::NamePageModel(const DataFolder& folder, NameIndex index, QObject* parent)
    : QAbstractListModel(parent), m_folder(folder), m_index(std::move(index))
{
}

NamePageModel::~NamePageModel() = default;

DataFile& NamePageModel::file()
{
    if (!m_file)
        m_file = std::make_unique<DataFile>(m_folder, m_index.file);
    return *m_file;
}

QList<NamePageModel::Row> NamePageModel::readPage(const Row* after, int count)
{
    const QString from = text::folded(m_prefix);
    QString sql = QStringLiteral("SELECT %1, %2, rowid FROM %3 WHERE %2 >= ? AND %2 < ?")
                      .arg(m_index.name, m_index.folded, m_index.table);
    QVariantList values{from, endOfRange(from)};
    if (after) {
        // The next page starts after the last row read, through the same index.
        sql += QStringLiteral(" AND (%1, rowid) > (?, ?)").arg(m_index.folded);
        values << after->folded << after->rowid;
    }
    sql += QStringLiteral(" ORDER BY %1, rowid LIMIT ?").arg(m_index.folded);
    values << count;
    QList<Row> rows;
    QSqlQuery q = file().query(sql, values);
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toLongLong()});
    return rows;
}

void NamePageModel::setPrefix(const QString& prefix)
{
    beginResetModel();
    m_prefix = prefix;
    m_rows.clear();
    m_more = false;
    try {
        m_rows = readPage(nullptr, PageSize);
        m_more = m_rows.size() == PageSize;
    } catch (const DataError&) {
        m_rows.clear();
        endResetModel();
        throw;
    }
    endResetModel();
}

void NamePageModel::clear()
{
    beginResetModel();
    m_prefix.clear();
    m_rows.clear();
    m_more = false;
    endResetModel();
}

void NamePageModel::setNameIndex(NameIndex index)
{
    clear();
    m_file.reset();
    m_index = std::move(index);
}

int NamePageModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant NamePageModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_rows[index.row()].name;
    return {};
}

bool NamePageModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_more;
}

void NamePageModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || !m_more || m_rows.isEmpty())
        return;
    QList<Row> more;
    try {
        more = readPage(&m_rows.last(), PageSize);
    } catch (const DataError&) {
        // A file that cannot be read now ends the list here rather than at every scroll.
    }
    m_more = more.size() == PageSize;
    if (more.isEmpty())
        return;
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + more.size() - 1));
    m_rows.append(more);
    endInsertRows();
}

} // namespace tervix
