#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

namespace tervix {

class DataFile;
class DataFolder;
class PreparedQuery;
class Transaction;
struct TableDef;

// A data file that a refill copies its rows from, attached to the buffer's connection under
// `alias` (see ReportBuffer::copy).
struct ReportSource
{
    QString file;
    QString alias;
};

// A report buffer (Rela.Mdb, TMP51.MDB, TMP12.MDB…): a scratch table emptied and refilled with
// one row per report line right before its report runs. The emptying and the refill are one
// transaction: until commit() the buffer keeps the rows of the last run, and a refill that
// fails half-way leaves them as they were.
class ReportBuffer
{
public:
    ReportBuffer(const DataFolder& folder, const QString& bufferFile, const QString& table,
                 const QList<ReportSource>& sources = {});
    ~ReportBuffer();
    ReportBuffer(const ReportBuffer&) = delete;
    ReportBuffer& operator=(const ReportBuffer&) = delete;

    // One report line: a value per field of `fields`, in that order. A refill gives the same fields
    // for every line, so the INSERT is prepared with the first line and only bound and run for the
    // others. An empty value of a text field is written ''.
    void add(const QStringList& fields, const QVariantList& values);
    // Many report lines at once, each a value per field of `fields` (as add()), written in their
    // order by one statement prepared once and bound with SQLite's own calls. Returns the rows
    // written.
    int addRows(const QStringList& fields, const QList<QVariantList>& rows);
    // Every row of one SELECT at once, its columns in the order of `fields` (INSERT … SELECT), the
    // SELECT reading the sources attached when the buffer was cleared. The rows are written in the
    // SELECT's order. A text field must not come out NULL (the buffer refuses it: DataError).
    // Returns the rows written.
    int copy(const QStringList& fields, const QString& select, const QVariantList& values = {});
    void commit();
    DataFile& file() { return *m_file; }
    const TableDef& table() const { return *m_table; }

private:
    QString columnList(const QStringList& fields) const;

    std::unique_ptr<DataFile> m_file;
    std::unique_ptr<Transaction> m_transaction;
    const TableDef* m_table = nullptr;
    // The INSERT of add(), for the fields it was prepared with.
    std::unique_ptr<PreparedQuery> m_insert;
    QStringList m_insertFields;
    QList<bool> m_textField; // per field of m_insertFields
};

// Opens the buffer, attaches the sources its refill copies from, and removes every row of its
// table; the caller adds the report's rows through the returned buffer, commits and runs the
// report. Throws DataError.
std::unique_ptr<ReportBuffer> ClearReportBuffer(const DataFolder& folder, const QString& bufferFile,
                                                const QString& table,
                                                const QList<ReportSource>& sources = {});

} // namespace tervix
