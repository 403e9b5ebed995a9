/*
 * Reads a one-column list, or changes it through a single call that deletes the typed value if the
 * list has it and adds it otherwise.
 */
#include "catalogue/PickList.h"

#include "data/DataFile.h"
#include "data/Transaction.h"

namespace tervix::picklist {

QStringList read(const DataFolder& folder, const QString& file)
{
    DataFile list(folder, file);
    return list.column(QStringLiteral("SELECT A1 FROM A1 ORDER BY A1 COLLATE CASEFOLD"));
}

Edit edit(const DataFolder& folder, const QString& file, const QString& answer, bool upperCase,
          const std::function<bool()>& confirmDelete)
{
    if (answer.isEmpty())
        return Edit::Nothing;
    DataFile list(folder, file);
    const bool exists =
        list.scalar(QStringLiteral("SELECT 1 FROM A1 WHERE A1 = ? COLLATE CASEFOLD LIMIT 1"), {answer}).isValid();
    if (exists) {
        // A missing callback counts as a no, so nothing is deleted unasked.
        if (!confirmDelete || !confirmDelete())
            return Edit::Nothing;
        list.exec(QStringLiteral("DELETE FROM A1 WHERE A1 = ? COLLATE CASEFOLD"), {answer});
        return Edit::Deleted;
    }
    // The case change affects only what is stored; the search above already finds "CORTE" for
    // "corte".
    list.exec(QStringLiteral("INSERT INTO A1 (A1) VALUES (?)"), {upperCase ? answer.toUpper() : answer});
    return Edit::Added;
}

} // namespace tervix::picklist
