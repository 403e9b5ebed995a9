#pragma once

#include <QString>

#include <memory>

namespace tervix {

class DataFile;
class DataFolder;

// The connection a list keeps to its data file from one read to the next, as a data-bound list
// does (a cash book of ten years reads one page at a time as it is scrolled), held to what a
// connection opened for the action is held to:
//   - it waits for a file another program holds as the action under way waits (DataFile asks
//     OneAction at each wait), once in it, and not at all in a refresh nobody asked for;
//   - a file that left the folder since the connection opened it (deleted, moved, taken by a
//     synchronising tool) is not read or written through it any more: it is named as gone, as an
//     opening names it, and one put back in its place is opened again.
class KeptConnection
{
public:
    KeptConnection(const DataFolder& folder, const QString& fileName);
    ~KeptConnection();
    KeptConnection(const KeptConnection&) = delete;
    KeptConnection& operator=(const KeptConnection&) = delete;

    // The connection, for a statement of the action under way: opened at the first use, and again
    // when its file left its place. Throws DataError (the file gone, held, damaged).
    DataFile& get();
    // Another file from now on; the connection is let go.
    void setFileName(const QString& fileName);

private:
    const DataFolder& m_folder;
    QString m_fileName;
    std::unique_ptr<DataFile> m_file;
};

} // namespace tervix
