/*
 * Runs the salon's upload against a MariaDB test server and checks what arrives, along with the
 * settings, page addresses and login checks it depends on. fillSalon() writes the local records,
 * upload() runs WebUpload at a fixed time and records its callbacks, and remoteRows() reads the
 * salon's rows back to set against expectedRows(). The local records and the expected rows mirror
 * each other, so a change in one needs the matching change in the other. The tests of a refused
 * row or a spoiled local file first make a good upload, so that there are rows on the service to
 * be found unchanged afterwards.
 */
#include "support/AnotherTool.h"
#include "support/FixedClock.h"
#include "support/MariaDbTestServer.h"
#include "support/Records.h"
#include "support/TempFolder.h"

#include "communication/UploadSettings.h"
#include "communication/WebUpload.h"
#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/Transaction.h"
#include "foundation/SecretBox.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>

#include <map>

using namespace tervix;

namespace {

// Both the fixture's dates and the clock given to the run hang on this day, but expectedRows()
// spells its dates out as text ("07/12/2026", "27/12/2026"), so moving the day means editing those
// too.
const QDate Today(2026, 12, 17);

// Per-user settings and the key of protected secrets in a folder of the test's own.
struct OwnSettings
{
    // Declared as a member, the folder exists before the constructor's body uses its path and is
    // removed after the destructor's body has cleared the settings in it.
    QTemporaryDir dir;
    OwnSettings()
    {
        // The redirection has to come before the first QSettings object: setPath() does not affect
        // objects that already exist, and the clear() below would otherwise empty the real
        // settings of whoever runs the tests.
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        QSettings().clear();
    }
    ~OwnSettings() { QSettings().clear(); }
    // Each call builds a new box on the same key file, so a password protected through one box can
    // be opened through the next, as two starts of the program would do.
    SecretBox box() const { return SecretBox(dir.path() + QStringLiteral("/segredo.key")); }
};

// The salon of these tests: a few records of every module, some on each side of the periods'
// edges (today is 17/12/2026: the cash book and the tickets send 07/12 to 17/12, the agenda
// 17/12 to 27/12).
void fillSalon(DataFolder& folder)
{
    using test::insertRow;
    // This client is marked INATIVO in x1 and still goes up. Her values hold an apostrophe, a
    // percent sign, double quotes and a semicolon, which have to reach the service exactly as
    // typed here.
    test::addClient(folder, QStringLiteral("00001"), QStringLiteral("ANA D'ÁVILA"),
                    {{QStringLiteral("A2"), QStringLiteral("(11) 9999-0000")},
                     {QStringLiteral("A4"), QStringLiteral("RUA DO CHÁ, 5")},
                     {QStringLiteral("A5"), QStringLiteral("SÃO PAULO - SP")},
                     {QStringLiteral("A6"), QStringLiteral("01000-000")},
                     {QStringLiteral("A7"), QStringLiteral("3333-1111")},
                     {QStringLiteral("A9"), QStringLiteral("1503")},
                     {QStringLiteral("A10"), QStringLiteral("BIA")},
                     {QStringLiteral("A13"), QStringLiteral("50% de desconto; \"VIP\"")},
                     {QStringLiteral("A14"), QStringLiteral("ana@exemplo.com")},
                     {QStringLiteral("A19"), QStringLiteral("12345678901")},
                     {QStringLiteral("x1"), QStringLiteral("INATIVO")}});
    // Nothing but a code and a name: every other column goes as an empty text, never NULL.
    test::addClient(folder, QStringLiteral("00002"), QStringLiteral("BRUNO_SILVA"));

    // The dots tell the columns apart: in a5 they arrive as commas, "(11) 3333.4444, r.2" becoming
    // "(11) 3333,4444, r,2", while a6 and the e-mail in a17 keep theirs.
    insertRow(folder, QStringLiteral("FORNEX.Mdb"), QStringLiteral("CLI"),
              {{QStringLiteral("a1"), QStringLiteral("000001")},
               {QStringLiteral("a2"), QStringLiteral("DISTRIBUIDORA BELEZA")},
               {QStringLiteral("a3"), QStringLiteral("BELEZA")},
               {QStringLiteral("a5"), QStringLiteral("(11) 3333.4444, r.2")},
               {QStringLiteral("a6"), QStringLiteral("3333.5555")},
               {QStringLiteral("a8"), QStringLiteral("11222333000181")},
               {QStringLiteral("a15"), QStringLiteral("SP")},
               {QStringLiteral("a17"), QStringLiteral("vendas@beleza.com")}});

    // The day is an offset from Today. All entries share the amount, 123450 hundredths, which goes
    // up as the text "1.234,50", so the history is what tells one entry from another in the
    // expected rows.
    const auto cash = [&](const char* code, int day, const char* history) {
        test::addCashEntry(folder, QString::fromLatin1(code), Today.addDays(day), QStringLiteral("Crédito"),
                           Money::fromHundredths(123450), QString::fromUtf8(history),
                           {{QStringLiteral("A3"), QStringLiteral("00000012")},
                            {QStringLiteral("A4"), QStringLiteral("DINHEIRO")}});
    };
    // Offsets -11 and 1 fall one day outside the cash period and -10 and 0 sit on its two ends, so
    // a bound that is off by a day, or that leaves out its own end, changes the rows that arrive.
    cash("0000001", -11, "ONZE DIAS ATRÁS");
    cash("0000002", -10, "DEZ DIAS ATRÁS");
    cash("0000003", 0, "HOJE");
    cash("0000004", 1, "AMANHÃ");

    // The status varies but does not decide what is sent: the CANCELADO appointment is expected on
    // the service like the CONFIRMADO one, and the two AGENDADO ones stay behind because of their
    // dates.
    const auto appointment = [&](const char* code, int day, const char* status) {
        insertRow(folder, QStringLiteral("AGENDA.Mdb"), QStringLiteral("AGENDA"),
                  {{QStringLiteral("CODIGO"), QString::fromLatin1(code)},
                   {QStringLiteral("A1"), QStringLiteral("CORTE")},
                   {QStringLiteral("A2"), QStringLiteral("ANA D'ÁVILA")},
                   {QStringLiteral("A3"), QStringLiteral("9999-0000")},
                   {QStringLiteral("A4"), Today.addDays(day)},
                   {QStringLiteral("A5"), QStringLiteral("09:30")},
                   {QStringLiteral("combo1"), QStringLiteral("BIA")},
                   {QStringLiteral("ST"), QString::fromUtf8(status)}});
    };
    // The agenda looks forward, so its ends are 0 and 10 here, with -1 and 11 just outside.
    appointment("0000001", -1, "AGENDADO");
    appointment("0000002", 0, "CONFIRMADO");
    appointment("0000003", 10, "CANCELADO");
    appointment("0000004", 11, "AGENDADO");

    // Receivables and payables have the same columns, so one helper fills both files. The date in
    // C2 is almost two years before Today and the open accounts still go up, since these modules
    // have no period.
    const auto account = [&](const QString& file, const char* code, const char* status, const char* what) {
        insertRow(folder, file, QStringLiteral("CADA"),
                  {{QStringLiteral("CODIGO"), QString::fromLatin1(code)},
                   {QStringLiteral("TP"), QString::fromLatin1(status)},
                   {QStringLiteral("C2"), QDate(2025, 1, 31)},
                   {QStringLiteral("C5"), QVariant::fromValue(Money::fromHundredths(9990))},
                   {QStringLiteral("C6"), QStringLiteral("ANA D'ÁVILA")},
                   {QStringLiteral("C9"), QString::fromUtf8(what)}});
    };
    // TP must be exactly "A" for an account to be sent. "B", the lower-case "a" and the "A " with
    // a trailing blank are all left out, so a comparison that ignores case or trailing blanks
    // would send too many rows.
    account(QStringLiteral("Receber.mdb"), "000001", "A", "ABERTA");
    account(QStringLiteral("Receber.mdb"), "000002", "B", "BAIXADA");
    account(QStringLiteral("Receber.mdb"), "000003", "a", "MINÚSCULA");
    account(QStringLiteral("Receber.mdb"), "000004", "A ", "COM BRANCO");
    account(QStringLiteral("Pagar.mdb"), "000001", "A", "ALUGUEL");
    account(QStringLiteral("Pagar.mdb"), "000002", "B", "LUZ PAGA");

    insertRow(folder, QStringLiteral("FILI.mdb"), QStringLiteral("FILI"),
              {{QStringLiteral("A1"), QStringLiteral("CORTE")},
               {QStringLiteral("A2"), QVariant::fromValue(Money::fromHundredths(5000))}});
    // The stock in A9 is a whole number of ten-thousandths: -20000 goes up as "-2,000", with three
    // decimals and its sign kept.
    insertRow(folder, QStringLiteral("produ.mdb"), QStringLiteral("CLIENTE"),
              {{QStringLiteral("A1"), QStringLiteral("SHAMPOO")},
               {QStringLiteral("CD"), QStringLiteral("00001")},
               {QStringLiteral("A8"), QVariant::fromValue(Money::fromHundredths(2590))},
               {QStringLiteral("A9"), QVariant::fromValue<qlonglong>(-20000)}});
    // Entered after SHAMPOO but listed before it in expectedRows(), because the rows are compared
    // in sorted order and not in the order they were stored.
    insertRow(folder, QStringLiteral("produ.mdb"), QStringLiteral("CLIENTE"),
              {{QStringLiteral("A1"), QStringLiteral("CONDICIONADOR")},
               {QStringLiteral("CD"), QStringLiteral("00002")},
               {QStringLiteral("A8"), QVariant::fromValue(Money::fromHundredths(123456))},
               {QStringLiteral("A9"), QVariant::fromValue<qlonglong>(0)}});

    // Ticket dates follow the cash book's pattern: -11 and 1 are outside the period, -10 and 0 on
    // its ends.
    test::addTicket(folder, QStringLiteral("00000001"), QStringLiteral("ANA D'ÁVILA"), Today.addDays(-11),
                    Money::fromHundredths(1000));
    // An open ticket with no amount yet is sent too. Its client column holds the ticket's own
    // code, which goes up unchanged, and the default Money() goes up as "0,00" and not as an empty
    // text.
    test::addTicket(folder, QStringLiteral("00000002"), QStringLiteral("00000002"), Today.addDays(-10),
                    Money(), {{QStringLiteral("TP"), QStringLiteral("ABERTO")}});
    test::addTicket(folder, QStringLiteral("00000003"), QStringLiteral("BRUNO_SILVA"), Today,
                    Money::fromHundredths(15000));
    test::addTicket(folder, QStringLiteral("00000004"), QStringLiteral("ANA D'ÁVILA"), Today.addDays(1),
                    Money::fromHundredths(2000));
}

using RemoteRows = QList<QStringList>;

// What the service holds for the salon after an upload of fillSalon(), table by table (columns
// after login and senha, in the tables' order, rows sorted).
const std::map<QString, RemoteRows>& expectedRows()
{
    // Built on the first call and kept for the whole process, so the returned reference stays
    // valid. The keys also tell remoteRows() which tables to read: a table left out here is not
    // compared by any test that goes through that function.
    static const std::map<QString, RemoteRows> rows{
        {QStringLiteral("zolmaric"),
         {{QStringLiteral("SALÃO D'ÁVILA"), QStringLiteral("salao@exemplo.com"), QStringLiteral("TERVIX")}}},
        {QStringLiteral("zolmariccli"),
         {{QStringLiteral("ANA D'ÁVILA"), QStringLiteral("ana@exemplo.com"), QStringLiteral("00001"),
           QStringLiteral("12345678901"), QStringLiteral("(11) 9999-0000"), QStringLiteral("3333-1111"),
           QString(""), QStringLiteral("RUA DO CHÁ, 5"), QStringLiteral("SÃO PAULO - SP"),
           QStringLiteral("01000-000"), QStringLiteral("BIA"), QStringLiteral("1503"),
           QStringLiteral("50% de desconto; \"VIP\"")},
          {QStringLiteral("BRUNO_SILVA"), "", QStringLiteral("00002"), "", "", "", "", "", "", "", "", "",
           ""}}},
        {QStringLiteral("zolmaricfor"),
         {{QStringLiteral("000001"), QStringLiteral("DISTRIBUIDORA BELEZA"), QStringLiteral("BELEZA"),
           QStringLiteral("(11) 3333,4444, r,2"), QStringLiteral("vendas@beleza.com"),
           QStringLiteral("3333.5555"), "", QStringLiteral("11222333000181"), "", "", QStringLiteral("SP"),
           "", "", ""}}},
        {QStringLiteral("zolmariccx"),
         {{QStringLiteral("Crédito"), QStringLiteral("00000012"), QStringLiteral("DINHEIRO"),
           QStringLiteral("DEZ DIAS ATRÁS"), QStringLiteral("1.234,50"), QStringLiteral("07/12/2026")},
          {QStringLiteral("Crédito"), QStringLiteral("00000012"), QStringLiteral("DINHEIRO"),
           QStringLiteral("HOJE"), QStringLiteral("1.234,50"), QStringLiteral("17/12/2026")}}},
        {QStringLiteral("zolmaricagenda"),
         {{QStringLiteral("09:30"), QStringLiteral("CORTE"), QStringLiteral("ANA D'ÁVILA"),
           QStringLiteral("9999-0000"), QStringLiteral("BIA"), QStringLiteral("17/12/2026")},
          {QStringLiteral("09:30"), QStringLiteral("CORTE"), QStringLiteral("ANA D'ÁVILA"),
           QStringLiteral("9999-0000"), QStringLiteral("BIA"), QStringLiteral("27/12/2026")}}},
        {QStringLiteral("zolmaricrec"),
         {{QStringLiteral("ANA D'ÁVILA"), QStringLiteral("ABERTA"), QStringLiteral("99,90"),
           QStringLiteral("31/01/2025")}}},
        {QStringLiteral("zolmaricpag"),
         {{QStringLiteral("ANA D'ÁVILA"), QStringLiteral("ALUGUEL"), QStringLiteral("99,90"),
           QStringLiteral("31/01/2025")}}},
        {QStringLiteral("zolmaricservi"), {{QStringLiteral("CORTE"), QStringLiteral("50,00")}}},
        {QStringLiteral("zolmaricprodu"),
         {{QStringLiteral("CONDICIONADOR"), QStringLiteral("1.234,56"), QStringLiteral("0,000")},
          {QStringLiteral("SHAMPOO"), QStringLiteral("25,90"), QStringLiteral("-2,000")}}},
        {QStringLiteral("zolmariccoma"),
         {{QStringLiteral("00000002"), QStringLiteral("07/12/2026"), QStringLiteral("00000002"),
           QStringLiteral("0,00")},
          {QStringLiteral("00000003"), QStringLiteral("17/12/2026"), QStringLiteral("BRUNO_SILVA"),
           QStringLiteral("150,00")}}},
    };
    return rows;
}

// The password has an apostrophe, an accent and capitals. As it is part of what identifies the
// salon's rows, it has to be stored and compared as given, or the rows would not be found again.
const UploadLogin Login{QStringLiteral("12345678901"), QStringLiteral("S3nha D'Ávila"),
                        QStringLiteral("salao@exemplo.com")};
const QString SalonName = QStringLiteral("SALÃO D'ÁVILA");

// One run, with what the window would have shown.
struct UploadRun
{
    // What run() returned, against which the callbacks recorded below can be checked.
    WebUpload::Result result;
    QStringList statuses;
    // Values from all modules follow one another in a single list, and a 1 marks where the next
    // module begins.
    QList<int> counters;
    // Filled only when a module reports a period, so modules without one leave no entry here.
    QList<std::pair<QDate, QDate>> periods;
};

// The last parameter lists the modules to leave out, not those to send: the empty default sends
// all of them. A test that wants a single module passes allModules() without it.
UploadRun upload(DataFolder& folder, const RemoteServer& server, const UploadLogin& login = Login,
                 const QSet<UploadModule>& unticked = {})
{
    // The run takes its date from this clock, so the periods come out the same on whatever day the
    // tests are run.
    test::FixedClock clock(QDateTime(Today, QTime(18, 0)));
    UploadRun run;
    WebUpload::Progress progress;
    // The callbacks write into the local run by reference. That holds because run() is called, and
    // has returned, before this function does.
    progress.status = [&](const QString& text) { run.statuses << text; };
    progress.counter = [&](int n) { run.counters << n; };
    progress.period = [&](const UploadPeriod& p) { run.periods.append({p.first, p.last}); };
    progress.ticked = [&](UploadModule m) { return !unticked.contains(m); };
    run.result = WebUpload(folder, clock).run(login, SalonName, server, progress);
    return run;
}

// Reads just the rows stored under this login's CPF and password. Rows of another salon, or of
// this one under another password, do not show here and have to be asked for separately.
std::map<QString, RemoteRows> remoteRows(test::RemoteTestDatabase& db, const UploadLogin& login = Login)
{
    std::map<QString, RemoteRows> rows;
    for (const auto& [table, expected] : expectedRows())
        rows[table] = db.rowsOf(table, login.cpf, login.password);
    return rows;
}

// Relies on the enumerators being numbered from 0 to UploadModuleCount - 1 without gaps, as the
// loop casts each number to a module.
QSet<UploadModule> allModules()
{
    QSet<UploadModule> all;
    for (int i = 0; i < UploadModuleCount; ++i)
        all.insert(static_cast<UploadModule>(i));
    return all;
}

} // namespace

