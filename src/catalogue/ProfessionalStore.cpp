/*
 * Moves professionals between the CLIENTE table of profi.mdb and ProfessionalRecord. The column
 * list, fromRow, fieldValues and the UPDATE text share one column order and have to change
 * together. Saving and removing attach the users file to the same connection and work in one
 * transaction, because a user is tied to its professional by nickname alone. Enrolling works on a
 * connection, and within a transaction, that its caller holds. The commission and table letter
 * helpers at the end touch no file and serve the window's fields.
 */
#include "catalogue/ProfessionalStore.h"

#include "data/CodeBrowser.h"
#include "data/Codes.h"
#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/Dates.h"
#include "data/StoredAmount.h"
#include "data/Transaction.h"
#include "foundation/UserPermissions.h"

namespace tervix {

namespace {

const QString ProfessionalFile = QStringLiteral("profi.mdb");
const QString UsersFile = QStringLiteral("a5us.Mdb");
const QString UsersAlias = QStringLiteral("us");
// Shorter codes come first and equal lengths compare as text, so "9" comes before "10"; plain text
// order would put "10" first.
const QString CodeOrder = QStringLiteral("length(CD), CD");

// fromRow reads these by position, 0 for CD up to 14 for A20. CD stays first because insertRow
// puts the code in front of the fourteen values of fieldValues.
const QString Columns = QStringLiteral("CD, A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11, A12, A13, A20");

// Columns, as a record is read.
QString selectedColumns()
{
    // Only reads take this form; insertRow names the plain columns.
    return ProfessionalStore::readColumns(Columns);
}

// A null QString becomes an empty one, so a field never set and a field emptied are stored alike,
// and no = comparison runs against NULL, which matches nothing.
QVariant text(const QString& s)
{
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}

// The caller must already have moved the query onto a row with next().
ProfessionalRecord fromRow(const Rows& q)
{
    ProfessionalRecord r;
    r.code = q.value(0).toString();
    r.nickname = q.value(1).toString();
    r.phone = q.value(2).toString();
    r.admitted = dates::fromStored(q.value(3).toString());
    r.address = q.value(4).toString();
    r.city = q.value(5).toString();
    r.postalCode = q.value(6).toString();
    r.fullName = q.value(7).toString();
    r.commission = Percent::fromStored(q.value(8));
    r.birthday = q.value(9).toString();
    r.function = q.value(10).toString();
    r.status = q.value(11).toString();
    r.tableLetter = q.value(12).toString();
    r.notes = q.value(13).toString();
    r.usesAgenda = q.value(14).toString() == QStringLiteral("1");
    return r;
}

// Gives the values of Columns without CD, in the same order. The code is left out because its
// place differs: first in the INSERT, last in the UPDATE, where it fills the WHERE.
QVariantList fieldValues(const ProfessionalRecord& r)
{
    // The commission goes in as its raw integer with four decimals, so 12.5 % is written as
    // 125000. The agenda flag is written as the text "1" or "0", which is what fromRow and the
    // agenda's board compare with.
    return {text(r.nickname),
            text(r.phone),
            dates::bindable(r.admitted),
            text(r.address),
            text(r.city),
            text(r.postalCode),
            text(r.fullName),
            qlonglong(r.commission.raw()),
            text(r.birthday),
            text(r.function),
            text(r.status),
            text(r.tableLetter),
            text(r.notes),
            QStringLiteral("%1").arg(r.usesAgenda ? 1 : 0)};
}

void insertRow(DataFile& file, const ProfessionalRecord& r)
{
    QVariantList insert{text(r.code)};
    insert << fieldValues(r);
    file.exec(QStringLiteral("INSERT INTO CLIENTE (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                  .arg(Columns),
              insert);
}

// The professionals of a nickname, letter case ignored, the first code first.
Rows byNickname(DataFile& file, const QString& column, const QString& nickname)
{
    // The column name is pasted into the SQL text, so it must be a fixed name from the code; the
    // nickname is bound. When several professionals share a nickname, the order and LIMIT 1 settle
    // on the lowest code.
    return file.query(
        QStringLiteral("SELECT %1 FROM CLIENTE WHERE A1 = ? COLLATE CASEFOLD ORDER BY %2 LIMIT 1")
            .arg(column, CodeOrder),
        {text(nickname)});
}

// Turns an empty result into nullopt, so "not found" differs from a code that is stored empty.
std::optional<QString> firstCode(Rows q)
{
    if (q.next())
        return q.value(0).toString();
    return std::nullopt;
}

} // namespace

QString ProfessionalStore::readColumns(const QString& fields)
{
    return storedamount::columns(QStringLiteral("CLIENTE"), fields, QStringLiteral("A8"));
}

std::optional<ProfessionalRecord> ProfessionalStore::load(const QString& code) const
{
    DataFile file(m_folder, ProfessionalFile);
    Rows q = file.query(QStringLiteral("SELECT %1 FROM CLIENTE WHERE CD = ?").arg(selectedColumns()),
                        {text(code)});
    if (!q.next())
        return std::nullopt;
    return fromRow(q);
}

ProfessionalRecord ProfessionalStore::save(ProfessionalRecord r)
{
    // Done before anything else, so that the stored row, the comparison with the old nickname and
    // the returned record all carry the same text.
    r.nickname = r.nickname.toUpper();
    DataFile file(m_folder, ProfessionalFile);
    // The users file joins this connection so that one transaction covers both the professional's
    // row and the rename of the user.
    file.attach(UsersFile, UsersAlias);
    Transaction transaction(file);
    // This read answers two questions: an invalid result means the code is new, and a valid one
    // holds the old nickname, which the UPDATE below overwrites.
    const QVariant stored =
        file.scalar(QStringLiteral("SELECT A1 FROM CLIENTE WHERE CD = ?"), {text(r.code)});
    if (!stored.isValid()) {
        insertRow(file, r);
    } else {
        QVariantList update = fieldValues(r);
        // The code comes last because its placeholder is the one in the WHERE clause.
        update << text(r.code);
        file.exec(QStringLiteral("UPDATE CLIENTE SET A1 = ?, A2 = ?, A3 = ?, A4 = ?, A5 = ?, A6 = ?, A7 = ?, "
                                 "A8 = ?, A9 = ?, A10 = ?, A11 = ?, A12 = ?, A13 = ?, A20 = ? WHERE CD = ?"),
                  update);
        // With ANA under codes 1 and 2, renaming code 1 to BIA finds code 2 still holding ANA and
        // leaves the user rows alone. Without code 2, the user ANA becomes BIA.
        const QString old = stored.toString();
        // While another professional carries the old nickname, its user is still theirs.
        if (old != r.nickname &&
            !file.scalar(QStringLiteral(
                             "SELECT 1 FROM CLIENTE WHERE A1 = ? COLLATE CASEFOLD AND CD <> ? LIMIT 1"),
                         {old, text(r.code)})
                 .isValid())
            UserPermissions::rename(file, UsersAlias, old, r.nickname);
    }
    // An exception in a step above skips this line, so the row and the rename are kept together or
    // not at all.
    transaction.commit();
    return r;
}

// Neither opens a file nor commits: the caller does both, so the new row stands or falls with the
// caller's other writes.
QString ProfessionalStore::enrol(DataFile& file, const QString& nickname, const QDate& admitted)
{
    // A professional found here is left untouched: the admission date is ignored and the answer is
    // the stored spelling, which may differ from the argument in letter case.
    Rows found = byNickname(file, QStringLiteral("A1"), nickname);
    if (found.next())
        return found.value(0).toString();
    // As a new record of the registry window starts.
    ProfessionalRecord r;
    // The tervix:: qualifier is needed, since the plain name would find the member nextCode, which
    // takes no arguments. Asking on the caller's connection also counts rows added earlier in its
    // transaction.
    r.code = tervix::nextCode(file, QStringLiteral("CLIENTE"), QStringLiteral("CD"), CodeWidth);
    r.nickname = nickname.toUpper();
    r.admitted = admitted;
    r.status = QStringLiteral("ATIVO");
    r.tableLetter = QStringLiteral("A");
    insertRow(file, r);
    return r.nickname;
}

bool ProfessionalStore::remove(const QString& code)
{
    DataFile file(m_folder, ProfessionalFile);
    file.attach(UsersFile, UsersAlias);
    Transaction transaction(file);
    // Read before the DELETE, because the user rows are found by the nickname and it is gone once
    // the row is.
    const QVariant nickname =
        file.scalar(QStringLiteral("SELECT A1 FROM CLIENTE WHERE CD = ?"), {text(code)});
    if (!nickname.isValid())
        return false;
    file.exec(QStringLiteral("DELETE FROM CLIENTE WHERE CD = ?"), {text(code)});
    UserPermissions::removeProfessional(file, UsersAlias, nickname.toString());
    transaction.commit();
    return true;
}

QString ProfessionalStore::nextCode() const
{
    DataFile file(m_folder, ProfessionalFile);
    return tervix::nextCode(file, QStringLiteral("CLIENTE"), QStringLiteral("CD"), CodeWidth);
}

int ProfessionalStore::count() const
{
    DataFile file(m_folder, ProfessionalFile);
    return file.scalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTE")).toInt();
}

QList<ProfessionalStore::ListRow> ProfessionalStore::list() const
{
    DataFile file(m_folder, ProfessionalFile);
    // Equal nicknames fall back to code order, which keeps the list stable between calls. The five
    // columns match the order of ListRow's fields, which are filled by position below.
    Rows q = file.query(
        QStringLiteral("SELECT A1, A2, A10, A11, A12 FROM CLIENTE ORDER BY A1 COLLATE CASEFOLD, %1")
            .arg(CodeOrder));
    QList<ListRow> rows;
    while (q.next())
        rows << ListRow{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                        q.value(3).toString(), q.value(4).toString()};
    return rows;
}

std::optional<QString> ProfessionalStore::findByNickname(const QString& nickname) const
{
    DataFile file(m_folder, ProfessionalFile);
    return firstCode(byNickname(file, QStringLiteral("CD"), nickname));
}

std::optional<QString> ProfessionalStore::first() const
{
    // Each of the four browsing calls builds a CodeBrowser for that one step, over the key column
    // CD, so no position is kept between calls.
    return CodeBrowser(m_folder, ProfessionalFile, QStringLiteral("CLIENTE"), QStringLiteral("CD")).first();
}

std::optional<QString> ProfessionalStore::last() const
{
    return CodeBrowser(m_folder, ProfessionalFile, QStringLiteral("CLIENTE"), QStringLiteral("CD")).last();
}

std::optional<QString> ProfessionalStore::previous(const QString& code) const
{
    return CodeBrowser(m_folder, ProfessionalFile, QStringLiteral("CLIENTE"), QStringLiteral("CD"))
        .previous(code);
}

std::optional<QString> ProfessionalStore::next(const QString& code) const
{
    return CodeBrowser(m_folder, ProfessionalFile, QStringLiteral("CLIENTE"), QStringLiteral("CD"))
        .next(code);
}

std::optional<Percent> ProfessionalStore::parseCommission(const QString& typed)
{
    if (typed.isEmpty())
        return Percent();
    // Compares with the plain digits 0 to 9, so a sign, a space, a comma or a digit of another
    // script is refused.
    for (QChar c : typed)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    // A commission is a share of the sale: never more than all of it. (Checked on the digits'
    // count first, so a long text never overflows.)
    if (typed.size() > 9 || typed.toLongLong() > 100)
        return std::nullopt;
    // The text counts as whole percents: "35" gives 35 % and "007" gives 7 %. The limit of nine
    // characters counts leading zeros too, so "0000000100" is refused although its value is 100.
    return Percent::fromUnits(typed.toLongLong());
}

QString ProfessionalStore::commissionText(Percent commission)
{
    // Four decimals are always written, which the trimming below relies on: 125000 gives "12,5000"
    // and then "12,5".
    QString shown = fixed::format(commission.raw(), 4, false);
    // The comma stops this loop, so zeros of the whole part survive: "10,0000" becomes "10," and,
    // once the comma is dropped, "10".
    while (shown.endsWith(u'0'))
        shown.chop(1);
    if (shown.endsWith(u','))
        shown.chop(1);
    return shown;
}

QString ProfessionalStore::tableLetter(const QString& typed)
{
    if (typed == QStringLiteral("A") || typed == QStringLiteral("B") || typed == QStringLiteral("C"))
        return typed;
    return QStringLiteral("A");
}

} // namespace tervix
