/*
 * Keeps suppliers in one data file and their contacts in another, joined by the supplier code.
 * Each operation opens the file it needs for that call alone, so the store holds no connection or
 * cached rows between calls. Saving and deleting attach the contacts file to the suppliers file
 * and change both inside one transaction; they catch DataError and report it to the caller, while
 * the reading methods let it pass through. A save also rewrites the folded name and sort key, on
 * which the ordered lists depend.
 */
#include "suppliers/SupplierStore.h"

#include "data/Codes.h"
#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/Dates.h"
#include "data/NamePageModel.h"
#include "data/TextCollation.h"
#include "data/Transaction.h"
#include "suppliers/SupplierFields.h"

#include <QSqlRecord>

namespace tervix {

namespace {

const QString SuppliersFile = QStringLiteral("FORNEX.Mdb");
const QString ContactsFile = QStringLiteral("FORNE2.Mdb");
const QString CarriersFile = QStringLiteral("TRAN.mdb");

// The columns in the order the supplier is written; a4 is the date.
const QString Columns = QStringLiteral(
    "a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a14, a15, a16, a17, a18, a19, a20, a21, a24, a34");

// Columns are looked up by name, so reading does not depend on their order in the table. A null
// column becomes an empty string.
QString text(const Rows& q, const char* field)
{
    return q.value(QString::fromLatin1(field)).toString();
}

SupplierRecord recordOf(const Rows& q)
{
    SupplierRecord r;
    r.code = text(q, "a1");
    r.name = text(q, "a2");
    r.tradeName = text(q, "a3");
    r.registered = dates::fromStored(text(q, "a4"));
    r.phone1 = text(q, "a5");
    r.phone2 = text(q, "a6");
    r.fax = text(q, "a7");
    r.taxpayer = text(q, "a8");
    r.stateRegistration = text(q, "a9");
    r.address = text(q, "a10");
    r.district = text(q, "a11");
    r.city = text(q, "a14");
    r.state = text(q, "a15");
    r.postalCode = text(q, "a16");
    r.site = text(q, "a17");
    r.bank = text(q, "a18");
    r.branch = text(q, "a19");
    r.productLine = text(q, "a20");
    r.account = text(q, "a21");
    r.carrier = text(q, "a24");
    r.remarks = text(q, "a34");
    return r;
}

// The order must match Columns, followed by NOMEBUSCA and NOMEORDEM: 21 fields plus 2 keys make 23
// values. The code has to stay first because the UPDATE in save() drops it by position. The state
// is cut to 2 characters and the postal code to 10, so longer input is shortened without a
// message. Both keys come from the name, so a renamed supplier moves in the lists.
QVariantList valuesOf(const SupplierRecord& r)
{
    return {r.code,
            r.name,
            r.tradeName,
            dates::bindable(r.registered),
            r.phone1,
            r.phone2,
            r.fax,
            r.taxpayer,
            r.stateRegistration,
            r.address,
            r.district,
            r.city,
            r.state.left(2),
            r.postalCode.left(10),
            r.site,
            r.bank,
            r.branch,
            r.productLine,
            r.account,
            r.carrier,
            r.remarks,
            text::folded(r.name),
            text::sortKey(r.name)};
}

// Fresh results stand before the first row, so next() must succeed before any value is read. No
// row gives nullopt.
std::optional<SupplierRecord> firstRecord(Rows q)
{
    if (!q.next())
        return std::nullopt;
    return recordOf(q);
}

} // namespace

SupplierStore::SupplierStore(const DataFolder& folder) : m_folder(folder) {}

std::optional<SupplierRecord> SupplierStore::load(const QString& code) const
{
    DataFile f(m_folder, SuppliersFile);
    // If several rows share a code, the lowest rowid decides which one is returned.
    return firstRecord(
        f.query(QStringLiteral("SELECT * FROM CLI WHERE a1 = ? ORDER BY rowid LIMIT 1"), {code}));
}

std::optional<SupplierRecord> SupplierStore::findByName(const QString& name) const
{
    DataFile f(m_folder, SuppliersFile);
    // The whole name must match under the CASEFOLD collation; this is not a prefix search. Among
    // equal names the lowest rowid wins.
    return firstRecord(f.query(
        QStringLiteral("SELECT * FROM CLI WHERE a2 = ? COLLATE CASEFOLD ORDER BY rowid LIMIT 1"), {name}));
}

QList<SupplierContact> SupplierStore::contacts(const QString& code) const
{
    DataFile f(m_folder, ContactsFile);
    Rows q = f.query(QStringLiteral("SELECT A1, A2, A3 FROM CLI WHERE CD = ? ORDER BY rowid"), {code});
    QList<SupplierContact> out;
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

SupplierStore::SaveResult SupplierStore::save(SupplierRecord record, const QList<SupplierContact>& contacts)
{
    SaveResult result;
    // The name and taxpayer checks come before any file is opened, so a refused record leaves the
    // data untouched.
    if (record.name.trimmed().isEmpty()) {
        result.message = QStringLiteral("O campo Razão Social, não pode ficar em branco.");
        return result;
    }
    // No message service is passed: the refusal travels back in the result, and the caller decides
    // how to show it.
    const auto taxpayer = supplierfields::checkTaxpayer(record.taxpayer, nullptr);
    if (taxpayer.kind == supplierfields::TaxpayerCheck::Kind::Refused) {
        result.message = QStringLiteral("CNPJ / CPF inválido: corrija ou apague o número antes de gravar.");
        return result;
    }
    // The checked number has lost its surrounding spaces, and one made only of spaces is stored as
    // empty.
    record.taxpayer = taxpayer.number;
    try {
        DataFile f(m_folder, SuppliersFile);
        // Attaching lets one connection, and so one transaction, cover both files; a supplier is
        // not committed without its contacts.
        f.attach(ContactsFile, QStringLiteral("contacts"));
        Transaction t(f);
        // A blank code means a new supplier, whose code is chosen inside the transaction that
        // inserts it. A given code is padded first, so that the lookups below compare it in its
        // stored form.
        record.code = record.code.trimmed().isEmpty()
                          ? tervix::nextCode(f, QStringLiteral("CLI"), QStringLiteral("a1"), CodeWidth)
                          : padCode(record.code, CodeWidth);
        // Built only after the code is settled, because the list takes a copy of it.
        const QVariantList values = valuesOf(record);
        // The stored row, not the caller, decides between update and insert: a given code that is
        // not in the table is inserted under that code.
        if (f.scalar(QStringLiteral("SELECT 1 FROM CLI WHERE a1 = ?"), {record.code}).isValid()) {
            // mid(1) drops the leading code, leaving 22 values for the SET list; the code is then
            // added at the end for the WHERE. Columns not named here keep their stored values.
            f.exec(QStringLiteral(
                       "UPDATE CLI SET a2 = ?, a3 = ?, a4 = ?, a5 = ?, a6 = ?, a7 = ?, a8 = ?, a9 = ?, "
                       "a10 = ?, a11 = ?, a14 = ?, a15 = ?, a16 = ?, a17 = ?, a18 = ?, a19 = ?, "
                       "a20 = ?, a21 = ?, a24 = ?, a34 = ?, NOMEBUSCA = ?, NOMEORDEM = ? WHERE a1 = ?"),
                   values.mid(1) + QVariantList{record.code});
        } else {
            // Columns fills %1 with 21 names, and the two search columns bring the placeholders to
            // 23. A new field must be added to Columns, valuesOf(), recordOf(), the UPDATE and
            // this placeholder list together.
            f.exec(QStringLiteral(
                       "INSERT INTO CLI (%1, NOMEBUSCA, NOMEORDEM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                       .arg(Columns),
                   values);
        }
        // Contacts are replaced as a whole, so one missing from the given list is deleted. They
        // are inserted in list order because contacts() reads them back by rowid.
        f.exec(QStringLiteral("DELETE FROM contacts.CLI WHERE CD = ?"), {record.code});
        for (const SupplierContact& c : contacts) {
            // Rows without a name are skipped rather than refused, so a blank line in the list
            // does not stop the save.
            if (c.name.trimmed().isEmpty())
                continue;
            f.exec(QStringLiteral("INSERT INTO contacts.CLI (CD, A1, A2, A3) VALUES (?, ?, ?, ?)"),
                   {record.code, c.name, c.email, c.birthday});
        }
        t.commit();
        // Set only after the commit, so a failed save does not hand back a code that was never
        // stored.
        result.ok = true;
        result.code = record.code;
    } catch (const DataError& e) {
        // The technical detail goes to the log, and the caller gets the message meant for the
        // user.
        qWarning("%s", qPrintable(e.detail()));
        result.message = e.message();
    }
    return result;
}

bool SupplierStore::remove(const QString& code, QString* error)
{
    try {
        DataFile f(m_folder, SuppliersFile);
        f.attach(ContactsFile, QStringLiteral("contacts"));
        Transaction t(f);
        // The code is used exactly as given, without the padding save() applies. Neither DELETE
        // checks that a row existed.
        f.exec(QStringLiteral("DELETE FROM CLI WHERE a1 = ?"), {code});
        f.exec(QStringLiteral("DELETE FROM contacts.CLI WHERE CD = ?"), {code});
        t.commit();
        return true;
    } catch (const DataError& e) {
        qWarning("%s", qPrintable(e.detail()));
        // The caller may pass null when the return value is enough.
        if (error)
            *error = e.message();
        return false;
    }
}

QString SupplierStore::nextCode() const
{
    DataFile f(m_folder, SuppliersFile);
    // This only looks at the next code and reserves nothing; save() picks its own, which may
    // differ if another supplier was stored meanwhile. The namespace is spelled out because the
    // member of the same name hides the free function.
    return tervix::nextCode(f, QStringLiteral("CLI"), QStringLiteral("a1"), CodeWidth);
}

int SupplierStore::count() const
{
    DataFile f(m_folder, SuppliersFile);
    return f.scalar(QStringLiteral("SELECT COUNT(*) FROM CLI")).toInt();
}

NameIndex SupplierStore::nameIndex()
{
    return {SuppliersFile, QStringLiteral("CLI"), QStringLiteral("a2"), QStringLiteral("NOMEBUSCA")};
}

QStringList SupplierStore::names() const
{
    DataFile f(m_folder, SuppliersFile);
    // The sort key leads, then the folded name, and the code settles equal names so that their
    // order is stable. list() uses the same order, so both show suppliers in the same sequence.
    return f.column(QStringLiteral("SELECT a2 FROM CLI ORDER BY NOMEORDEM, NOMEBUSCA, a1"));
}

QList<SupplierListRow> SupplierStore::list() const
{
    DataFile f(m_folder, SuppliersFile);
    Rows q =
        f.query(QStringLiteral("SELECT a1, a2, a5, a20 FROM CLI ORDER BY NOMEORDEM, NOMEBUSCA, a1"));
    QList<SupplierListRow> out;
    while (q.next())
        out.append(
            {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return out;
}

QStringList SupplierStore::codes() const
{
    DataFile f(m_folder, SuppliersFile);
    return f.column(QStringLiteral("SELECT a1 FROM CLI ORDER BY a1"));
}

std::optional<QString> SupplierStore::first() const
{
    // Reads every code to take one end of the list; last() does the same. An empty table gives
    // nullopt.
    const QStringList all = codes();
    if (all.isEmpty())
        return std::nullopt;
    return all.first();
}

std::optional<QString> SupplierStore::last() const
{
    const QStringList all = codes();
    if (all.isEmpty())
        return std::nullopt;
    return all.last();
}

std::optional<QString> SupplierStore::previous(const QString& code) const
{
    DataFile f(m_folder, SuppliersFile);
    // An unknown code gives nullopt instead of its nearest neighbour, the same answer as for the
    // first supplier. With 000001 and 000003 stored, 000003 leads to 000001, while 000002 and
    // 000001 both give nullopt.
    if (!f.scalar(QStringLiteral("SELECT 1 FROM CLI WHERE a1 = ?"), {code}).isValid())
        return std::nullopt;
    const QVariant v =
        f.scalar(QStringLiteral("SELECT a1 FROM CLI WHERE a1 < ? ORDER BY a1 DESC LIMIT 1"), {code});
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

std::optional<QString> SupplierStore::next(const QString& code) const
{
    DataFile f(m_folder, SuppliersFile);
    // Mirrors previous(): the code must exist, and the last one has no successor. The strict
    // comparison also steps past rows that repeat the same code.
    if (!f.scalar(QStringLiteral("SELECT 1 FROM CLI WHERE a1 = ?"), {code}).isValid())
        return std::nullopt;
    const QVariant v =
        f.scalar(QStringLiteral("SELECT a1 FROM CLI WHERE a1 > ? ORDER BY a1 LIMIT 1"), {code});
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

QStringList SupplierStore::carriers() const
{
    DataFile f(m_folder, CarriersFile);
    // coalesce turns a null name into an empty one, which the filter drops together with names
    // made only of spaces.
    return f.column(
        QStringLiteral("SELECT a2 FROM cli WHERE trim(coalesce(a2, '')) <> '' ORDER BY a2 COLLATE CASEFOLD"));
}

} // namespace tervix
