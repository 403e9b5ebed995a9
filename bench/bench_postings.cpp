// The postings of a salon after ten years of use: recording a ten-line ticket with three payments,
// the simplified ticket, the sale closing, a ticket's deletion, the settlement of a receivable and
// of a payable, the backup and the repair of the whole folder, and the upload of the last eleven
// days to the online service's database server.
//
// Each posting runs on a copy of the ten-year salon (made at the start of the run beside the kept
// one, on the same disk, and removed at the end), so the kept salon never changes, and every
// posting is undone after it is timed, so the figures do not drift from one iteration to the next.
//
// The raw work beside each posting is its own SQL: the posting is run once with every statement
// that reaches SQLite written down (the values as bound), and the raw case runs those statements
// again with the C API, one bare connection for each of the program's, in the same order, on the
// same state of the salon. The ratio is then what Qt SQL, the program's checks and its C++ around
// the statements cost. The backup and the repair are held against the same copies made with the
// C API (the online backup, VACUUM INTO, the integrity checks); the upload against its local SQL
// and the same rows sent in the same batches.
//     build/bench/bench_postings [--salon-dir=DIR] [--scale=0.1] [--benchmark_filter=…]
#include "RawFile.h"
#include "TenYearSalon.h"
#include "ViewTiming.h"

#include "communication/DataRepair.h"
#include "communication/FolderBackup.h"
#include "communication/RemoteDatabase.h"
#include "communication/WebUpload.h"
#include "data/Dates.h"
#include "payables/PayableSettlement.h"
#include "accounts/AccountEntryStore.h"
#include "receivables/ReceivableSettlement.h"
#include "support/FixedClock.h"
#include "ticket/SaleClosing.h"
#include "ticket/SaleRecorder.h"
#include "ticket/SimpleTicketBook.h"
#include "ticket/TicketEditor.h"
#include "ticket/TicketHeaderStore.h"
#include "ticket/TicketLineStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace tervix;

namespace {

SalonOptions g_options;
std::unique_ptr<TenYearSalon> g_kept;
std::unique_ptr<QTemporaryDir> g_copyDir;
std::unique_ptr<DataFolder> g_folder;

DataFolder& folder()
{
    return *g_folder;
}
QString path(const char* dataFile)
{
    return folder().filePath(QString::fromLatin1(dataFile));
}
QDate today()
{
    return g_kept->facts().lastDay;
}
QString salonName()
{
    return g_kept->facts().salonName;
}

const QString PostingTarget = QStringLiteral("< 100 ms, ≤ 1,5×");
const QString TicketTarget = QStringLiteral("< 10 ms, ≤ 1,5×");
const QString FolderTarget = QStringLiteral("≤ 1,5×");

// ---- The SQL of a posting, written down and run again ----

// One statement as SQLite ran it, with its values in its text, on one of the connections the
// posting opened (numbered in the order they first ran something); or that connection's closing.
struct TracedStatement
{
    int connection = 0;
    QString file; // the connection's main file
    QByteArray sql;
    bool closes = false;
};
using Trace = std::vector<TracedStatement>;

Trace* g_recording = nullptr;
std::map<sqlite3*, int> g_connections;

int connectionNumber(sqlite3* db)
{
    const auto [it, added] = g_connections.try_emplace(db, int(g_connections.size()) + 1);
    return it->second;
}

int traced(unsigned type, void*, void* p, void* x)
{
    if (!g_recording)
        return 0;
    if (type == SQLITE_TRACE_CLOSE) {
        auto* db = static_cast<sqlite3*>(p);
        const auto it = g_connections.find(db);
        if (it != g_connections.end()) {
            g_recording->push_back({it->second, {}, {}, true});
            g_connections.erase(it);
        }
        return 0;
    }
    const char* text = static_cast<const char*>(x);
    if (text && text[0] == '-' && text[1] == '-')
        return 0; // a trigger's own statement: the statement that fired it is replayed
    auto* stmt = static_cast<sqlite3_stmt*>(p);
    sqlite3* db = sqlite3_db_handle(stmt);
    char* expanded = sqlite3_expanded_sql(stmt);
    g_recording->push_back({connectionNumber(db), QString::fromUtf8(sqlite3_db_filename(db, "main")),
                            QByteArray(expanded ? expanded : text), false});
    sqlite3_free(expanded);
    return 0;
}

// Every connection of the process (Qt's as well: it uses the same SQLite library) is opened
// through here; while a posting is written down, its statements are traced.
int onOpen(sqlite3* db, const char**, const sqlite3_api_routines*)
{
    if (g_recording)
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_CLOSE, traced, nullptr);
    return SQLITE_OK;
}

