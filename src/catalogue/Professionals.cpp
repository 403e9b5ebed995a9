#include "catalogue/Professionals.h"

#include "data/DataFile.h"

namespace tervix {

QStringList professionalNicknames(const DataFolder& folder)
{
    DataFile file(folder, QStringLiteral("profi.mdb"));
    return file.column(QStringLiteral("SELECT A1 FROM CLIENTE ORDER BY A1 COLLATE CASEFOLD"));
}

} // namespace tervix
