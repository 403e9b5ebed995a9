#include "TempFolder.h"

namespace tervix::test {

TempFolder::TempFolder(bool prepare) : m_folder(std::make_unique<DataFolder>(m_dir.path()))
{
    if (prepare)
        m_folder->prepare();
}

} // namespace tervix::test
