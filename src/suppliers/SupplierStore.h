#pragma once

#include "suppliers/SupplierRecord.h"

#include <QStringList>

#include <optional>

namespace tervix {

class DataFolder;
struct NameIndex;

// The suppliers (FORNEX.Mdb), their contacts (FORNE2.Mdb) and the carriers list (TRAN.mdb).
// Each call opens the files for its action and closes them; every value is a bound parameter.
class SupplierStore
{
public:
    static constexpr int CodeWidth = 6;

    explicit SupplierStore(const DataFolder& folder);

    std::optional<SupplierRecord> load(const QString& code) const;
    // The first supplier the file holds with this name, letter case ignored (josé finds JOSÉ).
    std::optional<SupplierRecord> findByName(const QString& name) const;
    // The contacts of a supplier, in the order they were written.
    QList<SupplierContact> contacts(const QString& code) const;

    struct SaveResult
    {
        bool ok = false;
        QString message; // Portuguese, when refused or failed
        QString code;    // the code the supplier was saved under
    };
    // Updates the supplier of the record's code, or adds it (with the next code when it has
    // none), and replaces its contacts with `contacts`: both files change together or neither.
    // Refused: an empty name, a CNPJ / CPF that is not a valid one.
    SaveResult save(SupplierRecord record, const QList<SupplierContact>& contacts);
    // Removes the supplier of the code with its contacts, together; false when it failed.
    // Products, stock movements and payables keep the name they hold.
    bool remove(const QString& code, QString* error = nullptr);

    QString nextCode() const;
    int count() const;
    // Every name in name order (the name field's list).
    QStringList names() const;
    // Where the boxes that offer suppliers find their names: a2 through its folded copy.
    static NameIndex nameIndex();
    // Every supplier in name order (the page "Pesquisa").
    QList<SupplierListRow> list() const;

    // Browsing in code order. previous/next answer nothing when `code` is the first/last or is
    // not stored.
    std::optional<QString> first() const;
    std::optional<QString> last() const;
    std::optional<QString> previous(const QString& code) const;
    std::optional<QString> next(const QString& code) const;

    // The carriers' names of TRAN.mdb in name order, nameless rows left out.
    QStringList carriers() const;

private:
    QStringList codes() const;
    const DataFolder& m_folder;
};

} // namespace tervix
