#pragma once

#include "communication/RemoteDatabase.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace tervix::test {

// The MariaDB server that test.sh starts on the loopback (TLS required), found through the
// environment test.sh exports. A test that needs it skips, saying why, when it is not there
// (ctest run by hand): TERVIX_MARIADB_TEST_SERVER(mariadb);
struct MariaDbTestServer
{
    QString host;
    int port = 0;
    QString user;
    QString password;
    QString caFile; // the server's self-signed certificate

    static std::optional<MariaDbTestServer> fromEnvironment();
    static QString missing();

    // The server with its certificate trusted, on `database`.
    RemoteServer server(const QString& database = {}) const;
};

// A database of one test's own on the test server, with the online service's tables made by the
// repository's script; dropped when the test ends, so tests running at once never meet.
class RemoteTestDatabase
{
public:
    explicit RemoteTestDatabase(const MariaDbTestServer& server);
    ~RemoteTestDatabase();

    QString name() const { return m_name; }
    RemoteServer server() const { return m_server.server(m_name); }
    // A connection of the test's own to the database, to look and to tamper.
    RemoteDatabase& admin() { return *m_admin; }

    // The rows of `table` of one salon, every column after login and senha, sorted as text so
    // that two uploads compare whatever order the server keeps.
    QList<QStringList> rowsOf(const QString& table, const QString& login, const QString& password);
    int count(const QString& table);

    // Makes every insert into `table` fail once `failAfter` rows of this test's salons are in it,
    // as a server that refuses a value in the middle of a module.
    void failInsertsAfter(const QString& table, int failAfter);

private:
    MariaDbTestServer m_server;
    QString m_name;
    std::unique_ptr<RemoteDatabase> m_admin;
};

} // namespace tervix::test

// Declares `name` (an optional MariaDbTestServer) or skips the test, saying why.
#define TERVIX_MARIADB_TEST_SERVER(name)                                                                     \
    const auto name = ::tervix::test::MariaDbTestServer::fromEnvironment();                                  \
    if (!name)                                                                                               \
    GTEST_SKIP() << ::tervix::test::MariaDbTestServer::missing().toStdString()