template <class F> Trace writeDown(F&& posting)
{
    Trace trace;
    g_connections.clear();
    g_recording = &trace;
    try {
        posting();
    } catch (...) {
        g_recording = nullptr;
        throw;
    }
    g_recording = nullptr;
    // TERVIX_BENCH_SHOW_SQL=1 lists what each posting ran, to look for a scan or a repeated read.
    if (qEnvironmentVariableIntValue("TERVIX_BENCH_SHOW_SQL"))
        for (const TracedStatement& s : trace)
            std::fprintf(stderr, "[%d] %s\n", s.connection,
                         s.closes ? "(closed)" : s.sql.left(300).constData());
    return trace;
}

// Runs the statements again with the C API: a bare connection for each of the posting's, opened
// at its first statement and closed where the posting closed it; every row of a query is read.
void replay(const Trace& trace)
{
    std::map<int, std::unique_ptr<RawFile>> open;
    for (const TracedStatement& s : trace) {
        if (s.closes) {
            open.erase(s.connection);
            continue;
        }
        std::unique_ptr<RawFile>& file = open[s.connection];
        if (!file)
            file = std::make_unique<RawFile>(s.file);
        file->rows(s.sql.constData());
    }
}

// Writes what earlier work left in the page cache to the disk, so that the next timed commit
// does not pay for it (the salon's copy, the backup folder just removed).
void settleDisk()
{
    ::sync();
}

void mustBe(bool ok, const QString& what)
{
    if (!ok)
        throw std::runtime_error(what.toStdString());
}