TEST(WebUploadSettings, CarryNoBuiltInValueAndKeepTheConnectionPasswordProtected)
{
    OwnSettings own;
    // With the settings just cleared, the load has to come back incomplete and empty and must not
    // throw.
    const UploadSettings none = UploadSettings::load(own.box());
    EXPECT_FALSE(none.complete());
    EXPECT_TRUE(none.server.isEmpty() && none.database.isEmpty() && none.user.isEmpty() &&
                none.pages.isEmpty());

    // The installer writes the password in clear; the first read leaves it protected.
    QSettings().setValue(QLatin1String(UploadSettings::ServerKey), QStringLiteral("db.servico.com.br:3307"));
    QSettings().setValue(QLatin1String(UploadSettings::DatabaseKey), QStringLiteral("salao"));
    QSettings().setValue(QLatin1String(UploadSettings::UserKey), QStringLiteral("envio"));
    QSettings().setValue(QLatin1String(UploadSettings::PasswordKey), QStringLiteral("Segredo D'Ávila"));
    // This read does two things: it returns the password in clear for use and replaces the stored
    // text with a protected one. The checks below need it to have happened, including the last
    // one, which needs a stored value protected with this folder's key.
    const UploadSettings read = UploadSettings::load(own.box());
    EXPECT_EQ(read.password, QStringLiteral("Segredo D'Ávila"));
    const QString stored = QSettings().value(QLatin1String(UploadSettings::PasswordKey)).toString();
    EXPECT_TRUE(SecretBox::isProtected(stored)) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("Segredo")));
    // A second read now meets the protected text and not the clear one, and has to give the same
    // password back.
    EXPECT_EQ(UploadSettings::load(own.box()).password, QStringLiteral("Segredo D'Ávila"));

    // The single "host:port" setting is split here: the part after the colon becomes the port
    // number 3307, and the host is left without it.
    const RemoteServer server = read.remoteServer();
    EXPECT_EQ(server.host, QStringLiteral("db.servico.com.br"));
    EXPECT_EQ(server.port, 3307);
    EXPECT_EQ(server.database, QStringLiteral("salao"));
    EXPECT_EQ(server.user, QStringLiteral("envio"));
    // With no port in the setting, the connection falls back to 3306, the usual MariaDB port.
    UploadSettings noPort = read;
    noPort.server = QStringLiteral("db.servico.com.br");
    EXPECT_EQ(noPort.remoteServer().port, 3306);

    // A key that is not this installation's cannot open it: said, not sent as garbage.
    QTemporaryDir other;
    EXPECT_THROW(UploadSettings::load(SecretBox(other.path() + QStringLiteral("/outra.key"))), DataError);
}

