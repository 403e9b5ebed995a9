#pragma once

#include <QAbstractTableModel>
#include <array>
#include <QStringList>

#include <memory>

namespace tervix {

class DataFile;
class DataFolder;

// The list of clients of the registry: "Nome", "Telefone", "Telefone 2", "Telefone 3",
// "Código", in name order, optionally narrowed to the names containing a typed text (letter
// case ignored; % and _ are plain characters). Rows are fetched in batches as the view
// scrolls, so a salon with tens of thousands of clients opens the list at once. The model keeps
// its own connection to CLIENTE.Mdb while it lives, as a data-bound list does, but holds no
// statement open between batches.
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

    const DataFolder& m_folder;
    std::unique_ptr<DataFile> m_file;
    bool m_atEnd = true;
    QString m_filter;
    QList<std::array<QString, ColumnCount>> m_rows;
};

} // namespace tervix
