/*
 * Reads two lists of nicknames from the CLIENTE table of profi.mdb, one sorted by name and one
 * limited to the agenda's users.
 */
#include "catalogue/Professionals.h"

#include "data/DataFile.h"

namespace tervix {

QStringList professionalNicknames(const DataFolder& folder)
{
    DataFile file(folder, QStringLiteral("profi.mdb"));
    return file.column(QStringLiteral("SELECT A1 FROM CLIENTE ORDER BY A1 COLLATE CASEFOLD"));
}

QStringList boardProfessionals(const DataFolder& folder)
{
    DataFile file(folder, QStringLiteral("profi.mdb"));
    // A20 is compared as text, the form in which ProfessionalStore writes it.
    return file.column(QStringLiteral("SELECT A1 FROM CLIENTE WHERE A20 = '1' ORDER BY rowid LIMIT 12"));
}

} // namespace tervix
