/*
 * Gives a test its own MariaDB database on a server described by environment variables. server()
 * turns those settings into the RemoteServer each connection is opened with. RemoteTestDatabase
 * creates a randomly named database over a short connection that names none, then keeps a second
 * connection inside it to make the tables, read rows and add triggers. The destructor drops the
 * database.
 */
#include "MariaDbTestServer.h"

#include <QFile>
#include <QUuid>

#include <algorithm>

namespace tervix::test {

std::optional<MariaDbTestServer> MariaDbTestServer::fromEnvironment()
{
    MariaDbTestServer s;
    s.host = qEnvironmentVariable("TERVIX_TEST_MARIADB_HOST");
    s.port = qEnvironmentVariableIntValue("TERVIX_TEST_MARIADB_PORT");
    s.user = qEnvironmentVariable("TERVIX_TEST_MARIADB_USER");
    s.password = qEnvironmentVariable("TERVIX_TEST_MARIADB_PASSWORD");
    s.caFile = qEnvironmentVariable("TERVIX_TEST_MARIADB_CA");
    // An unset port and one that is no number both read as 0 and count as no server. An empty
    // password is let through.
    if (s.host.isEmpty() || !s.port || s.user.isEmpty() || s.caFile.isEmpty())
        return std::nullopt;
    return s;
}

QString MariaDbTestServer::missing()
{
    return QStringLiteral("no test MariaDB server: TERVIX_TEST_MARIADB_* is not set (./test.sh starts one)");
}

RemoteServer MariaDbTestServer::server(const QString& database) const
{
    RemoteServer r;
    r.host = host;
    r.port = port;
    r.user = user;
    r.password = password;
    r.caFile = caFile;
    r.database = database;
    r.connectTimeoutSeconds = 10;
    return r;
}

namespace {

QStringList scriptStatements()
{
    QFile f(QStringLiteral(TERVIX_SOURCE_DIR "/src/communication/online-service-tables.sql"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    // Comment lines go before the split, so a semicolon in one cuts nothing. A semicolon inside a
    // literal or a trailing comment would still split a statement.
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n'))
        if (!line.trimmed().startsWith(QStringLiteral("--")))
            lines << line;
    QStringList statements;
    for (const QString& s : lines.join(u'\n').split(u';'))
        if (!s.trimmed().isEmpty())
            statements << s.trimmed();
    return statements;
}

} // namespace

// Id128 gives 32 hex digits without braces or dashes; the first 16 make a name that needs no
// quoting in SQL.
RemoteTestDatabase::RemoteTestDatabase(const MariaDbTestServer& server)
    : m_server(server), m_name(QStringLiteral("teste_") + QUuid::createUuid().toString(QUuid::Id128).left(16))
{
    RemoteDatabase(m_server.server()).execute(QStringLiteral("CREATE DATABASE %1").arg(m_name));
    m_admin = std::make_unique<RemoteDatabase>(m_server.server(m_name));
    const QStringList statements = scriptStatements();
    // An unreadable script yields an empty list and shows up here. The number must change with the
    // script's statement count.
    EXPECT_EQ(statements.size(), 10) << "the tables script was not read";
    for (const QString& s : statements)
        m_admin->execute(s);
}

RemoteTestDatabase::~RemoteTestDatabase()
{
    // The test's own connection closes before its database is dropped.
    m_admin.reset();
    // An exception leaving a destructor would end the whole test program, so a failed drop is
    // passed over.
    try {
        RemoteDatabase(m_server.server()).execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_name));
    } catch (const RemoteError&) {
    }
}

QList<QStringList> RemoteTestDatabase::rowsOf(const QString& table, const QString& login,
                                              const QString& password)
{
    QList<QStringList> rows = m_admin->rows(
        QStringLiteral("SELECT * FROM %1 WHERE login = ? AND senha = ?").arg(table), {login, password});
    // Relies on login and senha being the table's first two columns.
    for (QStringList& r : rows)
        r = r.mid(2);
    // Text order puts "10" before "9"; that does no harm, as both sides of a comparison are sorted
    // alike.
    std::sort(rows.begin(), rows.end(),
              [](const QStringList& a, const QStringList& b) { return a.join(u'\t') < b.join(u'\t'); });
    return rows;
}

int RemoteTestDatabase::count(const QString& table)
{
    return m_admin->rows(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).value(0).value(0).toInt();
}

void RemoteTestDatabase::failInsertsAfter(const QString& table, int failAfter)
{
    // With `failAfter` 3, three rows go in and the fourth insert finds 3 and is refused; 0 refuses
    // every insert. Rows already present count too. The trigger is named after the table, so a
    // second call for the same table fails.
    m_admin->execute(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE INSERT ON %1 FOR EACH ROW "
                                    "BEGIN IF (SELECT COUNT(*) FROM %1) >= %2 THEN "
                                    "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado pelo teste'; "
                                    "END IF; END")
                         .arg(table)
                         .arg(failAfter));
}

} // namespace tervix::test
