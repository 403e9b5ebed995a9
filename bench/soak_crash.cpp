// The crash soak: a salon's postings killed at random moments, hundreds of times.
//
// A child process records tickets (cash, card, receivable and split payments) and simplified
// tickets, settles receivables and payables through the cash book, moves stock and deletes
// tickets, in a loop, writing a line to a
// log before and after each posting. The parent kills it (SIGKILL) after a random while, then
// checks the folder as the next start of the program would find it:
//   - every data file passes PRAGMA integrity_check;
//   - no posting is half there: each recorded ticket has its lines, its sales-register lines and
//     payment rows adding up to its total, and nothing posted by a ticket that is not recorded
//     remains; each settled receivable or payable has its cash row and each settlement's cash
//     row its settled account;
//   - nothing is lost: every posting the log says was done is there (the one cut short by the
//     kill may be there whole or not at all);
//   - the stock, the loyalty points and the cash book add up to what the recorded postings say.
// It prints one line of figures at the end and exits non-zero when anything failed.
//
//   build/bench/soak_crash [--kills=N] [--dir=DIR] [--seed=N]
#include "cash/CashBook.h"
#include "data/Clock.h"
#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/FixedPoint.h"
#include "payables/PayableSettlement.h"
#include "products/StockMovements.h"
#include "receivables/ReceivableSettlement.h"
#include "ticket/SaleRecorder.h"
#include "ticket/SimpleTicketBook.h"
#include "ticket/TicketEditor.h"
#include "ticket/TicketHeaderStore.h"
#include "ticket/TicketLineStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <map>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace tervix;

namespace {

const QDate Today(2026, 3, 2);
const QStringList Services{QStringLiteral("CORTE"), QStringLiteral("ESCOVA"), QStringLiteral("MANICURE"),
                           QStringLiteral("COLORAÇÃO")};
const QStringList Professionals{QStringLiteral("BIA"), QStringLiteral("CAU"), QStringLiteral("D'ÁVILA")};
constexpr int Products = 6;
constexpr int Clients = 12;
constexpr int Payables = 1500;
const Quantity InitialStock = Quantity::fromUnits(1000);

QString productCode(int i)
{
    return QString::number(i + 1).rightJustified(5, u'0');
}
QString clientName(int i)
{
    return i % 3 == 0 ? QStringLiteral("ANA D'ÁVILA %1").arg(i) : QStringLiteral("CLIENTE %1").arg(i);
}

class FixedClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime(Today, QTime(10, 0)); }
};

// The services, the products with their stock: written once, before the first child.
void prepareSalon(DataFolder& folder)
{
    folder.prepare();
    DataFile services(folder, QStringLiteral("FILI.mdb"));
    for (int i = 0; i < Services.size(); ++i)
        services.exec(QStringLiteral("INSERT INTO FILI (A1, A2) VALUES (?, ?)"),
                      {Services[i], QVariant::fromValue<qlonglong>(Money::fromUnits(30 + 10 * i).raw())});
    DataFile products(folder, QStringLiteral("produ.mdb"));
    for (int i = 0; i < Products; ++i)
        products.exec(QStringLiteral("INSERT INTO CLIENTE (CD, A1, A8, A9, des) VALUES (?, ?, ?, ?, ?)"),
                      {productCode(i), QStringLiteral("PRODUTO %1").arg(i + 1),
                       QVariant::fromValue<qlonglong>(Money::fromUnits(12 + i).raw()),
                       QVariant::fromValue<qlonglong>(InitialStock.raw()),
                       QVariant::fromValue<qlonglong>(Percent::fromUnits(10).raw())});
    // The salon's bills, waiting to be paid.
    DataFile payables(folder, QStringLiteral("Pagar.mdb"));
    for (int i = 0; i < Payables; ++i)
        payables.exec(
            QStringLiteral(
                "INSERT INTO CADA (TP, CODIGO, C1, C2, C5, C6, C9, C10) VALUES ('A', ?, ?, ?, ?, ?, "
                "'CONTA', 'DESPESAS')"),
            {QString::number(i + 1).rightJustified(6, u'0'), Today.addDays(-30).toString(Qt::ISODate),
             Today.addDays(i % 60).toString(Qt::ISODate),
             QVariant::fromValue<qlonglong>(Money::fromUnits(20 + i % 80).raw()),
             QStringLiteral("FORNECEDOR %1").arg(i % 7)});
}

