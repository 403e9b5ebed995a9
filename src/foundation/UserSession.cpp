/*
 * Answers whether the session's permission list holds a module name; an empty list grants nothing.
 */
#include "foundation/UserSession.h"

namespace tervix {

bool HasPermission(const UserSession& session, const QString& moduleName)
{
    for (const QString& p : session.permissions)
        if (p == moduleName)
            return true;
    return false;
}

} // namespace tervix
