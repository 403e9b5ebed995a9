#pragma once

#include <QString>
#include <QVariantList>

#include <memory>

namespace tervix {

class DataFile;
class DataFolder;
class Transaction;
struct TableDef;

// A report buffer (Rela.Mdb, TMP51.MDB, TMP12.MDB…): a scratch table emptied and refilled with
// one row per report line right before its report runs. The emptying and the refill are one
// transaction: until commit() the buffer keeps the rows of the last run, and a refill that
// fails half-way leaves them as they were.
class ReportBuffer
{
public:
    ReportBuffer(const DataFolder& folder, const QString& bufferFile, const QString& table);
    ~ReportBuffer();
    ReportBuffer(const ReportBuffer&) = delete;
    ReportBuffer& operator=(const ReportBuffer&) = delete;

    // One report line: a value per field of `fields`, in that order.
    void add(const QStringList& fields, const QVariantList& values);
    void commit();
    DataFile& file() { return *m_file; }
    const TableDef& table() const { return *m_table; }

private:
    std::unique_ptr<DataFile> m_file;
    std::unique_ptr<Transaction> m_transaction;
    const TableDef* m_table = nullptr;
};

// Opens the buffer and removes every row of its table; the caller adds the report's rows
// through the returned buffer, commits and runs the report. Throws DataError.
std::unique_ptr<ReportBuffer> ClearReportBuffer(const DataFolder& folder, const QString& bufferFile,
                                                const QString& table);

} // namespace tervix
