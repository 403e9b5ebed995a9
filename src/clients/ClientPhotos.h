#pragma once

#include <QString>

namespace tervix {

class DataFolder;

// The clients' photos, kept in the folder `fotos` of the program's folder. A picked picture is
// copied byte for byte (in its own format) under a name that belongs to one client and one slot
// ("00007-1.jpg"), so two clients never share one file and a later pick never replaces another
// client's picture.
class ClientPhotos
{
public:
    explicit ClientPhotos(const DataFolder& folder);

    struct Result
    {
        bool ok = false;
        QString fileName; // the name to keep in the record's photo field
        QString message;  // Portuguese, when refused
    };

    // Copies the picture at `sourcePath` into `fotos` for slot 1..3 of the client `clientCode`.
    // A file that is not a readable picture is refused and nothing in `fotos` changes. A file
    // that a stored record names is never replaced: the pick is not saved yet, and a client left
    // unsaved (or a code typed over another client's) must keep the photos it has.
    Result store(const QString& clientCode, int slot, const QString& sourcePath) const;
    // A copy of the file `existingName` of `fotos` under a name of the client's own.
    // Answers `existingName` when the file is missing (nothing to copy).
    QString copyFor(const QString& clientCode, int slot, const QString& existingName) const;

    // Full path of a photo of `fotos`, or empty when the file is not there.
    QString pathOf(const QString& fileName) const;
    // Where the enlarged view finds the main photo: in `fotos`, or as a path inside the program's
    // folder ("sub\\foto.jpg"). Empty when nothing is there or the name leaves the folder.
    QString viewerPath(const QString& fileName) const;

    QString folderPath() const;

private:
    QString freeName(const QString& clientCode, int slot, const QString& suffix,
                     const QString& sourcePath = QString()) const;

    const DataFolder& m_folder;
};

} // namespace tervix
