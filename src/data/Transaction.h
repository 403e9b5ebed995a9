#pragma once

namespace tervix {

class DataFile;

// All or nothing over a DataFile and the files attached to it. Rolls back when it goes out of
// scope uncommitted (an error thrown in the middle of a posting leaves every file as it was).
// The files keep the rollback journal, so a commit across attached files is atomic.
class Transaction
{
public:
    explicit Transaction(DataFile& file);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    DataFile& m_file;
    bool m_done = false;
};

} // namespace tervix
