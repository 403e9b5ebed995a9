#include "appointments/DayNotices.h"

#include "appointments/AppointmentStore.h"
#include "appointments/ReminderStore.h"
#include "clients/ClientBirthdays.h"
#include "data/DataError.h"
#include "products/StockLists.h"
#include "accounts/AccountEntryStore.h"

#include <functional>

namespace tervix {

namespace {

std::optional<int> counted(const std::function<int()>& count)
{
    try {
        return count();
    } catch (const DataError&) {
        return std::nullopt;
    }
}

} // namespace

QList<DayNotices::Notice> DayNotices::count(const DataFolder& folder, const QDate& day)
{
    const auto dueOn = [&folder, &day](const QString& file) {
        return [&folder, &day, file] { return AccountEntryStore(folder, file).countDueOn(day); };
    };
    return {
        {QStringLiteral("Aniversariante(s) do dia"),
         counted([&] { return ClientBirthdays(folder).countOfDay(day); })},
        {QStringLiteral("Agendamento(s)"), counted([&] { return AppointmentStore(folder).countOfDay(day); })},
        {QStringLiteral("Conta(s) a pagar"), counted(dueOn(AccountEntryStore::payablesFile()))},
        {QStringLiteral("Conta(s) a receber"), counted(dueOn(AccountEntryStore::receivablesFile()))},
        {QStringLiteral("Produto(s) comprar"), counted([&] { return stock::belowMinimumCount(folder); })},
        {QStringLiteral("Lembrete(s)"), counted([&] { return ReminderStore(folder).countOn(day); })},
    };
}

} // namespace tervix
