#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace tervix {

class DataFolder;

// The e-mail draft of the registry: one unsent message "E-mail 1.eml" in the folder "E-mail"
// of the program's folder, addressed from the salon's e-mail to the client's, that a mail
// program opens for the user to write and send. Every new draft replaces the last one.
class ClientMailDraft
{
public:
    static const QString FolderName; // "E-mail"
    static const QString FileName;   // "E-mail 1.eml"

    // The draft's bytes: MIME multipart/alternative with a plain-text part asking for HTML and
    // an empty HTML part, lines ended by CR LF, text in Windows-1252 (Latin-1 for every
    // character it uses). The date line is the salon's long date and short time (pt_BR). A line
    // break inside an address is taken out, so an address can never add header lines.
    static QByteArray text(const QString& salonEmail, const QString& clientEmail, const QDateTime& now);

    struct Written
    {
        bool ok = false;
        QString path;  // the draft's full path
        QString error; // why it could not be written (for the log)
    };
    // Creates the folder when missing and replaces the draft as a whole: a draft that cannot be
    // written leaves the previous one as it was.
    static Written write(const DataFolder& folder, const QString& salonEmail, const QString& clientEmail,
                         const QDateTime& now);
};

} // namespace tervix
