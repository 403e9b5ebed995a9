#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace tervix {

class DataFolder;

// One running program per data folder: a lock file in the folder, held for the whole run.
// A lock left by a program that crashed is taken over.
class SingleInstance
{
public:
    explicit SingleInstance(const QString& folderPath);
    // False when another program holds the folder.
    bool acquire();

private:
    std::unique_ptr<QLockFile> m_lock;
};

// The screen layout chosen in lay.Mdb ("1" the main screen, "2" the second layout); empty when
// the table has no row.
QString readLayoutChoice(DataFolder& folder);
// Writes the choice into the existing row (an empty choice leaves the stored value); false
// (nothing written) when the table has no row.
bool saveLayoutChoice(DataFolder& folder, const QString& choice);

// Creates or completes every data file. A fresh folder gets the shipped layout row ("1"), so a
// new installation opens the main screen, and the module passwords get their row "1", every
// password empty, when it is missing. The users file is made owner-only. Answers one message
// per data file that could not be prepared (the others are ready); throws DataError when the
// layout row cannot be written.
QStringList prepareProgramFolder(DataFolder& folder);

} // namespace tervix
