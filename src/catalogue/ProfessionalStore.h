#pragma once

#include "catalogue/ProfessionalRecord.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace tervix {

class DataFile;
class DataFolder;

// The professionals of profi.mdb: load, save, delete, browse by code, look up by nickname.
// Each call opens the file for its action and closes it.
class ProfessionalStore
{
public:
    static constexpr int CodeWidth = 5;

    explicit ProfessionalStore(const DataFolder& folder) : m_folder(folder) {}

    // A professional's fields as a read takes them, in the order given: the commission percentage
    // held to the bound as a sum holds it (storedamount::columns), so no rate is shown and no
    // commission made over a value the files refuse.
    static QString readColumns(const QString& fields);

    std::optional<ProfessionalRecord> load(const QString& code) const;
    // Updates the row of the record's code, or adds it. The nickname is stored in upper case;
    // returns the record as stored. The users file names a user by the nickname, so a new
    // nickname takes the professional's user rows along in the same transaction (see
    // UserPermissions::rename), unless another professional still carries the old one.
    // Throws DataError.
    ProfessionalRecord save(ProfessionalRecord record);
    // The professional of `nickname` (letter case ignored) on a connection whose own file is
    // profi.mdb, for a posting over several files; when there is none, a new professional is
    // added with the registry's defaults for a new record and the given admission date.
    // Answers the nickname as stored. Throws DataError.
    static QString enrol(DataFile& file, const QString& nickname, const QDate& admitted);
    // Deletes the professional of `code` and, in the same transaction, the rows of the users file
    // (a5us.Mdb) of the stored nickname: the professional's password and rights go with the
    // professional, or nothing changes at all. False when no professional has that code (then
    // nothing is removed). Throws DataError.
    bool remove(const QString& code);

    QString nextCode() const;
    int count() const;

    // A line of the window's list of professionals.
    struct ListRow
    {
        QString nickname;
        QString phone;
        QString function;
        QString status;
        QString tableLetter;
    };
    // Every professional, in nickname order.
    QList<ListRow> list() const;

    // The code of the first professional whose nickname equals `nickname` ignoring letter case.
    std::optional<QString> findByNickname(const QString& nickname) const;

    // Browsing in code order; previous/next answer nothing on the first/last code or a code
    // that is not stored.
    std::optional<QString> first() const;
    std::optional<QString> last() const;
    std::optional<QString> previous(const QString& code) const;
    std::optional<QString> next(const QString& code) const;

    // The fixed commission as typed: a whole percentage from 0 to 100, digits only; empty is 0.
    // nullopt for any other text (a comma, a sign, a letter, more than 100).
    static std::optional<Percent> parseCommission(const QString& text);
    // The fixed commission as the window shows it: "10", "12,5".
    static QString commissionText(Percent commission);
    // The commission table letter: exactly "A", "B" or "C", anything else (empty, "b") is "A".
    static QString tableLetter(const QString& typed);

private:
    const DataFolder& m_folder;
};

} // namespace tervix
