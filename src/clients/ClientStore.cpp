/*
 * Reads, checks and writes the rows of the CLIENTE table. The methods share no connection or
 * cached row, only the folder reference, so a caller sees what is stored at the moment of its
 * call. The longest path is save(): it checks the fields, brings them to their stored form, asks
 * inside a transaction who owns the code, gives shared photos a copy and then updates or inserts
 * the row. The look-ups and the browsing calls answer a code, which the caller passes to load()
 * for the whole record. Reading and writing both depend on the one column order in `Columns`.
 */
#include "clients/ClientStore.h"

#include "catalogue/Professionals.h"
#include "clients/ClientPhotos.h"
#include "data/CodeBrowser.h"
#include "data/Codes.h"
#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/Dates.h"
#include "data/NamePageModel.h"
#include "data/TextCollation.h"
#include "data/Transaction.h"
#include "foundation/NumberReading.h"

#include <QDir>
#include <QFile>

namespace tervix {

namespace {

const QString ClientFile = QStringLiteral("CLIENTE.Mdb");

// The order is a contract: fromRow() reads by position, values() lists the same fields after the
// code, and the INSERT in save() names its columns from here. The UPDATE spells its columns out,
// so a new column has to be added there too, with one more placeholder in both statements.
const QString Columns =
    QStringLiteral("CD, A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11, A12, A13, A14, A19, A20, "
                   "FOTO2, FOTO3");

// The query must already stand on a row, as load() ensures with next(). Position 15 is A19, not
// A15, because the list jumps from A14 to A19.
ClientRecord fromRow(const Rows& q)
{
    ClientRecord r;
    r.code = q.value(0).toString();
    r.name = q.value(1).toString();
    r.phone = q.value(2).toString();
    r.registered = dates::fromStored(q.value(3).toString());
    r.address = q.value(4).toString();
    r.city = q.value(5).toString();
    r.postalCode = q.value(6).toString();
    r.phone2 = q.value(7).toString();
    r.phone3 = q.value(8).toString();
    r.birthday = q.value(9).toString();
    r.registeredBy = q.value(10).toString();
    r.status = q.value(11).toString();
    r.photo1 = q.value(12).toString();
    r.notes = q.value(13).toString();
    r.email = q.value(14).toString();
    r.cpf = q.value(15).toString();
    r.rg = q.value(16).toString();
    r.photo2 = q.value(17).toString();
    r.photo3 = q.value(18).toString();
    return r;
}

// Gives the 18 values after the code, in the order of `Columns`. The code is left out because the
// INSERT needs it first and the UPDATE needs it last.
QVariantList values(const ClientRecord& r)
{
    return {r.name,         r.phone,  dates::bindable(r.registered),
            r.address,      r.city,   r.postalCode,
            r.phone2,       r.phone3, r.birthday,
            r.registeredBy, r.status, r.photo1,
            r.notes,        r.email,  r.cpf,
            r.rg,           r.photo2, r.photo3};
}

// An empty text answers false, since the loop alone would let it pass as all digits.
bool allDigits(const QString& t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (!c.isDigit())
            return false;
    return true;
}

// The look-ups that end here have no ORDER BY, so when several clients match, the answer is
// whichever row the database yields first.
std::optional<QString> firstCode(Rows q)
{
    if (q.next())
        return q.value(0).toString();
    return std::nullopt;
}

// Codes in numeric order: zero-padded digits of one width sort as text, a longer code after.
const QString CodeOrder = QStringLiteral("length(CD), CD");

// The photo files a save copied; those still listed when it ends are removed.
struct PhotoCopies
{
    // Held by reference, so it has to outlive this object; save() declares `photos` before
    // `copies`, and locals are destroyed in reverse order.
    const ClientPhotos& photos;
    QStringList made;

