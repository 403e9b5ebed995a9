#pragma once

#include <QStringList>

namespace tervix {

class DataFolder;

// The professionals' nicknames (profi.mdb, field A1), every one whatever its status, in name order:
// the names the users window offers as users and the client registry as "who registered".
QStringList professionalNicknames(const DataFolder& folder);

} // namespace tervix
