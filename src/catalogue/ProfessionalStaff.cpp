#include "catalogue/ProfessionalStaff.h"

#include "catalogue/ProfessionalStore.h"
#include "catalogue/Professionals.h"
#include "data/DataFile.h"
#include "data/Transaction.h"
#include "foundation/UserPermissions.h"

#include <QDate>

namespace tervix {

QStringList ProfessionalStaff::nicknames(const DataFolder& folder) const
{
    return professionalNicknames(folder);
}

QString ProfessionalStaff::enrolUser(DataFolder& folder, const QString& name, const QDate& admitted,
                                     const StoredPassword& password, const QList<PermissionRow>& rows) const
{
    // The users window lists the professionals and the registry's deletion takes the user away,
    // so the user and its professional are written together. Both files or neither.
    DataFile file(folder, QStringLiteral("profi.mdb"));
    file.attach(QStringLiteral("a5us.Mdb"), QStringLiteral("us"));
    Transaction tx(file);
    const QString nickname = ProfessionalStore::enrol(file, name, admitted);
    UserPermissions::add(file, QStringLiteral("us"), nickname, password, rows);
    tx.commit();
    return nickname;
}

} // namespace tervix
