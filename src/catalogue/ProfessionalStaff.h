#pragma once

#include "foundation/Staff.h"

namespace tervix {

// The users' side of the professionals' registry (profi.mdb), as the foundation asks it.
class ProfessionalStaff : public Staff
{
public:
    QStringList nicknames(const DataFolder& folder) const override;
    QString enrolUser(DataFolder& folder, const QString& name, const QDate& admitted,
                      const StoredPassword& password, const QList<PermissionRow>& rows) const override;
};

} // namespace tervix
