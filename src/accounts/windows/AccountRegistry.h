#pragma once

#include "data/RegistryStore.h"
#include "foundation/widgets/RegistryController.h"
#include "accounts/AccountEntry.h"
#include "accounts/AccountEntryStore.h"
#include "accounts/windows/AccountEntryFields.h"

#include <functional>
#include <memory>
#include <optional>

namespace tervix {

// The accounts of an entry window (`Receber`, `Pagar`) as the registry steps see them. A save and
// a delete go through the account as the window showed it, so that neither writes over an account
// changed or replaced meanwhile (settled in the search, deleted and its code given again).
class AccountRegistry final : public CodedRegistry<AccountEntry, AccountEntryStore>
{
public:
    AccountRegistry(AccountEntryStore& store, const std::optional<AccountEntry>& shown,
                    AccountEntryStore::RemovalCheck removalCheck = {}, posting::SettlementBooks books = {})
        : CodedRegistry(store), m_shown(shown), m_removalCheck(std::move(removalCheck)),
          m_books(std::move(books))
    {
    }

    RegistrySaved<AccountEntry> save(const AccountEntry& entry, const QString&) override
    {
        const auto result = store().save(entry, m_shown);
        return {result.ok ? QString() : result.message, result.saved.code, result.saved};
    }
    QString remove(const QString& code) override
    {
        return store().remove(code, m_shown, m_removalCheck, m_books).message;
    }
    QString removalRefusal(const QString& code) const override
    {
        return store().removalRefusal(code, m_removalCheck, m_books);
    }
    // A new account gets its code when it is saved.
    QString nextCode() const override { return {}; }
    // Accounts are found by their code only.
    std::optional<QString> findByName(const QString&) const override { return std::nullopt; }
    // An account deleted meanwhile: the walk starts again from the first.
    std::optional<QString> next(const QString& code) const override
    {
        return store().load(code) ? store().next(code) : store().first();
    }

private:
    const std::optional<AccountEntry>& m_shown;
    AccountEntryStore::RemovalCheck m_removalCheck;
    posting::SettlementBooks m_books;
};

// The registry steps of an accounts entry window: `fields` show and clear the account, `shown`
// keeps the stored account as shown (for the save and the delete), `read` gives the account typed
// or nothing after a refusal, `removalCheck` what may keep the stored account from being deleted, `books`
// the book that judges a settlement's rest. The window
// gives the required name's message and the success message of a save; the question before a delete and the
// failures' words are the accounts' own.
std::unique_ptr<RegistryController<AccountEntry>>
accountRegistry(AppContext& context, QWidget* window, AccountEntryStore& store,
                std::optional<AccountEntry>& shown, const AccountEntryFields& fields, RegistryFields keys,
                RegistryTexts texts, std::function<std::optional<AccountEntry>()> read,
                AccountEntryStore::RemovalCheck removalCheck = {}, posting::SettlementBooks books = {});

// The search's hand-over of `code` to an entry window: whether the account is still there. One
// deleted since the search listed it is said, and the window keeps the account it shows.
bool handedOverAccountExists(AppContext& context, const AccountEntryStore& store, const QString& code);

} // namespace tervix
