/*
 * Reads, writes and deletes the rows of CADA in the accounts file it is given, and keeps beside
 * them, in BAIXA, what an account held before it was settled. The functions that take a file name
 * with a connection or transaction work inside what the caller opened, so one posting can span
 * several files, and they leave the commit to the caller. Member functions such as save and remove
 * open m_fileName themselves and run the same functions in a transaction of their own. Rows pass
 * through valuesOf on the way in and fromRow on the way out, both tied to the order of Columns.
 * Codes are padded text, so comparing them as text also orders them by number.
 */
#include "accounts/AccountEntryStore.h"

#include "cash/CashBook.h"
#include "data/CodeBrowser.h"
#include "data/Codes.h"
#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/Dates.h"
#include "data/PostingSource.h"
#include "data/Schema.h"
#include "data/StoredAmount.h"
#include "data/StoredValue.h"
#include "data/TextCollation.h"
#include "data/Transaction.h"

#include <algorithm>

namespace tervix {

namespace {

// Every field, in the order the row is read and written.
const QString Columns = QStringLiteral("CODIGO, TP, C1, C2, C3, C4, C5, C6, C7, C8, C9, C10, C11, C12, C13, "
                                       "C14, C15, C20, C21, C22, EMPE, USU");
// What an insert writes besides: the client's folded name and the posting that wrote the account.
const QString InsertColumns = Columns + QStringLiteral(", NOMEBUSCA, ORIGEM");
// One mark for each name in InsertColumns: the 22 of Columns and the two added to them. A column
// added there needs its mark here and its value in valuesOf or insert.
const QString InsertMarks =
    QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?");

// Qt binds a null QString as NULL, which neither = nor <> ever matches. Empty text is bound
// instead, so that an account without a document or client is still found by comparisons on C3 or
// C6.
QVariant bound(const QString& s)
{
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}

// The raw fixed-point integer is what gets bound, so a test such as C5 = ? in restsLike compares
// exact integers.
QVariant amount(Money m)
{
    return qlonglong(m.raw());
}

// NULL becomes zero. Only settlementRecord uses this, on amounts its query has already passed
// through storedamount::columns; the amounts of an account go through storedvalue::money in
// fromRow.
Money moneyOf(const QVariant& v)
{
    return v.isNull() ? Money() : Money::fromStored(v);
}

// The values stand in the order of Columns, with the code first: insert appends its extra values
// after them, and rewrite cuts the first one off.
QVariantList valuesOf(const AccountEntry& e)
{
    return {bound(e.code),
            bound(e.state),
            dates::bindable(e.issued),
            dates::bindable(e.due),
            bound(e.document),
            bound(e.form),
            amount(e.amount),
            bound(e.party),
            bound(e.extra),
            bound(e.delivered),
            bound(e.description),
            bound(e.plan),
            dates::bindable(e.settled),
            amount(e.discount),
            amount(e.surcharge),
            amount(e.settledAmount),
            bound(e.remarks),
            bound(e.bank),
            bound(e.bankAccount),
            bound(e.extra2),
            bound(e.company),
            bound(e.user)};
}

// `fileName` names the file in the message of an amount that is none of the program's, and
// `refused` what such an amount keeps from being done (see storedvalue::money).
AccountEntry fromRow(const Rows& q, const QString& fileName, const QString& refused = {})
{
    // The message of a refused amount names the account by column 0, so CODIGO has to stay first
    // in Columns.
    const auto amountOf = [&](int column, const char* field) {
        return storedvalue::money(q.value(column), fileName, QString::fromLatin1(field),
                                  q.value(0).toString(), refused);
    };
    // Each index is a position in Columns, not a field number: C5 is at 6 because CODIGO and TP
    // come first, and C20 is at 17, straight after C15 at 16. A column added in the middle shifts
    // every index behind it.
    AccountEntry e;
    e.code = q.value(0).toString();
    e.state = q.value(1).toString();
    e.issued = dates::fromStored(q.value(2).toString());
    e.due = dates::fromStored(q.value(3).toString());
    e.document = q.value(4).toString();
    e.form = q.value(5).toString();
    e.amount = amountOf(6, "C5");
    e.party = q.value(7).toString();
    e.extra = q.value(8).toString();
    e.delivered = q.value(9).toString();
    e.description = q.value(10).toString();
    e.plan = q.value(11).toString();
    e.settled = dates::fromStored(q.value(12).toString());
    e.discount = amountOf(13, "C12");
    e.surcharge = amountOf(14, "C13");
    e.settledAmount = amountOf(15, "C14");
    e.remarks = q.value(16).toString();
    e.bank = q.value(17).toString();
    e.bankAccount = q.value(18).toString();
    e.extra2 = q.value(19).toString();
    e.company = q.value(20).toString();
    e.user = q.value(21).toString();
    return e;
}

// Receivables and payables both call their table CADA, and one connection can have several files
// attached, so the schema has to be named for the statement to reach the right one.
QString tableIn(DataFile& connection, const QString& fileName)
{
    return schema::quoted(connection.schemaOf(fileName)) + QStringLiteral(".CADA");
}

// Whether the file keeps the folded copy of the document number (DOCBUSCA: the payables), so its
// document numbers are compared ignoring letter case; the receivables compare them exactly.
bool keepsFoldedDocument(const QString& fileName)
{
    // A file or table that the schema does not know counts as one without the folded copy.
    const FileDef* file = schema::findFile(fileName);
    const TableDef* table = file ? file->table(AccountEntryStore::table()) : nullptr;
    return table && table->field(QStringLiteral("DOCBUSCA"));
}

// Writes the entry as it stands, so the caller must have settled its code first: post takes the
// next free one, save a typed one. NOMEBUSCA is derived here from the party, and rewrite derives
// it again, so the folded name follows each change of C6.
void insert(DataFile& connection, const QString& fileName, const AccountEntry& e,
            const PostingSource& source = {})
{
    QVariantList values = valuesOf(e);
    values << text::folded(e.party) << source.key();
    QString columns = InsertColumns, marks = InsertMarks;
    // Column, mark and value are added together and at the end, which keeps the three lists in
    // step.
    if (keepsFoldedDocument(fileName)) {
        columns += QStringLiteral(", DOCBUSCA");
        marks += QStringLiteral(", ?");
        values << text::folded(e.document);
    }
    connection.exec(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tableIn(connection, fileName), columns, marks),
        values);
}

// Closes the messages of save, each of which is returned before the commit.
QString nothingSaved()
{
    return QStringLiteral("Nada foi gravado.");
}

// An account that a posting over several files wrote (a ticket's receivable, a settlement's rest)
// leaves only with that posting: why "Exclui" refuses it, or nothing when it may go alone.
QString postedRowRefusal(DataFile& connection, const QString& fileName, const QString& code,
                         const posting::SettlementBooks& books)
{
    // No refusal comes back as an empty string, the form in which refusalOf and its callers test
    // for one.
    return posting::singleRowRefusal(connection,
                                     {tableIn(connection, fileName), QStringLiteral("CODIGO"), bound(code),
                                      QStringLiteral("ORIGEM"), QStringLiteral("A conta %1").arg(code),
                                      fileName},
                                     books)
        .value_or(QString());
}

} // namespace

