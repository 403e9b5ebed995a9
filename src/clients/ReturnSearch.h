#pragma once

#include "reports/ReportRequest.h"

#include <QDate>
#include <QList>
#include <QString>

namespace tervix {

class DataFolder;

// The clients who have not come back: every registered client with no line in the sales
// register within a period, to be called and invited again.
namespace returnsearch {

inline const QString DaysMissing = QStringLiteral("Atenção informe o número de dias antes.");
inline const QString SearchFirst = QStringLiteral("Faça a busca antes da impressão.");

struct Client
{
    QString name;
    QString phone; // as listed: through "(##)####-####"
    QString email;
};

// The phone as the list shows it: a phone of digits only is read as a whole number whose digits
// fill "(##)####-####" from the right (leading zeros lost, surplus digits inside the
// parentheses, missing ones leave their places empty); any other text is shown as stored.
QString phoneAsListed(const QString& phone);

// Clients, in code order, whose name (ignoring letter case, not accents) is on no sale line
// dated from `first` to `last`, both days included. Throws DataError.
QList<Client> clientsNotReturned(const DataFolder& folder, const QDate& first, const QDate& last);

// Empties the report buffer A1 of TMP12.MDB and writes one row per listed client with the
// number of days as typed. All or nothing: a failure keeps the buffer's old rows. Throws DataError.
void fillReportBuffer(const DataFolder& folder, const QList<Client>& clients, const QString& daysTyped);

// "\tmp7.rpt" over "\TMP12.MDB".
ReportRequest report();

} // namespace returnsearch
} // namespace tervix