// The same folder with and without a final slash has to give the same two pages, with neither a
// missing nor a doubled slash, and an empty setting has to give empty addresses rather than a
// relative "index.asp".
TEST(WebUploadSettings, ThePagesCarryTheLoginButNeverThePassword)
{
    struct Case
    {
        const char* pages;
        const char* login;
        const char* info;
    };
    const Case cases[] = {
        {"https://servico.com.br/salao", "https://servico.com.br/salao/index.asp?NOME=12345678901",
         "https://servico.com.br/salao/saiba.asp"},
        {"https://servico.com.br/salao/", "https://servico.com.br/salao/index.asp?NOME=12345678901",
         "https://servico.com.br/salao/saiba.asp"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        UploadSettings s;
        s.pages = QString::fromLatin1(c.pages);
        // A connection password is set so that, if it found its way into a page address, the exact
        // comparisons below would fail.
        s.password = QStringLiteral("conexao");
        const QUrl login = s.loginPage(Login.cpf);
        EXPECT_EQ(login.toString(), QString::fromLatin1(c.login)) << c.pages;
        EXPECT_FALSE(login.toString().contains(QStringLiteral("SENHA"))) << c.pages;
        EXPECT_EQ(s.infoPage().toString(), QString::fromLatin1(c.info)) << c.pages;
    }
    // A login that is not digits travels encoded, never as more of the address.
    UploadSettings s;
    // Put in unencoded, the "&" would end NOME at "1" and start a second parameter. Reading NOME
    // back as the whole text shows that it stayed a single value.
    s.pages = QStringLiteral("https://servico.com.br/");
    EXPECT_EQ(
        QUrlQuery(s.loginPage(QStringLiteral("1&SENHA=x")).query()).queryItemValue(QStringLiteral("NOME")),
        QStringLiteral("1&SENHA=x"));
}

// Both ends of a period belong to it, so offsets -10 to 0 make eleven days, as do 0 to 10. The
// login checks run in a set order: password missing, then CPF missing, then CPF length.
TEST(WebUploadPlan, PeriodsCoverElevenDaysAndGuardsAskThePasswordFirst)
{
    struct PeriodCase
    {
        UploadModule module;
        // Offsets in days from Today, as is the next field.
        int first;
        int last;
    };
    for (const PeriodCase& c :
         {PeriodCase{UploadModule::Cash, -10, 0}, PeriodCase{UploadModule::Agenda, 0, 10},
          PeriodCase{UploadModule::Tickets, -10, 0}}) {
        const auto p = WebUpload::period(c.module, Today);
        // ASSERT and not EXPECT, because the lines after it dereference p and must not be reached
        // when there is no period.
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->first, Today.addDays(c.first));
        EXPECT_EQ(p->last, Today.addDays(c.last));
    }
    // No period means that the module is not limited by date; its bounds, if it has them, come
    // from elsewhere, as with the open accounts.
    for (UploadModule m : {UploadModule::Clients, UploadModule::Suppliers, UploadModule::Receivables,
                           UploadModule::Payables, UploadModule::Services, UploadModule::Products})
        EXPECT_FALSE(WebUpload::period(m, Today).has_value()) << WebUpload::caption(m).toStdString();

    struct GuardCase
    {
        const char* cpf;
        const char* password;
        // An empty text stands for a login that may go ahead.
        QString refusal;
    };
    // With both fields empty the answer is about the password, which fixes the order of the
    // checks. "1234567890" has ten digits and is refused for its length, while the same number
    // with an eleventh digit passes.
    for (const GuardCase& c :
         {GuardCase{"", "", WebUpload::NoPassword}, GuardCase{"12345678901", "", WebUpload::NoPassword},
          GuardCase{"", "x", WebUpload::NoCpf}, GuardCase{"1234567890", "x", WebUpload::CpfLength},
          GuardCase{"12345678901", "x", QString()}})
        EXPECT_EQ(WebUpload::refusal({QString::fromLatin1(c.cpf), QString::fromLatin1(c.password), {}}),
                  c.refusal)
            << c.cpf << "/" << c.password;
    // The comparisons above use the constant itself and would pass with any wording, so the text
    // the user reads is pinned here.
    EXPECT_EQ(
        WebUpload::NoPassword,
        QStringLiteral("Cadastre sua empresa em OPERACIONAL - CADASTRO DA EMPRESA, para depois atualizar."));
}

