/*
 * Lists the names that begin with a typed prefix, a page at a time. setPrefix() starts a listing
 * and the view goes on through canFetchMore() and fetchMore(); both read through nextPage(), which
 * resumes after m_lastOfFile and adds the matching extra names behind the file's last page. A
 * failed read is thrown by setPrefix(), but fetchMore() reports it later through stopped().
 * setExtraNames() and setNameIndex() leave the list empty until setPrefix() is called again.
 */
#include "data/NamePageModel.h"

#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/TextCollation.h"

#include <QMetaObject>

namespace tervix {

// m_index is declared before m_connection, so it already holds the moved index when its file is
// read here.
NamePageModel::NamePageModel(const DataFolder& folder, NameIndex index, QObject* parent)
    : QAbstractListModel(parent), m_index(std::move(index)), m_connection(folder, m_index.file)
{
}

NamePageModel::~NamePageModel() = default;

DataFile& NamePageModel::file()
{
    return m_connection.get();
}

QList<NamePageModel::Row> NamePageModel::readPage(const Row* after, int count)
{
    const text::FoldedRange range = text::foldedPrefix(m_prefix);
    QString sql = QStringLiteral("SELECT %1, %2, rowid FROM %3 WHERE %2 >= ?")
                      .arg(m_index.name, m_index.folded, m_index.table);
    QVariantList values{range.from};
    // An empty upper end means the range is open above, so no second condition is added.
    if (!range.to.isEmpty()) {
        sql += QStringLiteral(" AND %1 < ?").arg(m_index.folded);
        values << range.to;
    }
    // The rowid breaks ties between homonyms: after ("ana", 7) comes ("ana", 9), so a page may end
    // among equal names without skipping or repeating one.
    if (after) {
        // The next page starts after the last row read, through the same index.
        sql += QStringLiteral(" AND (%1, rowid) > (?, ?)").arg(m_index.folded);
        values << after->folded << after->rowid;
    }
    sql += QStringLiteral(" ORDER BY %1, rowid LIMIT ?").arg(m_index.folded);
    values << count;
    QList<Row> rows;
    Rows q = file().query(sql, values);
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toLongLong()});
    return rows;
}

QList<NamePageModel::Row> NamePageModel::nextPage()
{
    const QList<Row> page = readPage(m_lastOfFile ? &*m_lastOfFile : nullptr, PageSize);
    // A full page only suggests more: with exactly 100 matches the second read finds none, and the
    // extra names are added then.
    const bool more = page.size() == PageSize;
    if (!page.isEmpty())
        m_lastOfFile = page.last();
    // The extra names follow the file's, in their own order, once the file has no more.
    QList<Row> rows = page;
    if (!more)
        while (m_extrasListed < m_extrasOfPrefix.size())
            rows.append(m_extrasOfPrefix[m_extrasListed++]);
    m_more = more;
    return rows;
}

void NamePageModel::setPrefix(const QString& prefix)
{
    beginResetModel();
    ++m_listing;
    m_prefix = prefix;
    m_rows.clear();
    m_more = false;
    m_lastOfFile.reset();
    m_extrasListed = 0;
    m_extrasOfPrefix.clear();
    const QString from = text::folded(prefix);
    for (const Row& extra : std::as_const(m_extras))
        if (extra.folded.startsWith(from))
            m_extrasOfPrefix.append(extra);
    try {
        m_rows = nextPage();
    } catch (const DataError&) {
        m_rows.clear();
        m_more = false;
        // The reset must be closed before the error leaves, or attached views would stay in the
        // middle of it.
        endResetModel();
        throw;
    }
    endResetModel();
}

void NamePageModel::setExtraNames(const QStringList& names)
{
    clear();
    m_extras.clear();
    for (const QString& name : names)
        m_extras.append({name, text::folded(name), 0});
}

void NamePageModel::clear()
{
    beginResetModel();
    ++m_listing;
    m_prefix.clear();
    m_rows.clear();
    m_more = false;
    m_lastOfFile.reset();
    m_extrasOfPrefix.clear();
    m_extrasListed = 0;
    endResetModel();
}

void NamePageModel::setNameIndex(NameIndex index)
{
    // The last row read marks a place in the old table, so it is dropped before the index changes;
    // the extra names stay.
    clear();
    m_index = std::move(index);
    m_connection.setFileName(m_index.file);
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
        more = nextPage();
    } catch (const DataError& e) {
        // The view asked while scrolling, where nothing may be thrown: the list ends here, and is
        // emptied and told once the scrolling is over.
        m_more = false;
        // With the model as context, Qt drops the queued call if the model is destroyed first.
        QMetaObject::invokeMethod(
            this,
            [this, listing = m_listing, reason = e.message()] {
                if (listing != m_listing)
                    return; // listed again meanwhile
                clear();
                emit stopped(reason);
            },
            Qt::QueuedConnection);
        return;
    }
    // An empty insertion would give beginInsertRows() a last row before its first.
    if (more.isEmpty())
        return;
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + more.size() - 1));
    m_rows.append(more);
    endInsertRows();
}

} // namespace tervix
