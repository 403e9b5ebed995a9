#include "communication/DataRepair.h"

#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/RefusedValues.h"
#include "data/Schema.h"
#include "data/StoredAmount.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace tervix {

namespace {

// The temporary copy of "CLIENTE.Mdb" is ".CLIENTE.Mdb.reparo": hidden, so neither the file
// list nor a backup ever shows it, and never "*.Mdb", so it is never taken for a data file.
const QLatin1String TemporarySuffix(".reparo");
// A leftover "TMP.Mdb" in the folder is a temporary copy too: deleted at the start of a run.
const QLatin1String OldTemporaryName("TMP.Mdb");

QString temporaryName(const QString& name)
{
    return u'.' + name + TemporarySuffix;
}

// One engine connection, closed when it goes out of scope.
class Connection
{
public:
    Connection(const QString& path, int flags)
    {
        m_rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr);
        if (m_db) {
            sqlite3_busy_timeout(m_db, 500);
            // The kept totals are added up again through the sums that refuse a value that is not
            // an integer (storedamount).
            storedamount::registerOn(m_db);
        }
    }
    ~Connection()
    {
        if (m_db)
            sqlite3_close(m_db);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool opened() const { return m_rc == SQLITE_OK; }
    int error() const { return m_rc; }

    // Runs one statement with an optional text bound to its one "?"; every row's columns are
    // joined with a tab. The engine's result code is kept in error().
    QStringList rows(const char* sql, const QString& bound = QString())
    {
        QStringList out;
        sqlite3_stmt* stmt = nullptr;
        m_rc = sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr);
        if (m_rc != SQLITE_OK)
            return out;
        if (!bound.isNull()) {
            const QByteArray text = bound.toUtf8();
            sqlite3_bind_text(stmt, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        while ((m_rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            QStringList cells;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                cells << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
            out << cells.join(u'\t');
        }
        const int finished = sqlite3_finalize(stmt);
        m_rc = m_rc == SQLITE_DONE ? finished : m_rc;
        return out;
    }
    bool run(const char* sql, const QString& bound = QString())
    {
        rows(sql, bound);
        return m_rc == SQLITE_OK;
    }

    // What the copy must have in common with the file: its tables, indexes, triggers and views
    // as declared, the row count of every table and the program's version numbers.
    QStringList contents()
    {
        QStringList out = rows("SELECT type, name, tbl_name, sql FROM sqlite_schema ORDER BY type, name");
        if (m_rc != SQLITE_OK)
            return {};
        const QStringList tables = rows("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name");
        if (m_rc != SQLITE_OK)
            return {};
        for (const QString& table : tables) {
            // The name comes from the file's own schema; it is quoted as an identifier.
            const QString quoted = u'"' + QString(table).replace(u'"', QLatin1String("\"\"")) + u'"';
            const QByteArray sql = QStringLiteral("SELECT count(*) FROM %1").arg(quoted).toUtf8();
            out << table + u'\t' + rows(sql.constData()).value(0);
            if (m_rc != SQLITE_OK)
                return {};
        }
        out << rows("PRAGMA user_version") << rows("PRAGMA application_id");
        return m_rc == SQLITE_OK ? out : QStringList();
    }

    // True when the engine finds nothing wrong in the file.
    bool intact()
    {
        return rows("PRAGMA integrity_check") == QStringList{QStringLiteral("ok")} && m_rc == SQLITE_OK;
    }

    // Every row of one statement's answer, each cell as text.
    QList<QStringList> table(const QString& sql)
    {
        QList<QStringList> out;
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt* stmt = nullptr;
        m_rc = sqlite3_prepare_v2(m_db, text.constData(), -1, &stmt, nullptr);
        if (m_rc != SQLITE_OK)
            return out;
        while ((m_rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            QStringList cells;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                cells << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
            out << cells;
        }
        const int finished = sqlite3_finalize(stmt);
        m_rc = m_rc == SQLITE_DONE ? finished : m_rc;
        return out;
    }

    // Whether a table is in the file (a file of an earlier version gets its tables when the
    // program opens it).
    bool has(const QString& table)
    {
        return !rows("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE", table)
                    .isEmpty();
    }

    // The values the file's books hold that their guards refuse (see RefusedValue), at most
    // refusedvalues::Listed of them; `more` counts the rest. The first failure ends the reading and
    // stays in error().
    QList<RefusedValue> refused(const QString& name, qsizetype& more)
    {
        more = 0;
        const FileDef* def = schema::findFile(name);
        if (!def)
            return {};
        bool failed = false;
        const auto read = [&](const QString& sql) {
            if (failed)
                return QList<QStringList>();
            QList<QStringList> rows = table(sql);
            failed = m_rc != SQLITE_OK;
            return rows;
        };
        const auto present = [&](const TableDef& t) {
            if (failed)
                return false;
            const bool there = has(t.name);
            failed = m_rc != SQLITE_OK;
            return there;
        };
        return refusedvalues::find(*def, read, &more, present);
    }

    // The file's triggers made as this version makes them (a trigger of another text, or one this
    // version does not make, goes), and the totals it keeps of its books added up again from the
    // books, in one transaction: whatever another tool did behind the triggers' back (or after
    // dropping them) is undone.
    bool rearm(const QString& name)
    {
        const FileDef* def = schema::findFile(name);
        if (!def)
            return true;
        QHash<QString, QString> stored;
        for (const QStringList& cells :
             table(QStringLiteral("SELECT name, sql FROM sqlite_schema WHERE type = 'trigger'")))
            stored.insert(cells.value(0), cells.value(1));
        if (m_rc != SQLITE_OK)
            return false;
        QStringList statements;
        QSet<QString> ours;
        for (const TableDef& t : def->tables) {
            const bool present = has(t.name);
            if (m_rc != SQLITE_OK)
                return false;
            for (const TriggerDef& trigger : schema::triggersOf(*def, t)) {
                ours.insert(trigger.name);
                if (!present || stored.value(trigger.name) == trigger.sql)
                    continue;
                if (stored.contains(trigger.name))
                    statements << QStringLiteral("DROP TRIGGER %1").arg(schema::quoted(trigger.name));
                statements << trigger.sql;
            }
            if (present)
                statements << schema::rebuildKeptSql(t);
        }
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            if (!ours.contains(it.key()))
                statements.prepend(QStringLiteral("DROP TRIGGER %1").arg(schema::quoted(it.key())));
        if (statements.isEmpty())
            return true;
        if (!run("BEGIN IMMEDIATE"))
            return false;
        for (const QString& statement : statements) {
            const QByteArray sql = statement.toUtf8();
            if (!run(sql.constData())) {
                const int failed = m_rc;
                run("ROLLBACK");
                m_rc = failed;
                return false;
            }
        }
        if (!run("COMMIT")) {
            const int failed = m_rc;
            run("ROLLBACK");
            m_rc = failed;
            return false;
        }
        return true;
    }

    bool busy() const { return (m_rc & 0xff) == SQLITE_BUSY || (m_rc & 0xff) == SQLITE_LOCKED; }

private:
    sqlite3* m_db = nullptr;
    int m_rc = SQLITE_OK;
};

// Flushes a file, or a folder's entries, to the disk.
bool flushToDisk(const QString& path, bool folder)
{
    const int fd =
        ::open(QFile::encodeName(path).constData(), (folder ? O_DIRECTORY : 0) | O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The copy of a guarded file remembers its own schema version, without the mark (see
// refusedvalues::withSchema). False when it cannot be written.
bool rememberSchema(const QString& copyPath, const QString& name)
{
    const FileDef* def = schema::findFile(name);
    if (!def || !refusedvalues::remembersSchema(*def))
        return true;
    Connection copy(copyPath, SQLITE_OPEN_READWRITE);
    if (!copy.opened())
        return false;
    const QString schemaVersion = copy.rows("PRAGMA schema_version").value(0);
    if (copy.error() != SQLITE_OK)
        return false;
    const int remembered = refusedvalues::withSchema(0, schemaVersion.toLongLong());
    return copy.run(QStringLiteral("PRAGMA user_version = %1").arg(remembered).toUtf8().constData());
}

void removeTemporary(const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

bool hasJournal(const QString& path)
{
    // A journal beside the file belongs to it: after a rename it would be played into the copy.
    const QFileInfo journal(path + QStringLiteral("-journal"));
    return QFileInfo::exists(path + QStringLiteral("-wal")) || (journal.exists() && journal.size() > 0);
}

} // namespace

bool DataRepair::isTemporary(const QString& name)
{
    return (name.startsWith(u'.') && name.endsWith(TemporarySuffix)) ||
           name.compare(OldTemporaryName, Qt::CaseInsensitive) == 0;
}

QStringList DataRepair::listedFiles() const
{
    QStringList names;
    const QStringList all =
        QDir(m_folder.path())
            .entryList({QStringLiteral("*.mdb")}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : all)
        if (!isTemporary(name))
            names << name;
    return names;
}

bool DataRepair::isPassedOver(const QString& name)
{
    const QString upper = name.toUpper();
    return upper == QLatin1String("A5US.MDB") || upper == QLatin1String("NATU.MDB");
}

QStringList DataRepair::filesToRepair(const QStringList& listed)
{
    QStringList names;
    for (const QString& name : listed)
        if (!isPassedOver(name))
            names << name;
    return names;
}

int DataRepair::removeLeftovers() const
{
    int removed = 0;
    const QDir home(m_folder.path());
    const QStringList all = home.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : all) {
        const QString base =
            name.endsWith(QLatin1String("-journal")) ? name.chopped(int(qstrlen("-journal"))) : name;
        if (isTemporary(base) && QFile::remove(home.filePath(name)) && base == name)
            ++removed;
    }
    return removed;
}

DataRepair::FileResult DataRepair::repair(const QString& name) const
{
    FileResult result;
    result.name = name;
    const QDir home(m_folder.path());
    const QString path = home.filePath(name);
    const QString temporary = home.filePath(temporaryName(name));
    auto fail = [&result, &name](const QString& why) {
        result.problem = QStringLiteral("%1: %2 O arquivo ficou como estava.").arg(name, why);
        return result;
    };
    const QString inUse =
        QStringLiteral("o arquivo está em uso; feche as janelas que o usam e tente de novo.");
    const QString damaged =
        QStringLiteral("o arquivo está danificado ou não é um banco de dados do programa.");
    const QString notWritten = QStringLiteral("não foi possível gravar a cópia compactada (disco cheio ou "
                                              "pasta sem permissão de gravação?).");

    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("o arquivo não foi encontrado."));
    if (DataFile::isOpen(path) || hasJournal(path))
        return fail(inUse);

    Connection file(path, SQLITE_OPEN_READWRITE);
    if (!file.opened())
        return fail(file.busy() ? inUse : damaged);
    if (!file.intact())
        return fail(file.busy() ? inUse : damaged);
    // A value that the books' guards refuse is no damage: each is named, to be mended, and the
    // file is not called repaired.
    qsizetype more = 0;
    if (const QList<RefusedValue> found = file.refused(name, more); !found.isEmpty())
        return fail(refusedvalues::toldByRepair(found, more));
    if (file.error() != SQLITE_OK || !file.rearm(name))
        return fail(file.busy() ? inUse : damaged);
    const QStringList before = file.contents();
    const QString version = file.rows("PRAGMA data_version").value(0);
    if (before.isEmpty() || file.error() != SQLITE_OK)
        return fail(file.busy() ? inUse : damaged);

    removeTemporary(temporary);
    if (m_interruption)
        m_interruption(Stage::BeforeCopy, temporary);
    if (!file.run("VACUUM INTO ?", temporary)) {
        const bool busy = file.busy();
        removeTemporary(temporary);
        return fail(busy ? inUse : notWritten);
    }
    if (m_interruption)
        m_interruption(Stage::AfterCopy, temporary);

    bool checked = false;
    {
        Connection copy(temporary, SQLITE_OPEN_READONLY);
        checked = copy.opened() && copy.intact() && copy.contents() == before;
    }
    if (!checked) {
        removeTemporary(temporary);
        return fail(QStringLiteral("a cópia compactada não conferiu com o original."));
    }
    // VACUUM INTO moves the copy's schema version: the copy remembers it as the start does, so the
    // next start does not take the repaired file for one another program changed and read it again.
    // The file was just read whole for the values its guards refuse and holds none: no mark either.
    if (!rememberSchema(temporary, name)) {
        removeTemporary(temporary);
        return fail(notWritten);
    }
    QFile::setPermissions(temporary, QFileInfo(path).permissions());
    if (!flushToDisk(temporary, false)) {
        removeTemporary(temporary);
        return fail(notWritten);
    }

    // From here until the rename no other connection may read or write the file, and nothing may
    // have been written to it since the copy was taken.
    if (!file.run("BEGIN EXCLUSIVE")) {
        removeTemporary(temporary);
        return fail(inUse);
    }
    const bool unchanged = file.rows("PRAGMA data_version").value(0) == version &&
                           file.error() == SQLITE_OK && !DataFile::isOpen(path) && !hasJournal(path);
    if (m_interruption)
        m_interruption(Stage::BeforeRename, temporary);
    if (!unchanged ||
        ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        file.run("ROLLBACK");
        removeTemporary(temporary);
        return fail(unchanged ? QStringLiteral("não foi possível substituir o arquivo pela cópia compactada.")
                              : inUse);
    }
    flushToDisk(home.path(), true);
    // The lock held the old file; letting it go touches nothing of the new one.
    file.run("ROLLBACK");
    result.repaired = true;
    return result;
}

} // namespace tervix
