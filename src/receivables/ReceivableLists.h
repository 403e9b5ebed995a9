#pragma once

#include <QString>
#include <QStringList>

namespace tervix {

class DataFolder;

// The pick lists of the receivables windows (one-field lists, see picklist).
namespace receivables {

inline QString plansFile()
{
    return QStringLiteral("r3.mdb");
} // plans of accounts
inline QString typesFile()
{
    return QStringLiteral("r1.mdb");
} // receivable types
inline QString paymentFormsFile()
{
    return QStringLiteral("fp.mdb");
} // payment forms

// The plans of accounts, in order. Throws DataError.
QStringList plans(const DataFolder& folder);
// The payment forms, in order. Throws DataError.
QStringList paymentForms(const DataFolder& folder);
// What the search's type filter offers: the values an account's type (C4) holds. That is a
// payment form, or "SALDO" on a partial balance; the receivable types of r1.mdb, which nothing
// writes into an account, follow when the list holds any. Each value once, letter case ignored.
// Throws DataError.
QStringList typeFilterChoices(const DataFolder& folder);

} // namespace receivables
} // namespace tervix
