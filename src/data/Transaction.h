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

    // The connection the transaction runs on: postings of other subsystems write through it
    // (their files attached to it), so they commit or roll back with the caller's own rows.
    DataFile& file() const { return m_file; }
    bool isOpen() const { return !m_done; }

private:
    void rollback();

    DataFile& m_file;
    bool m_done = false;
};

} // namespace tervix
