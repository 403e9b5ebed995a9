#pragma once

#include <QStringList>

namespace tervix {

class DataFolder;

// The professionals' nicknames (profi.mdb, field A1), every one whatever its status, in name order:
// the names the users window offers as users and the client registry as "who registered".
QStringList professionalNicknames(const DataFolder& folder);

// The professionals of the agenda's board: the nicknames of the first twelve who use the agenda
// (A20 = "1"), in the file's order.
QStringList boardProfessionals(const DataFolder& folder);

} // namespace tervix