// Opens nothing yet: load, save, remove and the other members each open the file for the length of
// one call.
AccountEntryStore::AccountEntryStore(const DataFolder& folder, QString fileName)
    : m_folder(folder), m_fileName(std::move(fileName))
{
}

// The schema name is the file name up to its first dot, in lower case: "Receber.mdb" is attached
// as "receber".
void AccountEntryStore::attach(DataFile& connection, const QString& fileName)
{
    connection.attach(fileName, fileName.section(u'.', 0, 0).toLower());
}

// Gives nothing when no row has the code. The code must already be padded, because it is compared
// as text: "12" does not find "000012".
std::optional<AccountEntry> AccountEntryStore::read(DataFile& connection, const QString& fileName,
                                                    const QString& code)
{
    Rows q = connection.query(
        QStringLiteral("SELECT %1 FROM %2 WHERE CODIGO = ?").arg(Columns, tableIn(connection, fileName)),
        {bound(code)});
    if (!q.next())
        return std::nullopt;
    // One account, read to be shown (browsing, the settlement panel) or acted on: an amount the
    // files refuse keeps the account from being shown, and no total is in question.
    return fromRow(q, fileName, QStringLiteral("a conta não pode ser mostrada"));
}

// Adds an account under a new code, whatever code the entry came with, and returns that code so
// the caller can refer to the row. The code is worked out and used within the caller's open
// transaction; failures are thrown, not returned as a message as in save.
QString AccountEntryStore::post(Transaction& transaction, const QString& fileName, AccountEntry entry,
                                const PostingSource& source)
{
    posting::requireOpen(transaction);
    // Checked before a code is sought or a row written. save tests the same four amounts
    // beforehand to answer with a message.
    amountlimit::require({entry.amount, entry.discount, entry.surcharge, entry.settledAmount});
    DataFile& connection = transaction.file();
    const QString code = tervix::nextCode(connection, table(), QStringLiteral("CODIGO"), CodeWidth,
                                          connection.schemaOf(fileName));
    // After 999999 comes 1000000, one digit too wide. As text it would sort before "999999", which
    // would upset ORDER BY CODIGO and the "written later" test CODIGO > ? of restsLike.
    if (code.size() > CodeWidth)
        throw DataError(QStringLiteral("O arquivo %1 atingiu o limite de 999.999 contas.").arg(fileName));
    entry.code = code;
    insert(connection, fileName, entry, source);
    return code;
}

