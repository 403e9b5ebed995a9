#pragma once

#include "data/DataFolder.h"

#include <QTemporaryDir>

#include <memory>

namespace tervix::test {

// A fresh, empty program folder for one test, removed afterwards.
class TempFolder
{
public:
    // prepare: create every data file at once, as the program's start does.
    explicit TempFolder(bool prepare = true);
    DataFolder& folder() { return *m_folder; }
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_folder->filePath(name); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<DataFolder> m_folder;
};

} // namespace tervix::test
