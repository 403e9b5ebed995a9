#include "SalonGenerator.h"

#include "cash/CardSales.h"
#include "cash/CashBook.h"
#include "catalogue/PickList.h"
#include "catalogue/ProfessionalStore.h"
#include "catalogue/Services.h"
#include "clients/ClientStore.h"
#include "data/Codes.h"
#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/Dates.h"
#include "data/Transaction.h"
#include "foundation/PasswordHash.h"
#include "foundation/SalonProfile.h"
#include "foundation/UserPermissions.h"
#include "products/ProductStore.h"
#include "products/StockMovements.h"
#include "suppliers/SupplierStore.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <map>
#include <memory>

namespace tervix {

namespace {

const QStringList FirstNames = {
    QStringLiteral("MARIA"),    QStringLiteral("ANA"),     QStringLiteral("JOSÉ"),
    QStringLiteral("JOÃO"),     QStringLiteral("ANTÔNIA"), QStringLiteral("FRANCISCA"),
    QStringLiteral("PATRÍCIA"), QStringLiteral("ALINE"),   QStringLiteral("JULIANA"),
    QStringLiteral("FERNANDA"), QStringLiteral("LÚCIA"),   QStringLiteral("CARLA"),
    QStringLiteral("BEATRIZ"),  QStringLiteral("CÉLIA"),   QStringLiteral("RAFAELA"),
    QStringLiteral("VÂNIA"),    QStringLiteral("SIMONE"),  QStringLiteral("ÉRICA"),
    QStringLiteral("PAULO"),    QStringLiteral("MÁRCIA"),  QStringLiteral("RENATA"),
    QStringLiteral("LUANA"),    QStringLiteral("GISELE"),  QStringLiteral("TATIANE")};
const QStringList Surnames = {
    QStringLiteral("SILVA"),   QStringLiteral("SANTOS"),    QStringLiteral("OLIVEIRA"),
    QStringLiteral("SOUZA"),   QStringLiteral("RODRIGUES"), QStringLiteral("FERREIRA"),
    QStringLiteral("ALVES"),   QStringLiteral("PEREIRA"),   QStringLiteral("LIMA"),
    QStringLiteral("GOMES"),   QStringLiteral("CONCEIÇÃO"), QStringLiteral("RIBEIRO"),
    QStringLiteral("D'ÁVILA"), QStringLiteral("CARVALHO"),  QStringLiteral("ARAÚJO"),
    QStringLiteral("MELO"),    QStringLiteral("BARBOSA"),   QStringLiteral("D'ANGELO"),
    QStringLiteral("CASTRO"),  QStringLiteral("FALCÃO")};

QString pick(QRandomGenerator& random, const QStringList& list)
{
    return list.at(random.bounded(static_cast<int>(list.size())));
}

// The share of `total` things that falls on part `i` of `parts` when they are spread evenly:
// the shares add up to `total` exactly.
int share(qint64 total, qint64 parts, qint64 i)
{
    return int((i + 1) * total / parts - i * total / parts);
}

Money reais(QRandomGenerator& random, int from, int to)
{
    return Money::fromHundredths(qint64(random.bounded(from, to + 1)) * 100 + 10 * random.bounded(10));
}

QVariant raw(Money m)
{
    return qlonglong(m.raw());
}

QVariant raw(Quantity q)
{
    return qlonglong(q.raw());
}

// A client as the registry window would save it, with the name and contact details drawn at random.
ClientRecord randomClient(QRandomGenerator& random, int number, const QDate& registered,
                          const QString& registeredBy)
{
    ClientRecord c;
    c.code = QString::number(number).rightJustified(ClientStore::CodeWidth, u'0');
    c.name = pick(random, FirstNames);
    if (random.bounded(4) == 0)
        c.name += u' ' + pick(random, FirstNames);
    c.name += u' ' + pick(random, Surnames);
    if (random.bounded(2) == 0)
        c.name += u' ' + pick(random, Surnames);
    c.phone = QStringLiteral("(11) 9%1-%2")
                  .arg(random.bounded(1000, 10000))
                  .arg(random.bounded(0, 10000), 4, 10, QLatin1Char('0'));
    c.registered = registered;
    c.address = QStringLiteral("RUA %1, %2").arg(pick(random, Surnames)).arg(random.bounded(1, 2000));
    c.city = QStringLiteral("SÃO PAULO - SP");
    c.postalCode = QStringLiteral("0%1-000").arg(random.bounded(1000, 9999));
    c.birthday = QStringLiteral("%1%2")
                     .arg(random.bounded(1, 29), 2, 10, QLatin1Char('0'))
                     .arg(random.bounded(1, 13), 2, 10, QLatin1Char('0'));
    c.registeredBy = registeredBy;
    c.status = QStringLiteral("ATIVO");
    c.email = QStringLiteral("cliente%1@exemplo.com.br").arg(number);
    for (int d = 0; d < 11; ++d)
        c.cpf += QChar(u'0' + random.bounded(10));
    return c;
}

// What the salon sells: a service of the catalogue or a product of the stock.
struct Item
{
    QString name;
    QString code; // the product's CD; "SERV" for a service
    Money price;
};

// A receivable settled on a later day: the cash entry its settlement posts then.
struct Settlement
{
    QString document;
    QString form;
    Money amount;
    QString history;
    QString receivable; // code: the posting's number
};

// Ten years of a salon, written day by day so that codes grow with the dates as they do in use.
class TenYears
{
public:
    TenYears(DataFolder& folder, const SalonSize& size, quint32 seed, const QDate& lastDay)
        : m_folder(folder), m_size(size), m_random(seed), m_last(lastDay),
          m_first(lastDay.addYears(-10).addDays(1))
    {
    }