// Finds the accounts one posting wrote, by the key that post stored in ORIGEM.
QList<AccountEntry> AccountEntryStore::posted(DataFile& connection, const QString& fileName,
                                              const PostingSource& source)
{
    Rows q = connection.query(QStringLiteral("SELECT %1 FROM %2 WHERE ORIGEM = ? ORDER BY CODIGO")
                                  .arg(Columns, tableIn(connection, fileName)),
                              {source.key()});
    QList<AccountEntry> out;
    while (q.next())
        out << fromRow(q, fileName);
    return out;
}

// Looks for the row a partial settlement left for the remainder. With a settlement key the search
// goes by that key; without one it goes by the contents such a row is written with. Several rows
// may fit, and they come in code order, leaving the choice to the caller.
QList<AccountEntry> AccountEntryStore::restsLike(DataFile& connection, const QString& fileName,
                                                 const AccountEntry& settled, const QString& sourceKey)
{
    // The remainder leaves discount and surcharge out: an account of 100.00 settled with 60.00 is
    // searched for with a rest of 40.00.
    const Money left = settled.amount - settled.settledAmount;
    QString sql;
    QVariantList values;
    if (!sourceKey.isEmpty()) {
        // A rest that names its settlement is that settlement's rest, whatever its description,
        // client, document, due date or form were corrected to since: only its amount says it is
        // still the rest of what was left. Written after the account (a code given again is the
        // largest plus one, so no rest of an earlier account of that code is still there).
        sql = QStringLiteral("SELECT %1 FROM %2 WHERE ORIGEM = ? AND CODIGO > ? AND C5 = ?")
                  .arg(Columns, tableIn(connection, fileName));
        values = {bound(sourceKey), bound(settled.code), amount(left)};
    } else {
        // Without a key the row is known by what it shares with the account: same document, client
        // and due date, the balance marks, and an issue date equal to the day of the settlement.
        // IS is used for the dates because an account without a due date holds NULL, which = would
        // not match to NULL. Rows that name a posting in ORIGEM are left out, since they belong to
        // that posting.
        sql = QStringLiteral("SELECT %1 FROM %2 WHERE C3 = ? AND C6 = ? AND (C4 = ? OR C9 = ?) AND C10 = ? "
                             "AND C5 = ? AND C2 IS ? AND COALESCE(ORIGEM, '') = '' AND CODIGO > ? AND "
                             "C1 IS ?")
                  .arg(Columns, tableIn(connection, fileName));
        values = {bound(settled.document),         bound(settled.party),
                  AccountEntry::balanceMark(),     AccountEntry::balanceDescription(),
                  AccountEntry::balanceMark(),     amount(left),
                  dates::bindable(settled.due),    bound(settled.code),
                  dates::bindable(settled.settled)};
    }
    Rows q = connection.query(sql + QStringLiteral(" ORDER BY CODIGO"), values);
    QList<AccountEntry> out;
    while (q.next())
        out << fromRow(q, fileName);
    return out;
}