// A good connection must report a cipher. Then each case spoils one thing in otherwise good
// connection data, and the failure has to be of the right kind both when connecting directly and
// through a whole run.
TEST(WebUploadServer, TheConnectionIsAlwaysEncryptedAndTheServerVerified)
{
    TERVIX_MARIADB_TEST_SERVER(mariadb);
    test::RemoteTestDatabase db(*mariadb);
    EXPECT_FALSE(RemoteDatabase(db.server()).cipher().isEmpty());

    struct Case
    {
        const char* what;
        // Changes a fresh copy of the working connection data, so one case's fault does not carry
        // over to the next.
        std::function<void(RemoteServer&)> change;
        RemoteError::Kind kind;
    };
    const Case cases[] = {
        // The system's authorities do not vouch for the test server's own certificate.
        {"untrusted certificate", [](RemoteServer& s) { s.caFile.clear(); }, RemoteError::Kind::Insecure},
        {"wrong password", [](RemoteServer& s) { s.password += QStringLiteral("x"); },
         RemoteError::Kind::Refused},
        {"no such database", [](RemoteServer& s) { s.database = QStringLiteral("nao_existe"); },
         RemoteError::Kind::Refused},
        {"nobody listening", [](RemoteServer& s) { s.port = 1; }, RemoteError::Kind::Unreachable},
    };
    // The salon has records to send, so an empty service at the end means that the runs held back
    // and not that they had nothing to send.
    test::TempFolder temp;
    fillSalon(temp.folder());
    for (const Case& c : cases) {
        RemoteServer server = db.server();
        c.change(server);
        try {
            // Connecting happens in the constructor, so a failure leaves no object behind and the
            // next line is reached only if the connection was wrongly accepted.
            RemoteDatabase refused(server);
            ADD_FAILURE() << c.what << ": connected";
        } catch (const RemoteError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.what << ": " << e.detail().toStdString();
        }
        // The run says so and sends nothing.
        const UploadRun run = upload(temp.folder(), server);
        EXPECT_EQ(run.result.outcome, WebUpload::Result::Outcome::NotConnected) << c.what;
        EXPECT_TRUE(run.result.message.endsWith(QStringLiteral("Nada foi enviado ao site."))) << c.what;
        // Connecting is the one status reported: the run ends before the first module's progress
        // text.
        EXPECT_EQ(run.statuses, QStringList{WebUpload::Connecting}) << c.what;
    }
    // Counts the rows of all logins after all the cases. The account table is the right one to
    // look at because its row is sent first, whatever is ticked.
    EXPECT_EQ(db.count(WebUpload::AccountTable), 0);
}

