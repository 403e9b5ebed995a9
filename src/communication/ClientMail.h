#pragma once

#include "communication/MailMessage.h"

#include <QString>

namespace tervix {

class DataFolder;

// The e-mail to one client: the salon's HTML page `email.html` with the salon's name and the
// typed message put in its places, sent with the message itself as the plain-text version.
class ClientMail
{
public:
    static const QString TemplateFile;     // "email.html", in the program's folder
    static const QString SalonPlaceholder; // "empresazzz": the salon's name
    static const QString TextPlaceholder;  // "textokkk": the message

    // The page as the file holds it, read as UTF-8; the program's own page when the folder has
    // none (or it cannot be read).
    static QString readTemplate(const DataFolder& folder);
    // The program's own page, with both places.
    static QString defaultTemplate();

    // The page with the salon's name and then the message put in (both HTML-escaped, so a "<"
    // typed by the user is a "<" in the e-mail); every line break of the message becomes
    // "<br><br>". Places are matched exactly, letter case included; a place typed inside the
    // message is left as typed.
    static QString htmlBody(const QString& page, const QString& salonName, const QString& message);
};

} // namespace tervix
