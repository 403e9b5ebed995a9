#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace tervix {

class DataFolder;

// The salon's small one-field lists (table A1, field A1): service groups (gru.mdb), the
// professionals' functions (A10.mdb), product groups (grupo.mdb), payment forms (fp.mdb) and the
// accounts' types and plans. Values compare ignoring letter case, as the data files do.
namespace picklist {

// Every value, in the files' text order. Throws DataError.
QStringList read(const DataFolder& folder, const QString& file);

enum class Edit { Nothing, Added, Deleted };

// The list editor's one operation on a typed answer: an empty answer changes nothing; a value
// already in the list (ignoring letter case, never trimmed) is deleted, every equal row, when
// `confirmDelete` says yes; a new value is added, in upper case when `upperCase`. Throws DataError.
Edit edit(const DataFolder& folder, const QString& file, const QString& answer, bool upperCase,
          const std::function<bool()>& confirmDelete);

} // namespace picklist
} // namespace tervix
