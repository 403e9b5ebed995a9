/*
 * Reads and edits table EMAIL through short-lived DataFile objects: each call opens its own. All
 * but the listing start from the same Lookup statement, so finding, adding, changing and deleting
 * agree on which row a subject means. The three writers do the lookup and the write inside one
 * Transaction and commit only after the write. SubjectReload sits on top and looks a subject up
 * only when it differs from the settled one.
 */
#include "communication/EmailSubjects.h"

#include "data/DataFile.h"
#include "data/Transaction.h"

namespace tervix {

namespace {

const QString SubjectsFile = QStringLiteral("email.Mdb");
// rowid comes first because change() and remove() take the scalar result as the row's id. Should
// several rows differ only in letter case, the lowest rowid wins.
const QString Lookup =
    QStringLiteral("SELECT rowid, A1, A2 FROM EMAIL WHERE A1 = ? COLLATE CASEFOLD ORDER BY rowid LIMIT 1");

} // namespace

QStringList EmailSubjects::subjects() const
{
    DataFile file(m_folder, SubjectsFile);
    return file.column(QStringLiteral("SELECT A1 FROM EMAIL ORDER BY A1 COLLATE CASEFOLD, rowid"));
}

std::optional<EmailSubject> EmailSubjects::find(const QString& subject) const
{
    DataFile file(m_folder, SubjectsFile);
    Rows q = file.query(Lookup, {subject});
    if (!q.next())
        return std::nullopt;
    return EmailSubject{q.value(1).toString(), q.value(2).toString()};
}

bool EmailSubjects::add(const EmailSubject& s)
{
    DataFile file(m_folder, SubjectsFile);
    Transaction tx(file);
    if (file.scalar(Lookup, {s.subject}).isValid())
        return false;
    file.exec(QStringLiteral("INSERT INTO EMAIL (A1, A2) VALUES (?, ?)"), {s.subject, s.text});
    tx.commit();
    return true;
}

bool EmailSubjects::change(const EmailSubject& s)
{
    DataFile file(m_folder, SubjectsFile);
    Transaction tx(file);
    const QVariant id = file.scalar(Lookup, {s.subject});
    if (!id.isValid())
        return false;
    file.exec(QStringLiteral("UPDATE EMAIL SET A1 = ?, A2 = ? WHERE rowid = ?"), {s.subject, s.text, id});
    tx.commit();
    return true;
}

bool EmailSubjects::remove(const QString& subject)
{
    DataFile file(m_folder, SubjectsFile);
    Transaction tx(file);
    const QVariant id = file.scalar(Lookup, {subject});
    if (!id.isValid())
        return false;
    file.exec(QStringLiteral("DELETE FROM EMAIL WHERE rowid = ?"), {id});
    tx.commit();
    return true;
}

std::optional<QString> SubjectReload::textOnLeave(const QString& subject)
{
    if (subject == m_settled)
        return std::nullopt;
    // Settled before the lookup, so leaving the field again with the same unstored subject costs
    // no second read.
    m_settled = subject;
    const auto stored = m_subjects.find(subject);
    if (!stored)
        return std::nullopt;
    return stored->text;
}

} // namespace tervix