// ---------------------------------------------------------------------------------------------
// The child: postings in a loop until it is killed.

class Log
{
public:
    explicit Log(const QString& path) : m_file(path) { m_file.open(QIODevice::Append); }
    // write() reaches the kernel before the next posting starts: a killed process loses nothing
    // written, so the log is exact up to the posting cut short.
    void line(const QString& text)
    {
        m_file.write((text + u'\n').toUtf8());
        m_file.flush();
    }

private:
    QFile m_file;
};

struct Child
{
    DataFolder& folder;
    Log& log;
    QRandomGenerator random;
    FixedClock clock;

    int pick(int n) { return int(random.bounded(n)); }

    void recordTicket()
    {
        const QString client = clientName(pick(Clients));
        TicketHeaderStore headers(folder);
        auto opened = headers.open(client, Today);
        QString number = opened.header.number;
        if (!opened.opened) {
            // A ticket of this client left open by an earlier kill: this visit goes on with it.
            DataFile fecha(folder, QStringLiteral("FECHA.mdb"));
            number = fecha
                         .scalar(QStringLiteral("SELECT CODIGO FROM CADA WHERE A2 = ? AND TP <> 'FECHADO'"),
                                 {client})
                         .toString();
            if (number.isEmpty())
                return;
        }
        TicketLineStore lines(folder);
        const int services = 1 + pick(3);
        for (int i = 0; i < services; ++i)
            lines.add(number, client, Professionals[pick(Professionals.size())],
                      Services[pick(Services.size())], {}, QDateTime(Today, QTime(9, 0)));
        TicketEditor editor;
        editor.close(number, client, lines.openLines(number));
        for (int i = pick(3); i > 0; --i) {
            const int p = pick(Products);
            TicketEditor::Product product{productCode(p), QStringLiteral("PRODUTO %1").arg(p + 1),
                                          Money::fromUnits(12 + p), std::nullopt, Percent::fromUnits(10)};
            editor.addProduct(QString::number(1 + pick(3)), product, Professionals[0], {},
                              TicketEditor::Adjustment::Discount);
        }
        if (editor.lines().isEmpty())
            return;
        editor.setPaymentForm(QStringLiteral("DINHEIRO"));
        editor.setProfessional(Professionals[0]);
        const Money total = editor.total();
        const QStringList destinations{destination::cash(), destination::card(), destination::receivable()};
        if (pick(4) == 0) {
            // Three payment lines: cash, card and the rest on account.
            const Money third = Money::fromRaw(total.raw() / 3);
            editor.addPayment(
                {Today, third, {}, destination::cash(), QStringLiteral("SERVIÇOS"), QStringLiteral("PIX")});
            editor.addPayment({Today, third, {}, destination::card(), {}, QStringLiteral("VISA")});
            editor.addPayment({Today.addDays(30),
                               total - third - third,
                               {},
                               destination::receivable(),
                               QStringLiteral("SERVIÇOS"),
                               QStringLiteral("BOLETO")});
        } else {
            editor.addPayment({Today.addDays(pick(2) * 30),
                               total,
                               {},
                               destinations[pick(3)],
                               QStringLiteral("SERVIÇOS"),
                               QStringLiteral("DINHEIRO")});
        }
        log.line(QStringLiteral("begin T %1").arg(number));
        SaleRecorder recorder(folder);
        const auto result = editor.record(recorder, Today, QStringLiteral("SALÃO"));
        log.line(QStringLiteral("%1 T %2").arg(result.recorded ? "done" : "failed", number));
    }

    void settleReceivable()
    {
        DataFile receber(folder, QStringLiteral("Receber.mdb"));
        const QStringList open =
            receber.column(QStringLiteral("SELECT CODIGO FROM CADA WHERE TP = 'A' ORDER BY CODIGO"));
        if (open.isEmpty())
            return;
        const QString code = open[pick(open.size())];
        const Money amount = Money::fromRaw(
            receber.scalar(QStringLiteral("SELECT C5 FROM CADA WHERE CODIGO = ?"), {code}).toLongLong());
        ReceivableSettlement settlement(folder, clock);
        log.line(QStringLiteral("begin S %1").arg(code));
        const auto outcome = settlement.settle({code, Today, QStringLiteral("DINHEIRO"), amount, true});
        log.line(QStringLiteral("%1 S %2").arg(outcome.ok ? "done" : "failed", code));
    }