// The counter's values come in pairs here, since each module fits in one batch: two clients give 1
// and 3, one supplier gives 1 and 2. The second run has to replace the salon's rows and not add to
// them, or the tables would hold each row twice.
TEST(WebUploadServer, EveryModuleGoesUpWithinItsBoundsAndASecondRunLeavesTheSameRows)
{
    TERVIX_MARIADB_TEST_SERVER(mariadb);
    test::RemoteTestDatabase db(*mariadb);
    test::TempFolder temp;
    fillSalon(temp.folder());

    // Another salon, and this salon's rows under its previous password, are not this run's.
    const UploadLogin other{QStringLiteral("98765432100"), QStringLiteral("outra"), QString()};
    // Differs from the current password in nothing but upper and lower case. The run must
    // therefore match the password exactly when it clears the salon's old rows; a comparison that
    // ignores case would delete this row as well.
    const UploadLogin oldPassword{Login.cpf, QStringLiteral("s3nha d'ávila"), QString()};
    for (const UploadLogin& l : {other, oldPassword})
        db.admin()
            .prepare(QStringLiteral("INSERT INTO zolmariccli VALUES (?, ?, 'X', '', '', '', '', '', '', '', "
                                    "'', '', '', '', '')"))
            .execute({l.cpf, l.password});

    const UploadRun first = upload(temp.folder(), db.server());
    ASSERT_TRUE(first.result.done()) << first.result.message.toStdString()
                                     << first.result.detail.toStdString();
    // Kept for the second run, which is compared with what the first one really left and not just
    // with the expected rows.
    const std::map<QString, RemoteRows> afterFirst = remoteRows(db);
    for (const auto& [table, expected] : expectedRows())
        EXPECT_EQ(afterFirst.at(table), expected) << table.toStdString();

    // Modules are announced in the order of their enumerators, between the connecting text and the
    // final one. The account row goes up without a progress text of its own.
    QStringList progress{WebUpload::Connecting};
    for (int i = 0; i < UploadModuleCount; ++i)
        progress << WebUpload::progressText(static_cast<UploadModule>(i));
    progress << WebUpload::Done;
    EXPECT_EQ(first.statuses, progress);
    // The counter starts at 1 for each module and counts the rows sent.
    EXPECT_EQ(first.counters, (QList<int>{1, 3, 1, 2, 1, 3, 1, 3, 1, 2, 1, 2, 1, 2, 1, 3, 1, 3}));
    // Three entries, in sending order: cash book, agenda, tickets.
    EXPECT_EQ(first.periods,
              (QList<std::pair<QDate, QDate>>{
                  {QDate(2026, 12, 7), Today}, {Today, QDate(2026, 12, 27)}, {QDate(2026, 12, 7), Today}}));

    const UploadRun second = upload(temp.folder(), db.server());
    ASSERT_TRUE(second.result.done());
    EXPECT_EQ(remoteRows(db), afterFirst);
    // remoteRows() cannot see these two rows, so they are looked up under their own logins: one
    // row each, neither deleted nor doubled after two runs.
    for (const UploadLogin& l : {other, oldPassword})
        EXPECT_EQ(db.rowsOf(QStringLiteral("zolmariccli"), l.cpf, l.password).size(), 1);
}

