#include "foundation/StartUp.h"

#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "foundation/ModulePasswords.h"

#include <QDir>
#include <QFile>

namespace tervix {

SingleInstance::SingleInstance(const QString& folderPath)
    : m_lock(std::make_unique<QLockFile>(QDir(folderPath).filePath(QStringLiteral(".tervix.lock"))))
{
    m_lock->setStaleLockTime(0); // held for the whole run; only a dead owner makes it stale
}

bool SingleInstance::acquire()
{
    return m_lock->isLocked() || m_lock->tryLock(0);
}

QString readLayoutChoice(DataFolder& folder)
{
    DataFile file(folder, QStringLiteral("lay.Mdb"));
    const QVariant v = file.scalar(QStringLiteral("SELECT lay FROM lay ORDER BY rowid LIMIT 1"));
    return v.isValid() ? v.toString() : QString();
}

bool saveLayoutChoice(DataFolder& folder, const QString& choice)
{
    DataFile file(folder, QStringLiteral("lay.Mdb"));
    const QVariant row = file.scalar(QStringLiteral("SELECT rowid FROM lay ORDER BY rowid LIMIT 1"));
    if (!row.isValid())
        return false;
    if (!choice.isEmpty())
        file.exec(QStringLiteral("UPDATE lay SET lay = ? WHERE rowid = ?"), {choice, row});
    return true;
}

QStringList prepareProgramFolder(DataFolder& folder)
{
    const bool fresh = !QFile::exists(folder.filePath(QStringLiteral("lay.Mdb")));
    QStringList failures = folder.prepare();
    if (fresh) {
        DataFile file(folder, QStringLiteral("lay.Mdb"));
        file.exec(QStringLiteral("INSERT INTO lay (lay) VALUES (?)"), {QStringLiteral("1")});
    }
    // Without its row the module passwords can be neither asked nor set. A damaged passwords
    // file is told with the others and does not stop the salon.
    try {
        ModulePasswords(folder).addRow();
    } catch (const DataError& e) {
        if (!failures.contains(e.message()))
            failures << e.message();
    }
    // The users file holds the password hashes: readable by the salon's own account only.
    QFile::setPermissions(folder.filePath(QStringLiteral("a5us.Mdb")), QFile::ReadOwner | QFile::WriteOwner);
    return failures;
}

} // namespace tervix