// Times a posting beside the replay of its own SQL. `setUp` brings the salon to where the posting
// starts (an open ticket, a recorded one…) and answers what the posting works on; `post` is the
// program's posting (false when it was refused); `undo` takes the salon back to where it was
// before `setUp`. Neither set-up nor undo is timed; both run around the raw and the program's
// run alike, so each starts from the same state and takes the same codes and numbers.
template <class SetUp, class Post, class Undo>
void timePosting(benchmark::State& state, const QString& name, const QString& target, SetUp setUp, Post post,
                 Undo undo)
{
    ViewTiming timing(state, name, target);
    Trace trace;
    try {
        auto subject = setUp();
        trace = writeDown([&] { mustBe(post(subject), QStringLiteral("the posting was refused")); });
        undo(subject);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
    settleDisk();
    for (auto _ : state) {
        if (state.error_occurred())
            break;
        try {
            auto subject = setUp();
            timing.raw([&] { replay(trace); });
            undo(subject);
            subject = setUp();
            bool ok = false;
            timing.view([&] { ok = post(subject); });
            undo(subject);
            mustBe(ok, QStringLiteral("the posting was refused"));
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
    }
    state.counters["statements"] = double(trace.size());
}

// ---- What the tickets are made of ----

QString client()
{
    return g_kept->facts().regularClient;
}
const QString Professional = QStringLiteral("PROFISSIONAL 1");

QStringList services()
{
    static QStringList names;
    if (names.isEmpty()) {
        RawFile catalogue(path("FILI.mdb"));
        RawStatement q(catalogue, "SELECT A1 FROM FILI WHERE A1 <> '' ORDER BY A1 LIMIT 10");
        while (q.step())
            names << q.text(0);
        mustBe(!names.isEmpty(), QStringLiteral("the salon has no services"));
        while (names.size() < 10)
            names << names.first();
    }
    return names;
}

// A new ticket of ten services for the regular client, open, with its lines in TABE.mdb.
QString openTicket()
{
    const auto opened = TicketHeaderStore(folder()).open(client(), today());
    mustBe(opened.opened, QStringLiteral("no ticket opened: ") + opened.message);
    TicketLineStore lines(folder());
    for (const QString& service : services())
        mustBe(lines
                   .add(opened.header.number, client(), Professional, service, {},
                        QDateTime(today(), QTime(9, 0)))
                   .added,
               QStringLiteral("no ticket line added"));
    return opened.header.number;
}

// Three payments of one total: a card, a receivable due in thirty days, and the rest in cash.
QList<PaymentLine> threePayments(Money total)
{
    const Money third = Money::fromRaw(total.raw() / 3 / 100 * 100);
    return {{today(),
             total - third - third,
             {},
             destination::cash(),
             QStringLiteral("Receita"),
             QStringLiteral("DINHEIRO"),
             {}},
            {today(), third, {}, destination::card(), QStringLiteral("Receita"), QStringLiteral("VISA"), {}},
            {today().addDays(30),
             third,
             {},
             destination::receivable(),
             QStringLiteral("Receita"),
             QStringLiteral("CHEQUE"),
             {}}};
}

// The open ticket closed as the ticket window closes it, paid in three parts.
Sale saleOf(const QString& ticket)
{
    TicketEditor editor;
    editor.close(ticket, client(), TicketLineStore(folder()).openLines(ticket));
    editor.setPaymentForm(QStringLiteral("DINHEIRO"));
    editor.setProfessional(Professional);
    Sale sale = editor.sale(today(), salonName());
    sale.payments = threePayments(sale.total());
    return sale;
}

void deleteTicket(const QString& number)
{
    const auto deleted = SaleRecorder(folder()).deleteTicket(number);
    mustBe(deleted.deleted, QStringLiteral("the ticket was not deleted: ") + deleted.message);
}

// ---- The tickets ----

void BM_RecordTicket(benchmark::State& state)
{
    SaleRecorder recorder(folder());
    timePosting(
        state, QStringLiteral("ten-line ticket, three payments (SaleRecorder)"), TicketTarget,
        [] {
            const QString ticket = openTicket();
            return std::pair{ticket, saleOf(ticket)};
        },
        [&](const auto& subject) { return recorder.record(subject.second).recorded; },
        [](const auto& subject) { deleteTicket(subject.first); });
}

void BM_SimpleTicket(benchmark::State& state)
{
    SimpleTicketBook book(folder());
    SimpleTicket ticket;
    ticket.client = client();
    ticket.date = today();
    ticket.position = QStringLiteral("FECHADO");
    ticket.destination = SimpleTicketBook::cash();
    for (const QString& service : services()) {
        const Money price = book.priceOf(service, false);
        ticket.lines << SimpleTicketLine{service, Quantity::fromUnits(1), price, price, Professional, false};
    }
    QString recorded;
    timePosting(
        state, QStringLiteral("simplified ticket, ten lines, closed"), PostingTarget, [] { return 0; },
        [&](int) {
            const auto r = book.record(ticket, QTime(9, 0));
            recorded = r.number;
            return r.recorded;
        },
        [&](int) { deleteTicket(recorded); });
}

void BM_SaleClosing(benchmark::State& state)
{
    SaleClosing closing(folder());
    timePosting(
        state, QStringLiteral("sale closing, ten lines, three payments"), PostingTarget,
        [] { return openTicket(); },
        [&](const QString& number) {
            const auto ticket = closing.ticketOf(number);
            if (!ticket)
                return false;
            SaleClosing::Fields fields;
            fields.professional = Professional;
            fields.paymentForm = QStringLiteral("DINHEIRO");
            fields.client = client();
            fields.salonName = salonName();
            fields.payments = threePayments(ticket->total());
            fields.today = today();
            return closing.record(*ticket, fields).recorded;
        },
        [](const QString& number) { deleteTicket(number); });
}

// A recorded ticket deleted; undone by recording it again (under the same number and codes).
void BM_DeleteTicket(benchmark::State& state)
{
    SaleRecorder recorder(folder());
    timePosting(
        state, QStringLiteral("ticket deletion (EXCLUIR COMANDA)"), PostingTarget,
        [&] {
            const QString ticket = openTicket();
            mustBe(recorder.record(saleOf(ticket)).recorded, QStringLiteral("no ticket recorded"));
            return ticket;
        },
        [&](const QString& ticket) { return recorder.deleteTicket(ticket).deleted; },
        [](const QString& ticket) {
            // Whatever the run left (nothing, after a deletion) goes, so the next ticket takes
            // the same number.
            SaleRecorder(folder()).deleteTicket(ticket);
        });
}

// ---- The settlements ----

// An account row kept before a settlement and put back after it, with the cash book's rows
// added since taken away: the accounts file and the cash book as they were.
class AccountUndo
{
public:
    AccountUndo(const char* accountsFile, const QString& code)
        : m_accounts(path(accountsFile)), m_cash(path("Caixa.Mdb")), m_code(code)
    {
        m_accounts.exec("DROP TABLE IF EXISTS temp.kept");
        RawStatement keep(m_accounts, "CREATE TEMP TABLE kept AS SELECT * FROM CADA WHERE CODIGO = ?");
        keep.bind({code});
        keep.step();
        RawStatement last(m_cash, "SELECT coalesce(max(rowid), 0) FROM CADA");
        last.step();
        m_lastCashRow = last.integer(0);
    }
    void undo()
    {
        m_accounts.exec("BEGIN");
        RawStatement remove(m_accounts, "DELETE FROM CADA WHERE CODIGO = ?");
        remove.bind({m_code});
        remove.step();
        m_accounts.exec("INSERT INTO CADA SELECT * FROM temp.kept");
        m_accounts.exec("COMMIT");
        RawStatement removeCash(m_cash, "DELETE FROM CADA WHERE rowid > ?");
        removeCash.bind({m_lastCashRow});
        removeCash.step();
    }

private:
    RawFile m_accounts;
    RawFile m_cash;
    QString m_code;
    qint64 m_lastCashRow = 0;
};

// An open account of the file: the one the generator names, else the one with the latest code.
QString openAccount(const char* accountsFile, const QString& named)
{
    RawFile accounts(path(accountsFile));
    RawStatement q(accounts, "SELECT CODIGO FROM CADA WHERE TP = 'A' AND C5 > 0 "
                             "ORDER BY CODIGO = ? DESC, CODIGO DESC LIMIT 1");
    q.bind({named});
    return q.step() ? q.text(0) : QString();
}

// A salon without payables gets one open payable to settle.
QString openPayable()
{
    QString code = openAccount("Pagar.mdb", g_kept->facts().openPayable);
    if (code.isEmpty()) {
        AccountEntry payable;
        payable.state = AccountEntry::open();
        payable.issued = today().addDays(-20);
        payable.due = today();
        payable.document = QStringLiteral("NF 1234");
        payable.form = QStringLiteral("BOLETO");
        payable.amount = Money::fromUnits(850);
        payable.party = QStringLiteral("DISTRIBUIDORA D'ÁVILA");
        payable.delivered = AccountEntry::yes();
        payable.description = QStringLiteral("PRODUTOS");
        payable.plan = QStringLiteral("FORNECEDORES");
        const auto saved = AccountEntryStore(folder(), AccountEntryStore::payablesFile()).save(payable, {});
        mustBe(saved.ok, QStringLiteral("no payable: ") + saved.message);
        code = saved.saved.code;
    }
    return code;
}

void BM_SettleReceivable(benchmark::State& state)
{
    const QString code = openAccount("Receber.mdb", g_kept->facts().openReceivable);
    if (code.isEmpty()) {
        state.SkipWithError("the salon has no open receivable");
        return;
    }
    test::FixedClock clock{QDateTime(today(), QTime(10, 30))};
    ReceivableSettlement settlement(folder(), clock);
    const Money amount = settlement.load(code)->amount;
    SettlementOrder order{code, today(), QStringLiteral("DINHEIRO"), amount, true};
    timePosting(
        state, QStringLiteral("receivable settled, cash credited"), PostingTarget,
        [&] { return std::make_shared<AccountUndo>("Receber.mdb", code); },
        [&](const auto&) { return settlement.settle(order).ok; }, [](const auto& undo) { undo->undo(); });
}

void BM_SettlePayable(benchmark::State& state)
{
    QString code;
    try {
        code = openPayable();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    PayableSettlement settlement(folder());
    const Money amount = settlement.load(code)->amount;
    PaymentOrder order{code, today(), amount, true};
    timePosting(
        state, QStringLiteral("payable settled, cash debited"), PostingTarget,
        [&] { return std::make_shared<AccountUndo>("Pagar.mdb", code); },
        [&](const auto&) { return settlement.settle(order).ok; }, [](const auto& undo) { undo->undo(); });
}

// ---- The whole folder ----

void flushToDisk(const QString& file, bool folder)
{
    const int fd = ::open(QFile::encodeName(file).constData(), (folder ? O_DIRECTORY : 0) | O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The backup's work with the C API: each data file through the online backup in one step, every
// other ordinary file copied as it is.
qint64 rawBackup(const QString& into)
{
    QDir().mkpath(into);
    qint64 files = 0;
    for (const QFileInfo& info : QDir(folder().path()).entryInfoList(QDir::Files | QDir::NoDotAndDotDot)) {
        if (info.fileName().endsWith(QLatin1String("-journal")))
            continue;
        const QString target = into + u'/' + info.fileName();
        if (FolderBackup::isDataFile(info.absoluteFilePath())) {
            RawFile from(info.absoluteFilePath());
            sqlite3* to = nullptr;
            sqlite3_open_v2(QFile::encodeName(target).constData(), &to,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
            sqlite3_backup* backup = sqlite3_backup_init(to, "main", from.handle(), "main");
            const int rc = backup ? sqlite3_backup_step(backup, -1) : SQLITE_ERROR;
            sqlite3_backup_finish(backup);
            sqlite3_close(to);
            mustBe(rc == SQLITE_DONE, QStringLiteral("raw backup of ") + info.fileName());
        } else {
            std::filesystem::copy_file(info.absoluteFilePath().toStdString(), target.toStdString(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        ++files;
    }
    return files;
}

void BM_Backup(benchmark::State& state)
{
    test::FixedClock clock{QDateTime(today(), QTime(18, 0))};
    const QString backupFolder = QDir(folder().path()).filePath(FolderBackup::folderName(today()));
    const QString rawFolder = QDir(folder().path()).filePath(QStringLiteral(".raw-backup"));
    ViewTiming timing(state, QStringLiteral("backup of the whole folder"), FolderTarget);
    qint64 rawFiles = 0;
    int files = 0;
    for (auto _ : state) {
        settleDisk();
        timing.raw([&] { rawFiles = rawBackup(rawFolder); });
        QDir(rawFolder).removeRecursively();
        settleDisk();
        timing.view([&] {
            const auto r = FolderBackup(folder()).run(clock);
            files = r.ok ? r.filesCopied : -1;
        });
        QDir(backupFolder).removeRecursively();
        if (files != rawFiles) {
            state.SkipWithError("the backup and the raw copy differ");
            break;
        }
    }
    state.counters["files"] = files;
}

// The repair's work with the C API: each file checked, copied by VACUUM INTO, the copy checked,
// flushed and renamed over the file while the file is held exclusively.
void rawRepair(const QString& name)
{
    const QString file = folder().filePath(name);
    const QString copy = QDir(folder().path()).filePath(u'.' + name + QStringLiteral(".bruto"));
    QFile::remove(copy);
    RawFile original(file);
    original.rows("PRAGMA integrity_check");
    original.rows("VACUUM INTO ?", {copy});
    {
        RawFile copied(copy);
        copied.rows("PRAGMA integrity_check");
    }
    flushToDisk(copy, false);
    original.exec("BEGIN EXCLUSIVE");
    mustBe(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(file).constData()) == 0,
           QStringLiteral("raw repair: rename of ") + name);
    flushToDisk(folder().path(), true);
    original.exec("ROLLBACK");
}

void BM_Repair(benchmark::State& state)
{
    DataRepair repair(folder());
    const QStringList names = DataRepair::filesToRepair(repair.listedFiles());
    ViewTiming timing(state, QStringLiteral("repair of the whole folder"), FolderTarget);
    for (auto _ : state) {
        try {
            settleDisk();
            timing.raw([&] {
                for (const QString& name : names)
                    rawRepair(name);
            });
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
        QStringList problems;
        settleDisk();
        timing.view([&] {
            for (const QString& name : names) {
                const auto r = repair.repair(name);
                if (!r.repaired)
                    problems << r.problem;
            }
        });
        if (!problems.isEmpty()) {
            state.SkipWithError(problems.join(u'\n').toStdString().c_str());
            break;
        }
    }
    state.counters["files"] = double(names.size());
}

// ---- The upload ----

// The test server that test.sh starts, from the same environment variables as the tests.
std::optional<RemoteServer> uploadServer()
{
    RemoteServer s;
    s.host = qEnvironmentVariable("TERVIX_TEST_MARIADB_HOST");
    s.port = qEnvironmentVariableIntValue("TERVIX_TEST_MARIADB_PORT");
    s.user = qEnvironmentVariable("TERVIX_TEST_MARIADB_USER");
    s.password = qEnvironmentVariable("TERVIX_TEST_MARIADB_PASSWORD");
    s.caFile = qEnvironmentVariable("TERVIX_TEST_MARIADB_CA");
    s.connectTimeoutSeconds = 10;
    if (s.host.isEmpty() || !s.port || s.user.isEmpty() || s.caFile.isEmpty())
        return std::nullopt;
    return s;
}

// A database of the run's own on the server, with the online service's tables; dropped at the end.
class UploadDatabase
{
public:
    explicit UploadDatabase(RemoteServer admin)
        : m_admin(std::move(admin)),
          m_name(QStringLiteral("tervix_bench_%1").arg(QCoreApplication::applicationPid()))
    {
        RemoteDatabase(m_admin).execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_name));
        RemoteDatabase(m_admin).execute(QStringLiteral("CREATE DATABASE %1").arg(m_name));
        QFile script(QStringLiteral(TERVIX_SOURCE_DIR "/src/communication/online-service-tables.sql"));
        mustBe(script.open(QIODevice::ReadOnly), QStringLiteral("no tables script"));
        RemoteDatabase db(server());
        QStringList lines;
        for (const QString& line : QString::fromUtf8(script.readAll()).split(u'\n'))
            if (!line.trimmed().startsWith(QStringLiteral("--")))
                lines << line;
        for (const QString& statement : lines.join(u'\n').split(u';'))
            if (!statement.trimmed().isEmpty())
                db.execute(statement);
    }
    ~UploadDatabase()
    {
        try {
            RemoteDatabase(m_admin).execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_name));
        } catch (const RemoteError&) {
        }
    }
    RemoteServer server() const
    {
        RemoteServer s = m_admin;
        s.database = m_name;
        return s;
    }

private:
    RemoteServer m_admin;
    QString m_name;
};

// What an upload left on the server for one salon: each remote table's rows, every column.
struct SentTable
{
    QString table;
    QStringList columns;
    QList<QStringList> rows;
};

QList<SentTable> sentRows(RemoteDatabase& db, const QStringList& tables, const UploadLogin& login)
{
    QList<SentTable> sent;
    for (const QString& table : tables) {
        SentTable t{table, {}, {}};
        for (const QStringList& c :
             db.rows(QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                                    "DATABASE() AND TABLE_NAME = ? ORDER BY ORDINAL_POSITION"),
                     {table}))
            t.columns << c.value(0);
        t.rows = db.rows(QStringLiteral("SELECT %1 FROM %2 WHERE login = ? AND senha = ?")
                             .arg(t.columns.join(QStringLiteral(", ")), table),
                         {login.cpf, login.password});
        sent << t;
    }
    return sent;
}

// The remote half of the upload without the program: each table's rows of the salon deleted and
// the same rows sent a hundred to a statement (the full batch prepared once per table), each table
// in its own transaction.
void resend(RemoteDatabase& db, const QList<SentTable>& sent, const UploadLogin& login)
{
    constexpr int Batch = 100;
    for (const SentTable& t : sent) {
        RemoteDatabase::Transaction tx(db);
        db.prepare(QStringLiteral("DELETE FROM %1 WHERE login = ? AND senha = ?").arg(t.table))
            .execute({login.cpf, login.password});
        const QString row =
            u'(' + QStringList(t.columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + u')';
        const auto insert = [&](qsizetype rows) {
            return db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                                  .arg(t.table, t.columns.join(QStringLiteral(", ")),
                                       QStringList(rows, row).join(QStringLiteral(", "))));
        };
        std::optional<RemoteDatabase::Statement> fullBatch;
        for (qsizetype first = 0; first < t.rows.size(); first += Batch) {
            const qsizetype n = std::min<qsizetype>(Batch, t.rows.size() - first);
            QStringList values;
            for (qsizetype r = first; r < first + n; ++r)
                values << t.rows[r];
            if (n < Batch) {
                insert(n).execute(values);
                continue;
            }
            if (!fullBatch)
                fullBatch.emplace(insert(Batch));
            fullBatch->execute(values);
        }
        tx.commit();
    }
}

void BM_UploadElevenDays(benchmark::State& state)
{
    const auto server = uploadServer();
    if (!server) {
        state.SkipWithError("no MariaDB server: TERVIX_TEST_MARIADB_* is not set (see bench/README.md)");
        return;
    }
    const QList<UploadModule> periodModules{UploadModule::Cash, UploadModule::Agenda, UploadModule::Tickets};
    const UploadLogin login{QStringLiteral("12345678909"), QStringLiteral("Senha D'Ávila"),
                            QStringLiteral("salao@example.com")};
    test::FixedClock clock{QDateTime(today(), QTime(18, 0))};
    WebUpload::Progress progress;
    progress.ticked = [&](UploadModule m) { return periodModules.contains(m); };
    ViewTiming timing(state, QStringLiteral("upload of the last eleven days"), PostingTarget);
    try {
        UploadDatabase database(*server);
        WebUpload upload(folder(), clock);
        const auto run = [&] {
            const auto r = upload.run(login, salonName(), database.server(), progress);
            mustBe(r.done(), r.message + u' ' + r.detail);
        };
        const Trace local = writeDown(run);
        QStringList tables{WebUpload::AccountTable};
        for (UploadModule m : periodModules)
            tables << WebUpload::remoteTable(m);
        QList<SentTable> sent;
        {
            RemoteDatabase db(database.server());
            sent = sentRows(db, tables, login);
        }
        qint64 rows = 0;
        for (const SentTable& t : sent)
            rows += t.rows.size();
        for (auto _ : state) {
            timing.raw([&] {
                replay(local);
                RemoteDatabase db(database.server());
                resend(db, sent, login);
            });
            timing.view(run);
        }
        state.counters["rows"] = double(rows);
        state.counters["statements"] = double(local.size());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

} // namespace

BENCHMARK(BM_RecordTicket)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_SimpleTicket)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_SaleClosing)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_DeleteTicket)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_SettleReceivable)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_SettlePayable)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_Repair)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
BENCHMARK(BM_UploadElevenDays)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bool listOnly = false;
    if (const auto wrong = startBenchmarks(argc, argv, g_options, listOnly))
        return *wrong;
    if (!listOnly) {
        try {
            g_kept = TenYearSalon::open(g_options);
            // The postings work on a copy beside the kept salon, on the same disk.
            g_copyDir = std::make_unique<QTemporaryDir>(QFileInfo(g_kept->path()).absolutePath() +
                                                        QStringLiteral("/postings-XXXXXX"));
            mustBe(g_copyDir->isValid(), QStringLiteral("no folder for the salon's copy"));
            std::filesystem::copy(g_kept->path().toStdString(), g_copyDir->path().toStdString(),
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
            g_folder = std::make_unique<DataFolder>(g_copyDir->path());
            g_folder->prepare();
            std::fprintf(stderr, "Postings on a copy of the salon: %s\n", qPrintable(g_copyDir->path()));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(onOpen));
    }
    benchmark::RunSpecifiedBenchmarks();
    printTable();
    benchmark::Shutdown();
    return 0;
}
