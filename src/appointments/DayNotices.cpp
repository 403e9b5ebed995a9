/*
 * Builds the day's notices by running one counting function per label, in the fixed order of the
 * returned list. Each function goes through counted(), which turns a DataError into a notice
 * without a count, so one unreadable file does not stop the rest.
 */
#include "appointments/DayNotices.h"

#include "accounts/AccountEntryStore.h"
#include "appointments/AppointmentStore.h"
#include "appointments/ReminderStore.h"
#include "clients/ClientBirthdays.h"
#include "data/DataError.h"
#include "products/StockLists.h"

#include <functional>

namespace tervix {

namespace {

DayNotices::Notice counted(const QString& label, const std::function<int()>& count)
{
    try {
        return {label, count(), QString()};
    } catch (const DataError& e) {
        return {label, std::nullopt, e.message()};
    }
}

} // namespace

QList<DayNotices::Notice> DayNotices::count(const DataFolder& folder, const QDate& day)
{
    // The returned function is used after dueOn has ended, so it keeps its own copy of the file
    // name. The folder and day can stay references because counted() calls it before count()
    // returns.
    const auto dueOn = [&folder, &day](const QString& file) {
        return [&folder, &day, file] { return AccountEntryStore(folder, file).countDueOn(day); };
    };
    return {
        counted(QStringLiteral("Aniversariante(s) do dia"),
                [&] { return ClientBirthdays(folder).countOfDay(day); }),
        counted(QStringLiteral("Agendamento(s)"), [&] { return AppointmentStore(folder).countOfDay(day); }),
        counted(QStringLiteral("Conta(s) a pagar"), dueOn(AccountEntryStore::payablesFile())),
        counted(QStringLiteral("Conta(s) a receber"), dueOn(AccountEntryStore::receivablesFile())),
        counted(QStringLiteral("Produto(s) comprar"), [&] { return stock::belowMinimumCount(folder); }),
        counted(QStringLiteral("Lembrete(s)"), [&] { return ReminderStore(folder).countOn(day); }),
    };
}

} // namespace tervix
