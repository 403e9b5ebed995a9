/*
 * Holds the recipients of a bulk send as a flat table model for Qt views. sourceOf() maps a
 * software type to the table, columns and SQL tests of its client file; fill() builds one query
 * from these, reads the rows into a local list and swaps it in under a model reset. Changes to a
 * single row are announced through the begin/end calls or dataChanged, so that attached views stay
 * in step. The client files are only read here.
 */
#include "communication/MailRecipients.h"

#include "data/DataFile.h"

#include <optional>

namespace tervix {

const QString MailRecipients::Sent = QStringLiteral("OK");
const QString MailRecipients::Failed = QStringLiteral("ERRO");
const QStringList MailRecipients::SoftwareTypes = {QStringLiteral("KESTRANIA"), QStringLiteral("VOLDERIS"),
                                                   QStringLiteral("TERVIX"), QStringLiteral("MORPHALE")};

namespace {

// Where a software type keeps its clients, and how its birthday texts are laid out.
struct ClientSource
{
    QString file;
    QString table;
    QString email;
    QString birthday;
    QString dayTest;   // SQL condition on the birthday for "born today", two values: day, month
    QString monthTest; // SQL condition for "born this month", one value: month
    QString order;
};

// The names are compared with exact letter case. A type without an entry, such as MORPHALE, yields
// nullopt, which fill() turns into an empty list.
std::optional<ClientSource> sourceOf(const QString& softwareType)
{
    if (softwareType == QLatin1String("KESTRANIA") || softwareType == QLatin1String("VOLDERIS"))
        // "dd/mm": the day, a slash and the month in the first five characters.
        return ClientSource{QStringLiteral("CADA.Mdb"),
                            QStringLiteral("CADA"),
                            QStringLiteral("A15"),
                            QStringLiteral("A34"),
                            QStringLiteral("substr(A34, 1, 5) = ? || '/' || ?"),
                            QStringLiteral("substr(A34, 4, 2) = ?"),
                            QStringLiteral("A1 COLLATE CASEFOLD, rowid")};
    if (softwareType == QLatin1String("TERVIX"))
        // "ddmm": day in the first two digits, month in the next two.
        return ClientSource{QStringLiteral("CLIENTE.Mdb"),
                            QStringLiteral("CLIENTE"),
                            QStringLiteral("A14"),
                            QStringLiteral("A9"),
                            QStringLiteral("substr(A9, 1, 2) = ? AND substr(A9, 3, 2) = ?"),
                            QStringLiteral("substr(A9, 3, 2) = ?"),
                            QStringLiteral("A1 COLLATE CASEFOLD, CD")};
    return std::nullopt;
}

} // namespace

MailRecipients::MailRecipients(QObject* parent) : QAbstractTableModel(parent) {}

int MailRecipients::rowCount(const QModelIndex& parent) const
{
    // Rows exist only under the invisible root; a valid parent is a cell, and cells of a flat
    // table have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int MailRecipients::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant MailRecipients::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& r = m_rows[index.row()];
    // An empty QVariant tells the view that there is no tool tip, so only rows with a recorded
    // reason show one.
    if (role == Qt::ToolTipRole && index.column() == Status)
        return r.reason.isEmpty() ? QVariant() : QVariant(r.reason);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Email:
        return r.email;
    case Name:
        return r.name;
    case Birthday:
        return r.birthday;
    case Status:
        return r.status;
    default:
        return {};
    }
}

QVariant MailRecipients::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Same order as enum Column: a new column needs its heading at the matching position here.
    static const QStringList headings = {QStringLiteral("E-mail"), QStringLiteral("Nome"),
                                         QStringLiteral("Data"), QStringLiteral("PS")};
    return headings.value(section);
}

void MailRecipients::fill(DataFolder& folder, const QString& softwareType, Fill which, const QDate& today)
{
    // Done before anything can return or throw, so a failed read cannot leave the former type's
    // clients on show.
    clear();
    const auto source = sourceOf(softwareType);
    if (!source)
        return;
    // This also drops rows whose e-mail is NULL, since in SQL comparing NULL with '' does not come
    // out true.
    QString condition = source->email + QStringLiteral(" <> ''");
    QVariantList values;
    const QString day = today.toString(QStringLiteral("dd"));
    const QString month = today.toString(QStringLiteral("MM"));
    if (which == Fill::BornToday) {
        condition += QStringLiteral(" AND ") + source->dayTest;
        // Day before month, as the question marks in dayTest expect. On 5 March the values are 05
        // and 03: the CADA test joins them to 05/03, the CLIENTE test compares them in turn with
        // the two halves of 0503.
        values = {day, month};
    } else if (which == Fill::BornThisMonth) {
        condition += QStringLiteral(" AND ") + source->monthTest;
        values = {month};
    }
    QList<Row> rows;
    {
        // The block ends the lifetime of query and file before views hear of the new rows. Only
        // fixed names from sourceOf() are put into the SQL text; the date values are bound.
        DataFile file(folder, source->file);
        Rows q =
            file.query(QStringLiteral("SELECT %1, A1, %2 FROM %3 WHERE %4 ORDER BY %5")
                           .arg(source->email, source->birthday, source->table, condition, source->order),
                       values);
        while (q.next())
            rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), {}, {}});
    }
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void MailRecipients::append(const QString& email)
{
    // The new row's index is the old size, and Qt must be told it before the list grows.
    const int r = int(m_rows.size());
    beginInsertRows({}, r, r);
    m_rows.append({email, {}, {}, {}, {}});
    endInsertRows();
}

// Rows are addressed by position, so removing one moves each later row up by one and changes its
// index.
void MailRecipients::removeRow(int r)
{
    if (r < 0 || r >= m_rows.size())
        return;
    beginRemoveRows({}, r, r);
    m_rows.removeAt(r);
    endRemoveRows();
}

void MailRecipients::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void MailRecipients::markSent(int r)
{
    // The empty reason wipes the one left by an earlier failed attempt, and the tool tip with it.
    setStatus(r, Sent, {});
}

void MailRecipients::markFailed(int r, const QString& reason)
{
    setStatus(r, Failed, reason);
}

void MailRecipients::setStatus(int r, const QString& status, const QString& reason)
{
    // A position outside the list is ignored, with no signal sent.
    if (r < 0 || r >= m_rows.size())
        return;
    m_rows[r].status = status;
    m_rows[r].reason = reason;
    // Sent without a list of roles, which Qt takes as all roles, so the tool tip of the cell is
    // refreshed along with its text.
    emit dataChanged(index(r, Status), index(r, Status));
}

} // namespace tervix
