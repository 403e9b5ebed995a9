/*
 * Runs SQL on a remote MySQL or MariaDB server through the C client library and reports failures
 * as RemoteError. The constructor sets the options, connects and refuses a connection without a
 * cipher. Values go through prepare, whose Statement binds and runs them in bindAndRun for both
 * execute and rows; plain SQL goes through RemoteDatabase::execute. Statements and transactions
 * only point to the database object, so it must outlive them and stay where it is.
 */
#include "communication/RemoteDatabase.h"

#include <QByteArray>
#include <QFile>

#include <errmsg.h>
#include <mysql.h>
#include <mysqld_error.h>

#include <mutex>
#include <vector>

namespace tervix {

namespace {

// The client library's global state is made once, before any connection.
void initLibrary()
{
    // mysql_init would set the library up by itself, but that is not protected against two threads
    // doing it at once.
    static std::once_flag once;
    std::call_once(once, [] { mysql_library_init(0, nullptr, nullptr); });
}

const QString NoAnswer = QStringLiteral("Não foi possível conectar ao servidor do serviço online. "
                                        "Verifique a conexão com a internet e tente de novo.");
const QString Lost = QStringLiteral("A conexão com o servidor do serviço online caiu.");
const QString NotSecure =
    QStringLiteral("Não foi possível fazer uma conexão segura com o servidor do serviço online: o servidor "
                   "não oferece criptografia ou o seu certificado não foi reconhecido.");
const QString LoginRefused = QStringLiteral(
    "O servidor do serviço online recusou o usuário, a senha ou o banco de dados das configurações.");
const QString StatementRefused = QStringLiteral("O servidor do serviço online recusou os dados.");

// What a connection's own failure means to the salon.
RemoteError::Kind kindOf(unsigned int code)
{
    // Codes not listed, such as an unknown host or a timeout, count as no answer. Code 1045
    // (access denied) gives Refused, which messageOf turns into the text about user, password and
    // database.
    switch (code) {
    case CR_SSL_CONNECTION_ERROR:
        return RemoteError::Kind::Insecure;
    case ER_ACCESS_DENIED_ERROR:
    case ER_DBACCESS_DENIED_ERROR:
    case ER_BAD_DB_ERROR:
        return RemoteError::Kind::Refused;
    default:
        return RemoteError::Kind::Unreachable;
    }
}

// Tells a lost connection from a refused statement after the connection was made. Code 2013 is
// reported as Unreachable with the text of Lost; code 1062, a duplicate key, stays a Statement
// error.
bool connectionGone(unsigned int code)
{
    return code == CR_SERVER_GONE_ERROR || code == CR_SERVER_LOST || code == CR_CONNECTION_ERROR ||
           code == CR_CONN_HOST_ERROR;
}

QString messageOf(RemoteError::Kind kind)
{
    switch (kind) {
    case RemoteError::Kind::Unreachable:
        return NoAnswer;
    case RemoteError::Kind::Insecure:
        return NotSecure;
    case RemoteError::Kind::Refused:
        return LoginRefused;
    case RemoteError::Kind::Statement:
        return StatementRefused;
    }
    // Reached only by a value outside the enum; the switch has no default so that a compiler can
    // warn when a new kind lacks its text.
    return NoAnswer;
}

QString detailOf(unsigned int code, const char* text)
{
    // The server's text is put in last, so a "%1" inside it is left as it is.
    return QStringLiteral("%1: %2").arg(code).arg(QString::fromUtf8(text));
}

} // namespace

RemoteDatabase::RemoteDatabase(const RemoteServer& server)
{
    initLibrary();
    // Options take effect only on a handle that is initialised and not yet connected, so all of
    // them must stay between this call and mysql_real_connect.
    m_mysql = mysql_init(nullptr);
    if (!m_mysql)
        throw RemoteError(RemoteError::Kind::Unreachable, NoAnswer, QStringLiteral("mysql_init"));

    // TCP always: "localhost" would otherwise mean a local socket, where no encryption is made.
    unsigned int protocol = MYSQL_PROTOCOL_TCP;
    mysql_optionsv(m_mysql, MYSQL_OPT_PROTOCOL, &protocol);
    // Encryption is required and the server must prove who it is; there is no way to turn this off.
    my_bool yes = 1;
    // Options are read through an untyped pointer. The variable must have exactly the type the
    // option expects: my_bool here, unsigned int for the protocol and the timeouts.
    mysql_optionsv(m_mysql, MYSQL_OPT_SSL_ENFORCE, &yes);
    mysql_optionsv(m_mysql, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &yes);
    const QByteArray ca = QFile::encodeName(server.caFile);
    // With no file named, the option is not set at all and the library keeps its own choice of
    // authorities.
    if (!ca.isEmpty())
        mysql_optionsv(m_mysql, MYSQL_OPT_SSL_CA, ca.constData());
    // The server never reads files of this computer (LOAD DATA LOCAL).
    unsigned int noLocalFiles = 0;
    mysql_optionsv(m_mysql, MYSQL_OPT_LOCAL_INFILE, &noLocalFiles);
    unsigned int connectTimeout = static_cast<unsigned int>(server.connectTimeoutSeconds);
    unsigned int answerTimeout = static_cast<unsigned int>(server.answerTimeoutSeconds);
    mysql_optionsv(m_mysql, MYSQL_OPT_CONNECT_TIMEOUT, &connectTimeout);
    // The read and write limits apply to single waits on the network, so a long series of
    // statements is not limited as a whole.
    mysql_optionsv(m_mysql, MYSQL_OPT_READ_TIMEOUT, &answerTimeout);
    mysql_optionsv(m_mysql, MYSQL_OPT_WRITE_TIMEOUT, &answerTimeout);
    // Must match the toUtf8 and fromUtf8 calls around every statement. Plain "utf8" on these
    // servers holds at most three bytes per character and would not take an emoji.
    mysql_optionsv(m_mysql, MYSQL_SET_CHARSET_NAME, "utf8mb4");

    const QByteArray host = server.host.toUtf8();
    const QByteArray user = server.user.toUtf8();
    const QByteArray password = server.password.toUtf8();
    const QByteArray database = server.database.toUtf8();
    // The constructor throws before the destructor could run: the handle is closed here.
    const auto refuse = [this](RemoteError::Kind kind, const QString& detail) {
        mysql_close(m_mysql);
        // No destructor runs after a throw from the constructor; the null just leaves no dangling
        // pointer behind.
        m_mysql = nullptr;
        fail(kind, detail);
    };
    if (!mysql_real_connect(m_mysql, host.constData(), user.constData(), password.constData(),
                            database.isEmpty() ? nullptr : database.constData(),
                            static_cast<unsigned int>(server.port), nullptr, 0)) {
        // The code and the text belong to the handle, so both are copied out before refuse closes
        // it.
        const unsigned int code = mysql_errno(m_mysql);
        refuse(kindOf(code), detailOf(code, mysql_error(m_mysql)));
    }
    // Belt and braces: a connection that ended up without a cipher is not used.
    if (!mysql_get_ssl_cipher(m_mysql))
        refuse(RemoteError::Kind::Insecure, QStringLiteral("no cipher"));
}

RemoteDatabase::~RemoteDatabase()
{
    if (m_mysql)
        mysql_close(m_mysql);
}

void RemoteDatabase::fail(RemoteError::Kind kind, const QString& detail)
{
    throw RemoteError(kind, messageOf(kind), detail);
}

// Errors of a prepared statement are kept on the statement and others on the connection, so a null
// stmt means the connection is to be asked.
void RemoteDatabase::failStatement(st_mysql_stmt* stmt) const
{
    const unsigned int code = stmt ? mysql_stmt_errno(stmt) : mysql_errno(m_mysql);
    const QString detail = detailOf(code, stmt ? mysql_stmt_error(stmt) : mysql_error(m_mysql));
    if (connectionGone(code))
        throw RemoteError(RemoteError::Kind::Unreachable, Lost, detail);
    throw RemoteError(RemoteError::Kind::Statement, StatementRefused, detail);
}

QString RemoteDatabase::cipher() const
{
    const char* c = m_mysql ? mysql_get_ssl_cipher(m_mysql) : nullptr;
    return c ? QString::fromLatin1(c) : QString();
}

void RemoteDatabase::execute(const QString& sql)
{
    // This way of sending SQL has no parameters; text that contains values belongs in prepare.
    const QByteArray text = sql.toUtf8();
    if (mysql_real_query(m_mysql, text.constData(), static_cast<unsigned long>(text.size())) != 0)
        failStatement(nullptr);
    // A statement that returns rows here has them read and dropped, so the next one can run.
    if (MYSQL_RES* result = mysql_store_result(m_mysql))
        mysql_free_result(result);
}

RemoteDatabase::Statement RemoteDatabase::prepare(const QString& sql)
{
    MYSQL_STMT* stmt = mysql_stmt_init(m_mysql);
    if (!stmt)
        failStatement(nullptr);
    const QByteArray text = sql.toUtf8();
    if (mysql_stmt_prepare(stmt, text.constData(), static_cast<unsigned long>(text.size())) != 0) {
        // The error text lives in the statement, so failStatement must read it before the handle
        // is closed. The handle has no owner yet, and the catch closes it on the way out.
        try {
            failStatement(stmt);
        } catch (...) {
            mysql_stmt_close(stmt);
            throw;
        }
    }
    return Statement(*this, stmt);
}

QList<QStringList> RemoteDatabase::rows(const QString& sql, const QStringList& values)
{
    // The temporary Statement lives until the rows have been copied into the list, and is then
    // closed.
    return prepare(sql).rows(values);
}

RemoteDatabase::Statement::Statement(Statement&& other) noexcept : m_db(other.m_db), m_stmt(other.m_stmt)
{
    // The source gives up the handle, so that only one destructor closes it.
    other.m_stmt = nullptr;
}

RemoteDatabase::Statement::~Statement()
{
    if (m_stmt)
        mysql_stmt_close(m_stmt);
}

void RemoteDatabase::Statement::bindAndRun(const QStringList& values)
{
    // The library reads one bind for each "?" without knowing how long the array is, so too few
    // values would make it read past the end. Three values for four marks are refused with "3
    // values for 4 parameters".
    const unsigned long expected = mysql_stmt_param_count(m_stmt);
    if (expected != static_cast<unsigned long>(values.size()))
        m_db->fail(RemoteError::Kind::Statement,
                   QStringLiteral("%1 values for %2 parameters").arg(values.size()).arg(expected));
    // The binds hold only pointers into texts and lengths, so both must live, unresized, until the
    // statement has been executed.
    std::vector<QByteArray> texts;
    texts.reserve(values.size());
    std::vector<unsigned long> lengths(values.size());
    std::vector<MYSQL_BIND> binds(values.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        texts.push_back(values[i].toUtf8());
        lengths[i] = static_cast<unsigned long>(texts.back().size());
        MYSQL_BIND& b = binds[i];
        // Zeroing leaves is_null unset, which means "not NULL"; this is why a null QString arrives
        // as an empty text.
        b = MYSQL_BIND{};
        // Everything is sent as text and the server converts it to the type of the column.
        b.buffer_type = MYSQL_TYPE_STRING;
        b.buffer = const_cast<char*>(texts.back().constData());
        b.buffer_length = lengths[i];
        b.length = &lengths[i];
    }
    if (!binds.empty() && mysql_stmt_bind_param(m_stmt, binds.data()) != 0)
        m_db->failStatement(m_stmt);
    if (mysql_stmt_execute(m_stmt) != 0)
        m_db->failStatement(m_stmt);
}

void RemoteDatabase::Statement::execute(const QStringList& values)
{
    bindAndRun(values);
}

QList<QStringList> RemoteDatabase::Statement::rows(const QStringList& values)
{
    bindAndRun(values);
    MYSQL_RES* meta = mysql_stmt_result_metadata(m_stmt);
    // No metadata means the statement produces no result set, as with an INSERT; that is an empty
    // list, not an error.
    if (!meta)
        return {};
    const unsigned int columns = mysql_num_fields(meta);
    mysql_free_result(meta);
    my_bool updateMaxLength = 1;
    // Must be set before the result is stored: the longest lengths are worked out while storing,
    // and only on request. The metadata is then asked for again to read them.
    mysql_stmt_attr_set(m_stmt, STMT_ATTR_UPDATE_MAX_LENGTH, &updateMaxLength);
    if (mysql_stmt_store_result(m_stmt) != 0)
        m_db->failStatement(m_stmt);

    // Each column is read as text into a buffer as long as its longest value.
    meta = mysql_stmt_result_metadata(m_stmt);
    MYSQL_FIELD* fields = mysql_fetch_fields(meta);
    std::vector<QByteArray> buffers(columns);
    std::vector<unsigned long> lengths(columns);
    std::vector<my_bool> nulls(columns);
    std::vector<MYSQL_BIND> binds(columns);
    for (unsigned int c = 0; c < columns; ++c) {
        // The extra byte keeps the buffer from being empty when a column has only NULLs or empty
        // texts: a longest value of 12 bytes gives 13, and 0 gives 1.
        buffers[c].resize(static_cast<qsizetype>(fields[c].max_length) + 1);
        MYSQL_BIND& b = binds[c];
        b = MYSQL_BIND{};
        b.buffer_type = MYSQL_TYPE_STRING;
        b.buffer = buffers[c].data();
        b.buffer_length = static_cast<unsigned long>(buffers[c].size());
        b.length = &lengths[c];
        b.is_null = &nulls[c];
    }
    mysql_free_result(meta);
    if (columns > 0 && mysql_stmt_bind_result(m_stmt, binds.data()) != 0)
        m_db->failStatement(m_stmt);
    QList<QStringList> out;
    int status = 0;
    while ((status = mysql_stmt_fetch(m_stmt)) == 0 || status == MYSQL_DATA_TRUNCATED) {
        QStringList row;
        for (unsigned int c = 0; c < columns; ++c)
            row << (nulls[c] ? QString() : QString::fromUtf8(buffers[c].constData(), lengths[c]));
        out << row;
    }
    mysql_stmt_free_result(m_stmt);
    // MYSQL_NO_DATA is the normal end. Any other status means that fetching broke off, and the
    // rows read so far are dropped instead of being returned as if complete.
    if (status != MYSQL_NO_DATA)
        m_db->failStatement(m_stmt);
    return out;
}

RemoteDatabase::Transaction::Transaction(RemoteDatabase& db) : m_db(db)
{
    // If this throws, the object was never built, so its destructor does not run and no rollback
    // is sent.
    m_db.execute(QStringLiteral("START TRANSACTION"));
}

// The result of the rollback is ignored: this may run while a RemoteError is already on its way,
// and a second exception would end the program.
RemoteDatabase::Transaction::~Transaction()
{
    // A connection that is gone has rolled back on the server by itself.
    if (m_open)
        mysql_rollback(m_db.m_mysql);
}

void RemoteDatabase::Transaction::commit()
{
    if (mysql_commit(m_db.m_mysql) != 0)
        m_db.failStatement(nullptr);
    // Reached only when the commit succeeded; after a failed one the destructor still rolls back.
    m_open = false;
}

} // namespace tervix
