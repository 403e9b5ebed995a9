/*
 * Gives pictures their file names in the photo folder, copies them there and finds them again.
 * store() and copyFor() both take the target name from freeName(), which asks ClientStore which
 * names the stored records hold, and then copy the file. pathOf() turns a stored name back into a
 * path and is the base of the other lookups; viewerPath() adds a second search in the program's
 * folder. Nothing here writes a record: the caller has to save the returned name.
 */
#include "clients/ClientPhotos.h"

#include "clients/ClientStore.h"
#include "data/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace tervix {

namespace {

// Only letters and digits of a code go into a file name.
QString safeCode(const QString& code)
{
    // Dropping separators and dots keeps a typed code from forming a path: "12/a" becomes "12a",
    // and a code with nothing left becomes "cliente".
    QString out;
    for (QChar c : code.trimmed())
        if (c.isLetterOrNumber() && c.unicode() < 128)
            out += c;
    return out.isEmpty() ? QStringLiteral("cliente") : out;
}

// Answers the extension without its dot, in lower case. A file without one gets the format that Qt
// reads from its contents, and an extension with other than ASCII letters and digits counts as
// none.
QString suffixOf(const QString& path)
{
    QString s = QFileInfo(path).suffix().toLower();
    for (QChar c : s)
        if (!c.isLetterOrNumber() || c.unicode() >= 128)
            return QString();
    if (s.isEmpty())
        s = QString::fromLatin1(QImageReader::imageFormat(path)).toLower();
    return s;
}

// Canonical paths have links and ".." resolved, so the comparison is between real places; they are
// empty for what does not exist. The slash added to the root keeps "/salon2/a.jpg" from passing as
// inside "/salon".
bool insideFolder(const QString& folder, const QString& path)
{
    const QString root = QDir(folder).canonicalPath();
    const QString target = QFileInfo(path).canonicalFilePath();
    return !root.isEmpty() && !target.isEmpty() && target.startsWith(root + u'/');
}

} // namespace

ClientPhotos::ClientPhotos(const DataFolder& folder) : m_folder(folder) {}

QString ClientPhotos::folderPath() const
{
    return m_folder.photosPath();
}

QString ClientPhotos::freeName(const QString& clientCode, int slot, const QString& suffix,
                               const QString& sourcePath) const
{
    // The client's own name for the slot, unless a stored record names a file of that name (this
    // client's saved photo, or another client's record kept from before); then the next variant.
    // The picked file itself, already lying in `fotos` under that name, stays where it is unless
    // another client names it.
    const ClientStore store(m_folder);
    const QString base = safeCode(clientCode) + u'-' + QString::number(slot);
    const QString dot = suffix.isEmpty() ? QString() : u'.' + suffix;
    const QString source = sourcePath.isEmpty() ? QString() : QFileInfo(sourcePath).canonicalFilePath();
    // For client 00007, slot 1 and "jpg" the names tried are "00007-1.jpg", "00007-1-2.jpg",
    // "00007-1-3.jpg" and so on. Records decide, not the disk: a file that no record names counts
    // as free, and store() replaces it.
    for (int n = 1;; ++n) {
        const QString name = n == 1 ? base + dot : base + u'-' + QString::number(n) + dot;
        const QString existing = pathOf(name);
        // The name is returned as spelled on disk ("00007-1.JPG" for the candidate "00007-1.jpg"),
        // so that store() sees source and target as one file and copies nothing.
        if (!source.isEmpty() && !existing.isEmpty() && QFileInfo(existing).canonicalFilePath() == source) {
            if (!store.photoUsedByOther(name, clientCode))
                return QFileInfo(existing).fileName();
            continue;
        }
        if (!store.photoInUse(name))
            return name;
    }
}

ClientPhotos::Result ClientPhotos::store(const QString& clientCode, int slot, const QString& sourcePath) const
{
    Result r;
    QImageReader reader(sourcePath);
    // Checked before the folder is created or a name chosen, so a refused pick leaves no trace.
    if (!QFileInfo(sourcePath).isFile() || !reader.canRead()) {
        r.message = QStringLiteral("O arquivo escolhido não é uma foto que o programa consiga abrir.");
        return r;
    }
    QDir().mkpath(folderPath());
    const QString name = freeName(clientCode, slot, suffixOf(sourcePath), sourcePath);
    const QString target = QDir(folderPath()).filePath(name);
    // The same file picked again for its own slot is already in place.
    if (QFileInfo(sourcePath).canonicalFilePath() != QFileInfo(target).canonicalFilePath()) {
        // The copy goes to a side file first, so a copy that breaks off halfway has not touched
        // the target. A leftover side file must go beforehand, because QFile::copy does not
        // overwrite.
        const QString temp = target + QStringLiteral(".novo");
        QFile::remove(temp);
        if (!QFile::copy(sourcePath, temp)) {
            r.message = QStringLiteral("Não foi possível copiar a foto para a pasta fotos.");
            return r;
        }
        // QFile::rename does not overwrite either, so the old target is removed first, and only
        // once the full copy exists.
        QFile::remove(target);
        if (!QFile::rename(temp, target)) {
            QFile::remove(temp);
            r.message = QStringLiteral("Não foi possível copiar a foto para a pasta fotos.");
            return r;
        }
    }
    r.ok = true;
    r.fileName = name;
    return r;
}

QString ClientPhotos::copyFor(const QString& clientCode, int slot, const QString& existingName) const
{
    const QString source = pathOf(existingName);
    if (source.isEmpty())
        return existingName;
    const QString name = freeName(clientCode, slot, suffixOf(source));
    const QString target = QDir(folderPath()).filePath(name);
    QFile::remove(target);
    if (!QFile::copy(source, target))
        return existingName;
    return name;
}

// Takes a bare file name only; one with a separator answers empty, which is what sends
// viewerPath() on to its second search.
QString ClientPhotos::pathOf(const QString& fileName) const
{
    const QString name = fileName.trimmed();
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == QStringLiteral("..") ||
        name == QStringLiteral("."))
        return QString();
    // File names in the folder are found whatever their case, as the program always did.
    const QDir dir(folderPath());
    // The exact spelling is tried first: it wins over a file differing only in case, and it spares
    // listing the folder.
    if (QFileInfo(dir.filePath(name)).isFile())
        return dir.filePath(name);
    const auto entries = dir.entryList(QDir::Files);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return QString();
}

QString ClientPhotos::viewerPath(const QString& fileName) const
{
    if (const QString inPhotos = pathOf(fileName); !inPhotos.isEmpty())
        return inPhotos;
    // A name such as "sub\foto.jpg" becomes "sub/foto.jpg", and leading slashes are dropped so
    // that it is taken relative to the program's folder. A name that climbs out with ".." is
    // turned down by insideFolder() below.
    QString rel = fileName.trimmed();
    rel.replace(u'\\', u'/');
    while (rel.startsWith(u'/'))
        rel.remove(0, 1);
    if (rel.isEmpty())
        return QString();
    const QString path = m_folder.filePath(rel);
    if (!QFileInfo(path).isFile() || !insideFolder(m_folder.path(), path))
        return QString();
    return path;
}

} // namespace tervix
