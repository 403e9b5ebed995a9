/*
 * Builds a dated copy of the data folder in a hidden work folder and swaps it in by renames once
 * nothing has failed. run() takes first the files of the folder itself, then the photo tree, and
 * hands them to copyOne, which sends SQLite databases through copyDataFile and the rest through
 * the replaceable copier. A file that fails adds a line to the failures and the walk goes on, so
 * one run reports them together. A single failed file is enough to discard the work folder.
 */
#include "communication/FolderBackup.h"

#include "data/Clock.h"
#include "data/DataFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace tervix {

namespace {

bool isJournal(const QString& name)
{
    // A journal copied beside its database would be played back into the consistent copy.
    return name.endsWith(QLatin1String("-journal"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String("-wal"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String("-shm"), Qt::CaseInsensitive);
}

bool plainCopy(const QString& from, const QString& to)
{
    // QFile::copy does not overwrite: it returns false when the target exists, so a file already
    // there has to go first.
    QFile::remove(to);
    return QFile::copy(from, to);
}

} // namespace

QString FolderBackup::folderName(const QDate& day)
{
    return QStringLiteral("Backup ") + day.toString(QStringLiteral("dd.MM.yyyy"));
}

// Decides by content, not by extension: an SQLite 3 database begins with this text and its closing
// NUL, 16 bytes in all. A file that is shorter or cannot be opened counts as no database and is
// left to the plain copier.
bool FolderBackup::isDataFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

QString FolderBackup::copyDataFile(const QString& from, const QString& to)
{
    QFile::remove(to);
    sqlite3* source = nullptr;
    sqlite3* target = nullptr;
    QString reason;
    // SQLite's message belongs to the connection, so it is copied into reason before the handle is
    // closed below. The fallback serves the case where open could not even allocate a handle.
    auto fail = [&reason](sqlite3* db, const char* fallback) {
        reason = QString::fromUtf8(db ? sqlite3_errmsg(db) : fallback);
    };
    if (sqlite3_open_v2(QFile::encodeName(from).constData(), &source, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        fail(source, "open");
    } else if (sqlite3_open_v2(QFile::encodeName(to).constData(), &target,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        fail(target, "open");
    } else {
        // A posting being committed holds the file for a moment; wait for it rather than fail.
        sqlite3_busy_timeout(source, 10000);
        sqlite3_busy_timeout(target, 10000);
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
        if (!backup) {
            // A backup that cannot start leaves its error on the target connection, not on the
            // source.
            fail(target, "backup");
        } else {
            // All pages in one step: the read lock is held for the whole copy, so the copy is
            // the file as of one moment.
            int rc = sqlite3_backup_step(backup, -1);
            // Must run whatever the step returned: it frees the backup object, and a connection
            // with an unfinished backup refuses to close.
            const int finished = sqlite3_backup_finish(backup);
            if (rc != SQLITE_DONE)
                reason = QString::fromUtf8(sqlite3_errstr(rc));
            else if (finished != SQLITE_OK)
                fail(target, "backup");
        }
    }
    // A failed open can still leave a handle that needs closing, hence the test on the pointer and
    // not on the outcome. A reason found earlier is kept, as it says more than a failed close.
    if (source && sqlite3_close(source) != SQLITE_OK && reason.isEmpty())
        reason = QStringLiteral("close");
    if (target && sqlite3_close(target) != SQLITE_OK && reason.isEmpty())
        reason = QStringLiteral("close");
    if (!reason.isEmpty())
        QFile::remove(to);
    return reason;
}

FolderBackup::Result FolderBackup::run(const Clock& clock, const Progress& progress) const
{
    Result result;
    const QDir home(m_folder.path());
    const QString name = folderName(clock.today());
    result.folder = home.filePath(name);
    // Work folders are hidden, so no listing of the program's folder ever shows them.
    const QString building = home.filePath(u'.' + name + QStringLiteral(".parcial"));
    const QString previous = home.filePath(u'.' + name + QStringLiteral(".anterior"));
    const FileCopier copier = m_copier ? m_copier : FileCopier(plainCopy);

    const QFileInfo existing(result.folder);
    // A plain file under the backup's name would block the final rename; found here, it costs no
    // copying.
    if (existing.exists() && !existing.isDir()) {
        result.failures
            << QStringLiteral("Já existe um arquivo com o nome da pasta de backup: %1").arg(result.folder);
        return result;
    }
    // An interrupted run can leave its work folder behind. mkpath accepts a folder that exists, so
    // without this the stale files would end up in the new backup.
    QDir(building).removeRecursively();
    if (!QDir().mkpath(building)) {
        result.failures << QStringLiteral("Não foi possível criar a pasta de backup em %1").arg(home.path());
        return result;
    }

    int copied = 0;
    // Counts a file only on success, so the numbers given to progress rise by one without gaps and
    // the last of them equals filesCopied of a successful run.
    auto copyOne = [&](const QString& from, const QString& to) {
        const QString shown = home.relativeFilePath(from);
        if (isDataFile(from)) {
            const QString reason = copyDataFile(from, to);
            if (!reason.isEmpty()) {
                result.failures << QStringLiteral("Não foi possível copiar %1 (%2).").arg(shown, reason);
                return;
            }
        } else if (!copier(from, to)) {
            result.failures << QStringLiteral("Não foi possível copiar %1.").arg(shown);
            return;
        }
        ++copied;
        if (progress)
            progress(copied);
    };

    // The ordinary files of the program's folder: no folders, no hidden files.
    const QFileInfoList files = home.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& file : files) {
        if (isJournal(file.fileName()))
            continue;
        copyOne(file.absoluteFilePath(), QDir(building).filePath(file.fileName()));
    }

    // The client photos, with their own subfolders.
    const QString photos = m_folder.photosPath();
    if (QFileInfo(photos).isDir()) {
        const QString photosName = QFileInfo(photos).fileName();
        QDirIterator it(photos, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = it.next();
            // The path below the photo folder is kept: with photos in fotos, fotos/2024/a.jpg
            // becomes fotos/2024/a.jpg inside the work folder.
            const QString to =
                QDir(building).filePath(photosName + u'/' + QDir(photos).relativeFilePath(from));
            // QFile::copy creates no folders, so each photo's subfolder has to exist first.
            if (!QDir().mkpath(QFileInfo(to).absolutePath())) {
                result.failures
                    << QStringLiteral("Não foi possível criar a pasta %1.").arg(QFileInfo(to).absolutePath());
                continue;
            }
            copyOne(from, to);
        }
    }

    if (!result.failures.isEmpty()) {
        QDir(building).removeRecursively();
        return result;
    }

    // Every file is copied: only now the day's earlier backup gives way to the new one.
    QDir(previous).removeRecursively();
    const bool hadEarlier = QFileInfo(result.folder).isDir();
    // The rename below needs the name to be free, so the earlier backup first steps aside under
    // its hidden name.
    if (hadEarlier && !QDir().rename(result.folder, previous)) {
        result.failures
            << QStringLiteral("Não foi possível substituir o backup anterior em %1.").arg(result.folder);
        QDir(building).removeRecursively();
        return result;
    }
    if (!QDir().rename(building, result.folder)) {
        // Undoes the first rename; otherwise the day would be left with no backup under its
        // visible name.
        if (hadEarlier)
            QDir().rename(previous, result.folder);
        result.failures << QStringLiteral("Não foi possível gravar a pasta de backup %1.").arg(result.folder);
        QDir(building).removeRecursively();
        return result;
    }
    // Deleted only once the new folder holds the name. Whether the deletion succeeds has no effect
    // on the result.
    if (hadEarlier)
        QDir(previous).removeRecursively();
    result.ok = true;
    result.filesCopied = copied;
    return result;
}

} // namespace tervix