// A wider search than restsLike, for rows that may be the rest although they were edited since.
// The query does not compare amounts, so an open row that restsLike finds for the same arguments
// appears here too.
QList<AccountEntry> AccountEntryStore::maybeRests(DataFile& connection, const QString& fileName,
                                                  const AccountEntry& settled, const QString& sourceKey)
{
    // Later than the account, open, and either naming its settlement (of another amount than what
    // was left) or naming no posting at all, of the same client, with the plan, the form or the
    // description a rest is written with. Each branch of the OR is searched through its own index
    // (ORIGEM, C6).
    Rows q = connection.query(
        QStringLiteral("SELECT %1 FROM %2 WHERE CODIGO > ? AND (ORIGEM = ? OR (C6 = ? AND COALESCE(ORIGEM, "
                       "'') = '' AND (C10 = ? OR C4 = ? OR C9 = ?))) ORDER BY CODIGO")
            .arg(Columns, tableIn(connection, fileName)),
        {bound(settled.code), bound(sourceKey), bound(settled.party), AccountEntry::balanceMark(),
         AccountEntry::balanceMark(), AccountEntry::balanceDescription()});
    // The state is tested here and not in the SQL, so that isOpen alone decides what counts as
    // open: the first letter, in either case.
    QList<AccountEntry> out;
    while (q.next())
        if (AccountEntry entry = fromRow(q, fileName); entry.isOpen())
            out << entry;
    return out;
}

// Saves the fields a settlement overwrites (state, form, date, discount, surcharge, amount
// settled) as they are in `before`, so that they can be put back. The link runs both ways: the
// record holds the account's code, and the account's BAIXA column holds the record's ID, which is
// also returned.
QString AccountEntryStore::keepSettlement(Transaction& transaction, const QString& fileName,
                                          const AccountEntry& before)
{
    posting::requireOpen(transaction);
    DataFile& connection = transaction.file();
    const QString schemaName = schema::quoted(connection.schemaOf(fileName));
    Rows q = connection.query(
        QStringLiteral(
            "INSERT INTO %1.BAIXA (CODIGO, TP, C4, C11, C12, C13, C14) VALUES (?, ?, ?, ?, ?, ?, ?)")
            .arg(schemaName),
        {bound(before.code), bound(before.state), bound(before.form), dates::bindable(before.settled),
         amount(before.discount), amount(before.surcharge), amount(before.settledAmount)});
    // Taken from the insert before another statement runs. Without an ID the account could not
    // name its record, so the settlement is broken off by throwing.
    const QString id = q.lastInsertId().toString();
    if (id.isEmpty())
        throw DataError(
            QStringLiteral("Erro interno: a baixa da conta %1 ficou sem número.").arg(before.code));
    connection.exec(
        QStringLiteral("UPDATE %1 SET BAIXA = ? WHERE CODIGO = ?").arg(tableIn(connection, fileName)),
        {id, bound(before.code)});
    return id;
}

