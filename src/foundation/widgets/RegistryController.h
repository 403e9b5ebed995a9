#pragma once

#include "data/RegistryStore.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/WindowActions.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QObject;
class QWidget;

namespace tervix {

struct AppContext;

// The controls of a registry window that the shared steps read and write.
struct RegistryFields
{
    // The record's key: the code (a label or a line edit), or the name for a catalogue known by
    // its name. "Novo" writes the next code into it; delete and browsing read it.
    QWidget* key = nullptr;
    // The name field: required by a save, looked up when left, needed by a delete that asks
    // for it. A line edit or an editable combo box.
    QWidget* name = nullptr;
    // Where "Novo" leaves the focus; the name field when not given.
    QWidget* first = nullptr;
    // How many records the file holds, refreshed by "Novo"; zero-padded to `countWidth` digits
    // ("00042"), as it is when 0.
    QLabel* count = nullptr;
    int countWidth = 0;
};

// What a registry window says. The shared texts are the defaults; a window whose program words
// differ gives its own.
struct RegistryTexts
{
    // The words several registries share.
    static inline const QString BlankName = QStringLiteral("O campo [Nome], não pode ficar em branco.");
    static inline const QString NameFound = QStringLiteral("Nome encontrado deseja consultar?");

    // Said by a save while the name field is empty; none: the window checks its fields itself.
    QString nameRequired{};
    QString saved = QStringLiteral("Operação realizada com sucesso.");
    QString savedTitle{}; // none: the program's title
    MessageService::Icon savedIcon = MessageService::Icon::None;
    QString confirmDelete = QStringLiteral("Confirma exclusão?");
    // Said instead of the question when a delete finds the name field empty; none: not checked.
    QString deleteNeedsName{};
    // Asked before a look-up by name shows the record it found; none: shown at once.
    QString found{};
    // Added to the message of a data file that fails a save or a delete, saying what was not
    // done ("A conta não foi gravada."); none: the file's message alone.
    QString notSaved{};
    QString notDeleted{};
};

// The menu entries and buttons that run each step; a window wires the steps it has.
struct RegistryTriggers
{
    QList<QObject*> save{};
    QList<QObject*> startNew{};
    QList<QObject*> remove{};
    // The four browsing buttons, in this order: first, previous, next, last.
    QList<QObject*> browse{};
};

// What a window supplies for its fields; `read`, `show` and `clear` are needed, the others may
// be left empty.
template <class Record> struct RegistryView
{
    // The record as typed; nothing when a field is refused (the window has said why and put the
    // focus there).
    std::function<std::optional<Record>()> read{};
    // Fills the fields with a stored record.
    std::function<void(const Record&)> show{};
    // Empties the fields for a new record (the key field is the controller's) and refills the
    // window's lists.
    std::function<void()> clear{};
    // After a save: shows what the file stored where it differs from what was typed.
    std::function<void(const Record&)> saved{};
    // What the window shows for the key or fields on screen besides the record (the contacts of
    // a supplier code, a client's photos): run after every show, and after a look-up or a move
    // that finds nothing while the key on screen is none stored.
    std::function<void()> related{};
};

// The steps every registry window shares, written once: save, new, delete after the question,
// first / previous / next / last record and the look-up by name. The window builds its fields,
// hands them over with its texts and callbacks, and wires its buttons; the subsystem's store
// does the work through RegistryStore. A data file that fails is told to the user
// (runGuarded) and the window goes on. A registry window is built like this:
//
//   m_registry = std::make_unique<RegistryController<BankRecord>>(
//       m_context, this, std::make_unique<BankStore>(m_context.folder),
//       RegistryFields{.key = nr1, .name = A1, .count = nr, .countWidth = 5},
//       RegistryTexts{.nameRequired = RegistryTexts::BlankName},
//       RegistryView<BankRecord>{.read = [this] { return readFields(); },
//                                .show = [this](const BankRecord& b) { showRecord(b); },
//                                .clear = [this] { clearFields(); }});
//   m_registry->wire({.save = {as, Command20}, .startNew = {sd, Command19}, .remove = {fg, Command18},
//                     .browse = {Command9, Command10, Command11, Command12}});
//   m_conventions->onExit(A1, [this] { m_registry->lookUpName(); });
class RegistrySteps
{
public:
    virtual ~RegistrySteps();
    RegistrySteps(const RegistrySteps&) = delete;
    RegistrySteps& operator=(const RegistrySteps&) = delete;

