/*
 * Moves the online login between memory and the first row of zolmaric, the password passing
 * through SecretBox both ways. load() and save() choose the row by the same query, so they agree
 * on which one it is. protectStoredPassword() upgrades a clear password by a load() followed by a
 * save().
 */
#include "foundation/OnlineLogin.h"

#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/Transaction.h"
#include "foundation/SecretBox.h"

namespace tervix {

using namespace Qt::StringLiterals;

namespace {

const QString LoginFile = QStringLiteral("zolmaric.Mdb");
// rowid stands first because firstRowId() takes the scalar as the id; load() reads columns 1 to 3.
const QString FirstRow = QStringLiteral("SELECT rowid, a1, a2, ema FROM zolmaric ORDER BY a1 LIMIT 1");

qint64 firstRowId(DataFile& file)
{
    const QVariant id = file.scalar(FirstRow);
    return id.isValid() ? id.toLongLong() : -1;
}

} // namespace

OnlineLogin OnlineLogin::load(DataFolder& folder, const SecretBox& box)
{
    OnlineLogin login;
    QString stored;
    {
        // The inner block ends the use of the file before unprotect() goes to the key file.
        DataFile file(folder, LoginFile);
        Rows q = file.query(FirstRow);
        if (!q.next())
            return login;
        login.cpf = q.value(1).toString();
        stored = q.value(2).toString();
        login.email = q.value(3).toString();
    }
    login.password = box.unprotect(stored);
    return login;
}

void OnlineLogin::save(DataFolder& folder, const SecretBox& box) const
{
    // Done before the file is opened, so a key failure throws with the row untouched.
    const QString protectedPassword = box.protect(password);
    DataFile file(folder, LoginFile);
    // A password kept in clear by an earlier installation must not survive in the file's free
    // space once it is written over.
    file.exec(QStringLiteral("PRAGMA secure_delete = ON"));
    Transaction tx(file);
    const qint64 id = firstRowId(file);
    if (id < 0)
        file.exec(QStringLiteral("INSERT INTO zolmaric (a1, a2, ema) VALUES (?, ?, ?)"),
                  {cpf, protectedPassword, email});
    else
        file.exec(QStringLiteral("UPDATE zolmaric SET a1 = ?, a2 = ?, ema = ? WHERE rowid = ?"),
                  {cpf, protectedPassword, email, id});
    tx.commit();
}

void OnlineLogin::protectStoredPassword(DataFolder& folder, const SecretBox& box)
{
    QString stored;
    {
        DataFile file(folder, LoginFile);
        Rows q = file.query(FirstRow);
        if (!q.next())
            return;
        stored = q.value(2).toString();
    }
    // load() returns a clear password as it stands, and save() then writes it protected.
    if (!stored.isEmpty() && !SecretBox::isProtected(stored))
        load(folder, box).save(folder, box);
}

} // namespace tervix