    // A simplified ticket recorded closed: its total to the cash book or the receivables.
    void recordSimpleTicket()
    {
        SimpleTicket ticket;
        ticket.client = clientName(pick(Clients));
        ticket.date = Today;
        ticket.position = QStringLiteral("FECHADO");
        ticket.destination = pick(2) == 0 ? SimpleTicketBook::cash() : SimpleTicketBook::accounts();
        for (int i = 1 + pick(3); i > 0; --i) {
            const bool product = pick(3) == 0;
            const int p = pick(Products);
            const Quantity q = Quantity::fromUnits(1 + pick(2));
            const Money unit =
                product ? Money::fromUnits(12 + p) : Money::fromUnits(30 + 10 * pick(Services.size()));
            ticket.lines.append(
                {product ? QStringLiteral("PRODUTO %1").arg(p + 1) : Services[pick(Services.size())], q, unit,
                 unit.times(q, Rounding::HalfAwayFromZero), Professionals[pick(Professionals.size())],
                 product});
        }
        // The number the recording will take: the largest plus one, as the book numbers them.
        DataFile fecha(folder, QStringLiteral("FECHA.mdb"));
        const QString expected =
            QString::number(
                fecha.scalar(QStringLiteral("SELECT COALESCE(MAX(CAST(CODIGO AS INTEGER)), 0) FROM CADA"))
                    .toLongLong() +
                1)
                .rightJustified(8, u'0');
        log.line(QStringLiteral("begin T %1").arg(expected));
        const auto result = SimpleTicketBook(folder).record(ticket, QTime(9, 0));
        log.line(QStringLiteral("%1 T %2").arg(result.recorded ? "done" : "failed",
                                               result.number.isEmpty() ? expected : result.number));
    }

    void payPayable()
    {
        DataFile pagar(folder, QStringLiteral("Pagar.mdb"));
        const QStringList open =
            pagar.column(QStringLiteral("SELECT CODIGO FROM CADA WHERE TP = 'A' ORDER BY CODIGO"));
        if (open.isEmpty())
            return;
        const QString code = open[pick(open.size())];
        const Money amount = Money::fromRaw(
            pagar.scalar(QStringLiteral("SELECT C5 FROM CADA WHERE CODIGO = ?"), {code}).toLongLong());
        log.line(QStringLiteral("begin P %1").arg(code));
        const auto outcome = PayableSettlement(folder).settle({code, Today, amount, true});
        log.line(QStringLiteral("%1 P %2").arg(outcome.ok ? "done" : "failed", code));
    }

    void moveStock()
    {
        stock::StockMovement movement;
        movement.control = stock::nextControl(folder);
        movement.operation = pick(2) == 0 ? stock::Entry : stock::Issue;
        movement.date = Today;
        for (int i = 1 + pick(3); i > 0; --i) {
            const int p = pick(Products);
            const Quantity q = Quantity::fromUnits(1 + pick(5));
            movement.lines.append({QStringLiteral("PRODUTO %1").arg(p + 1), productCode(p), q,
                                   Money::fromUnits(5), stock::lineSubtotal(q, Money::fromUnits(5))});
        }
        log.line(QStringLiteral("begin M %1").arg(movement.control));
        stock::saveMovement(folder, movement);
        log.line(QStringLiteral("done M %1").arg(movement.control));
    }

    // Deletes a recorded ticket none of whose receivables is settled yet (a settled one keeps its
    // cash credit after the deletion, which the checks could not tell from a lost receivable).
    void deleteTicket()
    {
        DataFile fecha(folder, QStringLiteral("FECHA.mdb"));
        fecha.attach(QStringLiteral("Receber.mdb"), QStringLiteral("rec"));
        const QStringList candidates = fecha.column(QStringLiteral(
            "SELECT CODIGO FROM CADA WHERE TP = 'FECHADO' AND NOT EXISTS (SELECT 1 FROM rec.CADA r WHERE "
            "r.ORIGEM = 'SER:' || CADA.CODIGO AND r.TP = 'B') ORDER BY CODIGO"));
        if (candidates.isEmpty())
            return;
        const QString number = candidates[pick(candidates.size())];
        log.line(QStringLiteral("begin D %1").arg(number));
        const auto result = SaleRecorder(folder).deleteTicket(number);
        log.line(QStringLiteral("%1 D %2").arg(result.deleted ? "done" : "failed", number));
    }

