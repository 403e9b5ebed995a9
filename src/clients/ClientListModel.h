#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include <array>
#include <memory>

namespace tervix {

class DataFile;
class DataFolder;

// The list of clients of the registry: "Nome", "Telefone", "Telefone 2", "Telefone 3",
// "Código", in name order (the CASEFOLD order of the data files, then the code), optionally
// narrowed to the names containing a typed text (letter case ignored; % and _ are plain
// characters). Opening reads only the names and codes; the phones of a batch of rows are read
// when the view scrolls to it, so a salon with tens of thousands of clients opens and filters
// the list without a pause. The model keeps its own connection to CLIENTE.Mdb while it lives,
// as a data-bound list does, but no statement stays open between reads.
class ClientListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Name, Phone, Phone2, Phone3, Code, ColumnCount };

    explicit ClientListModel(const DataFolder& folder, QObject* parent = nullptr);
    ~ClientListModel() override;

    // Every client (empty text) or those whose name contains `text`. Re-reads the file.
    void setNameFilter(const QString& text);
    QString nameFilter() const { return m_filter; }
    void refresh();

    // The LIKE pattern matching `text` anywhere, with \ escaping %, _ and \ itself.
    static QString containsPattern(const QString& text);

    // The names of every listed row, in list order, fetched or not.
    QStringList names() const;
    QString nameAt(int row) const;
    QString codeAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    static constexpr int BatchSize = 256;

    struct Row
    {
        qint64 id = 0; // the row's rowid, to read its phones later
        std::array<QString, ColumnCount> cells;
    };

    const DataFolder& m_folder;
    std::unique_ptr<DataFile> m_file;
    QString m_filter;
    QList<Row> m_rows;
    qsizetype m_shown = 0; // rows handed to the view (their phones read) so far
};

} // namespace tervix
