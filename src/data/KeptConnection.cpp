#include "data/KeptConnection.h"

#include "data/DataFile.h"

namespace tervix {

KeptConnection::KeptConnection(const DataFolder& folder, const QString& fileName)
    : m_folder(folder), m_fileName(fileName)
{
}

KeptConnection::~KeptConnection() = default;

DataFile& KeptConnection::get()
{
    // A file gone since the connection opened it would go on being read (and refused at the first
    // write) through the descriptor the connection holds: it is opened again by its path, which
    // names it gone, or opens the file put back.
    if (m_file && m_file->hasMoved())
        m_file.reset();
    if (!m_file)
        m_file = std::make_unique<DataFile>(m_folder, m_fileName);
    return *m_file;
}

void KeptConnection::setFileName(const QString& fileName)
{
    m_file.reset();
    m_fileName = fileName;
}

} // namespace tervix
