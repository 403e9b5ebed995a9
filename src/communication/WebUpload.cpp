/*
 * Replaces a salon's rows in the remote database with records read from its local files, driven by
 * one table of module descriptions. A run opens or is given the connection, sends the account row,
 * then walks the table in order; each entry supplies the pieces of one local SELECT and of the
 * remote DELETE and INSERT statements. Each local value is turned into text by one conversion
 * before it is bound. Each module has a remote transaction of its own, and the first RemoteError
 * or DataError ends the walk and becomes the Result. Login and password lead each inserted row and
 * are the condition of each delete, so both must come from the same UploadLogin.
 */
#include "communication/WebUpload.h"

#include "data/Clock.h"
#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/Dates.h"
#include "data/FixedPoint.h"
#include "data/StoredAmount.h"

#include <QSqlError>
#include <QStringList>

#include <array>
#include <vector>

namespace tervix {

namespace {

// How a local field becomes the text the service's pages show: the program's own forms.
enum class Form {
    Text,     // as stored
    Date,     // "dd/mm/yyyy"
    Money,    // "1.234,56"
    Quantity, // "###,##0.000"
    Phone,    // as stored, every "." turned into "," (the suppliers' first phone, as always sent)
};

// The position in a module's list matters: field i of the local SELECT fills remote column i + 2,
// after login and password.
struct Column
{
    // Both names are pasted into the SQL as they stand, since identifiers cannot be bound, so they
    // must be plain column names.
    const char* remote; // the remote table's column
    const char* local;  // the local field
    Form form = Form::Text;
};

enum class Selection {
    All,    // every record, whatever its status
    Period, // the date field within the module's period, both days included
    Open,   // status TP exactly "A"
};

// The entries of modules() fill this by position, so a field added or moved here must be added or
// moved in each entry too.
struct ModuleSpec
{
    UploadModule module;
    const char* caption;
    const char* progress;
    const char* file;
    const char* table;
    const char* remote;
    Selection selection;
    // In an Open module the condition is on TP instead, and this field gives only the order.
    const char* key;  // the field the selection and the order go by
    // With -10 and 0 on 20 March the period runs from 10 to 20 March, eleven days, as both ends
    // count.
    int firstDay = 0; // Period: days from today
    int lastDay = 0;
    std::vector<Column> columns;
};

// The entries must stand in the order of UploadModule, because specOf() uses the enumerator as the
// index and run() sends them in this order. A new module needs its enumerator, its entry at the
// same position and a higher UploadModuleCount.
const std::array<ModuleSpec, UploadModuleCount>& modules()
{
    // Being local to the function, the table is built on the first call and does not depend on the
    // order in which other files' static objects are set up. It lives until the program ends, so
    // references into it stay valid.
    static const std::array<ModuleSpec, UploadModuleCount> all{{
        {UploadModule::Clients,
         "Clientes",
         "CLIENTES ATUALIZANDO...",
         "CLIENTE.Mdb",
         "CLIENTE",
         "zolmariccli",
         Selection::All,
         "A1",
         0,
         0,
         {{"nome", "A1"},
          {"email", "A14"},
          {"cd", "CD"},
          {"doc", "A19"},
          {"fone", "A2"},
          {"fone2", "A7"},
          {"fone3", "A8"},
          {"ende", "A4"},
          {"cidade", "A5"},
          {"cep", "A6"},
          {"profi", "A10"},
          {"dia", "A9"},
          {"obe", "A13"}}},
        {UploadModule::Suppliers,
         "Fornecedores",
         "FORNECEDORES ATUALIZANDO...",
         "FORNEX.Mdb",
         "CLI",
         "zolmaricfor",
         Selection::All,
         "a1",
         0,
         0,
         {{"cd", "a1"},
          {"nome", "a2"},
          {"sobrenome", "a3"},
          {"telefone", "a5", Form::Phone},
          {"email", "a17"},
          {"fone2", "a6"},
          {"fone3", "a7"},
          {"doc", "a8"},
          {"ende", "a10"},
          {"cida", "a14"},
          {"uf", "a15"},
          {"cep", "a16"},
          {"linha", "a20"},
          {"obe", "a34"}}},
        {UploadModule::Cash,
         "Caixa",
         "CAIXA ATUALIZANDO (ÚLTIMOS 10 DIAS)...",
         "Caixa.Mdb",
         "CADA",
         "zolmariccx",
         Selection::Period,
         "A1",
         -10,
         0,
         {{"opera", "A2"},
          {"doc", "A3"},
          {"tipo", "A4"},
          {"descri", "A6"},
          {"valor", "A5", Form::Money},
          {"data", "A1", Form::Date}}},
        {UploadModule::Agenda,
         "Agenda",
         "AGENDA ATUALIZANDO (ATÉ 10 DIAS)...",
         "AGENDA.Mdb",
         "AGENDA",
         "zolmaricagenda",
         Selection::Period,
         "A4",
         0,
         10,
         {{"hora", "A5"},
          {"servico", "A1"},
          {"cliente", "A2"},
          {"telefone", "A3"},
          {"profi", "combo1"},
          {"data", "A4", Form::Date}}},
        {UploadModule::Receivables,
         "Contas a Receber",
         "C. RECEBER ATUALIZANDO...",
         "Receber.mdb",
         "CADA",
         "zolmaricrec",
         Selection::Open,
         "C2",
         0,
         0,
         {{"cliente", "C6"}, {"descritivo", "C9"}, {"valor", "C5", Form::Money}, {"data", "C2", Form::Date}}},
        {UploadModule::Payables,
         "Contas a Pagar",
         "C. PAGAR ATUALIZANDO...",
         "Pagar.mdb",
         "CADA",
         "zolmaricpag",
         Selection::Open,
         "C2",
         0,
         0,
         {{"cliente", "C6"}, {"descritivo", "C9"}, {"valor", "C5", Form::Money}, {"data", "C2", Form::Date}}},
        {UploadModule::Services,
         "Serviços",
         "SERVIÇOS ATUALIZANDO...",
         "FILI.mdb",
         "FILI",
         "zolmaricservi",
         Selection::All,
         "A1",
         0,
         0,
         {{"servi", "A1"}, {"valor", "A2", Form::Money}}},
        {UploadModule::Products,
         "Produtos",
         "PRODUTOS ATUALIZANDO...",
         "produ.mdb",
         "CLIENTE",
         "zolmaricprodu",
         Selection::All,
         "A1",
         0,
         0,
         {{"servi", "A1"}, {"valor", "A8", Form::Money}, {"esto", "A9", Form::Quantity}}},
        {UploadModule::Tickets,
         "Comandas",
         "COMANDAS ATUALIZANDO (ÚLTIMOS 10 DIAS)...",
         "FECHA.mdb",
         "CADA",
         "zolmariccoma",
         Selection::Period,
         "DATA",
         -10,
         0,
         {{"comanda", "CODIGO"},
          {"data", "DATA", Form::Date},
          {"cliente", "A2"},
          {"valor", "TOTAL", Form::Money}}},
    }};
    return all;
}

// The index is not checked against the array's size, so the caller must pass one of the declared
// enumerators.
const ModuleSpec& specOf(UploadModule module)
{
    return modules()[static_cast<size_t>(module)];
}

const QString AccountCaption = QStringLiteral("Cadastro da empresa");
const QString ProgramKind = QStringLiteral("TERVIX");

QString sent(const QVariant& value, Form form)
{
    // Tested before the form is looked at, so an absent date or amount stays empty and does not
    // reach the date or number conversions.
    if (value.isNull())
        return QString(); // sent as '', never NULL
    switch (form) {
    case Form::Text:
        return value.toString();
    case Form::Date:
        return dates::storedToDisplay(value.toString());
    case Form::Money:
        return Money::fromStored(value).toString(2);
    case Form::Quantity:
        return Quantity::fromStored(value).toString(3);
    case Form::Phone:
        // Each point is replaced, not just the first: "11.5555.1234" is sent as "11,5555,1234".
        return value.toString().replace(u'.', u',');
    }
    // Each enumerator returns inside the switch; this line gives the function a result for a value
    // outside them.
    return value.toString();
}

// The remote statements of a table: its fixed name and columns are the program's own text,
// every value a parameter.
QString deleteSql(const QString& table)
{
    // The values are bound in this order, login first and password second, as both callers pass
    // them.
    return QStringLiteral("DELETE FROM %1 WHERE login = ? AND senha = ?").arg(table);
}

// Rows go to the server a hundred per statement: over the internet each statement costs a round
// trip, and a salon's ten years of clients one by one would keep the module's transaction open
// for many minutes.
constexpr int BatchRows = 100;

// Builds one group of marks per row: columns a and b with two rows give "(a, b) VALUES (?, ?), (?,
// ?)". The caller binds columns times rows values in one flat list, row after row. The suppliers
// have 14 fields plus login and password, so their full batch binds 1600 values; a larger
// BatchRows or more columns raise that number.
QString insertSql(const QString& table, const QStringList& columns, int rows = 1)
{
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString oneRow = QStringLiteral("(%1)").arg(marks.join(QStringLiteral(", ")));
    QStringList allRows;
    for (int i = 0; i < rows; ++i)
        allRows << oneRow;
    // Passing the three texts in one call replaces the markers in a single pass, so a "%" inside
    // one of them is not taken for a marker.
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(table, columns.join(QStringLiteral(", ")), allRows.join(QStringLiteral(", ")));
}

// Serves the account row as well as the modules; the module is then the account's caption. The
// detail is kept out of the message shown to the salon.
WebUpload::Result moduleFailed(const QString& module, const QString& why, const QString& detail)
{
    WebUpload::Result r;
    r.outcome = WebUpload::Result::Outcome::ModuleFailed;
    r.module = module;
    r.message =
        QStringLiteral("O módulo %1 não foi atualizado. %2\nOs dados deste módulo no site ficaram como "
                       "estavam antes, e os módulos seguintes não foram enviados.")
            .arg(module, why);
    r.detail = detail;
    return r;
}

} // namespace

const QString WebUpload::AccountTable = QStringLiteral("zolmaric");
const QString WebUpload::NoPassword =
    QStringLiteral("Cadastre sua empresa em OPERACIONAL - CADASTRO DA EMPRESA, para depois atualizar.");
const QString WebUpload::NoCpf = QStringLiteral("Digite o CPF.");
const QString WebUpload::CpfLength = QStringLiteral("Verifique o CPF digitado, deve ter 11 dígitos.");
const QString WebUpload::Connecting = QStringLiteral("CONECTANDO...");
const QString WebUpload::Done = QStringLiteral("CONCLUIDO.");

QString WebUpload::caption(UploadModule module)
{
    // Captions and progress texts hold accented letters such as those of "Serviços", so they are
    // read as UTF-8; the table and field names are plain ASCII, for which Latin-1 is enough.
    return QString::fromUtf8(specOf(module).caption);
}

QString WebUpload::progressText(UploadModule module)
{
    return QString::fromUtf8(specOf(module).progress);
}

QString WebUpload::remoteTable(UploadModule module)
{
    return QString::fromLatin1(specOf(module).remote);
}

// The day comes from the caller, so the result depends on no clock. For the agenda on 25 January
// it is 25 January to 4 February, as addDays() carries over the month's end.
std::optional<UploadPeriod> WebUpload::period(UploadModule module, const QDate& today)
{
    const ModuleSpec& spec = specOf(module);
    if (spec.selection != Selection::Period)
        return std::nullopt;
    return UploadPeriod{today.addDays(spec.firstDay), today.addDays(spec.lastDay)};
}

// The first reason found is returned, so a login with neither password nor CPF is told about the
// password. Blanks are trimmed only for the emptiness test: eleven blanks give NoCpf, while eleven
// digits and a blank count as twelve characters and give CpfLength.
QString WebUpload::refusal(const UploadLogin& login)
{
    if (login.password.isEmpty())
        return NoPassword;
    if (login.cpf.trimmed().isEmpty())
        return NoCpf;
    // The field's own check runs when it is left; the menu entry runs with the focus still in it.
    if (login.cpf.size() != 11)
        return CpfLength;
    return {};
}

WebUpload::Result WebUpload::notConnected(const QString& message, const QString& detail)
{
    Result r;
    r.outcome = Result::Outcome::NotConnected;
    r.message = message + QStringLiteral("\nNada foi enviado ao site.");
    r.detail = detail;
    return r;
}

WebUpload::Result WebUpload::run(const UploadLogin& login, const QString& salonName,
                                 const RemoteServer& server, const Progress& progress)
{
    if (progress.status)
        progress.status(Connecting);
    try {
        // The connection lasts as long as this object, that is, until the inner run has returned
        // its result.
        RemoteDatabase db(server);
        return run(login, salonName, db, progress);
    } catch (const RemoteError& e) {
        // The inner run turns a RemoteError from its sending into a result itself. One that
        // arrives here comes from making the connection, which is why the answer can say that
        // nothing was sent.
        return notConnected(e.message(), e.detail());
    }
}

WebUpload::Result WebUpload::run(const UploadLogin& login, const QString& salonName, RemoteDatabase& db,
                                 const Progress& progress)
{
    Result result;
    // Names the part being sent, for the catch blocks below. It must change before each
    // sendModule() call, or a failure would be reported under the previous part's name.
    QString current = AccountCaption;
    try {
        // Sent whatever is ticked; a failure here leaves the loop unreached, so no module is
        // touched.
        sendAccount(db, login, salonName);
        for (const ModuleSpec& spec : modules()) {
            // Without a ticked function each module is sent. The question is put at the module's
            // turn, so a box changed during the run still counts for modules not yet reached.
            if (progress.ticked && !progress.ticked(spec.module))
                continue;
            current = caption(spec.module);
            sendModule(db, spec.module, login, progress);
        }
    } catch (const RemoteError& e) {
        result = moduleFailed(current, e.message(), e.detail());
    } catch (const DataError& e) {
        result = moduleFailed(current, e.message(), e.detail());
    }
    // Runs after success and failure alike, so the status does not stay on a module's progress
    // text; a failure among the clients ends with "ERRO AO ATUALIZAR CLIENTES.".
    if (progress.status)
        progress.status(result.done() ? Done
                                      : QStringLiteral("ERRO AO ATUALIZAR %1.").arg(result.module.toUpper()));
    return result;
}

// Delete and insert share one transaction, so a failed insert does not leave the salon without its
// account row.
void WebUpload::sendAccount(RemoteDatabase& db, const UploadLogin& login, const QString& salonName)
{
    RemoteDatabase::Transaction tx(db);
    db.prepare(deleteSql(AccountTable)).execute({login.cpf, login.password});
    db.prepare(insertSql(AccountTable, {QStringLiteral("login"), QStringLiteral("senha"),
                                        QStringLiteral("nome"), QStringLiteral("ema"), QStringLiteral("tp")}))
        .execute({login.cpf, login.password, salonName, login.email, ProgramKind});
    tx.commit();
}

void WebUpload::sendModule(RemoteDatabase& db, UploadModule module, const UploadLogin& login,
                           const Progress& progress)
{
    const ModuleSpec& spec = specOf(module);
    const QString key = QString::fromLatin1(spec.key);
    // Both stay empty for a module that sends everything, and the SELECT then has no condition and
    // no values to bind.
    QString where;
    QVariantList values;
    if (spec.selection == Selection::Period) {
        // The dereference relies on period() having a value for each module whose selection is
        // Period, which is this branch's condition.
        const UploadPeriod days = *period(module, m_clock.today());
        if (progress.period)
            progress.period(days);
        where = QStringLiteral(" WHERE %1 BETWEEN ? AND ?").arg(key);
        values = {dates::bindable(days.first), dates::bindable(days.last)};
    } else if (spec.selection == Selection::Open) {
        // Exactly "A": a lower-case a or a blank after it is not an open account.
        where = QStringLiteral(" WHERE TP = ?");
        values = {QStringLiteral("A")};
    }
    int counter = 1;
    if (progress.status)
        progress.status(progressText(module));
    if (progress.counter)
        progress.counter(counter);

    // These two must come first and in this order, because each row below begins with the CPF and
    // the password.
    QStringList remoteColumns{QStringLiteral("login"), QStringLiteral("senha")};
    QStringList localFields;
    for (const Column& c : spec.columns) {
        remoteColumns << QString::fromLatin1(c.remote);
        // An amount or a stock goes to the service as a figure: one the files refuse (another
        // tool's "12,50", a value beyond the bound) stops the module, named with its row.
        localFields << (c.form == Form::Money || c.form == Form::Quantity
                            ? storedamount::checked(QString::fromLatin1(spec.table),
                                                    QString::fromLatin1(c.local))
                            : QString::fromLatin1(c.local));
    }
    const QString remote = QString::fromLatin1(spec.remote);

    // Opened before the local file is read: a DataError from the file then leaves this scope
    // without a commit, and the delete is undone with the rest.
    RemoteDatabase::Transaction tx(db);
    db.prepare(deleteSql(remote)).execute({login.cpf, login.password});
    // Prepared at the first full batch and used again for the later ones. With 250 rows it runs
    // twice and a second statement carries the last 50; with fewer than 100 rows it is not
    // prepared at all.
    std::optional<RemoteDatabase::Statement> fullBatch;
    QStringList pending; // the values of the rows not sent yet, row after row
    int pendingRows = 0;
    // Works on the counter and the pending rows of the enclosing method by reference, so it must
    // leave both pending variables empty for the next batch.
    const auto send = [&] {
        // After exactly 200 rows the last call finds nothing pending; an INSERT built for no rows
        // would end at VALUES and be refused.
        if (pendingRows == 0)
            return;
        if (pendingRows == BatchRows) {
            if (!fullBatch)
                fullBatch.emplace(db.prepare(insertSql(remote, remoteColumns, BatchRows)));
            fullBatch->execute(pending);
        } else {
            db.prepare(insertSql(remote, remoteColumns, pendingRows)).execute(pending);
        }
        // Moved only after the server has taken the batch. For 250 rows the window sees 1, 101,
        // 201 and 251.
        counter += pendingRows;
        pending.clear();
        pendingRows = 0;
        if (progress.counter)
            progress.counter(counter);
    };
    {
        // The inner block ends the use of the local file before the last batch is sent and the
        // transaction committed.
        DataFile file(m_folder, QString::fromLatin1(spec.file));
        // The rowid settles the order of records with the same key, such as several cash entries
        // of one day.
        Rows q = file.query(
            QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4, rowid")
                .arg(localFields.join(QStringLiteral(", ")), QString::fromLatin1(spec.table), where, key),
            values);
        // A file that breaks in the middle of the walk ends it with the reader's error: that is no
        // upload, and the remote transaction is rolled back.
        while (q.next()) {
            pending << login.cpf << login.password;
            // Value i belongs to column i because the SELECT's fields were gathered from the same
            // list in the same order.
            for (int i = 0; i < static_cast<int>(spec.columns.size()); ++i)
                pending << sent(q.value(i), spec.columns[static_cast<size_t>(i)].form);
            // Sending at each hundredth row also keeps no more than one batch of rows in memory
            // here.
            if (++pendingRows == BatchRows)
                send();
        }
    }
    // Sends the remainder below a full batch; it has to come before the commit to belong to the
    // same transaction.
    send();
    // A module without local records reaches this with only the delete done, so the salon's remote
    // rows for it are simply gone.
    tx.commit();
}

} // namespace tervix
