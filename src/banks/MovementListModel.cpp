/*
 * Lists the movements of one account and turns their stored fields into the cells of the
 * statement's table. FillMovementList hands the base class a query for row ids, and the base class
 * supplies the fields of a row when asked. Both the display, through data(), and the actions,
 * through movement(), decode those fields in movementOf, so they read a row by the same rules. An
 * amount that cannot be used makes that decoding fail: the display shows the row as unreadable,
 * while an action gets the error.
 */
#include "banks/MovementListModel.h"

#include "data/Dates.h"
#include "data/StoredValue.h"

namespace tervix {

namespace {

// Positions in the field list given to PagedRowsModel below. The two must keep the same order, or
// movementOf reads the wrong column.
enum Field { D4, D1, D2, D3, D20, D5, D7, D6, CODIGO, E1, E2, E3, E4 };

} // namespace

// The fields and the headings are separate lists of different length. Headings follow the Column
// enum: D5 serves both "Débito" and "Crédito", while E1 to E4 have no column and are read to
// complete the movement.
MovementListModel::MovementListModel(const DataFolder& folder, QObject* parent)
    : PagedRowsModel(folder, QStringLiteral("Ban.Mdb"), QStringLiteral("BAN"),
                     {QStringLiteral("D4"), QStringLiteral("D1"), QStringLiteral("D2"), QStringLiteral("D3"),
                      QStringLiteral("D20"), QStringLiteral("D5"), QStringLiteral("D7"), QStringLiteral("D6"),
                      QStringLiteral("CODIGO"), QStringLiteral("E1"), QStringLiteral("E2"),
                      QStringLiteral("E3"), QStringLiteral("E4")},
                     {QStringLiteral("Venc."), QStringLiteral("Emissão"), QStringLiteral("Operação"),
                      QStringLiteral("Histórico"), QStringLiteral("Nr.Doc."), QStringLiteral("Débito"),
                      QStringLiteral("Crédito"), QStringLiteral("Impostos"), QStringLiteral("OK"),
                      QStringLiteral("Nr.")},
                     parent)
{
}

void MovementListModel::FillMovementList(const QString& key, bankstatement::DateField field,
                                         const QDate& from, const QDate& to, bankstatement::Order order)
{
    const QString date = bankstatement::column(field);
    // The condition is the one sumMovements uses, so the listed rows and the balances cover the
    // same movements. Placeholder %1 is the date column and %2 the order; the key is bound once
    // for each side of the OR.
    list(QStringLiteral(
             "SELECT rowid FROM BAN WHERE (E1 = ? AND %1 >= ? AND %1 <= ?) OR (E1 = ? AND %1 IS NULL) "
             "ORDER BY %2")
             .arg(date, bankstatement::orderBy(order)),
         {key, dates::bindable(from), dates::bindable(to), key});
}

std::optional<BankMovement> MovementListModel::movement(int row) const
{
    // Uses storedForAction where data() uses stored, because an action must not go on with a row
    // that could not be read.
    return movementOf(storedForAction(row));
}

std::optional<BankMovement> MovementListModel::movementOf(const QVariantList& v)
{
    // No fields means that the row was deleted after it was listed.
    if (v.isEmpty())
        return std::nullopt;
    BankMovement m;
    // The type comes first because isDebit() below depends on it.
    m.type = v[D2].toString();
    m.dueDate = dates::fromStored(v[D4].toString());
    m.operationDate = dates::fromStored(v[D1].toString());
    m.description = v[D3].toString();
    m.document = v[D20].toString();
    // An amount beyond the program's bound is none of its amounts, as a fraction is not: the row
    // shows "valor inválido", and picking it for a box or a printout names the file, the field and
    // the row.
    const QString code = v[CODIGO].toString();
    // The code of the movement goes along so that the error can name the row.
    const auto amountOf = [&](int field, const char* name) {
        return storedvalue::money(v[field], QStringLiteral("Ban.Mdb"), QString::fromLatin1(name), code,
                                  QStringLiteral("o lançamento não pode ser usado"));
    };
    m.amount = amountOf(D5, "D5");
    if (m.isDebit()) // a credit carries no tax
        m.tax = amountOf(D7, "D7");
    m.cleared = v[D6].toString() == BankMovement::ClearedMark;
    m.code = v[CODIGO].toString();
    m.key = v[E1].toString();
    m.accountNumber = v[E2].toString();
    m.bank = v[E3].toString();
    m.holder = v[E4].toString();
    return m;
}

void MovementListModel::markCleared(int row, bool cleared)
{
    // Changes the value held for the row and writes nothing to the file, so the caller must have
    // stored the mark already. A null text works as "not cleared" because movementOf compares with
    // "OK".
    keepStored(row, D6, cleared ? BankMovement::ClearedMark : QString());
    emit dataChanged(index(row, Cleared), index(row, Cleared));
}

QVariant MovementListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= ColumnCount)
        return {};
    // Covers Debit, Credit and Tax, which must stay next to each other in the Column enum.
    if (role == Qt::TextAlignmentRole && index.column() >= Debit && index.column() <= Tax)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    // A movement another program stored with an amount that is none of the program's shows
    // "valor inválido" across its row.
    return cellOrUnreadable([&]() -> QVariant {
        // The whole movement is decoded for each cell, so one bad amount affects every column of
        // its row, not just the amount's.
        const std::optional<BankMovement> m = movementOf(stored(index.row()));
        if (!m)
            return QString(); // deleted since it was listed
        switch (index.column()) {
        case Due:
            return dates::toDisplay(m->dueDate);
        case Operation:
            return dates::toDisplay(m->operationDate);
        case Type:
            return m->type;
        case Description:
            return m->description;
        case Document:
            return m->document;
        case Debit:
            // The amount goes into one of two columns by type: a debit of 120,00 shows under
            // "Débito" and leaves "Crédito" blank.
            return m->isDebit() ? bankstatement::listAmount(m->amount) : QString();
        case Credit:
            return m->isCredit() ? bankstatement::listAmount(m->amount) : QString();
        case Tax:
            return m->tax && m->isDebit() ? bankstatement::listAmount(*m->tax) : QString();
        case Cleared:
            return m->cleared ? BankMovement::ClearedMark : QString();
        case Code:
            return m->code;
        }
        return {};
    });
}

} // namespace tervix
