#include "data/DataFile.h"

#include "data/DataError.h"
#include "data/DataFolder.h"
#include "data/HeldFile.h"
#include "data/OneAction.h"
#include "data/PreparedQuery.h"
#include "data/Schema.h"
#include "data/StoredAmount.h"
#include "data/TextCollation.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>
#include <iterator>

namespace tervix {

namespace {
QAtomicInteger<quint64> g_connectionSerial;
DataFile::StatementObserver g_observer;
DataFile::WaitObserver g_waitObserver;
bool g_observing = false;
// The program waits five seconds for a file another program holds; see setBusyTimeoutForTests.
constexpr int programBusyTimeout = 5000;
QAtomicInteger<int> g_busyTimeout = programBusyTimeout;

QString describe(const QSqlError& e)
{
    return e.text();
}

// How long a statement of the action under way waits for a file another connection holds, in ms.
int busyTimeout()
{
    return OneAction::waits() ? g_busyTimeout.loadRelaxed() : 0;
}

sqlite3* rawHandle(const QSqlDatabase& db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3* const*>(handle.data());
    return nullptr;
}

// The files that connections of this program hold open, with how many connections hold each.
QMutex g_openLock;
QHash<QString, int> g_open;

QString holdOpen(const QString& path)
{
    const QString key = DataFile::pathKey(path);
    QMutexLocker lock(&g_openLock);
    ++g_open[key];
    return key;
}

// The file's one spelling ("\\caixa.mdb" -> "Caixa.Mdb"), for the staff's messages.
QString canonicalName(const QString& fileName)
{
    const FileDef* def = schema::findFile(fileName);
    return def ? def->name : schema::bareName(fileName);
}

// The file's URI for SQLite: the path percent-encoded (a folder named "salão #2 50%?" is a path
// like any other), and whether the opening may create the file.
QString uriOf(const QString& path, bool create)
{
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) +
           (create ? QStringLiteral("?mode=rwc") : QStringLiteral("?mode=rw"));
}

// What the staff are told when an action finds a data file gone from the folder while the program
// runs: nothing was written, nothing was made in its place, and how to go on.
QString goneMessage(const DataFolder& folder, const QString& fileName)
{
    return QStringLiteral("O arquivo de dados %1 não está mais na pasta do programa (%2): foi apagado, "
                          "movido ou levado por um programa de sincronização enquanto o programa estava "
                          "aberto. Nada foi gravado. Feche o programa, coloque o arquivo de volta na pasta "
                          "(ou, se ele se perdeu, a cópia do último backup) e abra o programa de novo.")
        .arg(canonicalName(fileName), QDir::toNativeSeparators(folder.path()));
}

// A report's scratch file holds nothing of the salon's: one gone from the folder is made again
// without a word. A data file gone is not (see DataFile::Missing).
void makeScratchFileIfGone(const DataFolder& folder, const QString& fileName, const QString& path)
{
    if (QFile::exists(path))
        return;
    if (const FileDef* def = schema::findFile(fileName); def && def->reportBuffer)
        folder.prepareFile(fileName);
}

// An opening or an attaching of the file at `path` failed: a file gone from the folder is told as
// such (the caller tells any other failure).
void throwIfGone(const DataFolder& folder, const QString& fileName, const QString& path,
                 const QString& detail)
{
    if (!QFile::exists(path))
        throw DataError(goneMessage(folder, fileName), detail);
}

void releaseOpen(const QString& key)
{
    QMutexLocker lock(&g_openLock);
    if (auto it = g_open.find(key); it != g_open.end() && --it.value() <= 0)
        g_open.erase(it);
}
} // namespace

