#pragma once

#include "data/DataError.h"
#include "data/FixedPoint.h"
#include "data/KeptConnection.h"
#include "data/StoredAmount.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <optional>
#include <utility>

namespace tervix {

class DataFile;
class DataFolder;

// A list over the rows of one table of a data file, for the lists that grow with the salon (the
// cash book, the card sales): ten years of a book list without a pause and without holding the
// book in memory. Listing reads only the rowids of the listed rows, in list order (a few megabytes
// for the whole book, whatever order was asked for, so a sort is paid once); the stored fields
// of a row are read with the rest of its page of PageSize rows when the view first asks for it,
// and only a few pages are kept. So the view knows every row from the start (its scroll bar
// spans the whole list) and a jump to any place costs one short read.
//
// The model keeps its own connection to the file while it lives, as a data-bound list does, but
// no statement stays open between reads; each read waits for a file another program holds as the
// action it is read in waits, and a file gone from the folder is named (KeptConnection). A row
// deleted from the file after it was listed shows empty cells.
//
// No list is made of part of a read. A listing that stops is the listing's own DataError, told by
// the window's action as a figure is. A page is read when the view paints, where nothing may be
// thrown or asked: a page that stops there (a page of a damaged file, a file held or gone) leaves
// no cell of the list shown, and as soon as the painting is over the list is emptied and stopped()
// says why, once, for the window to tell (tellWhenListStops).
class PagedRowsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int PageSize = 256;
    // Rows kept in memory at most; the view asks again for what it shows after a page is let go.
    static constexpr int KeptRows = 8 * PageSize;

    ~PagedRowsModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The text of each cell: the stored field of its column (the fields are given in column order)
    // as cellText shows it; empty cells for a row deleted since it was listed.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The texts of a row's cells, as shown. Throws DataError when the list stopped before that
    // row could be read (the list is emptied then, without stopped(): the caller tells it).
    QStringList cells(int row) const;

    // Empties the list.
    void clear();
    // How many listed rows have their fields in memory now.
    int readRowCount() const { return int(m_kept.size()); }

    // Takes a row out of the list (and returns its rowid), and puts such a row back: the cash
    // window holds a picked entry out of its list until it is deleted.
    qint64 takeRow(int row);
    void putBack(int row, qint64 rowid);
    // Where a listed row stands now; -1 when it is not listed.
    int rowOf(qint64 rowid) const { return int(m_rowids.indexOf(rowid)); }

signals:
    // A page the view asked for could not be read: the list was emptied; `reason` names the file
    // and what stopped the read (damaged, held, gone). Emitted once per listing, after the painting
    // that met it.
    void stopped(const QString& reason);

protected:
    // `fields` are read for every row, in this order; `headers` are the columns of the view.
    PagedRowsModel(const DataFolder& folder, const QString& fileName, const QString& table,
                   const QStringList& fields, const QStringList& headers, QObject* parent);

    // Lists the rows whose rowids the first column of `sql` gives, in its order. Throws
    // DataError, leaving the list empty.
    void list(const QString& sql, const QVariantList& values = {});
    // The stored fields of a listed row, in the order given; empty when the row is gone, and when
    // the list stopped (see stopped()). Never throws: a view's painting asks for them.
    QVariantList stored(int row) const;
    // The same for an action (a printout, a row picked), which is told a list that stopped before
    // that row could be read: throws DataError then (the list is emptied, without stopped()).
    QVariantList storedForAction(int row) const;
    // Whether a read of the list stopped since it was listed: its cells show nothing.
    bool hasStopped() const { return m_stop.has_value(); }
    // Keeps a field of a listed row as just written to the file by the model itself.
    void keepStored(int row, int field, const QVariant& value);
    // The text a column shows for its field's stored value: the value's own text, unless the list
    // shows it otherwise (a date, an amount).
    virtual QString cellText(int column, const QVariant& value) const;
    // A cell whose stored value is none of the program's (an amount another program wrote as a
    // fraction of a ten-thousandth or beyond 64 bits, which Money::fromStored refuses) shows
    // "valor inválido": the list goes on showing the other cells and rows, since nothing may be
    // thrown out of a view's painting.
    template <class F> static QVariant cellOrUnreadable(F&& cell)
    {
        try {
            return cell();
        } catch (const FixedPointOverflow&) {
            return unreadableCell();
        } catch (const UnsummableAmount&) {
            return unreadableCell();
        }
    }
    static QString unreadableCell() { return QStringLiteral("valor inválido"); }
    // An amount of a listed row as its cell shows it: one beyond the program's bound
    // (±999.999.999,99), which no sum takes, is no amount of the program either, and shows
    // "valor inválido" (inside cellOrUnreadable) as a fraction does.
    static Money listedAmount(const QVariant& stored)
    {
        const Money amount = Money::fromStored(stored);
        if (!amountlimit::fits(amount))
            throw FixedPointOverflow();
        return amount;
    }
    // This model's connection to its file (opened at the first use, again when the file left its
    // place). Throws DataError.
    DataFile& file() const;
    // Header texts padded with blanks to their widths (the program's grids size each column to
    // its padded header).
    static QStringList paddedHeaders(std::initializer_list<std::pair<const char*, int>> headers);

private:
    // Reads the page of `row` into m_kept. Throws DataError.
    void readPage(int row) const;
    // A page read for the view stopped: nothing more is shown, and the list is emptied and the
    // reason told once the painting is over.
    void stop(const DataError& error) const;
    // Throws why the list stopped, to the action that asked, which tells it.
    void throwIfStopped() const;
    void endStoppedList(quint64 listing);

    QString m_table;
    QStringList m_fields;
    QStringList m_headers;
    mutable KeptConnection m_connection;
    QList<qint64> m_rowids;                     // the listed rows, in list order
    mutable QHash<qint64, QVariantList> m_kept; // rowid -> stored fields, of the pages read
    mutable std::optional<DataError> m_stop;    // why a read of this listing stopped
    mutable bool m_stopTold = false;            // an action was given m_stop (cells())
    quint64 m_listing = 0;                      // counts the listings, so a late end finds its own
};

} // namespace tervix
