/*
 * Composes a MIME message in memory and saves it as one file. write() settles the folder and the
 * path, then hands the bytes from text() to a QSaveFile; text() touches no disk and works only
 * from its arguments and the constants here. The message is a fixed list of lines into which the
 * two addresses and the date are set, and one boundary string ties the header to the parts.
 */
#include "clients/ClientMailDraft.h"

#include "data/DataFolder.h"
#include "foundation/Cp1252.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStringList>

namespace tervix {

const QString ClientMailDraft::FolderName = QStringLiteral("E-mail");
const QString ClientMailDraft::FileName = QStringLiteral("E-mail 1.eml");

namespace {

// The same string has to stand in the Content-Type header and in each delimiter. A delimiter puts
// two dashes before it, so a part opens with six dashes in a row, and the closing delimiter adds
// two more at the end.
const QString Boundary = QStringLiteral("----=_NextPart_000_0008_01C02C02.AC122180");
// A header line that starts with blanks continues the line above; without them `boundary=` and
// `charset=` would be read as headers of their own.
const QString Indent = QString(10, u' ');

QString oneLine(QString text)
{
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

// The locale is named outright, so the Portuguese wording does not depend on the computer's
// settings: 3 March 2025 at 14:05 gives "segunda-feira, 3 de março de 2025 14:05".
QString salonDate(const QDateTime& now)
{
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    return brazil.toString(now.date(), QStringLiteral("dddd, d 'de' MMMM 'de' yyyy")) + u' ' +
           brazil.toString(now.time(), QStringLiteral("HH:mm"));
}

} // namespace

QByteArray ClientMailDraft::text(const QString& salonEmail, const QString& clientEmail, const QDateTime& now)
{
    const QString quote = QStringLiteral("\"");
    // The empty strings belong to the format: the first blank line ends the message headers, and a
    // later one ends each part's headers before its body.
    const QStringList lines = {
        QStringLiteral("From: ") + oneLine(salonEmail),
        QStringLiteral("To: ") + quote + oneLine(clientEmail) + quote,
        QStringLiteral("Subject:Contato"),
        QStringLiteral("Date: ") + salonDate(now),
        QStringLiteral("MIME-Version: 1.0"),
        QStringLiteral("Content-Type: multipart/alternative;"),
        Indent + QStringLiteral("boundary=") + quote + Boundary + quote,
        QStringLiteral("X-Priority: 3"),
        QStringLiteral("X-MSMail-Priority: Normal"),
        QStringLiteral("X-Unsent: 1"),
        QStringLiteral("X-MimeOLE: Produced By Qarvellon"),
        QString(),
        QStringLiteral("This is a multi-part message in MIME format."),
        QString(),
        QStringLiteral("--") + Boundary,
        QStringLiteral("Content-Type: text/plain;"),
        Indent + QStringLiteral("charset=\"iso-8859-1\""),
        QStringLiteral("Content-Transfer-Encoding: quoted-printable"),
        QString(),
        QStringLiteral("Este documento só poderá ser visualizado com a opção de HTML ativada."),
        QString(),
        QStringLiteral("--") + Boundary,
        QStringLiteral("Content-Type: text/html"),
        Indent + QStringLiteral("charset=\"iso-8859-1\""),
        QStringLiteral("Content-Transfer-Encoding: quote printable"),
        QString(),
        QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C/DTD HTML 4.0 Transitional//EN\">"),
        QStringLiteral("<HTML><HEAD>"),
        QStringLiteral("<META Content=\"text/html; charset=3Diso-8859-1\" = http-equiv=Content-Type>"),
        QStringLiteral("<META content=\"MSHTML 5.00.2614.3500\"name=GENERATOR>"),
        QStringLiteral("<STYLE>"),
        QStringLiteral(".AY {COLOR: #000000; FONT-FAMILY: TAHOMA, ARIAL, HELVETIVA; FONT-SIZE: 08px; "
                       "TEXT-DECORATION:NONE}"),
        QStringLiteral("td {COLOR: #000000; FONT-FAMILY: Tahoma, Arial, Helvetica; FONT-SIZE: 11px; "
                       "TEXT-DECORATION: none}"),
        QStringLiteral(".AY2 {COLOR: #000000; FONT-FAMILY: Tahoma, Arial, Helvetica; FONT-SIZE: 13px; "
                       "TEXT-DECORATION: none}"),
        QStringLiteral(".AY3 {COLOR: #000000; FONT-FAMILY: Tahoma, Arial, Helvetica; FONT-SIZE: 14px; "
                       "TEXT-DECORATION: none}"),
        QStringLiteral("a:hover {COLOR:#FF0000}"),
        QStringLiteral("</STYLE>"),
        QStringLiteral("</HEAD>"),
        QStringLiteral("<BR>"),
        QStringLiteral("<BR>"),
        QStringLiteral("<BR>"),
        QStringLiteral("</body></html>"),
        QString(),
        QStringLiteral("--") + Boundary + QStringLiteral("--"),
    };
    QByteArray out;
    for (const QString& line : lines)
        out += cp1252::encode(line) + "\r\n";
    return out;
}

ClientMailDraft::Written ClientMailDraft::write(const DataFolder& folder, const QString& salonEmail,
                                                const QString& clientEmail, const QDateTime& now)
{
    // Starts as a failure, so each early return only has to add the error; `path` stays empty when
    // the folder cannot be created.
    Written result;
    const QString dir = folder.filePath(FolderName);
    if (!QDir().mkpath(dir)) {
        result.error = QStringLiteral("cannot create %1").arg(dir);
        return result;
    }
    // The folder as found (any spelling), then the draft in it, found the same way.
    result.path = folder.filePath(QFileInfo(dir).fileName() + u'/' + FileName);
    QSaveFile file(result.path);
    // Without the fallback, a folder that refuses the temporary file makes open() fail, instead of
    // the old draft being overwritten in place.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = file.errorString();
        return result;
    }
    // The result needs no check here: QSaveFile remembers a failed write and commit() then returns
    // false.
    file.write(text(salonEmail, clientEmail, now));
    if (!file.commit()) {
        result.error = file.errorString();
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace tervix
