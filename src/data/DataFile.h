#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include "data/Rows.h"

#include <functional>
#include <optional>

namespace tervix {

class DataFolder;

// One data file opened for one action, then closed: the program keeps no connection open
// between actions. Every value goes in through bound parameters ("?"), never through the SQL
// text. The text functions are registered on each connection:
//   COLLATE CASEFOLD  equality and order ignoring letter case for every letter (José = JOSÉ,
//                     Ç = ç) but not accents (JOSE <> JOSÉ); accented letters sort beside
//                     their plain ones;
//   LIKE              the same rule for LIKE, with % and _ (and ESCAPE).
class DataFile
{
public:
    // What an opening does with a data file that is not in the folder.
    enum class Missing {
        // Refused with a message naming the file and the folder, and nothing made: only the start
        // makes a missing data file, and says so (DataFolder::prepare). A file that left the folder
        // while the program runs (deleted, moved, taken by a synchronising tool) is not made again
        // empty behind the staff's back, for the day to be written into it and lost when the file
        // comes back. A report's scratch file (FileDef::reportBuffer) holds nothing of the salon's:
        // it is made again without a word.
        Refused,
        // Made empty (the folder's own preparation opens files that way, and makes their tables).
        Made,
    };
    // Throws DataError: the file gone (see Missing), held by another program (FileHeld), damaged.
    DataFile(const DataFolder& folder, const QString& fileName, Missing missing = Missing::Refused);
    ~DataFile();
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    // Prepares and runs one statement with its values bound in order. A null QString goes in as
    // '' (text is never missing); an invalid QVariant is NULL (no date). Throws DataError, when the
    // statement fails and when its rows stop before their end (see Rows).
    Rows query(const QString& sql, const QVariantList& values = {});
    void exec(const QString& sql, const QVariantList& values = {}) { query(sql, values); }
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& values = {});

    // The first column of every row, as text.
    QStringList column(const QString& sql, const QVariantList& values = {});

    // Makes another data file of the folder reachable as `alias.TABLE` in this connection,
    // so one Transaction can cover both. Must be called before the Transaction starts. A file
    // that is this connection's own, or is attached already, is left as it is. A data file that is
    // not in the folder is refused as the opening refuses it (Missing::Refused), and nothing is made.
    void attach(const QString& fileName, const QString& alias);
    // The schema under which a data file of the folder is reachable here: "main" for this
    // connection's own file, its alias when attached. Throws DataError when it is neither, so a
    // posting written for a caller's connection never writes into the wrong file.
    QString schemaOf(const QString& fileName) const;
    // The other way round: the data file reachable here under `schemaName` ("main", or an alias
    // given to attach()); the name itself when it is neither.
    QString fileOf(const QString& schemaName) const;

    // What the views ask the files can be checked (their query plans, in the tests) without
    // copying their SQL: an observer set here sees each statement with its values just before it
    // runs, on the connection that runs it. Statements the observer runs itself are not observed.
    // One observer for the whole program; an empty function removes it.
    using StatementObserver =
        std::function<void(DataFile& file, const QString& sql, const QVariantList& values)>;
    static void setStatementObserver(StatementObserver observer);

    // Whether a connection of this program has the file at `path` open right now, as its own file
    // or attached: such a file must not be replaced (the repair renames compacted copies over
    // the data files), since the connection would go on writing into the replaced one.
    static bool isOpen(const QString& path);
    // One spelling of a file's path however it was reached (a link, a relative path): how the
    // program tells two paths to one file apart from two files.
    static QString pathKey(const QString& path);

    // The files reachable through this connection: its own first, then the attached ones (and
    // the one being attached), each with its canonical name and its path.
    struct OpenFile
    {
        QString name;
        QString path;
    };
    QList<OpenFile> files() const;

    // How long a statement waits for a file another connection holds before it fails: five
    // seconds in the program, once in an action (see OneAction), none in a refresh nobody asked for.
    // Each wait asks the action under way, whichever action opened the connection, so a connection
    // kept from one action to the next (a list's) waits as the action it reads in. Tests that hold a
    // file on purpose set it shorter; zero or less restores the program's wait.
    static void setBusyTimeoutForTests(int milliseconds);
    // Tests count the waits: the observer is told each time a statement of this program begins to
    // wait for a file another connection holds (not at each retry). An empty function removes it.
    using WaitObserver = std::function<void(DataFile& file)>;
    static void setWaitObserver(WaitObserver observer);

    // Whether a file reachable through this connection (its own or an attached one) left its
    // place in the folder since it was opened or attached: deleted, moved away, or another file put
    // there. The connection would go on reading the file it holds open, wherever it went; a
    // connection kept between actions is opened again instead (KeptConnection).
    bool hasMoved() const;

    QSqlDatabase& database() { return m_db; }
    QString fileName() const { return m_fileName; }
    QString path() const { return m_path; }

private:
    // SQLite's busy handler for this connection: waits as long as the action under way waits
    // (OneAction::waits), as SQLite's own busy timeout does, telling the wait observer when a wait
    // begins.
    static int waitForHeldFile(void* self, int count);

    const DataFolder& m_folder;
    QString m_fileName;
    QString m_path;
    QString m_connectionName;
    QSqlDatabase m_db;
    QHash<QString, QString> m_attached; // canonical file name (lower case) -> alias
    QStringList m_openPaths;            // what isOpen() reports, released on close
    QList<OpenFile> m_attachedFiles;    // in the order attached, with the one being attached
};

} // namespace tervix
