#pragma once

#include "banks/BankAccountRecord.h"
#include "banks/BankMovement.h"

#include <QDate>
#include <QString>

#include <optional>

namespace tervix {

class DataFile;
class DataFolder;

// The statement of one bank account: its movements, their sums and the balances.
namespace bankstatement {

// Which date of a movement a period compares.
enum class DateField { Operation, Due }; // D1, D4
// The orders of the statement's list ("ORDENAR TABELA POR:").
enum class Order { DueDate, OperationDate, Type, Description, Document, Amount };

// The entries of "ORDENAR TABELA POR:", in order; nothing for another text.
std::optional<Order> orderOf(const QString& entry);
QString column(DateField field);
QString orderBy(Order order);

// The balances start with the salon's first records.
inline const QDate HistoryStart{1900, 1, 1};

// The tax of a debit: amount x percentage / 100, rounded half away from zero to centavos.
Money taxOf(Money amount, Percent percentage);

// The sums of one set of movements of an account. Taxes are those of the debits (a credit carries
// no tax); the cleared sums count only movements marked "OK".
struct Sums
{
    Money debits;
    Money credits;
    Money taxes;
    Money clearedDebits;
    Money clearedCredits;
    Money clearedTaxes;

    bool operator==(const Sums&) const = default;
};

// What the six boxes of the statement show.
struct Balances
{
    Money taxes;     // IMPOSTOS
    Money debits;    // DÉBITOS: debits with their taxes
    Money credits;   // CRÉDITOS
    Money bank;      // SALDO NO BCO: cleared credits less cleared debits and their taxes
    Money real;      // SALDO REAL: credits less debits with taxes
    Money withLimit; // SALDO + LIMITE

    bool operator==(const Balances&) const = default;
};

// The balances of one set of movements: taxes, debits and credits all over that same set.
Balances ComputeStatementBalances(const Sums& sums, Money limit);

// The account that a typed key (any letter case) names; nothing when none has it.
std::optional<BankAccountRecord> LoadStatementAccount(const DataFolder& folder, const QString& typedKey);

// The sums of the movements of `key` whose `field` lies from `from` to `to`, both included (a
// movement without that date counts as inside), as SQL aggregates. Throws DataError.
Sums sumMovements(DataFile& movements, const QString& key, DateField field, const QDate& from,
                  const QDate& to);
Sums sumMovements(const DataFolder& folder, const QString& key, DateField field, const QDate& from,
                  const QDate& to);

// "###,###.00": no digit before the comma below one real (",50"), a leading minus below zero.
QString listAmount(Money amount);
// "#,##0.00" as the total boxes and the value field show an amount ("0,50", "1.234,50").
QString boxAmount(Money amount);

} // namespace bankstatement
} // namespace tervix