// Leaving a module unticked and ticking one that has no records are different things: the first
// keeps the rows already on the service, the second removes them.
TEST(WebUploadServer, NothingTickedSendsTheAccountRowAloneAndAnEmptyModuleLeavesNoRow)
{
    TERVIX_MARIADB_TEST_SERVER(mariadb);
    test::RemoteTestDatabase db(*mariadb);
    test::TempFolder temp;
    fillSalon(temp.folder());
    ASSERT_TRUE(upload(temp.folder(), db.server()).result.done());
    const std::map<QString, RemoteRows> before = remoteRows(db);

    // The account row goes whatever is ticked (here with a new e-mail); the modules stay.
    UploadLogin newEmail = Login;
    newEmail.email = QStringLiteral("novo@exemplo.com");
    const UploadRun none = upload(temp.folder(), db.server(), newEmail, allModules());
    ASSERT_TRUE(none.result.done());
    EXPECT_EQ(none.statuses, (QStringList{WebUpload::Connecting, WebUpload::Done}));
    EXPECT_TRUE(none.counters.isEmpty());
    std::map<QString, RemoteRows> after = remoteRows(db);
    EXPECT_EQ(after.at(WebUpload::AccountTable),
              (RemoteRows{{SalonName, QStringLiteral("novo@exemplo.com"), QStringLiteral("TERVIX")}}));
    // The account row was meant to change, so it is taken out of both sides before the modules are
    // compared.
    after.erase(WebUpload::AccountTable);
    std::map<QString, RemoteRows> modulesBefore = before;
    modulesBefore.erase(WebUpload::AccountTable);
    EXPECT_EQ(after, modulesBefore);

    // The cash book emptied: its module leaves none of the salon's rows, the counter stays 1.
    DataFile(temp.folder(), QStringLiteral("Caixa.Mdb")).exec(QStringLiteral("DELETE FROM CADA"));
    // Despite its name, this is the set of modules left out: all but the cash book, which is thus
    // the one that is sent.
    QSet<UploadModule> onlyCash = allModules();
    onlyCash.remove(UploadModule::Cash);
    const UploadRun cash = upload(temp.folder(), db.server(), Login, onlyCash);
    ASSERT_TRUE(cash.result.done());
    EXPECT_EQ(cash.counters, QList<int>{1});
    EXPECT_TRUE(db.rowsOf(QStringLiteral("zolmariccx"), Login.cpf, Login.password).isEmpty());
    // The clients were not ticked, so their two rows from the first upload are still there.
    EXPECT_EQ(db.rowsOf(QStringLiteral("zolmariccli"), Login.cpf, Login.password).size(), 2);
}

