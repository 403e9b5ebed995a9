/*
 * Builds the HTML version of an e-mail from a page holding two literal marker words. The page
 * comes from the data folder or, failing that, from a built-in default, and the escaped salon name
 * and message then take the markers' places.
 */
#include "communication/ClientMail.h"

#include "data/DataFolder.h"

#include <QFile>
#include <QStringList>

namespace tervix {

const QString ClientMail::TemplateFile = QStringLiteral("email.html");
const QString ClientMail::SalonPlaceholder = QStringLiteral("empresazzz");
const QString ClientMail::TextPlaceholder = QStringLiteral("textokkk");

QString ClientMail::defaultTemplate()
{
    return QStringLiteral("<!DOCTYPE html>\n"
                          "<html lang=\"pt-BR\">\n"
                          "<head><meta charset=\"utf-8\"><title>empresazzz</title></head>\n"
                          "<body style=\"font-family: Tahoma, Arial, Helvetica, sans-serif; font-size: 14px; "
                          "color: #000000;\">\n"
                          "<table width=\"100%\" cellpadding=\"12\" cellspacing=\"0\">\n"
                          "<tr><td style=\"font-size: 18px; font-weight: bold;\">empresazzz</td></tr>\n"
                          "<tr><td>textokkk</td></tr>\n"
                          "</table>\n"
                          "</body>\n"
                          "</html>\n");
}

QString ClientMail::readTemplate(const DataFolder& folder)
{
    QFile file(folder.filePath(TemplateFile));
    if (!file.exists())
        return defaultTemplate();
    // Only a file that exists but cannot be opened is logged; a missing one falls back to the
    // default silently.
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("e-mail page %s not read: %s", qPrintable(file.fileName()), qPrintable(file.errorString()));
        return defaultTemplate();
    }
    return QString::fromUtf8(file.readAll());
}

QString ClientMail::htmlBody(const QString& page, const QString& salonName, const QString& message)
{
    // Escaping comes before the line breaks are converted, or the inserted tags would be escaped
    // too.
    QString text = message.toHtmlEscaped();
    // Pairs are reduced first; otherwise "\r\n" would count as two breaks and yield four "<br>".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QStringLiteral("\n"), QStringLiteral("<br><br>"));
    // One pass over the page: neither the name nor the message is searched for places again.
    QStringList around = page.split(TextPlaceholder);
    // The name goes into the pieces between message places, so a name containing the message
    // marker is not replaced in turn.
    for (QString& stretch : around)
        stretch.replace(SalonPlaceholder, salonName.toHtmlEscaped());
    // Joining fills each message place; a page without one is a single piece and comes out without
    // the message.
    return around.join(text);
}

} // namespace tervix
