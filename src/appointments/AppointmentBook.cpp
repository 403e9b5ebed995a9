#include "appointments/AppointmentBook.h"

#include "appointments/TimeSlots.h"
#include "clients/PhonePattern.h"
#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/Dates.h"
#include "data/TextCollation.h"

#include <QSqlQuery>

namespace tervix::appointmentbook {

QStringList headers()
{
    auto padded = [](const char* before, const char* text, int after) {
        return QString::fromLatin1(before) + QString::fromUtf8(text) + QString(after, u' ');
    };
    return {padded("", "Data", 13),     padded("  ", "Hora", 3),    padded(" ", "Serviço", 38),
            padded(" ", "Cliente", 50), padded(" ", "Telefone", 9), padded(" ", "Profissional", 22),
            padded(" ", "Controle", 1), padded(" ", "Status", 23)};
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
    return QString::fromUtf8(names[date.dayOfWeek() - 1]);
}

std::optional<Missing> missingField(const AppointmentRecord& typed, bool slotRequired)
{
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

QStringList boardProfessionals(const DataFolder& folder)
{
    DataFile file(folder, QStringLiteral("profi.mdb"));
    return file.column(QStringLiteral("SELECT A1 FROM CLIENTE WHERE A20 = '1' ORDER BY rowid LIMIT 12"));
}

QList<QStringList> daySheet(const DataFolder& folder, const QString& professional, const QDate& date)
{
    const QStringList times = TimeSlots(folder).times();
    QList<QStringList> rows;
    DataFile file(folder, QStringLiteral("AGENDA.Mdb"));
    // One statement per slot through the index (PROFBUSCA, A4, A5): a day has a few dozen slots.
    for (const QString& slot : times) {
        QStringList row{dates::toDisplay(date), slot, {}, {}, {}, {}, {}, {}};
        QSqlQuery q =
            file.query(QStringLiteral("SELECT CODIGO, A1, A2, A3, combo1, ST FROM AGENDA WHERE "
                                      "PROFBUSCA = ? AND A4 = ? AND A5 = ? ORDER BY CODIGO LIMIT 1"),
                       {text::folded(professional), dates::bindable(date), slot});
        if (q.next()) {
            row[Code] = q.value(0).toString();
            row[Service] = q.value(1).toString();
            row[Client] = q.value(2).toString();
            row[Phone] = phoneThroughPattern(q.value(3).toString());
            row[Professional] = q.value(4).toString();
            row[Status] = q.value(5).toString();
        }
        rows.append(row);
    }
    return rows;
}

} // namespace tervix::appointmentbook
