/*
 * Builds the registry steps of an accounts entry window and checks the account a search hands
 * over. The controller made here works the screen through callbacks that share one state, the
 * window's `shown`: it is set when an account is shown or saved and emptied when the window is
 * cleared. AccountRegistry reads the same `shown` for a save or a delete, so it has to stay in
 * step with the screen.
 */
#include "accounts/windows/AccountRegistry.h"

#include "data/Clock.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/WindowActions.h"

namespace tervix {

std::unique_ptr<RegistryController<AccountEntry>>
accountRegistry(AppContext& context, QWidget* window, AccountEntryStore& store,
                std::optional<AccountEntry>& shown, const AccountEntryFields& fields, RegistryFields keys,
                RegistryTexts texts, std::function<std::optional<AccountEntry>()> read,
                AccountEntryStore::RemovalCheck removalCheck, posting::SettlementBooks books)
{
    // These three texts replace whatever the caller put there; the rest of `texts` is passed on as
    // given.
    texts.confirmDelete = QStringLiteral("Deseja realmente apagar este registro?");
    texts.notSaved = QStringLiteral("A conta não foi gravada.");
    texts.notDeleted = QStringLiteral("A conta não foi excluída.");
    // The callbacks hold `context`, `fields` and `shown` by reference, so these must outlive the
    // controller returned.
    return std::make_unique<RegistryController<AccountEntry>>(
        context, window,
        std::make_unique<AccountRegistry>(store, shown, std::move(removalCheck), std::move(books)), keys,
        std::move(texts),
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

bool handedOverAccountExists(AppContext& context, const AccountEntryStore& store, const QString& code)
{
    bool exists = false;
    // A lookup that fails answers false without the "gone" message, since a failed read does not
    // prove a deletion.
    if (!runGuarded(context.messages, [&] { exists = store.load(code).has_value(); }))
        return false;
    if (!exists)
        context.messages.show(AccountEntryStore::gone(code));
    return exists;
}

} // namespace tervix