// Gives the ID that keepSettlement marked on the account. Empty text means that no settlement
// stands, or that there is no such account.
QString AccountEntryStore::standingSettlement(DataFile& connection, const QString& fileName,
                                              const QString& code)
{
    return connection
        .scalar(QStringLiteral("SELECT COALESCE(BAIXA, '') FROM %1 WHERE CODIGO = ?")
                    .arg(tableIn(connection, fileName)),
                {bound(code)})
        .toString();
}

// Lists all records kept for the code, including any that the account's BAIXA column does not
// name; remove relies on this to leave none behind.
QStringList AccountEntryStore::settlementsOf(DataFile& connection, const QString& fileName,
                                             const QString& code)
{
    Rows q = connection.query(QStringLiteral("SELECT ID FROM %1.BAIXA WHERE CODIGO = ? ORDER BY ID")
                                  .arg(schema::quoted(connection.schemaOf(fileName))),
                              {bound(code)});
    QStringList ids;
    while (q.next())
        ids << q.value(0).toString();
    return ids;
}

// Both ID and code must match, so an ID paired with another account's code gives nothing.
std::optional<AccountEntryStore::SettlementRecord>
AccountEntryStore::settlementRecord(DataFile& connection, const QString& fileName, const QString& id,
                                    const QString& code)
{
    // The amounts the reversal puts back on the account are held to the bound as a sum holds them.
    const QString schemaName = connection.schemaOf(fileName);
    Rows q = connection.query(
        QStringLiteral("SELECT %2 FROM %1.BAIXA WHERE ID = ? AND CODIGO = ?")
            .arg(schema::quoted(schemaName),
                 storedamount::columns(QStringLiteral("BAIXA"),
                                       QStringLiteral("ID, CODIGO, TP, C4, C11, C12, C13, C14"),
                                       QStringLiteral("C12, C13, C14"), schemaName)),
        {id.toLongLong(), bound(code)});
    if (!q.next())
        return std::nullopt;
    // The values fill SettlementRecord by position, so the column list of the query and the
    // members of the struct must keep the same order.
    return SettlementRecord{q.value(0).toString(),
                            q.value(1).toString(),
                            q.value(2).toString(),
                            q.value(3).toString(),
                            dates::fromStored(q.value(4).toString()),
                            moneyOf(q.value(5)),
                            moneyOf(q.value(6)),
                            moneyOf(q.value(7))};
}

// Removes the record and blanks the account's mark, in that one transaction, so that the mark does
// not point to a record that is gone. The mark is blanked whichever of the account's records was
// named.
void AccountEntryStore::dropSettlement(Transaction& transaction, const QString& fileName, const QString& id,
                                       const QString& code)
{
    posting::requireOpen(transaction);
    DataFile& connection = transaction.file();
    connection.exec(QStringLiteral("DELETE FROM %1.BAIXA WHERE ID = ? AND CODIGO = ?")
                        .arg(schema::quoted(connection.schemaOf(fileName))),
                    {id.toLongLong(), bound(code)});
    connection.exec(
        QStringLiteral("UPDATE %1 SET BAIXA = '' WHERE CODIGO = ?").arg(tableIn(connection, fileName)),
        {bound(code)});
}

// The rows are chosen by the ORIGEM mark that post gave them, so all that the posting wrote in
// this file is addressed at once.
int AccountEntryStore::removePosted(Transaction& transaction, const QString& fileName,
                                    const PostingSource& source)
{
    return posting::removeRows(transaction, fileName, table(), QStringLiteral("ORIGEM"), source);
}

// False means that no row had the code. Only the CADA row is deleted here; records in BAIXA must
// be dropped by the caller, as remove does.
bool AccountEntryStore::removeEntry(Transaction& transaction, const QString& fileName, const QString& code)
{
    posting::requireOpen(transaction);
    DataFile& connection = transaction.file();
    return connection
               .query(QStringLiteral("DELETE FROM %1 WHERE CODIGO = ?").arg(tableIn(connection, fileName)),
                      {bound(code)})
               .numRowsAffected() > 0;
}

