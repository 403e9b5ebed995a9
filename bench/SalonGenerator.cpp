/*
 * Builds a made-up salon in a data folder, writing small tables through the program's stores and
 * the large ones with prepared inserts inside transactions. The ten-year build runs its parts in a
 * fixed order over one random generator; the early parts leave names, prices and dates in members,
 * and the later ones draw from them. Adding, removing or moving a single draw therefore changes
 * what is generated after it. What a benchmark needs to find again, such as a busy day or an open
 * account, is gathered along the way and returned. Adding plain clients or users is independent of
 * that build.
 */
#include "SalonGenerator.h"

#include "accounts/AccountEntryStore.h"
#include "appointments/AppointmentRecord.h"
#include "appointments/AppointmentStore.h"
#include "appointments/ReminderStore.h"
#include "appointments/TimeSlots.h"
#include "banks/BankAccountStore.h"
#include "banks/BankMovements.h"
#include "cash/CardSales.h"
#include "cash/CashBook.h"
#include "catalogue/PickList.h"
#include "catalogue/ProfessionalStaff.h"
#include "catalogue/ProfessionalStore.h"
#include "catalogue/Services.h"
#include "clients/ClientStore.h"
#include "clients/Loyalty.h"
#include "commissions/CommissionBook.h"
#include "commissions/VoucherEditor.h"
#include "communication/EmailSubjects.h"
#include "data/Codes.h"
#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/Dates.h"
#include "data/TextCollation.h"
#include "data/Transaction.h"
#include "foundation/Login.h"
#include "foundation/SalonProfile.h"
#include "foundation/UserPermissions.h"
#include "payables/PayableSettlement.h"
#include "products/ProductStore.h"
#include "products/StockMovements.h"
#include "receivables/ReceivableSettlement.h"
#include "suppliers/SupplierStore.h"
#include "support/FixedClock.h"
#include "ticket/SaleLine.h"
#include "ticket/SaleRecorder.h"
#include "ticket/TicketHeader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <cstdio>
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

// Takes one draw. The list must hold something, since there is no valid index into an empty one;
// callers check that first where a list depends on the requested size.
QString pick(QRandomGenerator& random, const QStringList& list)
{
    return list.at(random.bounded(static_cast<int>(list.size())));
}

// The share of `total` things that falls on part `i` of `parts` when they are spread evenly:
// the shares add up to `total` exactly.
int share(qint64 total, qint64 parts, qint64 i)
{
    // The difference of two rounded-down running totals, so what one part loses in rounding a
    // later one gets back: 10 things over 4 parts give 2, 3, 2, 3. The products are taken in
    // qint64, as a total times a day or ticket number can outgrow an int. `parts` must not be 0.
    return int((i + 1) * total / parts - i * total / parts);
}

// An amount from `from` to `to` in whole units, both ends included, plus 0 to 90 hundredths in
// steps of ten. Draws of 80 and 7 make 8000 + 70 hundredths, or 80.70, and the top of the range is
// `to` plus 0.90.
Money reais(QRandomGenerator& random, int from, int to)
{
    return Money::fromHundredths(qint64(random.bounded(from, to + 1)) * 100 + 10 * random.bounded(10));
}

// Amounts are stored as the whole number behind Money, counted in ten-thousandths: the code below
// divides raw() by 100 to get hundredths. The cast gives QVariant one of its own integer types.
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
    // Names come out with two to four words. Nothing makes them unique, so two clients can share a
    // name, which matters wherever a name serves as the key.
    if (random.bounded(4) == 0)
        c.name += u' ' + pick(random, FirstNames);
    c.name += u' ' + pick(random, Surnames);
    if (random.bounded(2) == 0)
        c.name += u' ' + pick(random, Surnames);
    // The upper bound of a draw is exclusive, so the first group runs from 1000 to 9999. The
    // second is padded with zeros to four digits: 4821 and 37 give "(11) 94821-0037".
    c.phone = QStringLiteral("(11) 9%1-%2")
                  .arg(random.bounded(1000, 10000))
                  .arg(random.bounded(0, 10000), 4, 10, QLatin1Char('0'));
    c.registered = registered;
    c.address = QStringLiteral("RUA %1, %2").arg(pick(random, Surnames)).arg(random.bounded(1, 2000));
    c.city = QStringLiteral("SÃO PAULO - SP");
    c.postalCode = QStringLiteral("0%1-000").arg(random.bounded(1000, 9999));
    // Day and month with two digits each: 7 and 3 give "0703". The day stops at 28, so that it
    // exists in whichever month is drawn.
    c.birthday = QStringLiteral("%1%2")
                     .arg(random.bounded(1, 29), 2, 10, QLatin1Char('0'))
                     .arg(random.bounded(1, 13), 2, 10, QLatin1Char('0'));
    c.registeredBy = registeredBy;
    c.status = QStringLiteral("ATIVO");
    // Built from the client's number, which keeps the addresses distinct even where names repeat.
    c.email = QStringLiteral("cliente%1@exemplo.com.br").arg(number);
    for (int d = 0; d < 11; ++d)
        c.cpf += QChar(u'0' + random.bounded(10));
    return c;
}

// The query works on the connection of `file`, so the file has to outlive it. One such query is
// executed again for each row, which spares parsing the same INSERT hundreds of thousands of times
// at large sizes.
QSqlQuery prepared(DataFile& file, const QString& sql)
{
    QSqlQuery q(file.database());
    if (!q.prepare(sql))
        throw DataError(QStringLiteral("Erro ao preparar a gravação em %1.").arg(file.fileName()), sql);
    return q;
}

// Values are bound by position from 0, so their number and order must match the question marks of
// the prepared INSERT. A row added to a column list below needs its value at the same place in the
// list.
void insertRow(QSqlQuery& q, const QVariantList& values)
{
    // As DataFile binds them: text is never missing, an empty one is ''; an invalid value is NULL.
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        q.bindValue(i, v.typeId() == QMetaType::QString && v.toString().isNull() ? QStringLiteral("") : v);
    }
    if (!q.exec())
        throw DataError(QStringLiteral("Erro ao gravar o salão de exemplo."),
                        q.lastError().text() + QStringLiteral(" [") + q.lastQuery() + u']');
}

// What the salon sells: a service of the catalogue or a product of the stock.
struct Item
{
    QString name;
    QString code; // the product's CD; "SERV" for a service
    Money price;
};

// An account settled on a later day: the cash entry its settlement posts then, and the posting
// that entry belongs to ("recbus:code" for a receivable, "pagbus:code" for a payable).
struct Settlement
{
    CashEntry entry;
    PostingSource source;
};

// A line of the sales register as the vouchers list shows it, for the voucher print buffer.
struct CommissionLine
{
    QString ticket;
    QString item;
    Money commission;
    QDate date;
};

// Ten years of a salon, written day by day so that codes grow with the dates as they do in use.
class TenYears
{
public:
    // Both ends count as days of the salon, hence the extra day: a last day of 31 December 2025
    // goes back to 31 December 2015 and then forward to 1 January 2016.
    TenYears(DataFolder& folder, const SalonSize& size, quint32 seed, const QDate& lastDay)
        : m_folder(folder), m_size(size), m_random(seed), m_last(lastDay),
          m_first(lastDay.addYears(-10).addDays(1))
    {
    }

