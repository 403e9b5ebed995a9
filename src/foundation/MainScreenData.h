#pragma once

#include <QString>

namespace tervix {

class DataFolder;

// The salon's data shown on the main screen: name, phone and CNPJ of the first salon profile
// row by name (C15.Mdb). Empty texts when the profile has no row.
struct SalonSummary
{
    QString name;
    QString phone;
    QString taxNumber;
};

SalonSummary readSalonSummary(DataFolder& folder);

// The first line of site.txt in the program's folder (the end of the main screen's caption);
// empty when the file is missing or empty. Read as UTF-8, or as Windows-1252 when it is not.
QString readSiteLine(const DataFolder& folder);

} // namespace tervix