    // "Grava": settles the field being typed, checks the name, reads the fields, stores the
    // record and says so. A refusal is said and nothing is written.
    void save();
    // "Novo": the next code, the fields emptied, the lists and the count refreshed.
    void startNew();
    // "Exclui": after the question, deletes the record of the key on screen and starts a new
    // one. A key that no save has given yet (empty) is only cleared from the window; a delete
    // that the file refuses or fails keeps the window as it is. A record the store says may not
    // go (RegistryKeys::removalRefusal) is refused before any question is asked.
    void remove();
    void first();
    void previous();
    void next();
    void last();
    // The look-up on leaving the name field: the record of that name, after the window's
    // question if it asks one.
    void lookUpName();
    // Another look-up of the window (a CPF, a phone, a bar code): shows the record whose key
    // `find` answers, after `question` when there is one; No, or nothing found, keeps the window.
    void lookUp(const std::function<std::optional<QString>()>& find, const QString& question);
    // Shows the record of `key`; a key that no record has keeps the fields.
    void show(const QString& key);
    // A look-up that found nothing: the fields typed so far stay and become a new record under
    // the next code, so a save never writes them over the record shown before.
    void offerNewCode();
    void showCount();
    // The key of the record last shown or saved; empty for a new record.
    QString shownKey() const { return m_shownKey; }

    void wire(const RegistryTriggers& triggers);

protected:
    RegistrySteps(AppContext& context, QWidget* window, RegistryKeys& keys, RegistryFields fields,
                  RegistryTexts texts, std::function<void()> clear, std::function<void()> related);

    // Loads the record of `key` into the fields; false when no record has it.
    virtual bool loadAndShow(const QString& key) = 0;
    // Reads, checks and stores the fields: the key saved under, or nothing after a refusal
    // (already said).
    virtual std::optional<QString> write() = 0;

    MessageService& messages() const;
    // Runs a data action; a failure is told to the user, followed by `notDone` when given. False then.
    bool guarded(const std::function<void()>& action, const QString& notDone = {}) const;
    const RegistryTexts& texts() const { return m_texts; }

private:
    template <class F> void move(F&& target);
    void offer(const QString& key, const QString& question);
    void showRelated();

    AppContext& m_context;
    QWidget* m_window;
    RegistryKeys& m_keys;
    RegistryFields m_fields;
    RegistryTexts m_texts;
    std::function<void()> m_clear;
    std::function<void()> m_related;
    QString m_shownKey;
};

// The shared steps over a store of one kind of record.
template <class Record> class RegistryController final : public RegistrySteps
{
public:
    RegistryController(AppContext& context, QWidget* window, std::unique_ptr<RegistryStore<Record>> store,
                       RegistryFields fields, RegistryTexts texts, RegistryView<Record> view)
        : RegistrySteps(context, window, *store, fields, std::move(texts), view.clear, view.related),
          m_store(std::move(store)), m_view(std::move(view))
    {
    }

private:
    bool loadAndShow(const QString& key) override
    {
        const std::optional<Record> record = m_store->load(key);
        if (record)
            m_view.show(*record);
        return record.has_value();
    }

    std::optional<QString> write() override
    {
        const std::optional<Record> typed = m_view.read();
        if (!typed)
            return std::nullopt;
        std::optional<RegistrySaved<Record>> stored;
        if (!guarded(
                [&] {
                    WaitCursor wait;
                    stored = m_store->save(*typed, shownKey());
                },
                texts().notSaved))
            return std::nullopt;
        if (!stored->ok()) {
            messages().warn(stored->refusal);
            return std::nullopt;
        }
        if (m_view.saved)
            guarded([&] { m_view.saved(stored->record); });
        return stored->key;
    }

    std::unique_ptr<RegistryStore<Record>> m_store;
    RegistryView<Record> m_view;
};

} // namespace tervix
