#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace tervix {

class DataFile;
struct TableDef;

// The program's folder: its data files, the photos folder `fotos`, the report templates and
// text files all live here. One object is handed to whoever needs the data; there is no
// global connection.
class DataFolder
{
public:
    // Creates the folder when missing. Does not touch the data files: call prepare().
    explicit DataFolder(const QString& path);

    // ~/.local/share/tervix
    static QString defaultPath();

    QString path() const { return m_path; }
    // Full path of a file of the folder. The look-up ignores case (the program names one file
    // in several spellings); a file that does not exist yet gets its canonical spelling.
    QString filePath(const QString& name) const;
    QString photosPath() const;

    // Creates every data file with its tables, or completes an existing file with the tables
    // and fields it lacks. A file that cannot be opened or written (damaged, not a database)
    // does not stop the others: the answer holds one Portuguese message per such file, and one
    // per book whose kept totals cannot be added up (see TableDef::unsummable).
    QStringList prepare();
    // Creates or completes one data file (called by DataFile for a file not yet prepared).
    void prepareFile(const QString& name) const;

private:
    // Tells, among what prepare() answers, the first row of a kept table's book that its totals
    // cannot add up. False when the book has none.
    bool tellUnsummable(DataFile& file, const TableDef& table) const;

    QString m_path;
    mutable QSet<QString> m_prepared; // canonical names already created or completed
    mutable QStringList m_told;       // what prepare() tells besides the files it could not open
};

} // namespace tervix
