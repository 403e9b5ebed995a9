/*
 * Presents computed commission lines as a read-only table whose columns depend on the layout. The
 * constructor fixes the headings and, for each shown column, which statement cell it takes;
 * cells() applies that mapping, and data() answers the view from it. The lines themselves stay
 * whole, so shownLines() gives the full statement cells whatever the layout shows.
 */
#include "commissions/CommissionLineModel.h"

namespace tervix {

namespace {

// One past the statement cells 0 to 8, so it cannot clash with them; cells() takes this column
// from the line's state instead.
constexpr int StateColumn = 9;

} // namespace

// Headings and columns must stay the same length: columnCount() counts m_columns, while
// headerData() reads m_headings by the same section number.
CommissionLineModel::CommissionLineModel(Layout layout, QObject* parent)
    : QAbstractTableModel(parent)
{
    switch (layout) {
    case Layout::Results:
        m_headings = {
            QStringLiteral("Nr.Controle"),  QStringLiteral("Data"),       QStringLiteral("Cliente"),
            QStringLiteral("Profissional"), QStringLiteral("Valor"),      QStringLiteral("%"),
            QStringLiteral("Comissão"),     QStringLiteral("Nr Comanda"), QStringLiteral("Produto")};
        m_columns = {0, 1, 2, 3, 4, 5, 6, 7, 8};
        break;
    case Layout::Statement:
    case Layout::OwnSearch:
        m_headings = {layout == Layout::Statement ? QString() : QStringLiteral("Nr.Controle"),
                      QStringLiteral("Data"),
                      QStringLiteral("Cliente"),
                      QStringLiteral("Profissional"),
                      QStringLiteral("Valor"),
                      QStringLiteral("%"),
                      QStringLiteral("Comissão"),
                      QStringLiteral("Comanda"),
                      QStringLiteral("Produto")};
        m_columns = {0, 1, 2, 3, 4, 5, 6, 7, 8};
        if (layout == Layout::OwnSearch) {
            m_headings << QStringLiteral("Comissão");
            m_columns << StateColumn;
        }
        break;
    case Layout::Voucher:
        m_headings = {QStringLiteral("Nr.Controle"), QStringLiteral("Data"),    QStringLiteral("Cliente"),
                      QStringLiteral("Serviço"),     QStringLiteral("Valor"),   QStringLiteral("%"),
                      QStringLiteral("Comissão"),    QStringLiteral("Nr Ficha")};
        // Leaves out cell 3, the professional, and moves cell 8, the item, into its place under
        // "Serviço".
        m_columns = {0, 1, 2, 8, 4, 5, 6, 7};
        break;
    }
}

void CommissionLineModel::setLines(QList<CommissionLine> lines)
{
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

void CommissionLineModel::removeLine(int row)
{
    if (row < 0 || row >= m_lines.size())
        return;
    // Views must be told before the list changes. The range includes both ends, so one row is
    // given as first and last.
    beginRemoveRows({}, row, row);
    m_lines.removeAt(row);
    endRemoveRows();
}

// Changes only the lines held here; no file is written.
void CommissionLineModel::setAllStates(const QString& state)
{
    for (CommissionLine& l : m_lines)
        l.state = state;
    // An empty list has no last row to build an index from, so nothing is announced.
    if (!m_lines.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QList<commissionreports::ShownLine> CommissionLineModel::shownLines() const
{
    QList<commissionreports::ShownLine> out;
    out.reserve(m_lines.size());
    for (const CommissionLine& l : m_lines)
        out << commissionreports::shown(l);
    return out;
}

QStringList CommissionLineModel::cells(int row) const
{
    if (row < 0 || row >= m_lines.size())
        return {};
    const CommissionLine& l = m_lines.at(row);
    const commissionreports::ShownLine all = commissionreports::shown(l);
    QStringList out;
    for (int c : m_columns)
        out << (c == StateColumn ? l.state : all.value(c));
    return out;
}

int CommissionLineModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: only the root has rows, and a valid parent reports none.
    return parent.isValid() ? 0 : int(m_lines.size());
}

int CommissionLineModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant CommissionLineModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_lines.size())
        return {};
    // Builds the whole row's texts for each cell asked for, so nothing is cached that a changed
    // state could leave stale.
    return cells(index.row()).value(index.column());
}

QVariant CommissionLineModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and other roles keep Qt's default behaviour.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_headings.value(section);
}

} // namespace tervix
