#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace tervix {

class DataFile;
struct FileDef;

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
    // and fields it lacks, and gives every file its triggers as this version makes them. A file
    // that cannot be opened or written (damaged, not a database) does not stop the others. The
    // answer holds, in Portuguese, what the salon must know before the day goes on: the data
    // files that were missing from a folder holding the others (made new, empty), one message per
    // file that could not be prepared, and one per file holding values its guards refuse (see
    // RefusedValue), each named. Nothing when all is well, or on a first start in an empty folder.
    QStringList prepare();
    // Creates or completes one data file. Only the start makes a missing data file (through
    // prepare()); while the program runs, DataFile calls it for a report's scratch file alone.
    void prepareFile(const QString& name) const;

private:
    // A file read for the values its guards refuse: each is named in what prepare() tells, and the
    // kept totals that added one up as a figure are added up again. `userVersion` with the file's
    // mark set while such values are there, taken away once they are all mended.
    int readForRefused(DataFile& file, const FileDef& def, int userVersion) const;

    QString m_path;
    mutable QSet<QString> m_prepared; // canonical names already created or completed
    mutable QStringList m_told;       // what prepare() tells besides the files it could not open
};

} // namespace tervix
