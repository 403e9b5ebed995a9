/*
 * Loads and saves the salon's data as the first row of C15 in NOME order. Both saves go through
 * writeProfile(), which leaves the transaction and the commit to its caller. That lets
 * saveWithOnlineEmail() put the login's e-mail under the same commit.
 */
#include "foundation/SalonProfile.h"

#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/Transaction.h"

namespace tervix {

using namespace Qt::StringLiterals;

namespace {

const QString ProfileFile = QStringLiteral("C15.Mdb");

// The table name goes into the SQL as text, so it must be a fixed name from the caller, qualified
// as "main.C15" when a second file is attached.
void writeProfile(DataFile& file, const QString& table, const SalonProfile& p)
{
    const QVariant id = file.scalar(QStringLiteral("SELECT rowid FROM %1 ORDER BY NOME LIMIT 1").arg(table));
    // This order must match the column lists of both statements below; the e-mail goes into IE.
    const QVariantList values{p.name, p.phone, p.address, p.city, p.taxNumber, p.email};
    if (!id.isValid()) {
        file.exec(
            QStringLiteral("INSERT INTO %1 (NOME, FONE, \"END\", CIDADE, CNPJ, IE) VALUES (?, ?, ?, ?, ?, ?)")
                .arg(table),
            values);
        return;
    }
    file.exec(
        QStringLiteral(
            "UPDATE %1 SET NOME = ?, FONE = ?, \"END\" = ?, CIDADE = ?, CNPJ = ?, IE = ? WHERE rowid = ?")
            .arg(table),
        QVariantList(values) << id);
}

} // namespace

SalonProfile SalonProfile::load(DataFolder& folder)
{
    SalonProfile p;
    DataFile file(folder, ProfileFile);
    // END is an SQL keyword, so the column name needs its quotes.
    Rows q = file.query(QStringLiteral("SELECT NOME, FONE, \"END\", CIDADE, CNPJ, IE, comp, x10, FAX, "
                                            "BAIRRO, UF FROM C15 ORDER BY NOME LIMIT 1"));
    if (!q.next())
        return p;
    p.name = q.value(0).toString();
    p.phone = q.value(1).toString();
    p.address = q.value(2).toString();
    p.city = q.value(3).toString();
    p.taxNumber = q.value(4).toString();
    p.email = q.value(5).toString();
    p.mailFolder = q.value(6).toString();
    p.colourTheme = q.value(7).toString();
    p.fax = q.value(8).toString();
    p.district = q.value(9).toString();
    p.state = q.value(10).toString();
    return p;
}

void SalonProfile::save(DataFolder& folder) const
{
    DataFile file(folder, ProfileFile);
    Transaction tx(file);
    writeProfile(file, QStringLiteral("C15"), *this);
    tx.commit();
}

void SalonProfile::saveWithOnlineEmail(DataFolder& folder) const
{
    DataFile file(folder, ProfileFile);
    // Attached as "login", the second file is reached through the same connection and so falls
    // under the transaction opened next.
    file.attach(QStringLiteral("zolmaric.Mdb"), QStringLiteral("login"));
    Transaction tx(file);
    writeProfile(file, QStringLiteral("main.C15"), *this);
    const QVariant id = file.scalar(QStringLiteral("SELECT rowid FROM login.zolmaric ORDER BY a1 LIMIT 1"));
    // Without a login row, one is made with an empty CPF and password to hold the e-mail.
    if (id.isValid())
        file.exec(QStringLiteral("UPDATE login.zolmaric SET ema = ? WHERE rowid = ?"), {email, id});
    else
        file.exec(QStringLiteral("INSERT INTO login.zolmaric (a1, a2, ema) VALUES ('', '', ?)"), {email});
    tx.commit();
}

// Compares the same six fields that writeProfile() stores, so two profiles differing just in fax
// count as the same.
bool SalonProfile::sameShownFields(const SalonProfile& o) const
{
    return name == o.name && phone == o.phone && address == o.address && city == o.city &&
           taxNumber == o.taxNumber && email == o.email;
}

} // namespace tervix
