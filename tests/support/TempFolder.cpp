/*
 * Sets up a test's folder, m_dir before the m_folder that takes its path, and reports prepare's
 * failures.
 */
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace tervix::test {

TempFolder::TempFolder(bool prepare) : m_folder(std::make_unique<DataFolder>(m_dir.path()))
{
    if (prepare) {
        const QStringList failures = m_folder->prepare();
        EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    }
}

} // namespace tervix::test
