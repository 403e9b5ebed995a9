#pragma once

#include <QAbstractTableModel>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace tervix {

class DataFolder;

// The recipient list of the send to all: one row per address, with the client's name and
// birthday as stored and the row's send status. It lives as long as the window and is never
// stored. Filled from the client file that the settings' software type names, extended by
// typed addresses, shortened a row at a time, and marked by the send.
class MailRecipients : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Email, Name, Birthday, Status, ColumnCount };
    static const QString Sent;   // "OK": the server accepted the e-mail
    static const QString Failed; // "ERRO": it was not sent (the reason in the row's tool tip)

    struct Row
    {
        QString email;
        QString name;
        QString birthday;
        QString status;
        QString reason; // why the last send of the row failed
    };

    // Which clients a fill lists.
    enum class Fill {
        All,           // every client with an e-mail
        BornToday,     // birthday on today's day and month
        BornThisMonth, // birthday in today's month
    };

    // The entries of the software-type list, in order; each names the client file of the fills.
    static const QStringList SoftwareTypes; // "KESTRANIA", "VOLDERIS", "TERVIX", "MORPHALE"

    explicit MailRecipients(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const Row& row(int r) const { return m_rows[r]; }
    const QList<Row>& rows() const { return m_rows; }

    // Empties the list, then lists the clients of the software type's file in name order whose
    // e-mail is not empty and who pass the fill's test (exact text of the stored birthday against
    // `today`). "KESTRANIA" and "VOLDERIS" read CADA.Mdb (birthday "dd/mm"), "TERVIX" the
    // program's own CLIENTE.Mdb (birthday "ddmm"); any other type lists nobody and reads no file.
    // Throws DataError; the list stays empty then.
    void fill(DataFolder& folder, const QString& softwareType, Fill which, const QDate& today);
    // Appends a typed address with no name, birthday or status.
    void append(const QString& email);
    void removeRow(int r);
    void clear();
    void markSent(int r);
    void markFailed(int r, const QString& reason);

private:
    void setStatus(int r, const QString& status, const QString& reason);

    QList<Row> m_rows;
};

} // namespace tervix