    // The order of the parts is a dependency order. Clients are registered by professionals from
    // the catalogue, stock needs its products and suppliers, the books and the agenda need clients
    // with their registration dates, the reminders at the end of the agenda use the busy day found
    // there, and the administrator is made from the first professional. Each part also moves the
    // shared generator on, so swapping two of them gives another salon.
    SalonFacts run()
    {
        // Each part's time on stderr: the generation takes minutes at full size.
        const std::pair<const char*, void (TenYears::*)()> parts[] = {
            {"catalogue", &TenYears::catalogue}, {"clients", &TenYears::clients}, {"stock", &TenYears::stock},
            {"books", &TenYears::books},         {"agenda", &TenYears::agenda},   {"banks", &TenYears::banks},
            {"mail", &TenYears::mail},           {"start", &TenYears::start}};
        for (const auto& [name, part] : parts) {
            QElapsedTimer timer;
            timer.start();
            (this->*part)();
            std::fprintf(stderr, "  %s: %.1f s\n", name, timer.elapsed() / 1000.0);
        }
        m_facts.firstDay = m_first;
        m_facts.lastDay = m_last;
        m_facts.salonName = SalonGenerator::salonName();
        // Index 0 is one of the regular clients that clientFor() favours and is registered from
        // the first day, so this client has a long history. With no clients the name is empty.
        m_facts.regularClient = m_clients.value(0);
        return m_facts;
    }

private:
    // Spreads `count` things from the first day to the last, both included; a single thing falls
    // on the first day. Over a span of 3652 days, five things land 0, 913, 1826, 2739 and 3652
    // days in. The result does not decrease as `i` grows, and it can be a Sunday.
    QDate dayOfSpan(qint64 i, qint64 count) const
    {
        return m_first.addDays(count <= 1 ? 0 : i * m_first.daysTo(m_last) / (count - 1));
    }

    void catalogue();
    void clients();
    void stock();
    void books();
    void agenda();
    void banks();
    void mail();
    void start();
    int clientFor(int registered);
    // How many clients have registered by `day`.
    int registeredBy(const QDate& day) const
    {
        // The binary search relies on m_clientSince being in ascending order. The answer doubles
        // as an exclusive upper bound for client indexes: with dates 1 January, 1 January and 5
        // March, a day in February gives 2, so indexes 0 and 1 may be drawn.
        return int(std::upper_bound(m_clientSince.begin(), m_clientSince.end(), day) - m_clientSince.begin());
    }
    // The working days (Sundays closed) from `from` to `to`.
    static QList<QDate> workingDays(const QDate& from, const QDate& to)
    {
        QList<QDate> days;
        for (QDate d = from; d <= to; d = d.addDays(1))
            if (d.dayOfWeek() != Qt::Sunday)
                days << d;
        return days;
    }

    DataFolder& m_folder;
    SalonSize m_size;
    // The one source of chance for the whole build, started from the seed.
    QRandomGenerator m_random;
    QDate m_last;
    QDate m_first;
    // Nicknames as the store returned them; sales, vouchers and appointments refer to a
    // professional by this text.
    QStringList m_professionals;
    QStringList m_professionalNames; // full names, as m_professionals
    QStringList m_suppliers;
    // Filled by catalogue() and left alone afterwards: books() keeps pointers to these items and
    // to the products while it writes a ticket.
    QList<Item> m_services;
    QList<Item> m_products;
    // Runs parallel to m_products: the same index gives the cost of the same product.
    QList<Money> m_productCosts;
    QStringList m_clients;         // names, in code order
    QStringList m_clientPhones;    // phones, in code order
    QList<QDate> m_clientSince;    // registration dates, in code order (never decreasing)
    QStringList m_expensePlans;    // cp3.mdb
    QStringList m_receivablePlans; // r3.mdb
    QStringList m_payableTypes;    // pp1.mdb
    SalonFacts m_facts;
};

// Holds each form that the three constants below can put on a ticket, because this list is what
// the catalogue saves. A form added to one of them belongs here too.
const QStringList PaymentForms = {QStringLiteral("DINHEIRO"),
                                  QStringLiteral("CARTÃO DE CRÉDITO"),
                                  QStringLiteral("CARTÃO DE DÉBITO"),
                                  QStringLiteral("CHEQUE"),
                                  QStringLiteral("PIX"),
                                  QStringLiteral("A PRAZO")};
// The repeated entry is a weight: a uniform pick gives DINHEIRO two times in four, PIX and CHEQUE
// one time in four each.
const QStringList CashForms = {QStringLiteral("DINHEIRO"), QStringLiteral("PIX"), QStringLiteral("DINHEIRO"),
                               QStringLiteral("CHEQUE")};
const QStringList CardForms = {QStringLiteral("CARTÃO DE CRÉDITO"), QStringLiteral("CARTÃO DE DÉBITO")};
const QString CreditForm = QStringLiteral("A PRAZO");

// Writes what the later parts choose from and remembers it in members: professionals, services,
// suppliers and products, with the plans and account types that the books draw. Names are built by
// cycling through short lists with a number added once the combinations run out, so a larger size
// still gives distinct names.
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
    // Kept in a member as well as saved, so that the expenses and payables in books() carry a plan
    // that exists in the file.
    m_expensePlans = {QStringLiteral("FORNECEDORES"), QStringLiteral("ALUGUEL"),  QStringLiteral("ENERGIA"),
                      QStringLiteral("ÁGUA"),         QStringLiteral("TELEFONE"), QStringLiteral("VALES"),
                      QStringLiteral("LIMPEZA"),      QStringLiteral("COPA")};
    addAll("r3.mdb", m_receivablePlans);
    m_payableTypes = {QStringLiteral("BOLETO"), QStringLiteral("DUPLICATA"), QStringLiteral("NOTA FISCAL"),
                      QStringLiteral("CARNÊ"), QStringLiteral("DÉBITO AUTOMÁTICO")};
    addAll("pp1.mdb", m_payableTypes);
    addAll("cp3.mdb", m_expensePlans);

    ProfessionalStore professionals(m_folder);
    const QStringList functions = {QStringLiteral("CABELEIREIRA"), QStringLiteral("MANICURE"),
                                   QStringLiteral("ESTETICISTA"), QStringLiteral("DEPILADORA")};
    for (int n = 0; n < m_size.professionals; ++n) {
        ProfessionalRecord p;
        p.code = QString::number(n + 1).rightJustified(ProfessionalStore::CodeWidth, u'0');
        // After the last first name the list starts again with a number: professional 25 (n = 24)
        // becomes "MARIA 2". The nickname identifies the professional elsewhere, so it has to stay
        // distinct.
        p.nickname = FirstNames.at(n % FirstNames.size());
        if (n >= FirstNames.size())
            p.nickname += QStringLiteral(" %1").arg(n / FirstNames.size() + 1);
        p.phone = QStringLiteral("(11) 9%1-0000").arg(4000 + n);
        p.admitted = m_first;
        p.fullName = p.nickname + u' ' + pick(m_random, Surnames);
        // One of 10, 15, 20, 25, 30, 35 or 40 percent.
        p.commission = Percent::fromUnits(10 + 5 * m_random.bounded(7));
        p.function = functions.at(n % functions.size());
        p.status = QStringLiteral("ATIVO");
        p.tableLetter = QString(QChar(u'A' + n % 3));
        p.usesAgenda = true;
        // Both lists grow together, so an index drawn for a nickname also finds the full name, as
        // the voucher label in books() needs.
        m_professionals << professionals.save(p).nickname;
        m_professionalNames << p.fullName;
    }

    struct ServiceKind
    {
        const char16_t* name;
        const char16_t* group;
        // Limits of the drawn price in whole units, both included.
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
    // Goes through the sixteen kinds once per variant: n = 17 is kind 1 in round 1, "CORTE
    // MASCULINO CURTO". Five rounds have a variant word; from n = 80 on a number takes its place,
    // beginning with " 6".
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
        // Between 30 and 105 minutes in steps of fifteen.
        s.averageTime = QStringLiteral("%1 min").arg(30 + 15 * m_random.bounded(6));
        services::save(m_folder, s);
        // The code "SERV" is what books() later tests to tell a service from a product when it
        // decides on ticket lines, so both places must use the same text.
        m_services << Item{s.name, QStringLiteral("SERV"), s.price};
    }

    SupplierStore suppliers(m_folder);
    const QStringList trades = {QStringLiteral("DISTRIBUIDORA"), QStringLiteral("COSMÉTICOS"),
                                QStringLiteral("COMERCIAL"), QStringLiteral("BELEZA")};
    // The running number makes the name unique, since trade and surname repeat every 20 suppliers.
    // The trade name is its first two words: "DISTRIBUIDORA SILVA 1 LTDA" gives "DISTRIBUIDORA
    // SILVA".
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
        // A refused save ends the build here. Going on would leave a supplier in m_suppliers that
        // the file does not have.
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
    // The size changes with each product, the type every 4 and the brand every 40, which makes 400
    // combinations. For n = 45 the size is 250, the combination 11, and the description
    // "CONDICIONADOR FLOR DE LIS 250ML". From n = 400 on a number is appended, beginning with "
    // 2".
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
        // A tenth of the size plus 5 to 39 whole units, ending in 90 hundredths: size 250 with a
        // draw of 12 costs 37.90.
        p.cost = Money::fromHundredths(qint64(size / 10 + m_random.bounded(5, 40)) * 100 + 90);
        // Between 160 and 219 percent of the cost, in whole hundredths. A cost of 37.90 is 3790
        // hundredths; at 175 percent that makes 663250 / 100 = 6632, or 66.32. Multiplying before
        // the last division keeps the fraction until the end.
        p.price = Money::fromHundredths(p.cost.raw() / 100 * (160 + m_random.bounded(60)) / 100);
        p.group = types.at(combination % types.size()) == QStringLiteral("ESMALTE")
                      ? QStringLiteral("UNHAS")
                      : QStringLiteral("CABELO");
        p.status = QStringLiteral("ATIVO");
        const ProductRecord saved = products.save(p);
        // Taken from the saved record, so later rows repeat the description, code and price as the
        // store returned them.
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
        // The three lists share one index, the client's code less one. Name and phone come from
        // the saved record because tickets and appointments copy them.
        m_clients << saved.saved.name;
        m_clientPhones << saved.saved.phone;
        m_clientSince << since;
    }
}

