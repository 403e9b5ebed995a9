#pragma once

#include "clients/ClientRecord.h"

#include <QStringList>

#include <optional>

namespace tervix {

class DataFolder;
struct NameIndex;

// The clients of CLIENTE.Mdb: load, save, delete, browse by code and the exact look-ups.
// Each call opens the file for its action and closes it.
class ClientStore
{
public:
    static constexpr int CodeWidth = 5;

    explicit ClientStore(const DataFolder& folder);

    std::optional<ClientRecord> load(const QString& code) const;

    struct SaveResult
    {
        bool ok = false;
        QString message; // Portuguese, when refused
        ClientRecord saved;
    };
    // Updates the row with the record's code or adds it. `shownCode` is the code of the client
    // the window last showed (empty for a new one): a code that belongs to any other client is
    // refused, so a typed code never overwrites someone else. The name is stored in upper case,
    // the birthday and the CPF as their digits, a typed code zero-padded.
    SaveResult save(ClientRecord record, const QString& shownCode);
    // Removes the client's row only; tickets, sales and photos keep naming the client.
    bool remove(const QString& code);

    QString nextCode() const;
    int count() const;
    // Where the boxes that offer clients find their names: A1 through its folded copy.
    static NameIndex nameIndex();
    // The professionals' nicknames of profi.mdb, in order (the field "Cadastro pelo profissional:").
    QStringList professionals() const;

    // Browsing in code order. previous/next answer nothing when `code` is not stored or is the
    // first/last client.
    std::optional<QString> first() const;
    std::optional<QString> last() const;
    std::optional<QString> previous(const QString& code) const;
    std::optional<QString> next(const QString& code) const;

    // Look-ups answering the code of the first client found. Names compare ignoring letter case
    // (josé finds JOSÉ), the CPF and the phone as typed.
    std::optional<QString> findByName(const QString& name) const;
    std::optional<QString> findByCpf(const QString& cpfDigits) const;
    std::optional<QString> findByPhone(const QString& phone) const;
    // The answer of the card-code box as a code: "7" -> "00007"; a text that is no number stays.
    static QString cardCode(const QString& answer);

    // Other clients (not `code`) whose photo fields name `fileName` (case ignored: the folder does).
    bool photoUsedByOther(const QString& fileName, const QString& code) const;
    // Any client whose photo fields name `fileName` (case ignored).
    bool photoInUse(const QString& fileName) const;

private:
    const DataFolder& m_folder;
};

} // namespace tervix