    explicit PhotoCopies(const ClientPhotos& p) : photos(p) {}
    // A second guard with the same list could delete files that a committed row already names.
    PhotoCopies(const PhotoCopies&) = delete;
    PhotoCopies& operator=(const PhotoCopies&) = delete;
    // Runs on every way out of save(), an exception included. After a commit the list is empty and
    // nothing is deleted.
    ~PhotoCopies()
    {
        for (const QString& name : made)
            QFile::remove(QDir(photos.folderPath()).filePath(name));
    }
};

} // namespace

// Only a reference is kept, so the folder object must outlive the store.
ClientStore::ClientStore(const DataFolder& folder) : m_folder(folder) {}

QString ClientStore::cardCode(const QString& answer)
{
    return padCode(answer, CodeWidth);
}

// The code is compared as given, without padding, so the caller passes the full form that
// cardCode() or a look-up answers.
std::optional<ClientRecord> ClientStore::load(const QString& code) const
{
    DataFile file(m_folder, ClientFile);
    Rows q = file.query(QStringLiteral("SELECT %1 FROM CLIENTE WHERE CD = ?").arg(Columns), {code});
    if (!q.next())
        return std::nullopt;
    return fromRow(q);
}

ClientStore::SaveResult ClientStore::save(ClientRecord r, const QString& shownCode)
{
    SaveResult result;
    if (r.name.trimmed().isEmpty()) {
        result.message = QStringLiteral("O campo [Nome], não pode ficar em branco.");
        return result;
    }
    const QString typed = r.code.trimmed();
    if (typed.isEmpty()) {
        result.message = QStringLiteral("O campo [Código], não pode ficar em branco.");
        return result;
    }
    if (!allDigits(typed)) {
        result.message = QStringLiteral("O código do cliente deve conter somente números.");
        return result;
    }
    // Padding comes before the comparison with `own` and the query: "7" and "00007" must count as
    // one code.
    r.code = padCode(typed, CodeWidth);
    r.name = r.name.toUpper();
    r.birthday = digitsOf(r.birthday);
    r.cpf = digitsOf(r.cpf);
    // An address pasted with a blank around it would never send.
    r.email = r.email.trimmed();
    // For a new client this stays empty and can't equal r.code, which is never empty here, so an
    // existing row with the typed code is always refused.
    const QString own = shownCode.trimmed().isEmpty() ? QString() : padCode(shownCode, CodeWidth);

    DataFile file(m_folder, ClientFile);
    // Opened before the look-up, so the ownership check and the write belong to one transaction.
    Transaction tx(file);
    Rows existing = file.query(QStringLiteral("SELECT A1 FROM CLIENTE WHERE CD = ?"), {r.code});
    const bool exists = existing.next();
    // With 00007 shown and 12 typed, a stored 00012 is refused. If 00012 is free, a new row is
    // added under it and the row of 00007 stays as it was.
    if (exists && r.code != own) {
        result.message = QStringLiteral("O código %1 já pertence ao cliente %2. Nada foi gravado; "
                                        "clique em Novo para cadastrar um novo cliente.")
                             .arg(r.code, existing.value(0).toString());
        return result;
    }
    // Ends the SELECT, so that no half-read statement is open on this connection during the write
    // and the commit.
    existing.finish();

    // A photo file named by another client (a record copied under a new code) gets a copy of
    // its own, so two clients never share one file. The copies belong to the save: when it does
    // not reach its commit they are removed again, and `fotos` keeps no file that no client names.
    ClientPhotos photos(m_folder);
    PhotoCopies copies(photos);
    for (int slot = 1; slot <= 3; ++slot) {
        const QString name = r.photo(slot).trimmed();
        r.setPhoto(slot, name);
        // The client's own row is left out of the search, so saving a client again does not copy
        // the photos that only this client names.
        if (!name.isEmpty() && photoUsedByOther(name, r.code)) {
            r.setPhoto(slot, photos.copyFor(r.code, slot, name));
            // Only a changed name stands for a new file. An unchanged name is still the other
            // client's file, and listing it would delete that file if the save failed.
            if (r.photo(slot) != name)
                copies.made << r.photo(slot);
        }
    }

    // The name's folded copy and sort key go with it, for the look-ups by name and the lists in
    // name order (see the schema).
    QVariantList v = values(r);
    v << text::folded(r.name) << text::sortKey(r.name);
    if (exists) {
        // The code goes last, for the WHERE: 18 values, two name keys and the code fill the 21
        // placeholders.
        v << r.code;
        file.exec(QStringLiteral(
                      "UPDATE CLIENTE SET x1 = '', A1 = ?, A2 = ?, A3 = ?, A4 = ?, A5 = ?, A6 = ?, A7 = ?, "
                      "A8 = ?, A9 = ?, A10 = ?, A11 = ?, A12 = ?, A13 = ?, A14 = ?, A19 = ?, A20 = ?, "
                      "FOTO2 = ?, FOTO3 = ?, NOMEBUSCA = ?, NOMEORDEM = ? WHERE CD = ?"),
                  v);
    } else {
        // The code goes first because `Columns` starts with CD; the two name keys stay at the end,
        // which again makes 21 values.
        v.prepend(r.code);
        file.exec(
            QStringLiteral(
                "INSERT INTO CLIENTE (x1, %1, NOMEBUSCA, NOMEORDEM) VALUES ('', ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(Columns),
            v);
    }
    tx.commit();
    // Must follow the commit: if commit() throws, the list is still full and the copies are
    // removed.
    copies.made.clear();
    result.ok = true;
    result.saved = r;
    return result;
}

// Answers false when no row has the code.
bool ClientStore::remove(const QString& code)
{
    DataFile file(m_folder, ClientFile);
    Rows q = file.query(QStringLiteral("DELETE FROM CLIENTE WHERE CD = ?"), {code});
    return q.numRowsAffected() > 0;
}

QString ClientStore::nextCode() const
{
    DataFile file(m_folder, ClientFile);
    // The namespace is needed, as the member of the same name hides the free function.
    return tervix::nextCode(file, QStringLiteral("CLIENTE"), QStringLiteral("CD"), CodeWidth);
}

int ClientStore::count() const
{
    DataFile file(m_folder, ClientFile);
    return file.scalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTE")).toInt();
}

NameIndex ClientStore::nameIndex()
{
    return {ClientFile, QStringLiteral("CLIENTE"), QStringLiteral("A1"), QStringLiteral("NOMEBUSCA")};
}

QStringList ClientStore::professionals() const
{
    return professionalNicknames(m_folder);
}

std::optional<QString> ClientStore::first() const
{
    return CodeBrowser(m_folder, ClientFile, QStringLiteral("CLIENTE"), QStringLiteral("CD")).first();
}

std::optional<QString> ClientStore::last() const
{
    return CodeBrowser(m_folder, ClientFile, QStringLiteral("CLIENTE"), QStringLiteral("CD")).last();
}

std::optional<QString> ClientStore::previous(const QString& code) const
{
    return CodeBrowser(m_folder, ClientFile, QStringLiteral("CLIENTE"), QStringLiteral("CD")).previous(code);
}

std::optional<QString> ClientStore::next(const QString& code) const
{
    return CodeBrowser(m_folder, ClientFile, QStringLiteral("CLIENTE"), QStringLiteral("CD")).next(code);
}

// Compares with the folded copy that save() writes beside the name, so a row without that copy is
// not found.
std::optional<QString> ClientStore::findByName(const QString& name) const
{
    if (name.isEmpty())
        return std::nullopt;
    DataFile file(m_folder, ClientFile);
    return firstCode(
        file.query(QStringLiteral("SELECT CD FROM CLIENTE WHERE NOMEBUSCA = ?"), {text::folded(name)}));
}

// The argument must be bare digits, the form save() stores; with the dots and the dash it would
// match nothing.
std::optional<QString> ClientStore::findByCpf(const QString& cpfDigits) const
{
    DataFile file(m_folder, ClientFile);
    return firstCode(file.query(QStringLiteral("SELECT CD FROM CLIENTE WHERE A19 = ?"), {cpfDigits}));
}

// No punctuation is removed: "(11) 3456-7890" does not find a client stored as "1134567890".
std::optional<QString> ClientStore::findByPhone(const QString& phone) const
{
    DataFile file(m_folder, ClientFile);
    return firstCode(
        file.query(QStringLiteral("SELECT CD FROM CLIENTE WHERE A2 = ? COLLATE CASEFOLD"), {phone}));
}

// The value selected is irrelevant; a valid result means that a row was found. An empty name is
// turned away first because it would match clients who have no photo.
bool ClientStore::photoUsedByOther(const QString& fileName, const QString& code) const
{
    if (fileName.isEmpty())
        return false;
    DataFile file(m_folder, ClientFile);
    return file
        .scalar(QStringLiteral("SELECT 1 FROM CLIENTE WHERE CD <> ? AND (A12 = ? COLLATE CASEFOLD OR "
                               "FOTO2 = ? COLLATE CASEFOLD OR FOTO3 = ? COLLATE CASEFOLD) LIMIT 1"),
                {code, fileName, fileName, fileName})
        .isValid();
}

bool ClientStore::photoInUse(const QString& fileName) const
{
    if (fileName.isEmpty())
        return false;
    DataFile file(m_folder, ClientFile);
    return file
        .scalar(QStringLiteral("SELECT 1 FROM CLIENTE WHERE A12 = ? COLLATE CASEFOLD OR "
                               "FOTO2 = ? COLLATE CASEFOLD OR FOTO3 = ? COLLATE CASEFOLD LIMIT 1"),
                {fileName, fileName, fileName})
        .isValid();
}

} // namespace tervix
