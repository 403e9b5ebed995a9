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
// characters). The rows are read a batch at a time as the view scrolls, each batch the next one
// in that order after the last row read, so a salon with tens of thousands of clients opens and
// filters the list without reading them all. The model keeps its own connection to CLIENTE.Mdb
// while it lives, as a data-bound list does, but no statement stays open between reads.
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

    using Row = std::array<QString, ColumnCount>;

    const DataFolder& m_folder;
    std::unique_ptr<DataFile> m_file;
    QString m_filter;
    QList<Row> m_rows;
    bool m_more = false; // the last batch was full: there may be more rows after it
};

} // namespace tervix
