#include "data/PagedRowsModel.h"

#include "data/DataError.h"
#include "data/DataFile.h"

#include <QMetaObject>

#include <algorithm>

namespace tervix {

PagedRowsModel::PagedRowsModel(const DataFolder& folder, const QString& fileName, const QString& table,
                               const QStringList& fields, const QStringList& headers, QObject* parent)
    : QAbstractTableModel(parent), m_table(table), m_fields(fields), m_headers(headers),
      m_connection(folder, fileName)
{
}

PagedRowsModel::~PagedRowsModel() = default;

QStringList PagedRowsModel::paddedHeaders(std::initializer_list<std::pair<const char*, int>> headers)
{
    QStringList out;
    for (const auto& [text, width] : headers)
        out << QString::fromUtf8(text).leftJustified(width);
    return out;
}

DataFile& PagedRowsModel::file() const
{
    return m_connection.get();
}

void PagedRowsModel::list(const QString& sql, const QVariantList& values)
{
    beginResetModel();
    ++m_listing;
    m_rowids.clear();
    m_kept.clear();
    m_stop.reset();
    m_stopTold = false;
    try {
        Rows q = file().query(sql, values);
        while (q.next())
            m_rowids.append(q.value(0).toLongLong());
    } catch (const DataError&) {
        m_rowids.clear();
        m_kept.clear();
        endResetModel();
        throw;
    }
    endResetModel();
}

void PagedRowsModel::clear()
{
    beginResetModel();
    ++m_listing;
    m_rowids.clear();
    m_kept.clear();
    m_stop.reset();
    m_stopTold = false;
    endResetModel();
}

qint64 PagedRowsModel::takeRow(int row)
{
    if (row < 0 || row >= m_rowids.size())
        return 0;
    beginRemoveRows({}, row, row);
    const qint64 rowid = m_rowids.takeAt(row);
    endRemoveRows();
    return rowid;
}

void PagedRowsModel::putBack(int row, qint64 rowid)
{
    // A list that stopped shows no row of the book, not the one picked before it stopped: the row
    // comes back with the next listing.
    if (m_stop)
        return;
    row = std::clamp(row, 0, int(m_rowids.size()));
    beginInsertRows({}, row, row);
    m_rowids.insert(row, rowid);
    endInsertRows();
}

int PagedRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rowids.size());
}

int PagedRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant PagedRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_headers.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

QVariant PagedRowsModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.column() >= columnCount())
        return {};
    const QVariantList values = stored(index.row());
    if (values.isEmpty())
        return QString(); // deleted since it was listed
    return cellOrUnreadable([&] { return QVariant(cellText(index.column(), values.value(index.column()))); });
}

QString PagedRowsModel::cellText(int, const QVariant& value) const
{
    return value.toString();
}

QStringList PagedRowsModel::cells(int row) const
{
    QStringList out;
    for (int c = 0; c < columnCount(); ++c)
        out << data(index(row, c)).toString();
    throwIfStopped();
    return out;
}

QVariantList PagedRowsModel::storedForAction(int row) const
{
    QVariantList values = stored(row);
    throwIfStopped();
    return values;
}

void PagedRowsModel::throwIfStopped() const
{
    if (!m_stop)
        return;
    // The action that asked tells it; the list is emptied all the same.
    m_stopTold = true;
    throw *m_stop;
}

QVariantList PagedRowsModel::stored(int row) const
{
    if (m_stop || row < 0 || row >= m_rowids.size())
        return {};
    if (!m_kept.contains(m_rowids[row])) {
        try {
            readPage(row);
        } catch (const DataError& e) {
            stop(e);
            return {};
        }
    }
    return m_kept.value(m_rowids[row]);
}

void PagedRowsModel::stop(const DataError& error) const
{
    m_stop = error;
    m_kept.clear();
    // The view is painting: the rows go, and the reason is told, once it is over.
    QMetaObject::invokeMethod(
        const_cast<PagedRowsModel*>(this),
        [self = const_cast<PagedRowsModel*>(this), listing = m_listing] { self->endStoppedList(listing); },
        Qt::QueuedConnection);
}

void PagedRowsModel::endStoppedList(quint64 listing)
{
    // Listed again meanwhile: the new listing reads for itself.
    if (listing != m_listing || !m_stop)
        return;
    const DataError error = *m_stop;
    const bool told = m_stopTold;
    beginResetModel();
    m_rowids.clear();
    m_kept.clear();
    endResetModel();
    if (!told)
        emit stopped(error.message());
}

void PagedRowsModel::keepStored(int row, int field, const QVariant& value)
{
    if (row < 0 || row >= m_rowids.size())
        return;
    auto it = m_kept.find(m_rowids[row]);
    if (it != m_kept.end() && field >= 0 && field < it->size())
        (*it)[field] = value;
}

void PagedRowsModel::readPage(int row) const
{
    const int first = row - row % PageSize;
    const int last = std::min<int>(first + PageSize, m_rowids.size());
    QList<qint64> ids;
    for (int r = first; r < last; ++r)
        if (!m_kept.contains(m_rowids[r]))
            ids << m_rowids[r];
    if (ids.isEmpty())
        return;
    // The view asks again for the rows it shows, so letting every page go is as good as keeping
    // the latest ones, and simpler.
    if (m_kept.size() + ids.size() > KeptRows)
        m_kept.clear();
    // A row missing from the answer (deleted meanwhile) gives empty cells rather than a read at
    // every repaint.
    QByteArray array("[");
    for (qint64 id : std::as_const(ids)) {
        m_kept.insert(id, {});
        if (array.size() > 1)
            array += ',';
        array += QByteArray::number(id);
    }
    array += ']';
    // The page's rowids go in as one value, a JSON array: Qt's SQLite driver looks each bound
    // value's name up among the statement's marks, so a page of 256 marks would cost tens of
    // thousands of name comparisons, more than reading the rows.
    Rows q = file().query(
        QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid IN (SELECT value FROM json_each(?))")
            .arg(m_fields.join(QStringLiteral(", ")), m_table),
        {QString::fromLatin1(array)});
    while (q.next()) {
        QVariantList values;
        values.reserve(m_fields.size());
        for (int i = 0; i < m_fields.size(); ++i)
            values << q.value(i + 1);
        m_kept.insert(q.value(0).toLongLong(), values);
    }
}

} // namespace tervix
