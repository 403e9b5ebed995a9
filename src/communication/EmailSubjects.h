#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tervix {

class DataFolder;

// A stored e-mail subject with its ready text: one row of table EMAIL of email.Mdb.
struct EmailSubject
{
    QString subject; // A1; identifies the row, letter case aside
    QString text;    // A2; several lines, may be empty
};

// The subjects and texts of the salon's e-mails. A subject is one subject whatever its letter
// case ("Promoção" = "PROMOÇÃO"), never whatever its accents.
class EmailSubjects
{
public:
    explicit EmailSubjects(DataFolder& folder) : m_folder(folder) {}

    // Every subject, ordered as the file orders text (letter case aside).
    QStringList subjects() const;
    // The stored subject equal to `subject`, letter case aside.
    std::optional<EmailSubject> find(const QString& subject) const;

    // Stores a new subject; false (nothing written) when it is stored already.
    bool add(const EmailSubject& s);
    // Rewrites the stored subject equal to `subject.subject` (letter case aside) with the
    // subject as now typed and its text; false when none is stored.
    bool change(const EmailSubject& s);
    // Deletes the stored subject; false when none is stored.
    bool remove(const QString& subject);

private:
    DataFolder& m_folder;
};

// The subject field of the e-mail windows remembers the subject whose text the message box
// was given, so that leaving the field replaces the message only when the subject changed: a
// text edited under its subject is not lost by a Tab through the subject field.
class SubjectReload
{
public:
    explicit SubjectReload(DataFolder& folder) : m_subjects(folder) {}

    // The message box now holds the text belonging to `subject` (handed in, loaded or cleared).
    void settle(const QString& subject) { m_settled = subject; }
    // The subject field was left or a subject chosen: the stored text of `subject` when the
    // subject differs from the settled one and is stored; nothing otherwise (the message keeps
    // its text). The subject becomes the settled one either way.
    std::optional<QString> textOnLeave(const QString& subject);

private:
    EmailSubjects m_subjects;
    QString m_settled;
};

} // namespace tervix