    void run()
    {
        for (;;) {
            const int roll = pick(100);
            if (roll < 35)
                recordTicket();
            else if (roll < 50)
                recordSimpleTicket();
            else if (roll < 63)
                settleReceivable();
            else if (roll < 73)
                payPayable();
            else if (roll < 86)
                moveStock();
            else
                deleteTicket();
        }
    }
};

int runChild(const QString& dir, quint32 seed)
{
    DataFolder folder(dir);
    folder.prepare();
    Log log(dir + QStringLiteral("/../soak.log"));
    Child child{folder, log, QRandomGenerator(seed), {}};
    child.run();
    return 0;
}

// ---------------------------------------------------------------------------------------------
// The parent's checks.

struct Expected
{
    QSet<QString> recorded;         // tickets whose recording is done and not deleted since
    QSet<QString> deleted;          // tickets whose deletion is done
    QSet<QString> settled;          // receivables whose settlement is done
    QSet<QString> paid;             // payables whose settlement is done
    QSet<QString> moved;            // stock movements done
    QString pendingKind, pendingId; // the posting the kill cut short
};

Expected readLog(const QString& path)
{
    Expected e;
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QStringList parts = QString::fromUtf8(raw).split(u' ');
        if (parts.size() != 3)
            continue;
        const QString &what = parts[0], &kind = parts[1], &id = parts[2];
        if (what == u"begin") {
            e.pendingKind = kind;
            e.pendingId = id;
            continue;
        }
        e.pendingKind.clear();
        if (what != u"done" && what != u"whole") // "whole": cut short by a kill after its commit
            continue;
        if (kind == u"T") {
            e.recorded.insert(id);
            e.deleted.remove(id);
        } else if (kind == u"D") {
            e.recorded.remove(id);
            e.deleted.insert(id);
        } else if (kind == u"S") {
            e.settled.insert(id);
        } else if (kind == u"P") {
            e.paid.insert(id);
        } else if (kind == u"M") {
            e.moved.insert(id);
        }
    }
    return e;
}

struct Checker
{
    DataFolder& folder;
    QStringList faults;

    void fault(const QString& text) { faults << text; }

    void integrity()
    {
        const QStringList files =
            QDir(folder.path())
                .entryList({QStringLiteral("*.mdb"), QStringLiteral("*.Mdb"), QStringLiteral("*.MDB")},
                           QDir::Files);
        for (const QString& name : files) {
            DataFile file(folder, name);
            const QString result = file.column(QStringLiteral("PRAGMA integrity_check")).join(u';');
            if (result != u"ok")
                fault(QStringLiteral("%1: integrity_check %2").arg(name, result));
        }
    }

    static qint64 sum(DataFile& file, const QString& sql, const QVariantList& values)
    {
        return file.scalar(sql, values).toLongLong();
    }