// Two runs over 250 clients, so that replacing the old rows is also tried when there is more than
// one batch.
TEST(WebUploadServer, ManyRowsGoInBatchesAndAllArrive)
{
    TERVIX_MARIADB_TEST_SERVER(mariadb);
    test::RemoteTestDatabase db(*mariadb);
    test::TempFolder temp;
    {
        DataFile file(temp.folder(), QStringLiteral("CLIENTE.Mdb"));
        // One transaction for the 250 inserts; without the commit() at the end the clients would
        // not be kept.
        Transaction tx(file);
        for (int i = 1; i <= 250; ++i)
            file.exec(QStringLiteral("INSERT INTO CLIENTE (CD, A1) VALUES (?, ?)"),
                      {QStringLiteral("%1").arg(i, 5, 10, QChar(u'0')), QStringLiteral("CLIENTE %1").arg(i)});
        tx.commit();
    }
    // Again the set left out, here all modules but the clients.
    QSet<UploadModule> onlyClients = allModules();
    onlyClients.remove(UploadModule::Clients);
    for (int run = 0; run < 2; ++run) {
        const UploadRun r = upload(temp.folder(), db.server(), Login, onlyClients);
        ASSERT_TRUE(r.result.done()) << r.result.detail.toStdString();
        // The counter moves on by the size of each batch: from 1 to 101 and 201 after two batches
        // of 100, then to 251 after the last 50.
        EXPECT_EQ(r.counters, (QList<int>{1, 101, 201, 251}));
        const RemoteRows rows = db.rowsOf(QStringLiteral("zolmariccli"), Login.cpf, Login.password);
        ASSERT_EQ(rows.size(), 250);
        EXPECT_EQ(rows.first().value(2), QStringLiteral("00001"));
        // The rows are sorted as text by name, so "CLIENTE 99" comes after "CLIENTE 250" and
        // closes the list.
        EXPECT_EQ(rows.last().value(0), QStringLiteral("CLIENTE 99"));
    }
}

