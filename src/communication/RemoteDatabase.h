#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

struct st_mysql;
struct st_mysql_stmt;

namespace tervix {

// The online service's database server (MariaDB or MySQL), as the upload settings name it.
struct RemoteServer
{
    QString host;
    int port = 3306;
    QString database;
    QString user;
    QString password;
    QString caFile; // certificate authorities to trust instead of the system's; empty: the system's
    int connectTimeoutSeconds = 30;
    int answerTimeoutSeconds = 120; // a server that stops answering in the middle of a module
};

// A remote step that failed. `message` is Portuguese, for the salon's staff; `detail` holds the
// server's or the library's own words, for the log.
class RemoteError : public std::runtime_error
{
public:
    enum class Kind {
        Unreachable, // no answer from the server, a wrong address, a lost connection
        Insecure,    // no encrypted connection, or a certificate no authority vouches for
        Refused,     // the user, password or database of the settings
        Statement,   // the server refused a statement or a value
    };
    RemoteError(Kind kind, const QString& message, const QString& detail)
        : std::runtime_error(message.toStdString()), m_kind(kind), m_message(message), m_detail(detail)
    {
    }
    Kind kind() const { return m_kind; }
    QString message() const { return m_message; }
    QString detail() const { return m_detail; }

private:
    Kind m_kind;
    QString m_message;
    QString m_detail;
};

// One connection to the online service's database over MariaDB Connector/C. The connection is
// always encrypted and the server's certificate always verified: the rows carry the salon's
// clients, accounts and its password for the service, and none of it may cross the internet in
// clear. Every value travels as a parameter of a prepared statement, as text.
class RemoteDatabase
{
public:
    // Connects, or throws RemoteError (Unreachable, Insecure, Refused).
    explicit RemoteDatabase(const RemoteServer& server);
    ~RemoteDatabase();
    RemoteDatabase(const RemoteDatabase&) = delete;
    RemoteDatabase& operator=(const RemoteDatabase&) = delete;

    // A statement prepared once and run with one set of values after another.
    class Statement
    {
    public:
        ~Statement();
        Statement(Statement&&) noexcept;
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;
        Statement& operator=(Statement&&) = delete;

        // Runs with `values` bound in order; a null QString goes as '' (the service's pages
        // read text, never NULL). Throws RemoteError.
        void execute(const QStringList& values);
        // Runs and returns every row, each column as text (a NULL as a null QString).
        QList<QStringList> rows(const QStringList& values = {});

    private:
        friend class RemoteDatabase;
        Statement(RemoteDatabase& db, st_mysql_stmt* stmt) : m_db(&db), m_stmt(stmt) {}
        void bindAndRun(const QStringList& values);
        RemoteDatabase* m_db;
        st_mysql_stmt* m_stmt;
    };

    Statement prepare(const QString& sql);
    // A statement without values (transaction control, the tables' script). Throws RemoteError.
    void execute(const QString& sql);
    // Shorthand for a query run once.
    QList<QStringList> rows(const QString& sql, const QStringList& values = {});

    // The remote transaction of one piece of work: rolled back unless committed.
    class Transaction
    {
    public:
        explicit Transaction(RemoteDatabase& db);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void commit();

    private:
        RemoteDatabase& m_db;
        bool m_open = true;
    };

    // The cipher the connection uses (never empty once connected).
    QString cipher() const;

private:
    [[noreturn]] static void fail(RemoteError::Kind kind, const QString& detail);
    [[noreturn]] void failStatement(st_mysql_stmt* stmt) const;

    st_mysql* m_mysql = nullptr;
};

} // namespace tervix