    void postings(const Expected& expected)
    {
        DataFile db(folder, QStringLiteral("FECHA.mdb"));
        for (const char* f : {"TABE.mdb", "regi.mdb", "Caixa.Mdb", "cartao.mdb", "Receber.mdb", "produ.mdb",
                              "ponto3.mdb", "movi.mdb", "Pagar.mdb"})
            db.attach(QString::fromLatin1(f), QString::fromLatin1(f).section(u'.', 0, 0).toLower());

        // Each ticket's rows: all there when recorded, none otherwise.
        Rows headers = db.query(QStringLiteral("SELECT CODIGO, TP, TOTAL, A2, PONTOS FROM CADA"));
        QSet<QString> recordedHere;
        std::map<QString, qint64> pointsDue;
        while (headers.next()) {
            const QString n = headers.value(0).toString();
            const bool closed = headers.value(1).toString() == u"FECHADO";
            const qint64 total = headers.value(2).toLongLong();
            const QString source = QStringLiteral("SER:") + n;
            const qint64 sold =
                sum(db, QStringLiteral("SELECT COALESCE(SUM(subtot), 0) FROM regi.regi WHERE NRF = ?"), {n});
            const qint64 paid =
                sum(db, QStringLiteral("SELECT COALESCE(SUM(A5), 0) FROM caixa.CADA WHERE ORIGEM = ?"),
                    {source}) +
                sum(db, QStringLiteral("SELECT COALESCE(SUM(valor), 0) FROM cartao.cartao WHERE origem = ?"),
                    {source}) +
                sum(db, QStringLiteral("SELECT COALESCE(SUM(C5), 0) FROM receber.CADA WHERE ORIGEM = ?"),
                    {source});
            const qint64 openLines = sum(
                db, QStringLiteral("SELECT COUNT(*) FROM tabe.TABE WHERE A1 = ? AND TP <> 'FECHADO'"), {n});
            if (closed) {
                recordedHere.insert(n);
                pointsDue[headers.value(3).toString()] += headers.value(4).toLongLong(); // what it credited
                if (sold != total || paid != total || openLines != 0)
                    fault(
                        QStringLiteral("comanda %1 gravada pela metade: total %2, vendas %3, pagamentos %4, "
                                       "linhas abertas %5")
                            .arg(n)
                            .arg(total)
                            .arg(sold)
                            .arg(paid)
                            .arg(openLines));
            } else if (sold != 0 || paid != 0) {
                fault(QStringLiteral("comanda aberta %1 com lançamentos: vendas %2, pagamentos %3")
                          .arg(n)
                          .arg(sold)
                          .arg(paid));
            }
        }
        // Rows of a ticket that no longer exists (a deletion cut in half).
        const QStringList orphans = db.column(QStringLiteral(
            "SELECT src FROM (SELECT ORIGEM AS src FROM caixa.CADA UNION ALL SELECT origem FROM "
            "cartao.cartao "
            "UNION ALL SELECT ORIGEM FROM receber.CADA UNION ALL SELECT 'SER:' || NRF FROM regi.regi "
            "UNION ALL SELECT 'SER:' || A1 FROM tabe.TABE) WHERE src LIKE 'SER:%' AND substr(src, 5) NOT IN "
            "(SELECT CODIGO FROM CADA) GROUP BY src"));
        for (const QString& o : orphans)
            fault(QStringLiteral("lançamentos de uma comanda que não existe: %1").arg(o));

        // Nothing lost: what the log says was done is there; the posting cut short is whole or absent.
        for (const QString& n : expected.recorded)
            if (!recordedHere.contains(n) && !(expected.pendingKind == u"D" && expected.pendingId == n))
                fault(QStringLiteral("comanda %1 gravada sumiu").arg(n));
        for (const QString& n : expected.deleted)
            // (An open ticket under that number is a new visit: numbers are reused after a deletion.)
            if (recordedHere.contains(n))
                if (!(expected.pendingKind == u"T" && expected.pendingId == n))
                    fault(QStringLiteral("comanda %1 excluída voltou").arg(n));
        for (const QString& n : recordedHere)
            if (!expected.recorded.contains(n) && !(expected.pendingKind == u"T" && expected.pendingId == n))
                fault(QStringLiteral("comanda %1 gravada sem registro no log").arg(n));

        // Settlements: a settled receivable or payable has exactly its cash row, and the other way
        // round. `file` is the account file's alias, `tag` the source its settlements write.
        const auto settlements = [&](const QString& file, const QString& tag, const QSet<QString>& done) {
            Rows settled =
                db.query(QStringLiteral(
                             "SELECT r.CODIGO, (SELECT COUNT(*) FROM caixa.CADA c WHERE c.ORIGEM = '%2:' || "
                             "r.CODIGO) FROM %1.CADA r WHERE r.TP = 'B'")
                             .arg(file, tag));
            QSet<QString> here;
            while (settled.next()) {
                here.insert(settled.value(0).toString());
                if (settled.value(1).toLongLong() != 1)
                    fault(QStringLiteral("conta %1 de %2 baixada com %3 lançamentos no caixa")
                              .arg(settled.value(0).toString(), file)
                              .arg(settled.value(1).toLongLong()));
            }
            const QStringList rows = db.column(
                QStringLiteral(
                    "SELECT substr(ORIGEM, %3) FROM caixa.CADA WHERE ORIGEM LIKE '%2:%' AND substr(ORIGEM, "
                    "%3) NOT IN (SELECT CODIGO FROM %1.CADA WHERE TP = 'B')")
                    .arg(file, tag)
                    .arg(tag.size() + 2));
            for (const QString& c : rows)
                fault(QStringLiteral("lançamento de baixa sem conta baixada em %1: %2").arg(file, c));
            for (const QString& c : done)
                if (!here.contains(c))
                    fault(QStringLiteral("baixa da conta %1 de %2 sumiu").arg(c, file));
        };
        settlements(QStringLiteral("receber"), QStringLiteral("recbus"), expected.settled);
        settlements(QStringLiteral("pagar"), QStringLiteral("pagbus"), expected.paid);

        // The cash book holds only what the postings wrote, and adds up to them.
        const qint64 strays =
            sum(db,
                QStringLiteral(
                    "SELECT COUNT(*) FROM caixa.CADA WHERE ORIGEM NOT LIKE 'SER:%' AND ORIGEM NOT LIKE "
                    "'recbus:%' AND ORIGEM NOT LIKE 'pagbus:%'"),
                {});
        if (strays != 0)
            fault(QStringLiteral("%1 lançamentos de caixa sem origem").arg(strays));

        // Stock: what it started with, plus entries, less issues and products sold.
        Rows stock = db.query(QStringLiteral(
            "SELECT p.CD, p.A9, "
            "(SELECT COALESCE(SUM(CASE m.a1 WHEN 'ENTRADA' THEN m.p3 WHEN 'SAÍDA' THEN -m.p3 ELSE 0 END), 0) "
            " FROM movi.movi m WHERE m.p2 = p.CD), "
            "(SELECT COALESCE(SUM(r.quant), 0) FROM regi.regi r WHERE r.cod = p.CD) FROM produ.CLIENTE p"));
        while (stock.next()) {
            const qint64 expectedStock =
                InitialStock.raw() + stock.value(2).toLongLong() - stock.value(3).toLongLong();
            if (stock.value(1).toLongLong() != expectedStock)
                fault(QStringLiteral("estoque de %1: %2, esperado %3")
                          .arg(stock.value(0).toString())
                          .arg(stock.value(1).toLongLong())
                          .arg(expectedStock));
        }
        for (const QString& m : expected.moved)
            if (db.column(QStringLiteral("SELECT 1 FROM movi.movi WHERE cd = ?"), {m}).isEmpty())
                fault(QStringLiteral("movimento de estoque %1 sumiu").arg(m));

        // Points: each client has the totals of their recorded tickets.
        Rows points = db.query(QStringLiteral("SELECT NOME, PONTO FROM ponto3.PONTO"));
        std::map<QString, qint64> pointsHere;
        while (points.next())
            pointsHere[points.value(0).toString()] += points.value(1).toLongLong();
        for (const auto& [client, due] : pointsDue)
            if (pointsHere[client] != due)
                fault(QStringLiteral("pontos de %1: %2, esperado %3")
                          .arg(client)
                          .arg(pointsHere[client])
                          .arg(due));
    }
};

