#pragma once

#include <QString>

#include <optional>

namespace tervix {

// The part of a registry's store that deals in keys alone: a record's key is its code ("00042")
// or, in a catalogue without codes, its name. This is what the registry windows' new, delete,
// browse and look-up steps ask of a data file. Every call opens the file for its action and
// throws DataError when the file fails.
class RegistryKeys
{
public:
    virtual ~RegistryKeys() = default;

    // Whether a record has the key.
    virtual bool contains(const QString& key) const = 0;
    // Deletes the record of `key` (nothing when none has it): empty when done, otherwise the
    // Portuguese reason it was not.
    virtual QString remove(const QString& key) = 0;
    // The reason remove() would refuse the record of `key`, read without deleting anything, so the
    // delete's question is asked only when it can happen; empty when it may go (or none has it).
    virtual QString removalRefusal(const QString&) const { return {}; }
    // The key of the first record whose name is `name`, ignoring letter case.
    virtual std::optional<QString> findByName(const QString& name) const = 0;

    // The code a new record shows before its first save; empty when the registry has no codes or
    // the save assigns the code.
    virtual QString nextCode() const { return {}; }
    // How many records the file holds.
    virtual int count() const { return 0; }

    // Browsing in code order: previous and next answer nothing on the first and last record or
    // for a key that no record has. A registry that is not browsed answers nothing at all.
    virtual std::optional<QString> first() const { return std::nullopt; }
    virtual std::optional<QString> last() const { return std::nullopt; }
    virtual std::optional<QString> previous(const QString&) const { return std::nullopt; }
    virtual std::optional<QString> next(const QString&) const { return std::nullopt; }
};

// What a registry's save answers: the record as the file now holds it and its key, or the
// reason nothing was written.
template <class Record> struct RegistrySaved
{
    QString refusal; // Portuguese; empty when the record was written
    QString key;
    Record record;

    bool ok() const { return refusal.isEmpty(); }
};

// A registry store: records of one kind, loaded and saved by key. A subsystem's store
// implements it (or is adapted to it) and hands it to the window's RegistryController, which
// owns the steps every registry window shares.
template <class Record> class RegistryStore : public RegistryKeys
{
public:
    virtual std::optional<Record> load(const QString& key) const = 0;
    // Writes `record`, updating the row of its key or adding one. `shownKey` is the key of the
    // record the window last showed or saved (empty for a new one), for a store that refuses a
    // typed key belonging to another record.
    virtual RegistrySaved<Record> save(const Record& record, const QString& shownKey) = 0;

    bool contains(const QString& key) const override { return load(key).has_value(); }
};

// A registry store over a store class that already has the registry's members by their usual
// names (load, remove, nextCode, count, first, last, previous, next): only the save and the
// look-up by name are left to write. The record may carry more than the stored row (what the
// window hands the save along with it): a load starts it from the row, the rest left empty.
template <class Record, class Store> class CodedRegistry : public RegistryStore<Record>
{
public:
    explicit CodedRegistry(Store& store) : m_store(store) {}

    std::optional<Record> load(const QString& key) const override
    {
        if (auto stored = m_store.load(key))
            return Record{*stored};
        return std::nullopt;
    }
    // A store whose delete can be refused says why by overriding this.
    QString remove(const QString& key) override
    {
        m_store.remove(key);
        return {};
    }
    QString nextCode() const override { return m_store.nextCode(); }
    int count() const override { return m_store.count(); }
    std::optional<QString> first() const override { return m_store.first(); }
    std::optional<QString> last() const override { return m_store.last(); }
    std::optional<QString> previous(const QString& key) const override { return m_store.previous(key); }
    std::optional<QString> next(const QString& key) const override { return m_store.next(key); }

protected:
    Store& store() const { return m_store; }

private:
    Store& m_store;
};

} // namespace tervix
