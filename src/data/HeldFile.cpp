#include "data/HeldFile.h"

#include "data/DataFile.h"
#include "data/OneAction.h"

#include <QSqlDriver>
#include <QStringList>

#include <sqlite3.h>

namespace tervix::heldfile {

namespace {

sqlite3* rawHandle(DataFile& file)
{
    const QVariant handle = file.database().driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3* const*>(handle.data());
    return nullptr;
}

bool isLockCode(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Whether another connection keeps `begin` from starting on the file at `path`. The probe opens
// the file through SQLite itself (the library Qt's driver uses too, whose handle DataFile already
// reaches), so its own locks and the closing of its descriptor go through SQLite's bookkeeping
// and never release the locks this program's other connections hold. It never waits, and what it
// starts it rolls back at once: the file is left as it was.
bool blocks(const QString& path, const char* begin)
{
    sqlite3* probe = nullptr;
    const QByteArray name = path.toUtf8();
    if (sqlite3_open_v2(name.constData(), &probe, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(probe);
        return false;
    }
    sqlite3_busy_timeout(probe, 0);
    const int rc = sqlite3_exec(probe, begin, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        sqlite3_exec(probe, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(probe);
    return isLockCode(rc);
}

} // namespace

bool isBusy(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok && isLockCode(code);
}

QString find(DataFile& file, bool readers)
{
    sqlite3* own = rawHandle(file);
    if (!own || !sqlite3_get_autocommit(own))
        return {};
    const QList<DataFile::OpenFile> files = file.files();
    // A writer (a change not yet written) first: it is what keeps a posting from starting.
    for (const auto& f : files)
        if (blocks(f.path, "BEGIN IMMEDIATE"))
            return f.name;
    if (readers)
        for (const auto& f : files)
            if (blocks(f.path, "BEGIN EXCLUSIVE"))
                return f.name;
    return {};
}

QString message(const QString& fileName)
{
    return QStringLiteral("O arquivo de dados %1 está em uso por outro programa. "
                          "Feche esse arquivo no outro programa e tente de novo.")
        .arg(fileName);
}

FileHeld error(DataFile& file, const QString& detail, bool readers)
{
    const QList<DataFile::OpenFile> files = file.files();
    // The file told held is held for the rest of the action (see OneAction): it is not waited for
    // again there. When it cannot be told which one is, none is.
    const auto told = [&detail](const DataFile::OpenFile& f) {
        const FileHeld held(message(f.name), detail);
        OneAction::remember(f.path, held);
        return held;
    };
    const QString held = find(file, readers);
    for (const auto& f : files)
        if (!held.isEmpty() && f.name == held)
            return told(f);
    if (files.size() == 1)
        return told(files.constFirst());
    QStringList names;
    for (const auto& f : files)
        names << f.name;
    return FileHeld(QStringLiteral("Um dos arquivos de dados %1 está em uso por outro programa. "
                                   "Feche-o no outro programa e tente de novo.")
                        .arg(names.join(QStringLiteral(", "))),
                    detail);
}

} // namespace tervix::heldfile