// Writes deliveries from suppliers and, one time in ten, an issue for internal use. Control
// numbers and dates grow together. With no products or no suppliers it leaves without a draw, as
// the picks below would have nothing to choose from.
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
            // A delivery brings 6 to 48 units in multiples of six; an issue takes one unit of each
            // line's product.
            const Quantity quantity = Quantity::fromUnits(entry ? 6 * (1 + m_random.bounded(8)) : 1);
            const Money cost = m_productCosts.at(p);
            const Money subtotal = stock::lineSubtotal(quantity, cost);
            m.lines << stock::StockMovementLine{m_products.at(p).name, m_products.at(p).code, quantity, cost,
                                                subtotal};
            // The header's total is the sum of the line subtotals as computed, so the two agree to
            // the last digit.
            m.total += subtotal;
        }
        stock::saveMovement(m_folder, m);
    }
}

// A client who has registered by the ticket's day (`registered` of them): one ticket in four
// goes to one of the regular clients (one in a hundred), who come every few weeks.
int TenYears::clientFor(int registered)
{
    // Regular clients sit at indexes 0, 100, 200 and so on. Rounding the division up keeps the
    // draw within those registered: 250 clients give 349 / 100 = 3, so 0, 100 or 200; exactly 100
    // give 1, so index 0. `registered` must be at least 1. The plain draw below can also land on a
    // regular.
    if (m_random.bounded(4) == 0)
        return 100 * m_random.bounded((registered + 99) / 100);
    return m_random.bounded(registered);
}

