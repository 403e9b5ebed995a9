#pragma once

#include <QList>
#include <QStringList>

class QDate;

namespace tervix {

class DataFolder;
struct PermissionRow;
struct StoredPassword;

// The salon's users are its professionals: a user's name is a professional's nickname, and the
// administrator given at the first start becomes one. The professionals' registry is built on the
// foundation, not under it, so the foundation asks it through this; the program's start-up (and
// a test's context) hands the registry's own answer in.
class Staff
{
public:
    virtual ~Staff() = default;

    // The professionals' nicknames, every one whatever its status, in name order: the names a
    // user can have. Throws DataError.
    virtual QStringList nicknames(const DataFolder& folder) const = 0;
    // In one transaction: the professional of `name` (letter case ignored; added, admitted on
    // `admitted`, when the registry has none) and its user, with `password` and `rows`. Answers
    // the nickname as stored. Throws DataError, leaving both files as they were.
    virtual QString enrolUser(DataFolder& folder, const QString& name, const QDate& admitted,
                              const StoredPassword& password, const QList<PermissionRow>& rows) const = 0;
};

} // namespace tervix