// Whether a posting the log shows begun is in the files (the checks found it whole or absent).
bool postedWhole(DataFolder& folder, const QString& kind, const QString& id)
{
    if (kind == u"T" || kind == u"D") {
        DataFile fecha(folder, QStringLiteral("FECHA.mdb"));
        const bool recorded =
            !fecha.column(QStringLiteral("SELECT 1 FROM CADA WHERE CODIGO = ? AND TP = 'FECHADO'"), {id})
                 .isEmpty();
        return kind == u"T"
                   ? recorded
                   : fecha.column(QStringLiteral("SELECT 1 FROM CADA WHERE CODIGO = ?"), {id}).isEmpty();
    }
    if (kind == u"S" || kind == u"P") {
        DataFile receber(folder, kind == u"S" ? QStringLiteral("Receber.mdb") : QStringLiteral("Pagar.mdb"));
        return !receber.column(QStringLiteral("SELECT 1 FROM CADA WHERE CODIGO = ? AND TP = 'B'"), {id})
                    .isEmpty();
    }
    DataFile movi(folder, QStringLiteral("movi.mdb"));
    return !movi.column(QStringLiteral("SELECT 1 FROM movi WHERE cd = ?"), {id}).isEmpty();
}

void resolvePending(DataFolder& folder, const QString& logPath)
{
    const Expected e = readLog(logPath);
    if (e.pendingKind.isEmpty())
        return;
    Log log(logPath);
    log.line(QStringLiteral("%1 %2 %3")
                 .arg(postedWhole(folder, e.pendingKind, e.pendingId) ? "whole" : "cut", e.pendingKind,
                      e.pendingId));
}