// Walks the working days once and writes tickets, sales, cards, receivables, payables and cash
// together, so that codes in each file rise with the date. A day runs from opening to tickets,
// hand-typed accounts, vouchers, settlements that have come due, expenses and closing. Accounts
// settled later leave a cash entry waiting in `settlements` until the walk reaches that day.
void TenYears::books()
{
    const QList<QDate> days = workingDays(m_first, m_last);
    if (days.isEmpty() || m_clients.isEmpty() || (m_services.isEmpty() && m_products.isEmpty()))
        return;

    // How each ticket is paid: by card, on credit (a receivable) or in cash, in the given counts,
    // shuffled over the ten years.
    enum Paid : quint8 { Cash, Card, Credit };
    const int tickets = m_size.tickets;
    // Counts that do not fit on the tickets are left for entries typed by hand. With 1000 tickets,
    // 600 card sales and 300 receivables, 600 tickets go by card, 270 on credit and 130 in cash,
    // and 30 receivables remain to be typed. Limiting credit to tickets - byCard keeps the two
    // groups from overlapping.
    const int byCard = std::clamp(m_size.cardSales, 0, tickets);
    const int onCredit = std::clamp(m_size.receivables * 9 / 10, 0, tickets - byCard);
    QList<quint8> paid(tickets, Cash);
    for (int i = 0; i < byCard + onCredit; ++i)
        paid[i] = i < byCard ? Card : Credit;
    // A Fisher-Yates shuffle. The draw includes i itself, so that an element may stay where it is;
    // the counts of each kind do not change.
    for (int i = tickets - 1; i > 0; --i)
        std::swap(paid[i], paid[m_random.bounded(i + 1)]);
    const int inCash = tickets - byCard - onCredit;
    // The cash book's other entries: each day's opening and closing, the settlements of
    // receivables and payables, the professionals' vouchers and the expenses.
    const qint64 otherEntries = std::max(0, m_size.cashEntries - inCash);
    const qint64 handReceivables = std::max(0, m_size.receivables - onCredit);
    // Not zero when more card sales are asked for than there are tickets.
    const qint64 handCards = std::max(0, m_size.cardSales - byCard);
    // One voucher in ten goes to the payables ("CONTAS"), the others to the cash.
    const qint64 vouchers = m_professionals.isEmpty() ? 0 : m_size.vouchers;
    // An estimate, as the share of vouchers booked as payables is drawn one by one and a voucher
    // with nothing to pay is skipped. The number of payables therefore comes near the requested
    // one without matching it exactly.
    const qint64 handPayables = std::max<qint64>(0, m_size.payables - vouchers / 10);

    // Files are declared before their transactions, and both before the prepared queries. Locals
    // are destroyed in reverse order, so a query or transaction does not outlive the connection it
    // works on, including when an exception leaves the method.
    DataFile fecha(m_folder, QStringLiteral("FECHA.mdb"));
    DataFile regi(m_folder, QStringLiteral("regi.mdb"));
    DataFile receber(m_folder, AccountEntryStore::receivablesFile());
    DataFile pagar(m_folder, AccountEntryStore::payablesFile());
    DataFile caixa(m_folder, QStringLiteral("Caixa.Mdb"));
    DataFile cartao(m_folder, QStringLiteral("cartao.mdb"));
    DataFile points(m_folder, QStringLiteral("ponto3.mdb"));
    // Ticket lines are optional. Without them the file, its transaction and its query stay empty,
    // and the code below tests `tabe` before it uses them.
    std::unique_ptr<DataFile> tabe;
    if (m_size.ticketLines)
        tabe = std::make_unique<DataFile>(m_folder, QStringLiteral("TABE.mdb"));
    Transaction fechaTx(fecha), regiTx(regi), receberTx(receber), pagarTx(pagar), caixaTx(caixa),
        cartaoTx(cartao), pointsTx(points);
    std::unique_ptr<Transaction> tabeTx;
    if (tabe)
        tabeTx = std::make_unique<Transaction>(*tabe);

    // The ticket recording's rows, one prepared statement per file, every field as SaleRecorder,
    // SaleLineStore, TicketHeaderStore and TicketLineStore write them.
    QSqlQuery ticketRow = prepared(
        fecha, QStringLiteral("INSERT INTO CADA (A2, DATA, TOTAL, CODIGO, TP, s, p, NOMEBUSCA, PONTOS) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery saleRow = prepared(
        regi, QStringLiteral("INSERT INTO regi (data, CLI, produto, subtot, profissi, nr, total, pagamento, "
                             "quant, cod, NRF, vlunit, NOME, pcomi, tt1, tt2, memo, MEMO2, NOMEBUSCA) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery ticketLine;
    if (tabe)
        ticketLine =
            prepared(*tabe, QStringLiteral("INSERT INTO TABE (ID, A1, A2, HI, HF, VL, A3, A4, QT, TP, DATA, "
                                           "memo2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Counts from 1 within this run, without looking at IDs the table may already hold.
    qint64 ticketLineId = 0;

    // Accounts settled on a later day post their cash entry on that day.
    std::multimap<QDate, Settlement> settlements;
    // A settlement falls on a working day of the salon, by its last day; none otherwise.
    const auto settlementDay = [this](QDate d) {
        // Sunday 28 December 2025 moves to Monday the 29th. The limit is tested after the move,
        // and the empty date returned past it means that the account stays open.
        if (d.dayOfWeek() == Qt::Sunday)
            d = d.addDays(1);
        return d <= m_last ? d : QDate();
    };
    QString lastOpenReceivable, lastOpenPayable;
    // Only an open account due from this day on is remembered for the facts, so the one reported
    // is near the end of the period, not an old debt.
    const QDate recent = m_last.addDays(-45);
    // A receivable as the ticket recording or the receivables window writes it, settled (nine in
    // ten, when the day comes by the salon's last day) as ReceivableSettlement leaves it.
    const auto addReceivable = [&](AccountEntry a, const PostingSource& source) {
        // From five days before the due date to ten days after. The second draw is taken only when
        // the first lets the account be settled.
        const QDate settled =
            m_random.bounded(10) != 0 ? settlementDay(a.due.addDays(m_random.bounded(-5, 11))) : QDate();
        // Drawn before it is known whether the form is needed, so an open account uses up the same
        // draw as a settled one.
        const QString settlementForm = pick(m_random, CashForms);
        if (settled.isValid()) {
            a.state = AccountEntry::settledState();
            a.settled = settled;
            a.settledAmount = a.amount;
            a.form = settlementForm;
        }
        // The account has to be posted first: its new code is what links the later cash entry to
        // it, through the source built at the end.
        const QString code =
            AccountEntryStore::post(receberTx, AccountEntryStore::receivablesFile(), a, source);
        if (!settled.isValid()) {
            if (a.due >= recent)
                lastOpenReceivable = code;
            return;
        }
        CashEntry e;
        e.date = settled;
        e.operation = CashEntry::credit();
        e.document = a.document;
        e.type = settlementForm;
        e.amount = a.amount;
        e.history = ReceivableSettlement::cashHistory(a);
        e.plan = a.plan;
        settlements.insert({settled, Settlement{e, ReceivableSettlement::source(code)}});
    };
    // A payable as the payables window (or a voucher) writes it, paid (nine in ten) as
    // PayableSettlement leaves it; one payment in three debits the cash book.
    const auto addPayable = [&](AccountEntry a, const PostingSource& source) {
        // The payment falls within three days of the due date, yet not before the account was
        // issued. That matters for a voucher, which is due on its own day: a draw of -2 would put
        // it two days earlier, and std::max brings it back to the issue date.
        const QDate paidOn = m_random.bounded(10) != 0
                                 ? settlementDay(std::max(a.issued, a.due.addDays(m_random.bounded(-3, 4))))
                                 : QDate();
        if (paidOn.isValid()) {
            a.state = AccountEntry::settledState();
            a.settled = paidOn;
            a.settledAmount = a.amount;
        }
        const QString code = AccountEntryStore::post(pagarTx, AccountEntryStore::payablesFile(), a, source);
        if (!paidOn.isValid()) {
            if (a.due >= recent)
                lastOpenPayable = code;
            return;
        }
        // Two payments in three leave the account settled with no entry in the cash book.
        if (m_random.bounded(3) != 0)
            return;
        CashEntry e;
        e.date = paidOn;
        e.operation = CashEntry::debit();
        e.document = a.document;
        e.type = code;
        e.amount = a.amount;
        e.history = a.party;
        e.plan = PayableSettlement::cashPlan();
        settlements.insert({paidOn, Settlement{e, PayableSettlement::source(code)}});
    };

    const QStringList expenses = {QStringLiteral("COMPRA DE PRODUTOS"), QStringLiteral("CONTA DE ENERGIA"),
                                  QStringLiteral("VALE PROFISSIONAL"),  QStringLiteral("MATERIAL DE LIMPEZA"),
                                  QStringLiteral("CAFÉ E LANCHES"),     QStringLiteral("CONTA DE ÁGUA"),
                                  QStringLiteral("TELEFONE E INTERNET")};
    const QStringList payees =
        m_suppliers + QStringList{QStringLiteral("ENEL DISTRIBUIÇÃO SÃO PAULO"), QStringLiteral("SABESP"),
                                  QStringLiteral("IMOBILIÁRIA D'ÁVILA"), QStringLiteral("VIVO TELEFÔNICA")};
    const QString salon = SalonGenerator::salonName();

    // What the facts need: the sale lines of each professional in the busy month, the tickets of
    // each client in the last year, the points of each client, the last lines of each
    // professional (the lines a voucher pays).
    const QDate busyMonth = m_last.day() == m_last.daysInMonth()
                                ? QDate(m_last.year(), m_last.month(), 1)
                                : QDate(m_last.year(), m_last.month(), 1).addMonths(-1);
    // Sale lines per professional in busyMonth, the last full month. A last day of 31 March takes
    // March itself; 15 March takes February, since March is not complete yet.
    QHash<QString, int> monthLines;
    std::map<int, int> lastYearTickets; // ordered: the same salon on every run
    std::map<QString, qint64> pointsOf; // ten-thousandths of a point, by client name
    // Holds at most the three latest lines of a professional, the oldest dropped first.
    QHash<QString, QList<CommissionLine>> recentLines;
    QList<CommissionLine> lastVoucher;
    QString lastVoucherProfessional;
    Money lastVoucherValue;

    int ticketNumber = 0;
    // The entry windows warn of a document number already in use: typed documents are unique.
    int handDocuments = 0, billDocuments = 0;
    const qint64 dayCount = days.size();
    for (qint64 di = 0; di < dayCount; ++di) {
        const QDate day = days[di];
        const QVariant dayValue = dates::bindable(day);
        // At least 1, because an exclusive upper bound of 0 would leave the client draws below
        // without a choice.
        const int registered = std::max(registeredBy(day), 1);
        Money dayCredits, dayDebits;
        // Cash entries of the day go through here, so that the two totals see them and the closing
        // can balance them. The entry arrives as a copy and gets the current date, whatever date
        // it carried before.
        const auto post = [&](CashEntry e, const PostingSource& source) {
            e.date = day;
            CashBook::post(caixaTx, e, source);
            (e.isCredit() ? dayCredits : dayDebits) += e.amount;
        };
        // Opening and closing come out of the day's share. A share of 5 leaves one opening, three
        // other entries and one closing; a share of 1 has neither opening nor closing and becomes
        // an ordinary entry.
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
            // One counter feeds two widths: ticket 42 is "00000042" in the ticket file and
            // "000042" as the sale number. Sale rows carry both.
            const QString number = QString::number(ticketNumber + 1).rightJustified(8, u'0');
            const QString saleNumber = QString::number(ticketNumber + 1).rightJustified(6, u'0');
            const int clientIndex = clientFor(registered);
            const QString client = m_clients.at(clientIndex);
            // Spreads the requested lines over the tickets: 5 lines over 2 tickets give 2 and 3.
            // With fewer lines than tickets some tickets have none and a total of zero.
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
                // Seven lines in ten are services. The tests for an empty list come first, so a
                // salon with only one kind of item sells just that.
                const bool service =
                    m_products.isEmpty() || (!m_services.isEmpty() && m_random.bounded(10) < 7);
                const QList<Item>& from = service ? m_services : m_products;
                const Item& item = from.at(m_random.bounded(static_cast<int>(from.size())));
                // The condition covers the whole `service || draw`: a service is sold once, with
                // no draw taken, and a product once unless the draw is 0, one time in six, when
                // two are sold.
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
            // One point per real of the total, as the recording credits them.
            const qint64 ticketPoints = total.abs().raw();
            // Ten-thousandths of a unit of money are counted as ten-thousandths of a point, so no
            // conversion is needed: a ticket of 85.50 has a raw value of 855000 and brings 85.5
            // points. The sum is kept by name, so clients of the same name share a balance.
            pointsOf[client] += ticketPoints;
            if (day > m_last.addYears(-1))
                ++lastYearTickets[clientIndex];
            insertRow(ticketRow, {client, dayValue, raw(total), number, TicketHeader::closed(), raw(services),
                                  raw(products), text::folded(client), qlonglong(ticketPoints)});
            // Commissions of the last months are still to be paid.
            const QString commission = day.daysTo(m_last) < 60 ? SaleLine::unpaid() : QStringLiteral("PAGO");
            // Tickets of a day start from 9:00 on, spread over ten hours. With 20 tickets, the
            // sixth (t = 5) starts 5 * 600 / 20 = 150 minutes later, at 11:30.
            QTime started(9, 0);
            started = started.addSecs(60 * (t * 600 / std::max(ticketsToday, 1)));
            for (const Line& line : lines) {
                const bool service = line.item->code == QLatin1String("SERV");
                // Each line repeats the ticket's total and its two part totals next to its own
                // subtotal, so summing the total column over lines would count a ticket more than
                // once.
                insertRow(saleRow, {dayValue, client, line.item->name, raw(line.subtotal), line.professional,
                                    saleNumber, raw(total), form, raw(line.quantity), line.item->code, number,
                                    raw(line.item->price), salon, commission, raw(services), raw(products),
                                    QString(), QString(), text::folded(client)});
                if (!line.professional.isEmpty()) {
                    if (day >= busyMonth && day < busyMonth.addMonths(1))
                        ++monthLines[line.professional];
                    QList<CommissionLine>& recentOf = recentLines[line.professional];
                    // Four tenths of the subtotal, whatever rate the professional has: 85.50 is
                    // 8550 hundredths, times 4 / 10 gives 3420, or 34.20. Vouchers add up these
                    // amounts.
                    recentOf << CommissionLine{number, line.item->name,
                                               Money::fromHundredths(line.subtotal.raw() / 100 * 4 / 10),
                                               day};
                    if (recentOf.size() > 3)
                        recentOf.removeFirst();
                }
                // Product lines stay out of this table. The times are the ticket's start and 45
                // minutes later, the same for its services.
                if (tabe && service)
                    insertRow(ticketLine, {++ticketLineId, number, client, dates::timeToStored(started),
                                           dates::timeToStored(started.addSecs(45 * 60)), raw(line.subtotal),
                                           line.professional, line.item->name, raw(line.quantity),
                                           TicketHeader::closed(), dayValue, QString()});
            }
            // The same source goes on the card sale, the receivable or the cash entry, which ties
            // whichever one is written back to this ticket.
            const PostingSource source = SaleRecorder::sourceOf(number);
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
                AccountEntry a;
                a.state = AccountEntry::open();
                a.issued = day;
                // Thirty days ahead, so the settlement, at most five days early, cannot fall on a
                // day that the walk has already closed.
                a.due = day.addDays(30);
                a.document = number;
                a.form = form;
                a.amount = total;
                a.party = client;
                a.delivered = AccountEntry::yes();
                a.description = QStringLiteral("Comanda %1").arg(number);
                a.plan = SaleRecorder::salePlan();
                addReceivable(a, source);
            } else {
                CashEntry e;
                e.operation = CashEntry::credit();
                e.document = number;
                e.type = form;
                e.amount = total;
                e.history = client;
                e.plan = SaleRecorder::salePlan();
                e.salonName = salon;
                // Among tickets, those paid in cash reach the day's credits here. Card tickets do
                // not enter the cash book, and a credit ticket comes in later as a settlement.
                post(e, source);
            }
        }

        // Receivables that do not come from a ticket: packages due in 30, 60 or 90 days, with an
        // empty source.
        for (int n = share(handReceivables, dayCount, di); n > 0; --n) {
            AccountEntry a;
            a.state = AccountEntry::open();
            a.issued = day;
            a.due = day.addDays(30 * (1 + m_random.bounded(3)));
            a.document = QStringLiteral("PC %1").arg(++handDocuments);
            a.form = pick(m_random, CashForms);
            a.amount = reais(m_random, 80, 600);
            a.party = m_clients.at(m_random.bounded(registered));
            a.delivered = AccountEntry::no();
            a.description = QStringLiteral("PACOTE DE SERVIÇOS");
            a.plan = pick(m_random, m_receivablePlans);
            addReceivable(a, {});
        }
        for (int n = share(handPayables, dayCount, di); n > 0; --n) {
            AccountEntry a;
            a.state = AccountEntry::open();
            a.issued = day;
            a.due = day.addDays(15 * (1 + m_random.bounded(4)));
            // The counter is raised before it is used, so the first document is "NF 10001" and
            // none repeats among the payables.
            a.document = QStringLiteral("NF %1").arg(10000 + ++billDocuments);
            a.form = pick(m_random, m_payableTypes);
            a.amount = reais(m_random, 40, 2500);
            a.party = pick(m_random, payees);
            a.delivered = AccountEntry::yes();
            a.description = pick(m_random, expenses);
            a.plan = pick(m_random, m_expensePlans);
            addPayable(a, {});
        }
        for (int n = share(handCards, dayCount, di); n > 0; --n) {
            cardsales::CardSale sale;
            sale.data = day;
            sale.cliente = m_clients.at(m_random.bounded(registered));
            sale.cartao = pick(m_random, CardForms);
            sale.valor = reais(m_random, 30, 300);
            cardsales::post(cartaoTx, sale, {QStringLiteral("CARTOES"), {}});
        }

        // The day's other entries: the vouchers (a voucher to the payables may be paid the same
        // day), the day's settlements, then expenses while the day has room; the closing last.
        const bool closes = others >= 1 && share(otherEntries, dayCount, di) >= 2;
        // The closing's place is set aside before the rest is filled. A day closes exactly when it
        // opened, which is why the share is worked out again above instead of testing the reduced
        // `others`.
        int room = others - (closes ? 1 : 0);
        for (int n = int(share(vouchers, dayCount, di)); n > 0; --n) {
            // As VoucherEditor::record books it: the picked lines' commissions, to the cash or to
            // the payables.
            const int p = m_random.bounded(static_cast<int>(m_professionals.size()));
            // A professional without recent lines, or whose lines add up to nothing, gets no
            // voucher, and that voucher is not moved to another day. The number written can thus
            // be lower than the number asked for.
            const QString professional = m_professionals.at(p);
            const QList<CommissionLine> picked = recentLines.value(professional);
            if (picked.isEmpty())
                continue;
            Money value;
            for (const CommissionLine& l : picked)
                value += l.commission;
            if (value.isZero())
                continue;
            const PostingSource voucherSource{QStringLiteral("vales"), {}};
            if (m_random.bounded(10) != 0) {
                CashEntry e;
                e.operation = CashEntry::debit();
                e.type = CommissionBook::tag();
                e.amount = value;
                e.history = professional;
                e.plan = VoucherEditor::cashPlan();
                post(e, voucherSource);
                --room;
            } else {
                AccountEntry a;
                a.state = AccountEntry::open();
                a.issued = day;
                a.due = day;
                a.form = CommissionBook::tag();
                a.amount = value;
                a.party = professional;
                a.delivered = AccountEntry::yes();
                a.description = VoucherEditor::payableDescription();
                a.remarks = QStringLiteral("0");
                a.bank = QStringLiteral("0");
                a.bankAccount = QStringLiteral("0");
                a.extra2 = QStringLiteral("0");
                // A voucher booked as a payable can be paid on the same day, and its cash entry
                // then joins `settlements` at once. This is why vouchers are handled before the
                // loop that posts the day's settlements.
                addPayable(a, voucherSource);
            }
            // Overwritten by each voucher, so that after the last day these hold the latest one
            // for the print buffer.
            lastVoucher = picked;
            lastVoucherProfessional =
                professional + QStringLiteral("  (") + m_professionalNames.at(p) + QStringLiteral(" )");
            lastVoucherValue = value;
        }
        // The map is ordered by date, so the first element is the next to fall due, and those of
        // one day keep the order in which they were added. The element is copied before the erase
        // destroys it. Settlements are posted even when the day has no room left; `room` then goes
        // below zero and the expense loop does not run.
        while (!settlements.empty() && settlements.begin()->first <= day) {
            const Settlement s = settlements.begin()->second;
            settlements.erase(settlements.begin());
            post(s.entry, s.source);
            --room;
        }
        for (; room > 0; --room) {
            CashEntry e;
            e.operation = CashEntry::debit();
            e.document = QString::number(m_random.bounded(1000, 99999));
            e.type = QStringLiteral("DINHEIRO");
            e.amount = reais(m_random, 15, 600);
            e.history = pick(m_random, expenses);
            e.plan = pick(m_random, m_expensePlans);
            e.salonName = salon;
            post(e, CashBook::handEntry());
        }
        if (closes) {
            CashEntry closing;
            closing.operation = CashEntry::debit();
            closing.document = QStringLiteral("19:30:00");
            // Takes out what the day left in the cash, opening included: 100 at the opening, 400
            // from tickets and 150 of expenses close with 350. Credits and debits of the day are
            // then equal. The value is computed before post() adds the closing itself to the
            // debits.
            closing.amount = dayCredits - dayDebits;
            closing.history = CashBook::closingHistory();
            post(closing, CashBook::closing());
        }
    }

    // The clients' point balances, as the recordings left them (one credit per client here).
    for (const auto& [client, clientPoints] : pointsOf)
        loyalty::credit(pointsTx, client, Quantity::fromRaw(clientPoints));

    // The statements are released first, so that none is still in use on its connection when the
    // transaction commits.
    ticketRow.finish();
    saleRow.finish();
    ticketLine.finish();
    // Each file commits on its own. If one of these fails, the files before it are already written
    // and those after it are not.
    fechaTx.commit();
    regiTx.commit();
    receberTx.commit();
    pagarTx.commit();
    caixaTx.commit();
    cartaoTx.commit();
    pointsTx.commit();
    if (tabeTx)
        tabeTx->commit();

    // The print buffer of vouchers holds the last one booked, as VoucherEditor::record leaves it.
    if (!lastVoucher.isEmpty()) {
        DataFile buffer(m_folder, QStringLiteral("vale.mdb"));
        Transaction tx(buffer);
        // One row per line paid, with the professional and the voucher's full value repeated on
        // each.
        for (const CommissionLine& l : lastVoucher)
            buffer.exec(
                QStringLiteral("INSERT INTO vale (profi, valor, a1, a2, a3, a4) VALUES (?, ?, ?, ?, ?, ?)"),
                {lastVoucherProfessional, raw(lastVoucherValue), l.ticket, l.item, raw(l.commission),
                 dates::bindable(l.date)});
        tx.commit();
    }

    // The counter has moved one past the last zero-based ticket, which makes it that ticket's
    // printed number. With no tickets this is "00000000".
    m_facts.lastTicket = QString::number(ticketNumber).rightJustified(8, u'0');
    m_facts.busyMonth = busyMonth;
    // Starting below zero lets a professional with no lines in the month be chosen when nobody has
    // more. On a tie the earlier one in the list stays, here and in the search for the client
    // below.
    int most = -1;
    for (const QString& p : m_professionals)
        if (monthLines.value(p) > most) {
            most = monthLines.value(p);
            m_facts.busyProfessional = p;
        }
    most = -1;
    for (const auto& [client, count] : lastYearTickets)
        if (count > most) {
            most = count;
            m_facts.ticketClient = m_clients.at(client);
        }
    m_facts.openReceivable = lastOpenReceivable;
    m_facts.openPayable = lastOpenPayable;
}

// Creates the time slots, fills the appointment book day by day and adds the reminders. The busy
// day is found while the days are counted, so the reminders have to come last.
void TenYears::agenda()
{
    TimeSlots timeSlots(m_folder);
    QStringList times;
    // Twenty-four half-hour slots from 08:00 to 19:30. The text the store returns is kept, as
    // appointments refer to a slot by it.
    for (QTime t(8, 0); t <= QTime(19, 30) && t.isValid(); t = t.addSecs(30 * 60))
        times << timeSlots.add(t.toString(QStringLiteral("HH:mm"))).time;

    const QList<QDate> days = workingDays(m_first, m_last);
    if (!days.isEmpty() && !m_professionals.isEmpty() && !m_services.isEmpty() && !m_clients.isEmpty()) {
        // The book fills up over the years and on Saturdays: each day's weight, the appointments
        // spread over the days by their running sum.
        QList<qint64> weights;
        qint64 totalWeight = 0;
        for (qint64 di = 0; di < days.size(); ++di) {
            // A day's weight rises from 100 to almost 200 over the years, and a Saturday gets 60
            // more: halfway through, a Wednesday weighs 150 and a Saturday 210. What is kept is
            // the running sum.
            totalWeight += 100 + 100 * di / days.size() + (days[di].dayOfWeek() == Qt::Saturday ? 60 : 0);
            weights << totalWeight;
        }
        DataFile file(m_folder, QStringLiteral("AGENDA.Mdb"));
        Transaction tx(file);
        // Every field as AppointmentStore::book writes it.
        QSqlQuery row =
            prepared(file, QStringLiteral("INSERT INTO AGENDA (CODIGO, A1, A2, A3, combo1, A4, A5, "
                                          "ST, PROFBUSCA, CLIBUSCA, SERVBUSCA) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const qint64 total = m_size.appointments;
        const int professionals = int(m_professionals.size());
        const int combinations = professionals * int(times.size());
        int number = 0;
        int busiest = -1;
        const QDate lastYear = m_last.addYears(-1);
        qint64 before = 0;
        for (qint64 di = 0; di < days.size(); ++di) {
            // The appointments due up to this day, less those of the days before. With a total
            // weight of 400 and 10 appointments, running sums of 100 and 250 give 2 and 6, so the
            // second day has 4. What exceeds the free slots of a day is dropped, because `before`
            // moves on to the full figure.
            const qint64 upTo = weights[di] * total / totalWeight;
            const int count = int(std::min<qint64>(upTo - before, combinations));
            before = upTo;
            const QDate day = days[di];
            // Only days of the last year compete, and `>=` lets the latest of equally full days
            // win.
            if (day > lastYear && count >= busiest) {
                busiest = count;
                m_facts.busyDay = day;
            }
            const int registered = std::max(registeredBy(day), 1);
            // A professional holds a slot once a day (the conflict rule); cancelled ones too, here.
            QSet<int> taken;
            for (int n = 0; n < count; ++n) {
                // One number stands for a professional and a time: with 5 professionals, slot 37
                // is professional 37 % 5 = 2 at time 37 / 5 = 7, or 11:30. When it is taken, the
                // search goes on to the next number and wraps at the end. It stops because a day
                // has at most as many appointments as there are combinations.
                int slot = m_random.bounded(combinations);
                while (taken.contains(slot))
                    slot = (slot + 1) % combinations;
                taken.insert(slot);
                const QString& professional = m_professionals.at(slot % professionals);
                const int c = clientFor(registered);
                const QString& service = m_services.at(m_random.bounded(int(m_services.size()))).name;
                // On the last day about half are booked and half confirmed. On earlier days 8 in a
                // hundred are cancelled, 7 fitted in and the other 85 confirmed.
                const int r = m_random.bounded(100);
                const QString status =
                    day == m_last ? (r < 50 ? AppointmentRecord::Booked : AppointmentRecord::Confirmed)
                    : r < 8       ? AppointmentRecord::Cancelled
                    : r < 15      ? AppointmentRecord::FittedIn
                                  : AppointmentRecord::Confirmed;
                insertRow(row,
                          {QString::number(++number).rightJustified(AppointmentStore::CodeWidth, u'0'),
                           service, m_clients.at(c), m_clientPhones.at(c), professional, dates::bindable(day),
                           times.at(slot / professionals), status, text::folded(professional),
                           text::folded(m_clients.at(c)), text::folded(service)});
            }
        }
        row.finish();
        tx.commit();
    }

    // Reminders through the reminders window's store: spread over the years, a few on the busy
    // day and on the last one (the notices of the day).
    const QStringList notes = {QStringLiteral("LIGAR PARA O FORNECEDOR DE ESMALTES"),
                               QStringLiteral("PAGAR O ALUGUEL"),
                               QStringLiteral("CONFIRMAR AS NOIVAS DE SÁBADO\nLEVAR O KIT DE MAQUIAGEM"),
                               QStringLiteral("REUNIÃO COM AS PROFISSIONAIS"),
                               QStringLiteral("RENOVAR O ALVARÁ"),
                               QStringLiteral("TROCAR O FILTRO DO LAVATÓRIO"),
                               QStringLiteral("ANIVERSÁRIO DA D'ÁVILA: MANDAR FLORES")};
    ReminderStore reminders(m_folder);
    // The last three reminders go on the final day and, if there is a busy day, the three before
    // them on that one. Of 100 reminders, 94 to 96 (counted from 0) fall on the busy day, 97 to 99
    // on the last, and the first 94 are spread over the years.
    const int special = std::min(m_size.reminders, m_facts.busyDay.isValid() ? 6 : 3);
    for (int n = 0; n < m_size.reminders; ++n) {
        ReminderRecord r;
        const int fromEnd = m_size.reminders - n;
        r.date = fromEnd <= special ? (fromEnd <= 3 ? m_last : m_facts.busyDay)
                                    : dayOfSpan(n, std::max(1, m_size.reminders - special));
        r.text = pick(m_random, notes);
        reminders.save(r);
    }
}

// Opens the accounts and then posts their movements in order of date. The accounts come back from
// the store as saved records, because each movement is built from one.
void TenYears::banks()
{
    static const struct
    {
        const char16_t* key;
        const char16_t* bank;
        int taxes; // ten-thousandths of a percent point
    } kinds[] = {{u"ITAU", u"ITAÚ UNIBANCO", 0},
                 {u"BRADESCO", u"BRADESCO", 3800},
                 {u"CAIXA", u"CAIXA ECONÔMICA FEDERAL", 0},
                 {u"NUBANK", u"NU PAGAMENTOS", 0}};
    BankAccountStore store(m_folder);
    QList<BankAccountRecord> accounts;
    for (int n = 0; n < m_size.bankAccounts; ++n) {
        const auto& k = kinds[n % std::size(kinds)];
        BankAccountRecord a;
        a.code = QString::number(n + 1).rightJustified(BankAccountStore::CodeWidth, u'0');
        a.key = QString::fromUtf16(k.key);
        // Past the fourth account the kinds repeat, and the key gets a number to stay distinct:
        // the fifth has the first key followed by " 2".
        if (n >= int(std::size(kinds)))
            a.key += QStringLiteral(" %1").arg(n / std::size(kinds) + 1);
        a.holder = SalonGenerator::salonName();
        a.accountNumber = QStringLiteral("%1-%2").arg(10000 + 137 * n).arg(n % 10);
        a.branch = QString::number(1000 + 11 * n);
        a.bank = QString::fromUtf16(k.bank);
        a.limit = Money::fromUnits(5000);
        a.manager = pick(m_random, FirstNames);
        a.accountType = QStringLiteral("CORRENTE");
        a.branchPhone = QStringLiteral("(11) 3%1-0000").arg(100 + n);
        a.city = QStringLiteral("SÃO PAULO");
        a.opened = m_first;
        a.taxes = Percent::fromRaw(k.taxes);
        const auto saved = store.save(a, {});
        if (!saved.refusal.isEmpty())
            throw DataError(saved.refusal);
        accounts << saved.record;
    }
    if (accounts.isEmpty())
        return;
    m_facts.bankAccount = accounts.first().key;
    // The last complete calendar year: the year of the last day if that is 31 December, otherwise
    // the one before.
    m_facts.bankYear = m_last.month() == 12 && m_last.day() == 31 ? m_last.year() : m_last.year() - 1;

    // The movements in date order, half of them on the first account, as the statement window
    // posts them (BankMovements::forAccount fills the account's copies and the debit's tax).
    const QStringList credits = {QStringLiteral("DEPÓSITO EM DINHEIRO"), QStringLiteral("REPASSE DE CARTÕES"),
                                 QStringLiteral("PIX RECEBIDO"), QStringLiteral("DEPÓSITO DE CHEQUES")};
    const QStringList debits = {QStringLiteral("PAGAMENTO DE FORNECEDOR"), QStringLiteral("TARIFA BANCÁRIA"),
                                QStringLiteral("ALUGUEL"), QStringLiteral("CHEQUE COMPENSADO"),
                                QStringLiteral("CONTA DE ENERGIA")};
    BankMovements movements(m_folder);
    const int count = m_size.bankMovements;
    for (int n = 0; n < count; ++n) {
        // The first account gets about half of the movements and the others share the rest evenly.
        // The test for a single account comes first, so the second draw has at least one account
        // to choose from.
        const int which = accounts.size() == 1 || m_random.bounded(2) == 0
                              ? 0
                              : 1 + m_random.bounded(int(accounts.size()) - 1);
        const bool credit = m_random.bounded(10) < 4;
        BankMovement m;
        m.operationDate = dayOfSpan(n, count);
        m.type = credit ? BankMovement::Credit : BankMovement::Debit;
        m.description = pick(m_random, credit ? credits : debits);
        m.dueDate = m.operationDate.addDays(m_random.bounded(0, 6));
        m.amount = reais(m_random, 20, 3000);
        m.document = QString::number(m_random.bounded(100000, 999999));
        // A movement due more than 30 days before the last day has cleared; of the more recent
        // ones about half are still pending.
        m.cleared = m.dueDate.daysTo(m_last) > 30 || m_random.bounded(2) == 0;
        movements.post(BankMovements::forAccount(m, accounts.at(which)));
    }
}

// The month moves with each subject and the year every twelve, so no two subjects share both: n =
// 14 falls in March of the second year. A subject the store turns down is taken as a repeat and
// ends the build.
void TenYears::mail()
{
    const QStringList months = {
        QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),
        QStringLiteral("ABRIL"),   QStringLiteral("MAIO"),      QStringLiteral("JUNHO"),
        QStringLiteral("JULHO"),   QStringLiteral("AGOSTO"),    QStringLiteral("SETEMBRO"),
        QStringLiteral("OUTUBRO"), QStringLiteral("NOVEMBRO"),  QStringLiteral("DEZEMBRO")};
    EmailSubjects subjects(m_folder);
    for (int n = 0; n < m_size.emailSubjects; ++n) {
        const QString service =
            m_services.isEmpty() ? QStringLiteral("SERVIÇOS") : m_services.at(n % m_services.size()).name;
        EmailSubject s;
        s.subject = QStringLiteral("Promoção de %1 - %2 %3")
                        .arg(service.toLower(), months.at(n % 12).toLower())
                        .arg(m_first.year() + n / 12);
        s.text = QStringLiteral("Olá!\nNeste mês, %1 com 15% de desconto no %2.\nAgende pelo telefone "
                                "(11) 3333-4444.")
                     .arg(service.toLower(), SalonGenerator::salonName());
        if (!subjects.add(s))
            throw DataError(QStringLiteral("Assunto repetido: %1").arg(s.subject));
    }
}

} // namespace

SalonGenerator::SalonGenerator(DataFolder& folder, quint32 seed) : m_folder(folder), m_seed(seed) {}

// Adds clients straight to the table in one transaction, without the client store. Codes continue
// from the next free one, while the generator starts from the seed again: a second call repeats
// the names and dates under new codes. Unlike in the ten-year build, the registration dates do not
// follow the codes.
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
        // The fixed '' values keep the columns that have no data here from being NULL. The last
        // two columns are derived from the name, so a change to how the name is written has to
        // reach them as well.
        file.exec(QStringLiteral(
                      "INSERT INTO CLIENTE (x1, CD, A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11, A12, A13, "
                      "A14, A19, A20, FOTO2, FOTO3, NOMEBUSCA, NOMEORDEM) "
                      "VALUES ('', ?, ?, ?, ?, ?, ?, ?, '', '', ?, '', ?, '', '', ?, ?, '', '', '', ?, ?)"),
                  {c.code, c.name, c.phone, dates::bindable(c.registered), c.address, c.city, c.postalCode,
                   c.birthday, c.status, c.email, c.cpf, text::folded(c.name), text::sortKey(c.name)});
    }
    tx.commit();
}

// Creates professionals with a login each, numbered from 1. The users' file is attached to the
// same connection, so one transaction covers the professional and the permissions. Passwords are
// worked out before it begins, which keeps that work from holding the transaction open.
void SalonGenerator::addUsers(int count)
{
    DataFile file(m_folder, QStringLiteral("profi.mdb"));
    file.attach(QStringLiteral("a5us.Mdb"), QStringLiteral("us"));
    QList<StoredPassword> passwords;
    for (int n = 1; n <= count; ++n)
        passwords << UserPermissions::storedPassword(file, QStringLiteral("us"), userPassword(n));
    Transaction tx(file);
    for (int n = 1; n <= count; ++n) {
        const QString nickname =
            ProfessionalStore::enrol(file, QStringLiteral("PROFISSIONAL %1").arg(n), QDate(2016, 1, 1));
        // The permissions are stored under the nickname that enrol() returned, not under the name
        // that was asked for. The password list counts from 0 and the users from 1.
        UserPermissions::add(file, QStringLiteral("us"), nickname, passwords[n - 1],
                             UserPermissions::defaultRows());
    }
    tx.commit();
}

// What the program writes at a first start, so the salon opens in the program as a salon in use:
// the shipped layout row of lay.Mdb (without it the main screen has no layout to show) and one
// administrator with every module right, the salon's first professional (its owner).
void TenYears::start()
{
    DataFile layout(m_folder, QStringLiteral("lay.Mdb"));
    // Adds the row only where the table has none, so a layout already in the folder stays as it
    // is.
    if (!layout.scalar(QStringLiteral("SELECT 1 FROM lay")).isValid())
        layout.exec(QStringLiteral("INSERT INTO lay (lay) VALUES (?)"), {QStringLiteral("1")});
    // The administrator is created as of 8:00 on the salon's last day instead of the machine's
    // time, which keeps the result in line with the generated dates.
    const test::FixedClock clock{QDateTime(m_last, QTime(8, 0))};
    createAdministrator(m_folder, ProfessionalStaff(), clock, m_professionals.value(0),
                        SalonGenerator::administratorPassword());
    m_facts.administrator = m_professionals.value(0);
}

// Depends on the number alone, so a caller can work out the password of the n-th user made by
// addUsers() without having it handed back.
QString SalonGenerator::userPassword(int n)
{
    return QStringLiteral("senha-%1").arg(n);
}

// The generator begins anew from the seed, so earlier calls on this object do not influence the
// draws. The working state goes away with the temporary object, and the facts are returned by
// value.
SalonFacts SalonGenerator::addTenYears(const SalonSize& size, const QDate& lastDay)
{
    return TenYears(m_folder, size, m_seed, lastDay).run();
}

// On Linux /dev/shm is kept in memory, which makes the many small writes of a build cheap. Where
// it does not exist or cannot be written, the system's temporary folder serves instead.
QString SalonGenerator::stagingRoot()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    if (shm.isDir() && shm.isWritable())
        return shm.absoluteFilePath();
    return QDir::tempPath();
}

} // namespace tervix
