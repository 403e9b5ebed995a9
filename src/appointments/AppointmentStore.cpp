/*
 * Reads and writes appointments in the book, opening the data file anew in each operation. Booking
 * and altering follow one path: settled() trims the professional and the slot, a transaction
 * opens, conflictsIn() looks for another holder of the slot, and values() supplies the fields to
 * write. Reading goes the other way, through read(), which turns a row into a record by column
 * position. The folded name copies are rewritten with each booking or alteration, because the
 * conflict rule and the views by professional search them instead of the typed names.
 */
#include "appointments/AppointmentStore.h"

#include "data/Codes.h"
#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/Dates.h"
#include "data/LikePattern.h"
#include "data/TextCollation.h"
#include "data/Transaction.h"

#include <QMultiHash>

namespace tervix {

namespace {

const QString BookFile = QStringLiteral("AGENDA.Mdb");
// read() takes these columns by position, so a change of order here must be made there too.
const QString Columns = QStringLiteral("CODIGO, A1, A2, A3, combo1, A4, A5, ST");
// Built from Columns when the program starts, so it must stay below it in this file.
const QString Select = QStringLiteral("SELECT ") + Columns + QStringLiteral(" FROM AGENDA ");

// A null QString can be bound as SQL NULL, and no = or <> comparison with NULL is true. Storing
// and comparing an empty text instead keeps blank slots and codes comparable.
QVariant textValue(const QString& s)
{
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}

// A1, A2, A3, combo1, A4, A5, ST and the folded copies PROFBUSCA, CLIBUSCA, SERVBUSCA.
QVariantList values(const AppointmentRecord& a)
{
    // The order must match the column lists of the INSERT in book() and the UPDATE in alter(),
    // whose placeholders are filled by position. The folded copies are derived here from the same
    // record, so they cannot drift from the names they stand for.
    return {textValue(a.service),      textValue(a.client),          textValue(a.phone),
            textValue(a.professional), dates::bindable(a.date),      textValue(a.slot),
            textValue(a.status),       text::folded(a.professional), text::folded(a.client),
            text::folded(a.service)};
}

AppointmentRecord read(const Rows& q)
{
    AppointmentRecord a;
    a.code = q.value(0).toString();
    a.service = q.value(1).toString();
    a.client = q.value(2).toString();
    a.phone = q.value(3).toString();
    a.professional = q.value(4).toString();
    a.date = dates::fromStored(q.value(5).toString());
    a.slot = q.value(6).toString();
    a.status = q.value(7).toString();
    return a;
}

QList<AppointmentRecord> readAll(Rows q)
{
    QList<AppointmentRecord> rows;
    while (q.next())
        rows.append(read(q));
    return rows;
}

// The professional and the time as the book keeps and compares them: a blank typed before or
// after either is no part of it, so " 10:00" and "ANA " take the slot of ANA at 10:00.
AppointmentRecord settled(AppointmentRecord a)
{
    a.professional = a.professional.trimmed();
    a.slot = a.slot.trimmed();
    return a;
}

bool conflictsIn(DataFile& file, const AppointmentRecord& a, const QString& exceptCode)
{
    // A cancelled appointment holds no slot: it frees its own and never stands in another's way,
    // so one whose slot was booked again can still have its phone or client corrected.
    if (a.status.compare(AppointmentRecord::Cancelled, Qt::CaseInsensitive) == 0)
        return false;
    // The index (PROFBUSCA, A4, A5) finds the slot; the status and the code are checked on its rows.
    return file
        .scalar(QStringLiteral("SELECT 1 FROM AGENDA WHERE PROFBUSCA = ? AND A4 = ? AND A5 = ? "
                               "AND ST <> ? AND CODIGO <> ? LIMIT 1"),
                {text::folded(a.professional), dates::bindable(a.date), textValue(a.slot),
                 AppointmentRecord::Cancelled, textValue(exceptCode)})
        .isValid();
}

} // namespace

bool AppointmentStore::conflicts(const AppointmentRecord& appointment, const QString& exceptCode) const
{
    DataFile file(m_folder, BookFile);
    return conflictsIn(file, settled(appointment), exceptCode);
}

AppointmentStore::Outcome AppointmentStore::book(const AppointmentRecord& typed, QString* code)
{
    // Trimmed once, before both the check and the write, so the slot that was checked is exactly
    // the one stored.
    const AppointmentRecord appointment = settled(typed);
    if (!appointment.date.isValid())
        return Outcome::InvalidDate;
    DataFile file(m_folder, BookFile);
    Transaction transaction(file);
    // No row is excepted for a new booking. The null code passed here reaches the query as an
    // empty text, so the CODIGO <> ? test still lets numbered rows count as conflicts.
    if (conflictsIn(file, appointment, {}))
        return Outcome::Conflict;
    const QString next = nextCode(file, QStringLiteral("AGENDA"), QStringLiteral("CODIGO"), CodeWidth);
    if (file.scalar(QStringLiteral("SELECT 1 FROM AGENDA WHERE CODIGO = ?"), {next}).isValid())
        return Outcome::CodeTaken;
    // values() leaves the code out, so it is put in front here to match CODIGO, the first column
    // of the INSERT.
    QVariantList v = values(appointment);
    v.prepend(next);
    file.exec(QStringLiteral("INSERT INTO AGENDA (CODIGO, A1, A2, A3, combo1, A4, A5, ST, PROFBUSCA, "
                             "CLIBUSCA, SERVBUSCA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              v);
    transaction.commit();
    // Handed over after the commit, so the caller's string is left untouched by every other
    // outcome.
    if (code)
        *code = next;
    return Outcome::Done;
}

AppointmentStore::Outcome AppointmentStore::alter(const QString& code, const AppointmentRecord& typed)
{
    const AppointmentRecord appointment = settled(typed);
    if (!appointment.date.isValid())
        return Outcome::InvalidDate;
    DataFile file(m_folder, BookFile);
    Transaction transaction(file);
    // An UPDATE that matches no row is not an error in SQL, so the row is looked up first to tell
    // a missing appointment from a successful change.
    if (!file.scalar(QStringLiteral("SELECT 1 FROM AGENDA WHERE CODIGO = ?"), {code}).isValid())
        return Outcome::NotFound;
    // The appointment's own code is excepted. Otherwise correcting just the phone would find the
    // same row in its slot and report a conflict.
    if (conflictsIn(file, appointment, code))
        return Outcome::Conflict;
    QVariantList v = values(appointment);
    // The code goes last because the WHERE clause holds the final placeholder.
    v << code;
    file.exec(QStringLiteral("UPDATE AGENDA SET A1 = ?, A2 = ?, A3 = ?, combo1 = ?, A4 = ?, A5 = ?, ST = ?, "
                             "PROFBUSCA = ?, CLIBUSCA = ?, SERVBUSCA = ? WHERE CODIGO = ?"),
              v);
    transaction.commit();
    return Outcome::Done;
}

bool AppointmentStore::remove(const QString& code)
{
    DataFile file(m_folder, BookFile);
    Transaction transaction(file);
    if (!file.scalar(QStringLiteral("SELECT 1 FROM AGENDA WHERE CODIGO = ?"), {code}).isValid())
        return false;
    file.exec(QStringLiteral("DELETE FROM AGENDA WHERE CODIGO = ?"), {code});
    transaction.commit();
    return true;
}

std::optional<AppointmentRecord> AppointmentStore::load(const QString& code) const
{
    DataFile file(m_folder, BookFile);
    Rows q = file.query(Select + QStringLiteral("WHERE CODIGO = ?"), {code});
    if (!q.next())
        return std::nullopt;
    return read(q);
}

int AppointmentStore::count() const
{
    DataFile file(m_folder, BookFile);
    return file.scalar(QStringLiteral("SELECT COUNT(*) FROM AGENDA")).toInt();
}

int AppointmentStore::countOfDay(const QDate& date) const
{
    if (!date.isValid())
        return 0;
    DataFile file(m_folder, BookFile);
    return file.scalar(QStringLiteral("SELECT COUNT(*) FROM AGENDA WHERE A4 = ?"), {dates::bindable(date)})
        .toInt();
}

QList<AppointmentRecord> AppointmentStore::ofProfessionalOnDay(const QString& professional,
                                                               const QDate& date) const
{
    return ofProfessionalsOnDay({professional}, date).value(0);
}

QList<QList<AppointmentRecord>> AppointmentStore::ofProfessionalsOnDay(const QStringList& professionals,
                                                                       const QDate& date) const
{
    // One empty list per professional is made up front, so result i belongs to professionals[i]
    // even when there are no appointments or the date is invalid.
    QList<QList<AppointmentRecord>> days(professionals.size());
    if (!date.isValid() || professionals.isEmpty())
        return days;
    DataFile file(m_folder, BookFile);
    // A single professional is searched by name and date, which avoids reading everyone else's
    // appointments of that day.
    if (professionals.size() == 1) {
        days[0] =
            readAll(file.query(Select + QStringLiteral("WHERE PROFBUSCA = ? AND A4 = ? ORDER BY A5, CODIGO"),
                               {text::folded(professionals[0]), dates::bindable(date)}));
        return days;
    }
    // Several professionals (the board): the day's few hundred appointments at most, read once in
    // slot and code order from the date index, each handed to the professionals it names.
    QMultiHash<QString, qsizetype> asked;
    // Two requested names can fold to the same key, so each key keeps all its positions. For
    // {"Ana", "BIA", "ANA"}, Ana's key holds 0 and 2, and both lists receive her appointments.
    for (qsizetype i = 0; i < professionals.size(); ++i)
        asked.insert(text::folded(professionals[i]), i);
    // PROFBUSCA is added after the eight shared columns. It is therefore value 8, and read() can
    // still use positions 0 to 7.
    Rows q = file.query(QStringLiteral("SELECT ") + Columns +
                                 QStringLiteral(", PROFBUSCA FROM AGENDA WHERE A4 = ? ORDER BY A5, CODIGO"),
                             {dates::bindable(date)});
    while (q.next()) {
        const QString folded = q.value(8).toString();
        if (!asked.contains(folded))
            continue;
        const AppointmentRecord a = read(q);
        // QMultiHash keeps equal keys next to each other, so the walk stops at the first different
        // key. Rows arrive by slot and code, and appending them keeps each list in that order.
        for (auto it = asked.constFind(folded); it != asked.constEnd() && it.key() == folded; ++it)
            days[*it] << a;
    }
    return days;
}

} // namespace tervix