// The server refuses a row: the salon's own row first, or the clients' third row. The run stops
// there and names the module; that module's rows stay as before the run (not deleted, not half
// sent) and the modules after it are not sent.
TEST(WebUploadServer, ARefusedRowLeavesItsModuleAsItWasAndStopsTheRunNamingIt)
{
    TERVIX_MARIADB_TEST_SERVER(mariadb);
    struct Case
    {
        const char* table;
        // Number of inserts the table still accepts before refusing: 2 makes the clients' third
        // row fail, 0 the very first row of the account.
        int failAfter;
        const char* module;
        // The module that would have come next. Its progress text must be missing from the run.
        UploadModule notSent;
    };
    const Case cases[] = {
        {"zolmariccli", 2, "Clientes", UploadModule::Suppliers},
        {"zolmaric", 0, "Cadastro da empresa", UploadModule::Clients},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // Made anew for each case: the refusal set up for the clients in the first case must not
        // be there when the second case makes its good upload.
        test::RemoteTestDatabase db(*mariadb);
        test::TempFolder temp;
        fillSalon(temp.folder());
        ASSERT_TRUE(upload(temp.folder(), db.server()).result.done());
        const std::map<QString, RemoteRows> before = remoteRows(db);

        // New clients and a changed supplier, refused by the server.
        test::addClient(temp.folder(), QStringLiteral("00003"), QStringLiteral("CARLA"));
        test::addClient(temp.folder(), QStringLiteral("00004"), QStringLiteral("DANIELA"));
        DataFile(temp.folder(), QStringLiteral("FORNEX.Mdb"))
            .exec(QStringLiteral("UPDATE CLI SET a2 = ?"), {QStringLiteral("OUTRO NOME")});
        // Set after the good upload, which would otherwise fail too. By now there are four
        // clients, so a third row exists to be refused after two have been accepted.
        db.failInsertsAfter(QString::fromLatin1(c.table), c.failAfter);

        const UploadRun run = upload(temp.folder(), db.server());
        const QString module = QString::fromUtf8(c.module);
        EXPECT_EQ(run.result.outcome, WebUpload::Result::Outcome::ModuleFailed);
        EXPECT_EQ(run.result.module, module);
        EXPECT_TRUE(
            run.result.message.startsWith(QStringLiteral("O módulo %1 não foi atualizado.").arg(module)))
            << run.result.message.toStdString();
        EXPECT_TRUE(run.result.detail.contains(QStringLiteral("recusado pelo teste")));
        EXPECT_FALSE(run.statuses.contains(WebUpload::Done));
        EXPECT_EQ(run.statuses.last(), QStringLiteral("ERRO AO ATUALIZAR %1.").arg(module.toUpper()));
        EXPECT_FALSE(run.statuses.contains(WebUpload::progressText(c.notSent)));
        // The local files have changed since the rows were read, so equality proves several things
        // at once: the old clients were not lost, the accepted new ones were not kept, and the
        // supplier's new name did not go up.
        EXPECT_EQ(remoteRows(db), before);
    }
}

// The module of a local file that cannot be read, or that holds an amount the files refuse (which
// would go up as a figure), is not sent: the run stops there, naming the file (and the row), and
// the service keeps that module as it was.
TEST(WebUploadServer, ALocalFileThatCannotBeReadStopsTheRunAtItsModule)
{
    TERVIX_MARIADB_TEST_SERVER(mariadb);
    struct Case
    {
        const char* what;
        // Applied after a good upload, so the service already holds cash rows that a wrong run
        // could delete.
        std::function<void(test::TempFolder&)> spoil;
        QStringList named; // in the message
    };
    const QList<Case> cases{
        {"not a database",
         [](test::TempFolder& temp) {
             // The file is closed when the function ends, which puts its contents on disk before
             // the run reads it. A failed ASSERT leaves just this function, not the whole test.
             QFile cash(temp.file(QStringLiteral("Caixa.Mdb")));
             ASSERT_TRUE(cash.open(QIODevice::WriteOnly | QIODevice::Truncate));
             cash.write(QByteArray("isto não é um banco de dados").repeated(100));
         },
         {QStringLiteral("Caixa.Mdb")}},
        {"an amount beyond the bound",
         [](test::TempFolder& temp) {
             // Entry 0000003 is dated Today, inside the cash period, so it is among the rows the
             // run has to read.
             test::storeAsAnotherTool(
                 temp.file(QStringLiteral("Caixa.Mdb")),
                 QStringLiteral("UPDATE CADA SET A5 = 9999999999901 WHERE CODIGO = '0000003'"));
         },
         {QStringLiteral("Caixa.Mdb"), QStringLiteral("A5"), QStringLiteral("0000003")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::RemoteTestDatabase db(*mariadb);
        test::TempFolder temp;
        fillSalon(temp.folder());
        ASSERT_TRUE(upload(temp.folder(), db.server()).result.done());
        const std::map<QString, RemoteRows> before = remoteRows(db);

        c.spoil(temp);

        const UploadRun run = upload(temp.folder(), db.server());
        EXPECT_EQ(run.result.outcome, WebUpload::Result::Outcome::ModuleFailed);
        EXPECT_EQ(run.result.module, QStringLiteral("Caixa"));
        for (const QString& named : c.named)
            EXPECT_TRUE(run.result.message.contains(named)) << run.result.message.toStdString();
        // Modules sent before the cash book may go up again, but their local records are
        // unchanged, so all tables have to match the earlier upload.
        EXPECT_EQ(remoteRows(db), before);
    }
}