QString DataFile::pathKey(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

bool DataFile::isOpen(const QString& path)
{
    const QString key = DataFile::pathKey(path);
    QMutexLocker lock(&g_openLock);
    return g_open.contains(key);
}

DataFile::DataFile(const DataFolder& folder, const QString& fileName, Missing missing)
    : m_folder(folder), m_fileName(fileName), m_path(folder.filePath(fileName)),
      m_connectionName(QStringLiteral("tervix-%1").arg(++g_connectionSerial))
{
    // A file the action already found held is not waited for again.
    OneAction::throwIfHeld(m_path);
    if (missing == Missing::Refused)
        makeScratchFileIfGone(folder, fileName, m_path);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    // The file is opened by its URI, which says whether SQLite may create it: a check of the folder
    // beforehand would leave the moment between the check and the opening to a file that leaves.
    m_db.setDatabaseName(uriOf(m_path, missing == Missing::Made));
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_URI").arg(busyTimeout()));
    if (!m_db.open()) {
        const QString detail = describe(m_db.lastError());
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throwIfGone(folder, fileName, m_path, detail);
        throw DataError(QStringLiteral("Não foi possível abrir o arquivo de dados %1.").arg(fileName),
                        detail);
    }
    if (sqlite3* raw = rawHandle(m_db)) {
        text::registerOn(raw);
        storedamount::registerOn(raw);
        sqlite3_busy_handler(raw, &DataFile::waitForHeldFile, this);
    }
    // Rollback journal (never WAL), so that a commit over attached files is atomic. This is the
    // first read of the file: a file that is not a database (damaged, or an Access file
    // copied into the folder) is told as such.
    QSqlQuery first(m_db);
    if (!first.exec(QStringLiteral("PRAGMA journal_mode=DELETE"))) {
        const QSqlError error = first.lastError();
        first = QSqlQuery();
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        if (error.nativeErrorCode() == QLatin1String("26")) // SQLITE_NOTADB
            throw DataError(
                QStringLiteral("O arquivo %1 não é um arquivo de dados do programa ou está danificado.")
                    .arg(fileName),
                describe(error));
        // Its first read waited in vain: another program writes into it (or holds it locked).
        if (heldfile::isBusy(error)) {
            const FileHeld held(heldfile::message(canonicalName(fileName)), describe(error));
            OneAction::remember(m_path, held);
            throw held;
        }
        throw DataError(QStringLiteral("Não foi possível abrir o arquivo de dados %1.").arg(fileName),
                        describe(error));
    }
    m_openPaths << holdOpen(m_path);
}

DataFile::~DataFile()
{
    for (const QString& key : std::as_const(m_openPaths))
        releaseOpen(key);
    if (m_db.isValid()) {
        m_db.close();
        m_db = QSqlDatabase();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

void DataFile::setBusyTimeoutForTests(int milliseconds)
{
    g_busyTimeout.storeRelaxed(milliseconds > 0 ? milliseconds : programBusyTimeout);
}

void DataFile::setWaitObserver(WaitObserver observer)
{
    g_waitObserver = std::move(observer);
}

int DataFile::waitForHeldFile(void* self, int count)
{
    // SQLite's own steps: short sleeps first (a writer's commit takes milliseconds), then longer.
    static constexpr int steps[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    static constexpr int stepCount = int(std::size(steps));
    auto* file = static_cast<DataFile*>(self);
    const int timeout = busyTimeout();
    if (timeout <= 0)
        return 0;
    if (count == 0 && g_waitObserver)
        g_waitObserver(*file);
    int waited = 0;
    for (int i = 0; i < std::min(count, stepCount); ++i)
        waited += steps[i];
    if (count > stepCount)
        waited += (count - stepCount) * steps[stepCount - 1];
    int step = count < stepCount ? steps[count] : steps[stepCount - 1];
    if (waited + step > timeout)
        step = timeout - waited;
    if (step <= 0)
        return 0;
    sqlite3_sleep(step);
    return 1;
}

bool DataFile::hasMoved() const
{
    sqlite3* raw = rawHandle(m_db);
    if (!raw)
        return false;
    QStringList schemas{QStringLiteral("main")};
    schemas += m_attached.values();
    for (const QString& schemaName : std::as_const(schemas)) {
        int moved = 0;
        if (sqlite3_file_control(raw, schemaName.toUtf8().constData(), SQLITE_FCNTL_HAS_MOVED, &moved) ==
                SQLITE_OK &&
            moved)
            return true;
    }
    return false;
}

QList<DataFile::OpenFile> DataFile::files() const
{
    return QList<OpenFile>{{canonicalName(m_fileName), m_path}} + m_attachedFiles;
}

void DataFile::setStatementObserver(StatementObserver observer)
{
    g_observer = std::move(observer);
}

Rows DataFile::query(const QString& sql, const QVariantList& values)
{
    OneAction::throwIfHeld(*this);
    if (g_observer && !g_observing) {
        g_observing = true;
        try {
            g_observer(*this, sql, values);
        } catch (...) {
            g_observing = false;
            throw;
        }
        g_observing = false;
    }
    PreparedQuery statement(*this, sql);
    return std::move(statement.run(values));
}

QVariant DataFile::scalar(const QString& sql, const QVariantList& values)
{
    Rows q = query(sql, values);
    if (q.next())
        return q.value(0);
    return {};
}

QStringList DataFile::column(const QString& sql, const QVariantList& values)
{
    Rows q = query(sql, values);
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

namespace {
// One spelling for a file whatever the caller wrote ("\\caixa.mdb", "Caixa.Mdb").
QString fileKey(const QString& fileName)
{
    const FileDef* def = schema::findFile(fileName);
    return (def ? def->name : schema::bareName(fileName)).toLower();
}
} // namespace

QString DataFile::schemaOf(const QString& fileName) const
{
    const QString key = fileKey(fileName);
    if (key == fileKey(m_fileName))
        return QStringLiteral("main");
    if (auto it = m_attached.constFind(key); it != m_attached.constEnd())
        return it.value();
    throw DataError(QStringLiteral("Erro interno: o arquivo %1 não foi aberto junto com %2.")
                        .arg(schema::bareName(fileName), m_fileName));
}

QString DataFile::fileOf(const QString& schemaName) const
{
    if (schemaName.compare(QLatin1String("main"), Qt::CaseInsensitive) == 0)
        return m_fileName;
    for (auto it = m_attached.constBegin(); it != m_attached.constEnd(); ++it)
        if (it.value().compare(schemaName, Qt::CaseInsensitive) == 0) {
            const FileDef* def = schema::findFile(it.key());
            return def ? def->name : it.key();
        }
    return schemaName;
}

void DataFile::attach(const QString& fileName, const QString& alias)
{
    const QString key = fileKey(fileName);
    if (key == fileKey(m_fileName) || m_attached.contains(key))
        return;
    const QString path = m_folder.filePath(fileName);
    makeScratchFileIfGone(m_folder, fileName, path);
    OneAction::throwIfHeld(path);
    // The alias is the program's own identifier; the file's URI is bound like any other value, and
    // keeps SQLite from creating a file that left the folder.
    for (QChar c : alias)
        if (!c.isLetterOrNumber() && c != u'_')
            throw DataError(QStringLiteral("Nome interno inválido: %1").arg(alias));
    // Named among the connection's files while it is attached, so a file held by another program
    // is told even when the ATTACH itself met it.
    m_attachedFiles.append({canonicalName(fileName), path});
    try {
        query(QStringLiteral("ATTACH DATABASE ? AS %1").arg(alias), {uriOf(path, false)});
    } catch (const DataError& e) {
        m_attachedFiles.removeLast();
        throwIfGone(m_folder, fileName, path, e.detail());
        throw;
    } catch (...) {
        m_attachedFiles.removeLast();
        throw;
    }
    // A file left in WAL mode by another tool would break the all-or-nothing commit across files.
    m_openPaths << holdOpen(path);
    query(QStringLiteral("PRAGMA %1.journal_mode=DELETE").arg(alias));
    m_attached.insert(key, alias);
}

} // namespace tervix
