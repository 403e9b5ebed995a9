#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace tervix {

class DataFolder;

// The maintenance of the data files: each "*.Mdb" of the program's folder is checked by SQLite
// and compacted in place.
//
// A file is only ever replaced by a verified copy: the compacted copy is written beside it
// under a hidden temporary name, checked (the engine's integrity check, the same tables, indexes
// and row counts as the file), flushed to the disk, and then renamed over the file in one step,
// while the file is locked against every other writer and has not changed since it was copied.
// A damaged file, one in use by a window of the program or by another program, or one whose
// copy cannot be written or does not check out, is left exactly as it was and reported.
class DataRepair
{
public:
    struct FileResult
    {
        QString name;
        bool repaired = false;
        QString problem; // one Portuguese line when not repaired
    };

    // Where a repair can be interrupted by the tests, to damage what it is working on.
    enum class Stage { BeforeCopy, AfterCopy, BeforeRename };
    using Interruption = std::function<void(Stage stage, const QString& temporaryPath)>;

    explicit DataRepair(const DataFolder& folder) : m_folder(folder) {}

    // The data files of the folder ("*.Mdb", any letter case), names without the folder, in
    // the order of the folder listing. Temporary copies of the repair are never among them.
    QStringList listedFiles() const;
    // The users file (kept apart with its own protection) and "NATU.MDB" are not repaired.
    static bool isPassedOver(const QString& name);
    // The names of `listed` that a repair of all files works on.
    static QStringList filesToRepair(const QStringList& listed);

    // Deletes the temporary copies that an interrupted run left in the folder. Never renames
    // one onto anything: an interrupted copy may be incomplete. Returns how many were deleted.
    int removeLeftovers() const;

    // Checks and compacts one data file of the folder.
    FileResult repair(const QString& name) const;

    static bool isTemporary(const QString& name);

    void setInterruption(Interruption interruption) { m_interruption = std::move(interruption); }

private:
    const DataFolder& m_folder;
    Interruption m_interruption;
};

} // namespace tervix
