#pragma once

#include "data/KeptConnection.h"

#include <QAbstractListModel>
#include <QString>
#include <QStringList>

#include <optional>

namespace tervix {

class DataFile;
class DataFolder;

// Where the names of a growing file are kept, with their folded copy (see text::folded) and the
// index over it: the clients' names of CLIENTE.Mdb, say.
struct NameIndex
{
    QString file;   // the data file
    QString table;  // its table
    QString name;   // the name as stored and shown
    QString folded; // its folded copy, indexed
};

// The names of a growing file (clients: tens of thousands) that begin with a typed text, letter
// case ignored as the collation ignores it (accents count), for a box that offers them: the
// box never holds the whole file, only the first page of the names beginning with what was
// typed, and the next page when its list is scrolled to the end. Every read is a range of the
// folded-name index, so a page costs the same in a salon of a hundred clients and of fifty
// thousand. Names are listed in the order of their folded copies (then as stored), homonyms
// each once per row.
//
// The model reads nothing until asked (setPrefix), so a window that holds such a box opens
// without reading the file. It keeps its own connection to the file once it has read, as the
// paged lists do (KeptConnection: it waits as the action reading waits, and names a file gone),
// but no statement stays open between reads. A next page that cannot be read, asked for by the
// view as it scrolls, ends the list: it is emptied, no list being made of part of a read, and
// stopped() says why.
class NamePageModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int PageSize = 100;

    NamePageModel(const DataFolder& folder, NameIndex index, QObject* parent = nullptr);
    ~NamePageModel() override;

    // Lists the first page of the names beginning with `prefix` (every name when empty).
    // Throws DataError, leaving the list empty.
    void setPrefix(const QString& prefix);
    QString prefix() const { return m_prefix; }
    // Empties the list (nothing read).
    void clear();
    // Offers the names of another file from now on (a box that offers products or services by
    // the option chosen); the list is emptied.
    void setNameIndex(NameIndex index);
    // A few names kept elsewhere that the box offers after the file's (the professionals after
    // the suppliers a bill is paid to), in their own order: those beginning with the prefix are
    // listed once the file's names are all listed. The list is emptied.
    void setExtraNames(const QStringList& names);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    const NameIndex& nameIndex() const { return m_index; }

signals:
    // The next page could not be read (the file damaged, held, gone), named in `reason`: the list
    // was emptied. Emitted once the view's scrolling that asked for it is over.
    void stopped(const QString& reason);

private:
    struct Row
    {
        QString name;
        QString folded;
        qint64 rowid = 0;
    };
    DataFile& file();
    QList<Row> readPage(const Row* after, int count);
    // The next page of the file's names, then the extra names once the file has no more; sets
    // whether there may be more. Throws DataError.
    QList<Row> nextPage();

    NameIndex m_index;
    KeptConnection m_connection;
    quint64 m_listing = 0; // counts the listings, so a late end of a stopped one finds its own
    QString m_prefix;
    QList<Row> m_rows;
    bool m_more = false;             // the last read filled its page: there may be more
    QList<Row> m_extras;             // the extra names, in their own order
    QList<Row> m_extrasOfPrefix;     // those beginning with the prefix
    qsizetype m_extrasListed = 0;    // how many of them are listed already
    std::optional<Row> m_lastOfFile; // the last of the file's names listed
};

} // namespace tervix
