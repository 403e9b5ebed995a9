/*
 * Builds the controller through which a window shows, saves and deletes accounts, and wires its
 * callbacks to the window's fields and to `shown`, the account now on display. `shown` is also
 * handed to the AccountRegistry made here, so both work on the same account.
 */
#include "receivables/windows/AccountRegistry.h"

#include "data/Clock.h"
#include "foundation/AppContext.h"

namespace tervix {

// The callbacks keep references to `context`, `fields` and `shown`, so these must outlive the
// returned controller; a temporary passed as `fields` would dangle. `texts` comes by value because
// three messages are set in it before it is moved on.
std::unique_ptr<RegistryController<AccountEntry>>
accountRegistry(AppContext& context, QWidget* window, AccountEntryStore& store,
                std::optional<AccountEntry>& shown, const AccountEntryFields& fields, RegistryFields keys,
                RegistryTexts texts, std::function<std::optional<AccountEntry>()> read)
{
    texts.confirmDelete = QStringLiteral("Deseja realmente apagar este registro?");
    texts.notSaved = QStringLiteral("A conta não foi gravada.");
    texts.notDeleted = QStringLiteral("A conta não foi excluída.");
    return std::make_unique<RegistryController<AccountEntry>>(
        context, window, std::make_unique<AccountRegistry>(store, shown), keys, std::move(texts),
        RegistryView<AccountEntry>{.read = std::move(read),
                                   .show =
                                       [&fields, &shown](const AccountEntry& e) {
                                           fields.show(e);
                                           shown = e;
                                       },
                                   .clear =
                                       [&context, &fields, &shown] {
                                           fields.clear(context.clock.today());
                                           shown.reset();
                                       },
                                   .saved = [&shown](const AccountEntry& e) { shown = e; }});
}

} // namespace tervix