struct Figures
{
    int kills = 0;
    int recorded = 0, deleted = 0, settled = 0, moved = 0, paid = 0;
    int cutWhole = 0, cutAbsent = 0; // postings a kill interrupted: found committed, found absent
};

int runParent(const QString& self, const QString& base, int kills, quint32 seed)
{
    const QString dir = base + QStringLiteral("/salon");
    QDir().mkpath(dir);
    {
        DataFolder folder(dir);
        prepareSalon(folder);
    }
    QRandomGenerator random(seed);
    QStringList faults;
    Figures figures;
    const auto started = std::chrono::steady_clock::now();
    for (int k = 0; k < kills && faults.isEmpty(); ++k) {
        const QByteArray program = self.toLocal8Bit();
        const QByteArray childDir = dir.toLocal8Bit();
        const QByteArray childSeed = QByteArray::number(random.generate());
        const pid_t pid = fork();
        if (pid == 0) {
            execl(program.constData(), program.constData(), "--child", childDir.constData(),
                  childSeed.constData(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // From the child's start-up to well into its postings.
        std::this_thread::sleep_for(std::chrono::milliseconds(30 + random.bounded(600)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // Only our own SIGKILL counts as a kill: an abort (an uncaught error) or any other signal
        // is the child failing by itself, which is a fault.
        if (!WIFSIGNALED(status))
            faults << QStringLiteral("o processo filho terminou sozinho (status %1)").arg(status);
        else if (WTERMSIG(status) != SIGKILL)
            faults << QStringLiteral("o processo filho caiu pelo sinal %1").arg(WTERMSIG(status));
        ++figures.kills;

        DataFolder folder(dir);
        Checker checker{folder, {}};
        checker.integrity();
        if (checker.faults.isEmpty()) {
            const QString logPath = base + QStringLiteral("/soak.log");
            checker.postings(readLog(logPath));
            // The posting the kill cut short was found whole or absent: the log now says which,
            // so the next round holds it to that.
            resolvePending(folder, logPath);
        }
        for (const QString& f : checker.faults)
            faults << QStringLiteral("após a queda %1: %2").arg(k + 1).arg(f);
    }
    const Expected e = readLog(base + QStringLiteral("/soak.log"));
    QFile log(base + QStringLiteral("/soak.log"));
    log.open(QIODevice::ReadOnly);
    for (const QByteArray& line : log.readAll().split('\n')) {
        if (line.startsWith("whole "))
            ++figures.cutWhole;
        else if (line.startsWith("cut "))
            ++figures.cutAbsent;
        if (line.startsWith("done T") || line.startsWith("whole T"))
            ++figures.recorded;
        else if (line.startsWith("done D") || line.startsWith("whole D"))
            ++figures.deleted;
        else if (line.startsWith("done S") || line.startsWith("whole S"))
            ++figures.settled;
        else if (line.startsWith("done M") || line.startsWith("whole M"))
            ++figures.moved;
        else if (line.startsWith("done P") || line.startsWith("whole P"))
            ++figures.paid;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    for (const QString& f : faults.mid(0, 20))
        std::fprintf(stderr, "FALHA %s\n", qPrintable(f));
    std::printf(
        "soak: kills=%d tickets_recorded=%d tickets_deleted=%d settlements=%d payments=%d stock_movements=%d "
        "interrupted_committed=%d interrupted_absent=%d tickets_now=%lld faults=%lld seconds=%.0f\n",
        figures.kills, figures.recorded, figures.deleted, figures.settled, figures.paid, figures.moved,
        figures.cutWhole, figures.cutAbsent, qlonglong(e.recorded.size()), qlonglong(faults.size()), seconds);
    return faults.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == u"--child")
        return runChild(args[2], args[3].toUInt());

    int kills = 500;
    quint32 seed = 20261217;
    QString base;
    for (const QString& a : args.mid(1)) {
        if (a.startsWith(u"--kills="))
            kills = a.mid(8).toInt();
        else if (a.startsWith(u"--seed="))
            seed = a.mid(7).toUInt();
        else if (a.startsWith(u"--dir="))
            base = a.mid(6);
    }
    QTemporaryDir temp(QDir::tempPath() + QStringLiteral("/tervix-soak-XXXXXX"));
    if (base.isEmpty())
        base = temp.path();
    else
        QDir().mkpath(base);
    return runParent(QCoreApplication::applicationFilePath(), base, kills, seed);
}
