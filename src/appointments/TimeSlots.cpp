/*
 * Keeps the bookable times as rows of code and text, where the code alone decides the order.
 * times() is ordered() reduced to its texts, add() appends under the next code, and removeFirst()
 * finds a code by text and deletes by that code.
 */
#include "appointments/TimeSlots.h"

#include "data/Codes.h"
#include "data/DataFile.h"
#include "data/Transaction.h"

namespace tervix {

namespace {
const QString kFile = QStringLiteral("hora.mdb");
constexpr int kCodeWidth = 6;
} // namespace

TimeSlots::TimeSlots(const DataFolder& folder) : m_folder(folder) {}

QList<TimeSlots::Slot> TimeSlots::ordered() const
{
    DataFile file(m_folder, kFile);
    // Codes are texts, and their zero padding makes text order agree with number order: "000009"
    // sorts before "000010", while "9" would sort after "10".
    Rows q = file.query(QStringLiteral("SELECT codigo, hora FROM hora ORDER BY codigo"));
    QList<Slot> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString()});
    return rows;
}

QStringList TimeSlots::times() const
{
    QStringList texts;
    for (const Slot& slot : ordered())
        texts.append(slot.time);
    return texts;
}

TimeSlots::Slot TimeSlots::add(const QString& time)
{
    DataFile file(m_folder, kFile);
    Transaction tx(file);
    Slot slot{nextCode(file, QStringLiteral("hora"), QStringLiteral("codigo"), kCodeWidth), time};
    file.exec(QStringLiteral("INSERT INTO hora (codigo, hora) VALUES (?, ?)"), {slot.code, slot.time});
    tx.commit();
    return slot;
}

bool TimeSlots::removeFirst(const QString& time)
{
    DataFile file(m_folder, kFile);
    Transaction tx(file);
    // Exact text, letter case included: the window compares what the user typed with the row.
    const QVariant code = file.scalar(
        QStringLiteral("SELECT codigo FROM hora WHERE hora = ? COLLATE BINARY ORDER BY codigo LIMIT 1"),
        {time});
    if (!code.isValid())
        return false;
    // Deleting by code spares repeated texts: with "08:30" under 000002 and 000005, 000002 goes
    // and 000005 stays.
    file.exec(QStringLiteral("DELETE FROM hora WHERE codigo = ?"), {code});
    tx.commit();
    return true;
}

void TimeSlots::clear()
{
    DataFile file(m_folder, kFile);
    file.exec(QStringLiteral("DELETE FROM hora"));
}

} // namespace tervix