// Overwrites the account that has the entry's code. ORIGEM and BAIXA are not among the columns
// set, so an edit keeps the account tied to the posting that wrote it and to its settlement.
void AccountEntryStore::rewrite(Transaction& transaction, const QString& fileName, const AccountEntry& e)
{
    posting::requireOpen(transaction);
    DataFile& connection = transaction.file();
    // The code is left out of the SET values, which start at TP, and is appended last for the
    // WHERE clause. The folded values go between the two, in the order of the statement.
    QVariantList values = valuesOf(e).mid(1);
    values << text::folded(e.party);
    QString document;
    if (keepsFoldedDocument(fileName)) {
        document = QStringLiteral(", DOCBUSCA = ?");
        values << text::folded(e.document);
    }
    values << bound(e.code);
    connection.exec(
        QStringLiteral("UPDATE %1 SET TP = ?, C1 = ?, C2 = ?, C3 = ?, C4 = ?, C5 = ?, C6 = ?, C7 = ?, "
                       "C8 = ?, C9 = ?, C10 = ?, C11 = ?, C12 = ?, C13 = ?, C14 = ?, C15 = ?, "
                       "C20 = ?, C21 = ?, C22 = ?, EMPE = ?, USU = ?, NOMEBUSCA = ?%2 WHERE CODIGO = ?")
            .arg(tableIn(connection, fileName), document),
        values);
}

std::optional<AccountEntry> AccountEntryStore::load(const QString& code) const
{
    DataFile file(m_folder, m_fileName);
    return read(file, m_fileName, code);
}

int AccountEntryStore::count() const
{
    DataFile file(m_folder, m_fileName);
    return file.scalar(QStringLiteral("SELECT COUNT(*) FROM CADA")).toInt();
}

// Counts settled accounts as well as open ones. An invalid day gives 0, because it is bound as
// NULL and = never matches that.
int AccountEntryStore::countDueOn(const QDate& day) const
{
    DataFile file(m_folder, m_fileName);
    return file.scalar(QStringLiteral("SELECT COUNT(*) FROM CADA WHERE C2 = ?"), {dates::bindable(day)})
        .toInt();
}

// A preview for display: nothing is reserved, and post works the code out again when the account
// is saved. The namespace must be spelled out, since this member hides the free function of the
// same name.
QString AccountEntryStore::nextCode() const
{
    DataFile file(m_folder, m_fileName);
    return tervix::nextCode(file, table(), QStringLiteral("CODIGO"), CodeWidth);
}

// `exceptCode` keeps an account being edited from clashing with itself; when empty it excludes no
// padded code. An empty document is compared like any other, so it counts as in use once another
// account has none.
bool AccountEntryStore::documentInUse(const QString& document, const QString& exceptCode) const
{
    DataFile file(m_folder, m_fileName);
    // For the payables both sides are folded, so "nf 10" clashes with "NF 10"; for the receivables
    // those are two different documents.
    if (keepsFoldedDocument(m_fileName))
        return file
            .scalar(QStringLiteral("SELECT 1 FROM CADA WHERE DOCBUSCA = ? AND CODIGO <> ? LIMIT 1"),
                    {text::folded(document), bound(exceptCode)})
            .isValid();
    return file
        .scalar(QStringLiteral("SELECT 1 FROM CADA WHERE C3 = ? AND CODIGO <> ? LIMIT 1"),
                {bound(document), bound(exceptCode)})
        .isValid();
}

