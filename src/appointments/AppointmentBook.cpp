/*
 * Turns appointment records into the text rows the book's grid and the printed day sheet use, and
 * checks typed bookings. Rows are plain string lists indexed by the Column enum, so headers,
 * gridRow and daySheet must all keep its order. Nothing is cached: daySheet reads the appointments
 * and the time slots again on each call.
 */
#include "appointments/AppointmentBook.h"

#include "appointments/AppointmentStore.h"
#include "appointments/TimeSlots.h"
#include "clients/PhonePattern.h"
#include "data/DataFolder.h"
#include "data/Dates.h"
#include "data/TextCollation.h"

#include <QHash>

namespace tervix::appointmentbook {

QStringList headers()
{
    // Adds blanks on both sides of the caption: "Hora" with two before and three after becomes
    // nine characters wide. The caption is read as UTF-8 because of its accents.
    auto padded = [](const char* before, const char* text, int after) {
        return QString::fromLatin1(before) + QString::fromUtf8(text) + QString(after, u' ');
    };
    return {padded("", "Data", 13),     padded("  ", "Hora", 3),    padded(" ", "Serviço", 38),
            padded(" ", "Cliente", 50), padded(" ", "Telefone", 24), padded(" ", "Profissional", 22),
            padded(" ", "Controle", 4), padded(" ", "Status", 23)};
}

QStringList gridRow(const AppointmentRecord& a)
{
    return {dates::toDisplay(a.date),     a.slot,         a.service, a.client,
            phoneThroughPattern(a.phone), a.professional, a.code,    a.status};
}

QString weekdayName(const QDate& date)
{
    static const char* const names[] = {"Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado", "Domingo"};
    if (!date.isValid())
        return {};
    // Qt numbers the days from Monday as 1 to Sunday as 7, hence the minus one: 5 March 2024 is a
    // Tuesday, day 2, and gives names[1], "Terça". An invalid date has day 0 and must be turned
    // away before this.
    return QString::fromUtf8(names[date.dayOfWeek() - 1]);
}

std::optional<Missing> missingField(const AppointmentRecord& typed, bool slotRequired)
{
    // The checks stop at the first empty field, so the order of these tests decides which message
    // the user sees.
    if (slotRequired && typed.slot.isEmpty())
        return Missing{Slot, MissingSlot};
    if (typed.service.isEmpty())
        return Missing{Service, MissingService};
    if (typed.client.isEmpty())
        return Missing{Client, MissingClient};
    if (typed.professional.isEmpty())
        return Missing{Professional, MissingProfessional};
    return std::nullopt;
}

QList<QStringList> daySheet(const DataFolder& folder, const QString& professional, const QDate& date)
{
    // The professional's day in one search of (PROFBUSCA, A4, A5), by slot and code. A slot's row
    // shows its first live appointment; a cancelled one shows only while nothing live holds the slot,
    // so a slot booked again after a cancellation shows the new client.
    const auto cancelled = [](const AppointmentRecord& a) {
        return a.status.compare(AppointmentRecord::Cancelled, Qt::CaseInsensitive) == 0;
    };
    QHash<QString, AppointmentRecord> shown;
    for (const AppointmentRecord& a : AppointmentStore(folder).ofProfessionalOnDay(professional, date)) {
        const auto it = shown.constFind(a.slot);
        // A later record replaces the one kept only when it is live and the kept one is cancelled.
        // With codes 10 cancelled, 12 live and 15 live in one slot, 10 goes in, 12 replaces it and
        // 15 is ignored. If all are cancelled, the first stays.
        if (it == shown.constEnd() || (cancelled(*it) && !cancelled(a)))
            shown.insert(a.slot, a);
    }
    QList<QStringList> rows;
    // The slot list drives the rows, so an appointment appears only if its slot text equals one of
    // these times exactly.
    for (const QString& slot : TimeSlots(folder).times()) {
        // Eight cells, one per Column value, so a free slot's row can be indexed like a booked
        // one.
        QStringList row{dates::toDisplay(date), slot, {}, {}, {}, {}, {}, {}};
        if (const auto it = shown.constFind(slot); it != shown.constEnd()) {
            row[Code] = it->code;
            row[Service] = it->service;
            row[Client] = it->client;
            row[Phone] = phoneThroughPattern(it->phone);
            row[Professional] = it->professional;
            row[Status] = it->status;
        }
        rows.append(row);
    }
    return rows;
}

} // namespace tervix::appointmentbook
