/*
 * Reads and writes the e-mail account kept in one database row, and builds from it the SmtpServer
 * that a send needs. The password passes through SecretBox in both directions, so it is plain in
 * memory and protected in the row. The file of certificate authorities comes from QSettings
 * instead, and is looked up each time connection is called.
 */
#include "communication/SmtpSettings.h"

#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/Transaction.h"
#include "foundation/SecretBox.h"

#include <QSettings>

namespace tervix {

namespace {

const QString SettingsFile = QStringLiteral("ema1.MDB");
// The rowid comes first, so A1 to A6 are values 1 to 6 in load. The same query gives save the row
// to update, which keeps both on the same row.
const QString FirstRow =
    QStringLiteral("SELECT rowid, A1, A2, A3, A4, A5, A6 FROM ema1 ORDER BY rowid LIMIT 1");

} // namespace

const char* const SmtpSettings::CaFileSetting = "Email/caFile";

SmtpSettings SmtpSettings::load(DataFolder& folder, const SecretBox& box)
{
    SmtpSettings s;
    QString stored;
    {
        DataFile file(folder, SettingsFile);
        Rows q = file.query(FirstRow);
        // Without a row, the result keeps its empty fields and no password is unprotected.
        if (!q.next())
            return s;
        s.sender = q.value(1).toString();
        s.server = q.value(2).toString();
        s.user = q.value(3).toString();
        stored = q.value(4).toString();
        s.stopEvery = q.value(5).toString();
        s.software = q.value(6).toString();
    }
    // The file and the query are closed by now. The error is thrown again with words that tell the
    // user what to do, keeping the original detail for diagnosis.
    try {
        s.password = box.unprotect(stored);
    } catch (const DataError& e) {
        throw DataError(
            QStringLiteral("A senha SMTP guardada não pode ser lida com a chave desta instalação; "
                           "digite a senha de novo e clique em Grava."),
            e.detail());
    }
    return s;
}

void SmtpSettings::save(DataFolder& folder, const SecretBox& box) const
{
    // Done before the file is opened, so a failure here leaves the stored row as it was.
    const QString protectedPassword = box.protect(password);
    DataFile file(folder, SettingsFile);
    // A password kept in clear by an earlier installation must not survive in the file's free
    // space once it is written over.
    file.exec(QStringLiteral("PRAGMA secure_delete = ON"));
    Transaction tx(file);
    // The order must follow the columns A1 to A6 in both statements below; the update adds the
    // rowid as the seventh value, for its WHERE.
    const QVariantList values{sender, server, user, protectedPassword, stopEvery, software};
    const QVariant id = file.scalar(FirstRow);
    if (!id.isValid())
        file.exec(QStringLiteral("INSERT INTO ema1 (A1, A2, A3, A4, A5, A6) VALUES (?, ?, ?, ?, ?, ?)"),
                  values);
    else
        file.exec(
            QStringLiteral("UPDATE ema1 SET A1 = ?, A2 = ?, A3 = ?, A4 = ?, A5 = ?, A6 = ? WHERE rowid = ?"),
            values + QVariantList{id});
    tx.commit();
}

SmtpServer SmtpSettings::connection() const
{
    // Security and timeouts keep the defaults of SmtpServer. A field ending in ":465" therefore
    // gives implicit TLS, and one without a port gives 587 with STARTTLS.
    SmtpServer s = SmtpServer::fromField(server);
    s.user = user;
    s.password = password;
    s.caFile = trustedCaFile();
    return s;
}

QString SmtpSettings::trustedCaFile()
{
    return QSettings().value(QLatin1String(CaFileSetting)).toString();
}

} // namespace tervix