    SalonFacts run()
    {
        catalogue();
        clients();
        stock();
        books();
        return {m_first, m_last, SalonGenerator::salonName(), m_clients.value(0)};
    }

private:
    QDate dayOfSpan(qint64 i, qint64 count) const
    {
        return m_first.addDays(count <= 1 ? 0 : i * m_first.daysTo(m_last) / (count - 1));
    }

    void catalogue();
    void clients();
    void stock();
    void books();
    int clientFor(int registered);

    DataFolder& m_folder;
    SalonSize m_size;
    QRandomGenerator m_random;
    QDate m_last;
    QDate m_first;
    QStringList m_professionals;
    QStringList m_suppliers;
    QList<Item> m_services;
    QList<Item> m_products;
    QList<Money> m_productCosts;
    QStringList m_clients;         // names, in code order
    QList<QDate> m_clientSince;    // registration dates, in code order (never decreasing)
    QStringList m_expensePlans;    // cp3.mdb
    QStringList m_receivablePlans; // r3.mdb
};

const QStringList PaymentForms = {QStringLiteral("DINHEIRO"),
                                  QStringLiteral("CARTÃO DE CRÉDITO"),
                                  QStringLiteral("CARTÃO DE DÉBITO"),
                                  QStringLiteral("CHEQUE"),
                                  QStringLiteral("PIX"),
                                  QStringLiteral("A PRAZO")};
const QStringList CashForms = {QStringLiteral("DINHEIRO"), QStringLiteral("PIX"), QStringLiteral("DINHEIRO"),
                               QStringLiteral("CHEQUE")};
const QStringList CardForms = {QStringLiteral("CARTÃO DE CRÉDITO"), QStringLiteral("CARTÃO DE DÉBITO")};
const QString CreditForm = QStringLiteral("A PRAZO");

void TenYears::catalogue()
{
    SalonProfile profile;
    profile.name = SalonGenerator::salonName();
    profile.phone = QStringLiteral("(11) 3333-4444");
    profile.address = QStringLiteral("AV. PAULISTA, 1000");
    profile.city = QStringLiteral("SÃO PAULO - SP");
    profile.save(m_folder);

    const auto addAll = [this](const char* file, const QStringList& values) {
        for (const QString& v : values)
            picklist::edit(m_folder, QString::fromLatin1(file), v, true, [] { return false; });
    };
    addAll("fp.mdb", PaymentForms);
    addAll("gru.mdb", {QStringLiteral("CABELO"), QStringLiteral("UNHAS"), QStringLiteral("ESTÉTICA"),
                       QStringLiteral("DEPILAÇÃO"), QStringLiteral("MAQUIAGEM")});
    addAll("A10.mdb",
           {QStringLiteral("CABELEIREIRA"), QStringLiteral("MANICURE"), QStringLiteral("ESTETICISTA"),
            QStringLiteral("DEPILADORA"), QStringLiteral("MAQUIADORA")});
    addAll("grupo.mdb", {QStringLiteral("CABELO"), QStringLiteral("UNHAS"), QStringLiteral("PELE"),
                         QStringLiteral("ACESSÓRIOS")});
    m_receivablePlans = {QStringLiteral("VENDAS"), QStringLiteral("SERVIÇOS"), QStringLiteral("PACOTES")};
    m_expensePlans = {QStringLiteral("FORNECEDORES"), QStringLiteral("ALUGUEL"),  QStringLiteral("ENERGIA"),
                      QStringLiteral("ÁGUA"),         QStringLiteral("TELEFONE"), QStringLiteral("VALES"),
                      QStringLiteral("LIMPEZA"),      QStringLiteral("COPA")};
    addAll("r3.mdb", m_receivablePlans);
    addAll("cp3.mdb", m_expensePlans);

    ProfessionalStore professionals(m_folder);
    const QStringList functions = {QStringLiteral("CABELEIREIRA"), QStringLiteral("MANICURE"),
                                   QStringLiteral("ESTETICISTA"), QStringLiteral("DEPILADORA")};
    for (int n = 0; n < m_size.professionals; ++n) {
        ProfessionalRecord p;
        p.code = QString::number(n + 1).rightJustified(ProfessionalStore::CodeWidth, u'0');
        p.nickname = FirstNames.at(n % FirstNames.size());
        if (n >= FirstNames.size())
            p.nickname += QStringLiteral(" %1").arg(n / FirstNames.size() + 1);
        p.phone = QStringLiteral("(11) 9%1-0000").arg(4000 + n);
        p.admitted = m_first;
        p.fullName = p.nickname + u' ' + pick(m_random, Surnames);
        p.commission = Percent::fromUnits(10 + 5 * m_random.bounded(7));
        p.function = functions.at(n % functions.size());
        p.status = QStringLiteral("ATIVO");
        p.tableLetter = QString(QChar(u'A' + n % 3));
        p.usesAgenda = true;
        m_professionals << professionals.save(p).nickname;
    }

    struct ServiceKind
    {
        const char16_t* name;
        const char16_t* group;
        int from, to;
    };
    static const ServiceKind kinds[] = {{u"CORTE FEMININO", u"CABELO", 60, 120},
                                        {u"CORTE MASCULINO", u"CABELO", 35, 60},
                                        {u"ESCOVA", u"CABELO", 40, 80},
                                        {u"HIDRATAÇÃO", u"CABELO", 60, 150},
                                        {u"COLORAÇÃO", u"CABELO", 120, 250},
                                        {u"LUZES", u"CABELO", 200, 450},
                                        {u"PROGRESSIVA", u"CABELO", 250, 500},
                                        {u"PENTEADO", u"CABELO", 90, 200},
                                        {u"MANICURE", u"UNHAS", 25, 40},
                                        {u"PEDICURE", u"UNHAS", 30, 45},
                                        {u"UNHA EM GEL", u"UNHAS", 120, 180},
                                        {u"SOBRANCELHA", u"ESTÉTICA", 25, 45},
                                        {u"LIMPEZA DE PELE", u"ESTÉTICA", 120, 200},
                                        {u"DEPILAÇÃO PERNAS", u"DEPILAÇÃO", 50, 90},
                                        {u"DEPILAÇÃO AXILAS", u"DEPILAÇÃO", 20, 35},
                                        {u"MAQUIAGEM", u"MAQUIAGEM", 100, 250}};
    const QStringList variants = {QString(), QStringLiteral(" CURTO"), QStringLiteral(" MÉDIO"),
                                  QStringLiteral(" LONGO"), QStringLiteral(" PREMIUM")};
    constexpr int kindCount = int(std::size(kinds));
    for (int n = 0; n < m_size.services; ++n) {
        const ServiceKind& k = kinds[n % kindCount];
        const int round = n / kindCount;
        ServiceRecord s;
        s.name = QString::fromUtf16(k.name) +
                 (round < variants.size() ? variants[round] : QStringLiteral(" %1").arg(round + 1));
        s.price = Money::fromUnits(m_random.bounded(k.from, k.to + 1));
        s.rateA = Percent::fromUnits(30);
        s.rateB = Percent::fromUnits(40);
        s.rateC = Percent::fromUnits(50);
        s.group = QString::fromUtf16(k.group);
        s.averageTime = QStringLiteral("%1 min").arg(30 + 15 * m_random.bounded(6));
        services::save(m_folder, s);
        m_services << Item{s.name, QStringLiteral("SERV"), s.price};
    }

    SupplierStore suppliers(m_folder);
    const QStringList trades = {QStringLiteral("DISTRIBUIDORA"), QStringLiteral("COSMÉTICOS"),
                                QStringLiteral("COMERCIAL"), QStringLiteral("BELEZA")};
    for (int n = 0; n < m_size.suppliers; ++n) {
        SupplierRecord s;
        s.name = QStringLiteral("%1 %2 %3 LTDA")
                     .arg(trades.at(n % trades.size()), Surnames.at(n % Surnames.size()))
                     .arg(n + 1);
        s.tradeName = s.name.section(u' ', 0, 1);
        s.registered = m_first;
        s.phone1 = QStringLiteral("(11) 2%1-0000").arg(100 + n);
        s.city = QStringLiteral("SÃO PAULO");
        s.state = QStringLiteral("SP");
        const auto saved = suppliers.save(s, {});
        if (!saved.ok)
            throw DataError(saved.message);
        m_suppliers << s.name;
    }

    const QStringList types = {QStringLiteral("SHAMPOO"),  QStringLiteral("CONDICIONADOR"),
                               QStringLiteral("MÁSCARA"),  QStringLiteral("ESMALTE"),
                               QStringLiteral("TINTURA"),  QStringLiteral("ÓLEO"),
                               QStringLiteral("LEAVE-IN"), QStringLiteral("REMOVEDOR"),
                               QStringLiteral("CREME"),    QStringLiteral("SÉRUM")};
    const QStringList brands = {QStringLiteral("BELLA"),       QStringLiteral("FLOR DE LIS"),
                                QStringLiteral("ÂMBAR"),       QStringLiteral("D'OURO"),
                                QStringLiteral("NATURA VIVA"), QStringLiteral("PRIME"),
                                QStringLiteral("SOL"),         QStringLiteral("LUAR"),
                                QStringLiteral("VITTA"),       QStringLiteral("AÇAÍ")};
    const int sizes[] = {100, 250, 500, 1000};
    ProductStore products(m_folder);
    for (int n = 0; n < m_size.products; ++n) {
        const int size = sizes[n % 4];
        const int combination = n / 4;
        ProductRecord p;
        p.code = QString::number(n + 1).rightJustified(ProductStore::CodeWidth, u'0');
        p.description = QStringLiteral("%1 %2 %3ML")
                            .arg(types.at(combination % types.size()),
                                 brands.at(combination / types.size() % brands.size()))
                            .arg(size);
        if (n >= 4 * types.size() * brands.size())
            p.description += QStringLiteral(" %1").arg(n / (4 * types.size() * brands.size()) + 1);
        p.date = m_first;
        p.size = QString::number(size);
        p.supplier = m_suppliers.isEmpty() ? QString() : m_suppliers.at(n % m_suppliers.size());
        p.minimum = Quantity::fromUnits(2 + m_random.bounded(5));
        p.cost = Money::fromHundredths(qint64(size / 10 + m_random.bounded(5, 40)) * 100 + 90);
        p.price = Money::fromHundredths(p.cost.raw() / 100 * (160 + m_random.bounded(60)) / 100);
        p.group = types.at(combination % types.size()) == QStringLiteral("ESMALTE")
                      ? QStringLiteral("UNHAS")
                      : QStringLiteral("CABELO");
        p.status = QStringLiteral("ATIVO");
        const ProductRecord saved = products.save(p);
        m_products << Item{saved.description, saved.code, saved.price};
        m_productCosts << saved.cost;
    }
}

void TenYears::clients()
{
    ClientStore store(m_folder);
    // A few clients are there from the first day; the others arrive evenly over the ten years.
    const int founders = std::max(1, m_size.clients / 50);
    for (int i = 0; i < m_size.clients; ++i) {
        const QDate since = i < founders ? m_first : dayOfSpan(i - founders, m_size.clients - founders);
        const QString by = m_professionals.isEmpty() ? QString() : pick(m_random, m_professionals);
        ClientRecord c = randomClient(m_random, i + 1, since, by);
        if (m_random.bounded(10) == 0)
            c.status = QStringLiteral("INATIVO");
        const auto saved = store.save(c, QString());
        if (!saved.ok)
            throw DataError(saved.message);
        m_clients << saved.saved.name;
        m_clientSince << since;
    }
}

void TenYears::stock()
{
    if (m_products.isEmpty() || m_suppliers.isEmpty())
        return;
    for (int n = 0; n < m_size.stockMovements; ++n) {
        stock::StockMovement m;
        m.control = QString::number(n + 1).rightJustified(6, u'0');
        const bool entry = m_random.bounded(10) != 0;
        m.operation = entry ? stock::Entry : stock::Issue;
        m.date = dayOfSpan(n, m_size.stockMovements);
        m.document = entry ? QStringLiteral("NF %1").arg(10000 + n) : QStringLiteral("USO INTERNO");
        m.supplier = entry ? pick(m_random, m_suppliers) : QString();
        const int lines = 1 + m_random.bounded(4);
        for (int l = 0; l < lines; ++l) {
            const int p = m_random.bounded(static_cast<int>(m_products.size()));
            const Quantity quantity = Quantity::fromUnits(entry ? 6 * (1 + m_random.bounded(8)) : 1);
            const Money cost = m_productCosts.at(p);
            const Money subtotal = stock::lineSubtotal(quantity, cost);
            m.lines << stock::StockMovementLine{m_products.at(p).name, m_products.at(p).code, quantity, cost,
                                                subtotal};
            m.total += subtotal;
        }
        stock::saveMovement(m_folder, m);
    }
}

// A client who has registered by the ticket's day (`registered` of them): one ticket in four
// goes to one of the regular clients (one in a hundred), who come every few weeks.
int TenYears::clientFor(int registered)
{
    if (m_random.bounded(4) == 0)
        return 100 * m_random.bounded((registered + 99) / 100);
    return m_random.bounded(registered);
}

void TenYears::books()
{
    QList<QDate> days;
    for (QDate d = m_first; d <= m_last; d = d.addDays(1))
        if (d.dayOfWeek() != Qt::Sunday)
            days << d;
    if (days.isEmpty() || m_clients.isEmpty() || (m_services.isEmpty() && m_products.isEmpty()))
        return;

    // How each ticket is paid: by card, on credit (a receivable) or in cash, in the given counts,
    // shuffled over the ten years.
    enum Paid : quint8 { Cash, Card, Credit };
    const int tickets = m_size.tickets;
    const int byCard = std::clamp(m_size.cardSales, 0, tickets);
    const int onCredit = std::clamp(m_size.receivables * 9 / 10, 0, tickets - byCard);
    QList<quint8> paid(tickets, Cash);
    for (int i = 0; i < byCard + onCredit; ++i)
        paid[i] = i < byCard ? Card : Credit;
    for (int i = tickets - 1; i > 0; --i)
        std::swap(paid[i], paid[m_random.bounded(i + 1)]);
    const int inCash = tickets - byCard - onCredit;
    // The cash book's other entries: each day's opening and closing, settled receivables, expenses.
    const qint64 otherEntries = std::max(0, m_size.cashEntries - inCash);
    const qint64 handReceivables = std::max(0, m_size.receivables - onCredit);
    const qint64 handCards = std::max(0, m_size.cardSales - byCard);

    DataFile fecha(m_folder, QStringLiteral("FECHA.mdb"));
    DataFile regi(m_folder, QStringLiteral("regi.mdb"));
    DataFile receber(m_folder, QStringLiteral("Receber.mdb"));
    DataFile caixa(m_folder, QStringLiteral("Caixa.Mdb"));
    DataFile cartao(m_folder, QStringLiteral("cartao.mdb"));
    std::unique_ptr<DataFile> tabe;
    if (m_size.ticketLines)
        tabe = std::make_unique<DataFile>(m_folder, QStringLiteral("TABE.mdb"));
    Transaction fechaTx(fecha), regiTx(regi), receberTx(receber), caixaTx(caixa), cartaoTx(cartao);
    std::unique_ptr<Transaction> tabeTx;
    if (tabe)
        tabeTx = std::make_unique<Transaction>(*tabe);

    const auto prepared = [](DataFile& file, const QString& sql) {
        QSqlQuery q(file.database());
        if (!q.prepare(sql))
            throw DataError(QStringLiteral("Erro ao preparar a gravação em %1.").arg(file.fileName()), sql);
        return q;
    };
    const auto run = [](QSqlQuery& q, const QVariantList& values) {
        // As DataFile binds them: text is never missing, an empty one is ''; an invalid value is NULL.
        for (int i = 0; i < values.size(); ++i) {
            const QVariant& v = values[i];
            q.bindValue(i,
                        v.typeId() == QMetaType::QString && v.toString().isNull() ? QStringLiteral("") : v);
        }
        if (!q.exec())
            throw DataError(QStringLiteral("Erro ao gravar o salão de exemplo."),
                            q.lastError().text() + QStringLiteral(" [") + q.lastQuery() + u']');
    };
    QSqlQuery ticketRow =
        prepared(fecha, QStringLiteral("INSERT INTO CADA (A2, DATA, TOTAL, CODIGO, TP, s, p) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery saleRow = prepared(
        regi, QStringLiteral("INSERT INTO regi (data, CLI, produto, subtot, profissi, nr, total, pagamento, "
                             "quant, cod, NRF, vlunit, NOME, pcomi, tt1, tt2, memo, MEMO2) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery receivableRow =
        prepared(receber, QStringLiteral("INSERT INTO CADA (C6, TP, C2, C3, C5, C1, C4, CODIGO, C7, C8, C9, "
                                         "C10, C11, C12, C13, C14, C15, C20, C21, EMPE, USU, C22) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                         "?, ?, ?)"));
    QSqlQuery ticketLine;
    if (tabe)
        ticketLine = prepared(*tabe, QStringLiteral("INSERT INTO TABE (A1, A2, HI, HF, VL, A3, A4, QT, TP, "
                                                    "DATA, memo2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));

    // Receivables settled on a later day post their cash entry on that day (or, when that day has
    // no free entry left, on the next days).
    std::multimap<QDate, Settlement> settlements;
    int receivableNumber = 0;
    const auto addReceivable = [&](const QDate& issued, const QDate& due, const QString& document,
                                   const QString& form, Money amount, const QString& client,
                                   const QString& description) {
        const QString code = QString::number(++receivableNumber).rightJustified(6, u'0');
        const QDate settled = due.addDays(m_random.bounded(-5, 11));
        const bool paidOff = m_random.bounded(10) != 0 && settled <= m_last;
        run(receivableRow, {client,
                            paidOff ? QStringLiteral("B") : QStringLiteral("A"),
                            dates::bindable(due),
                            document,
                            raw(amount),
                            dates::bindable(issued),
                            form,
                            code,
                            QString(),
                            paidOff ? QStringLiteral("SIM") : QStringLiteral("NÃO"),
                            description,
                            pick(m_random, m_receivablePlans),
                            paidOff ? dates::bindable(settled) : QVariant(),
                            qlonglong(0),
                            qlonglong(0),
                            paidOff ? raw(amount) : qlonglong(0),
                            QString(),
                            QString(),
                            QString(),
                            QString(),
                            QString(),
                            QString()});
        if (paidOff)
            settlements.insert({settled, Settlement{document, form, amount,
                                                    description + QStringLiteral(" - ") + client, code}});
    };

    const QStringList expenses = {QStringLiteral("COMPRA DE PRODUTOS"), QStringLiteral("CONTA DE ENERGIA"),
                                  QStringLiteral("VALE PROFISSIONAL"),  QStringLiteral("MATERIAL DE LIMPEZA"),
                                  QStringLiteral("CAFÉ E LANCHES"),     QStringLiteral("CONTA DE ÁGUA"),
                                  QStringLiteral("TELEFONE E INTERNET")};
    const QString salon = SalonGenerator::salonName();
    int ticketNumber = 0;
    int registered = 0; // clients registered by the day being written
    const qint64 dayCount = days.size();
    for (qint64 di = 0; di < dayCount; ++di) {
        const QDate day = days[di];
        const QVariant dayValue = dates::bindable(day);
        while (registered < m_clients.size() && m_clientSince[registered] <= day)
            ++registered;
        Money dayCredits, dayDebits;
        const auto post = [&](CashEntry e, const PostingSource& source) {
            e.date = day;
            CashBook::post(caixaTx, e, source);
            (e.isCredit() ? dayCredits : dayDebits) += e.amount;
        };
        int others = share(otherEntries, dayCount, di);
        if (others >= 2) {
            CashEntry opening;
            opening.operation = CashEntry::credit();
            opening.document = QStringLiteral("08:00:00");
            opening.amount = Money::fromUnits(100);
            opening.history = CashBook::openingHistory();
            post(opening, CashBook::opening());
            --others;
        }

        const int ticketsToday = share(tickets, dayCount, di);
        for (int t = 0; t < ticketsToday; ++t, ++ticketNumber) {
            const QString number = QString::number(ticketNumber + 1).rightJustified(8, u'0');
            const QString saleNumber = QString::number(ticketNumber + 1).rightJustified(6, u'0');
            const QString client = m_clients.at(clientFor(std::max(registered, 1)));
            const int lineCount = share(m_size.saleLines, tickets, ticketNumber);
            struct Line
            {
                const Item* item;
                Quantity quantity;
                Money subtotal;
                QString professional;
            };
            QList<Line> lines;
            Money services, products;
            for (int l = 0; l < lineCount; ++l) {
                const bool service =
                    m_products.isEmpty() || (!m_services.isEmpty() && m_random.bounded(10) < 7);
                const QList<Item>& from = service ? m_services : m_products;
                const Item& item = from.at(m_random.bounded(static_cast<int>(from.size())));
                const Quantity quantity = Quantity::fromUnits(service || m_random.bounded(6) ? 1 : 2);
                const Money subtotal = item.price.times(quantity, Rounding::HalfAwayFromZero);
                (service ? services : products) += subtotal;
                lines << Line{&item, quantity, subtotal,
                              m_professionals.isEmpty() ? QString() : pick(m_random, m_professionals)};
            }
            const Money total = services + products;
            const Paid how = Paid(paid[ticketNumber]);
            const QString form = how == Card     ? pick(m_random, CardForms)
                                 : how == Credit ? CreditForm
                                                 : pick(m_random, CashForms);
            run(ticketRow, {client, dayValue, raw(total), number, QStringLiteral("FECHADO"), raw(services),
                            raw(products)});
            // Commissions of the last months are still to be paid.
            const QString commission =
                day.daysTo(m_last) < 60 ? QStringLiteral("A PAGAR") : QStringLiteral("PAGO");
            QTime started(9, 0);
            started = started.addSecs(60 * (t * 600 / std::max(ticketsToday, 1)));
            for (const Line& line : lines) {
                const bool service = line.item->code == QLatin1String("SERV");
                run(saleRow,
                    {dayValue, client, line.item->name, raw(line.subtotal), line.professional, saleNumber,
                     raw(total), form, raw(line.quantity), line.item->code, number, raw(line.item->price),
                     salon, commission, raw(services), raw(products), QString(), QString()});
                if (tabe && service)
                    run(ticketLine, {number, client, dates::timeToStored(started),
                                     dates::timeToStored(started.addSecs(45 * 60)), raw(line.subtotal),
                                     line.professional, line.item->name, raw(line.quantity),
                                     QStringLiteral("FECHADO"), dayValue, QString()});
            }
            const PostingSource source{QStringLiteral("SER"), number};
            if (how == Card) {
                cardsales::CardSale sale;
                sale.data = day;
                sale.comanda = number;
                sale.cliente = client;
                sale.cartao = form;
                sale.valor = total;
                sale.atendido = lines.isEmpty() ? QString() : lines.first().professional;
                cardsales::post(cartaoTx, sale, source);
            } else if (how == Credit) {
                addReceivable(day, day.addDays(30), number + QStringLiteral(" - ") + number, form, total,
                              client, QStringLiteral("VENDA A PRAZO"));
            } else {
                CashEntry e;
                e.operation = CashEntry::credit();
                e.document = number;
                e.type = form;
                e.amount = total;
                e.history = client;
                e.plan = QStringLiteral("VENDAS");
                post(e, source);
            }
        }

        for (int n = share(handReceivables, dayCount, di); n > 0; --n) {
            const QString client = m_clients.at(m_random.bounded(std::max(registered, 1)));
            addReceivable(day, day.addDays(30 * (1 + m_random.bounded(3))),
                          QStringLiteral("PC %1").arg(receivableNumber + 1), pick(m_random, CashForms),
                          reais(m_random, 80, 600), client, QStringLiteral("PACOTE DE SERVIÇOS"));
        }
        for (int n = share(handCards, dayCount, di); n > 0; --n) {
            cardsales::CardSale sale;
            sale.data = day;
            sale.cliente = m_clients.at(m_random.bounded(std::max(registered, 1)));
            sale.cartao = pick(m_random, CardForms);
            sale.valor = reais(m_random, 30, 300);
            cardsales::post(cartaoTx, sale, {QStringLiteral("CARTOES"), {}});
        }

        // The day's other entries: settlements due by today first, then expenses; the closing last.
        const bool closes = others >= 1 && share(otherEntries, dayCount, di) >= 2;
        for (int n = others - (closes ? 1 : 0); n > 0; --n) {
            CashEntry e;
            if (!settlements.empty() && settlements.begin()->first <= day) {
                const Settlement s = settlements.begin()->second;
                settlements.erase(settlements.begin());
                e.operation = CashEntry::credit();
                e.document = s.document;
                e.type = s.form;
                e.amount = s.amount;
                e.history = s.history;
                e.plan = QStringLiteral("RECEBIMENTOS");
                post(e, {QStringLiteral("recbus"), s.receivable});
            } else {
                e.operation = CashEntry::debit();
                e.document = QString::number(m_random.bounded(1000, 99999));
                e.type = QStringLiteral("DINHEIRO");
                e.amount = reais(m_random, 15, 600);
                e.history = pick(m_random, expenses);
                e.plan = pick(m_random, m_expensePlans);
                e.salonName = salon;
                post(e, CashBook::handEntry());
            }
        }
        if (closes) {
            CashEntry closing;
            closing.operation = CashEntry::debit();
            closing.document = QStringLiteral("19:30:00");
            closing.amount = dayCredits - dayDebits;
            closing.history = CashBook::closingHistory();
            post(closing, CashBook::closing());
        }
    }
    ticketRow.finish();
    saleRow.finish();
    receivableRow.finish();
    ticketLine.finish();
    fechaTx.commit();
    regiTx.commit();
    receberTx.commit();
    caixaTx.commit();
    cartaoTx.commit();
    if (tabeTx)
        tabeTx->commit();
}

} // namespace

SalonGenerator::SalonGenerator(DataFolder& folder, quint32 seed) : m_folder(folder), m_seed(seed) {}

void SalonGenerator::addClients(int count)
{
    QRandomGenerator random(m_seed);
    DataFile file(m_folder, QStringLiteral("CLIENTE.Mdb"));
    const int start = nextCode(file, QStringLiteral("CLIENTE"), QStringLiteral("CD"), 5).toInt();
    Transaction tx(file);
    const QDate firstDay(2016, 1, 1);
    for (int i = 0; i < count; ++i) {
        const ClientRecord c =
            randomClient(random, start + i, firstDay.addDays(random.bounded(3650)), QString());
        file.exec(QStringLiteral(
                      "INSERT INTO CLIENTE (x1, CD, A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11, A12, A13, "
                      "A14, A19, A20, FOTO2, FOTO3) "
                      "VALUES ('', ?, ?, ?, ?, ?, ?, ?, '', '', ?, '', ?, '', '', ?, ?, '', '', '')"),
                  {c.code, c.name, c.phone, dates::bindable(c.registered), c.address, c.city, c.postalCode,
                   c.birthday, c.status, c.email, c.cpf});
    }
    tx.commit();
}

void SalonGenerator::addUsers(int count)
{
    DataFile file(m_folder, QStringLiteral("profi.mdb"));
    file.attach(QStringLiteral("a5us.Mdb"), QStringLiteral("us"));
    Transaction tx(file);
    for (int n = 1; n <= count; ++n) {
        const QString nickname =
            ProfessionalStore::enrol(file, QStringLiteral("PROFISSIONAL %1").arg(n), QDate(2016, 1, 1));
        UserPermissions::add(file, QStringLiteral("us"), nickname, HashPassword(userPassword(n)),
                             UserPermissions::defaultRows());
    }
    tx.commit();
}

QString SalonGenerator::userPassword(int n)
{
    return QStringLiteral("senha-%1").arg(n);
}

SalonFacts SalonGenerator::addTenYears(const SalonSize& size, const QDate& lastDay)
{
    return TenYears(m_folder, size, m_seed, lastDay).run();
}

QString SalonGenerator::stagingRoot()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    if (shm.isDir() && shm.isWritable())
        return shm.absoluteFilePath();
    return QDir::tempPath();
}

} // namespace tervix