// `shown` is the account as it was read for display, not as edited. An empty code adds an account
// under the next code; a stored code updates it, provided it is the one shown and unchanged since;
// an unused code adds an account under that number, unless another account was being shown. Each
// refusal returns a message without reaching the commit.
AccountEntryStore::SaveResult AccountEntryStore::save(AccountEntry entry,
                                                      const std::optional<AccountEntry>& shown)
{
    SaveResult result;
    // The state follows from the settlement date alone; whatever state the caller set is replaced.
    entry.state = entry.settled.isValid() ? AccountEntry::settledState() : AccountEntry::open();
    entry.code = entry.code.trimmed();
    if (!entry.code.isEmpty()) {
        if (!std::all_of(entry.code.cbegin(), entry.code.cend(), [](QChar c) { return c.isDigit(); })) {
            result.message =
                QStringLiteral("O número de controle deve conter somente números. ") + nothingSaved();
            return result;
        }
        // Codes are stored at full width and compared as text, so a typed "12" has to become
        // "000012" before it is looked up.
        entry.code = padCode(entry.code, CodeWidth);
    }
    for (Money amount : {entry.amount, entry.discount, entry.surcharge, entry.settledAmount})
        if (!amountlimit::fits(amount)) {
            result.message = amountlimit::tooLarge() + u' ' + nothingSaved();
            return result;
        }

    // The transaction starts before the stored row is read, so the comparison with `shown` and the
    // write belong to the same transaction.
    DataFile file(m_folder, m_fileName);
    Transaction transaction(file);
    if (entry.code.isEmpty()) {
        entry.code = post(transaction, m_fileName, entry);
    } else if (const auto stored = read(file, m_fileName, entry.code)) {
        // A number typed for a new account, or changed on a shown one, must not overwrite the
        // account that already has it.
        if (!shown || shown->code != entry.code) {
            result.message = QStringLiteral("O número de controle %1 já pertence a outra conta (%2). ")
                                 .arg(entry.code, stored->party) +
                             nothingSaved();
            return result;
        }
        // All fields are compared, so a change to any one of them since the account was shown
        // stops the update.
        if (*stored != *shown) {
            result.message = QStringLiteral("A conta %1 foi alterada ou substituída depois de ser mostrada. "
                                            "Nada foi gravado; mostre a conta novamente antes de alterá-la.")
                                 .arg(entry.code);
            return result;
        }
        // The entry windows leave these two empty; taking them from the stored row keeps an update
        // from erasing them.
        entry.company = stored->company;
        entry.user = stored->user;
        rewrite(transaction, m_fileName, entry);
    } else if (shown && shown->code != entry.code) {
        // With 000005 shown and its number changed to an unused 000009, an insert would leave the
        // same account under both numbers.
        result.message = QStringLiteral("O número de controle %1 não é o da conta mostrada (%2): ela não é "
                                        "gravada em dobro. ")
                             .arg(entry.code, shown->code) +
                         nothingSaved();
        return result;
    } else {
        // Reached when no row has the typed code and either nothing was shown or the shown account
        // had this same code.
        insert(file, m_fileName, entry);
    }
    // Read back before the commit, so the caller gets the row as stored and can pass it as `shown`
    // next time. If reading it throws, the commit is not reached.
    result.saved = *read(file, m_fileName, entry.code);
    transaction.commit();
    result.ok = true;
    return result;
}

// Deletes an account together with its settlement records, unless it changed since it was shown or
// a posting still needs it. An empty code or an account no longer in the file ends the call
// without a message; without `shown` the comparison is skipped.
AccountEntryStore::RemoveResult AccountEntryStore::remove(const QString& code,
                                                          const std::optional<AccountEntry>& shown,
                                                          const RemovalCheck& check,
                                                          const posting::SettlementBooks& books)
{
    RemoveResult result;
    if (code.isEmpty())
        return result;
    DataFile file(m_folder, m_fileName);
    // The check looks for a settlement's rows in the cash book as well.
    if (check)
        CashBook::attach(file);
    // The other books are attached ahead of the transaction, so that the checks made inside it can
    // read them.
    posting::attachBooks(file, books);
    Transaction transaction(file);
    const auto stored = read(file, m_fileName, code);
    if (!stored)
        return result;
    if (shown && *stored != *shown) {
        result.message = QStringLiteral("A conta %1 foi alterada ou substituída depois de ser mostrada. "
                                        "Nada foi excluído; mostre a conta novamente.")
                             .arg(code);
        return result;
    }
    // Asked again inside the transaction even if removalRefusal was asked earlier, because the
    // books may have changed in between.
    result.message = refusalOf(file, *stored, check, books);
    if (!result.message.isEmpty())
        return result;
    // A settlement with no row left goes with its account, and so does a record of one that the
    // account no longer names (its mark lost): a later account given this code is none of theirs.
    for (const QString& settlement : settlementsOf(file, m_fileName, code))
        dropSettlement(transaction, m_fileName, settlement, code);
    // The records were dropped first, while the row that carries their mark still existed; both
    // deletions become final in the one commit below.
    removeEntry(transaction, m_fileName, code);
    transaction.commit();
    result.removed = true;
    return result;
}

