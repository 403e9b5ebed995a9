#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace tervix {

class Clock;
class DataFolder;

// The safety copy of the program's folder into "Backup dd.mm.yyyy" inside it.
//
// Every ordinary file of the folder is copied under its own name: data files through SQLite's
// online backup, so each copy is a consistent database even while the program holds the file
// open or a posting is half done; report templates, pictures and text files as they are. The
// client photos (folder `fotos`) go with them. Other folders (earlier backups, e-mail
// messages), hidden files and SQLite's own journal files are left out.
//
// The day's folder is built beside its place and only moved in when every file was copied, so a
// failed run leaves the earlier backup of the day as it was.
class FolderBackup
{
public:
    struct Result
    {
        bool ok = false;
        QString folder;       // full path of the day's backup folder
        int filesCopied = 0;  // on success: the files now in the backup
        QStringList failures; // one Portuguese line per file or step that failed
    };

    // Copies a plain (non-database) file; replaceable so tests can make a copy fail.
    using FileCopier = std::function<bool(const QString& from, const QString& to)>;
    // Called after each file copied, with the number copied so far in this run.
    using Progress = std::function<void(int copied)>;

    explicit FolderBackup(const DataFolder& folder) : m_folder(folder) {}

    static QString folderName(const QDate& day); // "Backup 05.03.2025"

    Result run(const Clock& clock, const Progress& progress = {}) const;

    void setFileCopier(FileCopier copier) { m_copier = std::move(copier); }

    // Copies one SQLite data file with the online backup API. Returns an empty text on success,
    // else the engine's reason.
    static QString copyDataFile(const QString& from, const QString& to);
    static bool isDataFile(const QString& path);

private:
    const DataFolder& m_folder;
    FileCopier m_copier;
};

} // namespace tervix