// Tells in advance what remove would object to, through the same refusalOf, but changes nothing
// and starts no transaction. Empty text also covers an empty code and an account that is not
// there.
QString AccountEntryStore::removalRefusal(const QString& code, const RemovalCheck& check,
                                          const posting::SettlementBooks& books) const
{
    if (code.isEmpty())
        return {};
    DataFile file(m_folder, m_fileName);
    if (check)
        CashBook::attach(file);
    posting::attachBooks(file, books);
    const auto stored = read(file, m_fileName, code);
    if (!stored)
        return {};
    return refusalOf(file, *stored, check, books);
}

// The first objection found is returned, and empty text means the account may go. `check` is
// optional; the test on the posting in ORIGEM is made either way.
QString AccountEntryStore::refusalOf(DataFile& file, const AccountEntry& stored, const RemovalCheck& check,
                                     const posting::SettlementBooks& books) const
{
    // The account's own settlement first: while it stands, whatever posting wrote the account is
    // undone only after it (the check says both steps where there are two).
    if (check)
        if (QString refusal = check(file, stored); !refusal.isEmpty())
            return refusal;
    return postedRowRefusal(file, m_fileName, stored.code, books);
}

// COALESCE lets an account with a NULL ORIGEM give the same empty key as one holding empty text; a
// code that is not in the file gives it as well.
PostingSource AccountEntryStore::sourceOf(DataFile& connection, const QString& fileName, const QString& code)
{
    return PostingSource::fromKey(
        connection
            .scalar(QStringLiteral("SELECT COALESCE(ORIGEM, '') FROM %1 WHERE CODIGO = ?")
                        .arg(tableIn(connection, fileName)),
                    {bound(code)})
            .toString());
}

// A new CodeBrowser is made for each call, here and in the three functions below, so each step
// follows the file as it is at that moment.
std::optional<QString> AccountEntryStore::first() const
{
    return CodeBrowser(m_folder, m_fileName, table(), QStringLiteral("CODIGO")).first();
}

std::optional<QString> AccountEntryStore::last() const
{
    return CodeBrowser(m_folder, m_fileName, table(), QStringLiteral("CODIGO")).last();
}

std::optional<QString> AccountEntryStore::previous(const QString& code) const
{
    return CodeBrowser(m_folder, m_fileName, table(), QStringLiteral("CODIGO")).previous(code);
}

std::optional<QString> AccountEntryStore::next(const QString& code) const
{
    return CodeBrowser(m_folder, m_fileName, table(), QStringLiteral("CODIGO")).next(code);
}

// Turns a copy of a shown account into a new open one for the following period. With the code
// cleared, save gives it the next free number; issue date, document, amount, party and remarks are
// carried over, while everything the settlement filled in is reset.
AccountEntry AccountEntryStore::reissue(AccountEntry shown)
{
    shown.code.clear();
    shown.state = AccountEntry::open();
    // Thirty days are added, not a calendar month: due 31 January 2025 becomes 2 March 2025. An
    // account without a due date stays without one.
    if (shown.due.isValid())
        shown.due = shown.due.addDays(30);
    shown.settled = QDate();
    shown.settledAmount = Money();
    shown.discount = Money();
    shown.surcharge = Money();
    shown.company.clear();
    shown.user.clear();
    return shown;
}

} // namespace tervix
