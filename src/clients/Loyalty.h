#pragma once

#include "data/FixedPoint.h"
#include "reports/ReportRequest.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tervix {

class DataFile;
class DataFolder;
class Transaction;

// The loyalty programme: gift rules (how many points earn which gift, PONTO2.mdb) and the
// clients' point balances (ponto3.mdb), credited by the service ticket and redeemed here.
namespace loyalty {

inline const QString PointsMissing = QStringLiteral("Digite os pontos para baixar antes.");
inline const QString ClientMissing =
    QStringLiteral("De um duplo clique no nome do cliente na tabela acima antes de gravar.");
inline const QString ConfirmRedeem = QStringLiteral("Confirma a baixa dos pontos?");
inline const QString ConfirmDeleteRule = QStringLiteral("Confirma exclusão?");
inline const QString ConfirmDeleteAll =
    QStringLiteral("Deseja apagar toda a pontuação registrada de todos os clientes?");

// A gift rule: both texts exactly as typed; two rules may be identical.
struct GiftRule
{
    QString points; // "A cada pontos:"
    QString gift;   // "Ganha o brinde:"
    bool operator==(const GiftRule&) const = default;
};

struct Balance
{
    QString name;
    Quantity points;
};

// Points as the balances list shows them: no thousands separator, a decimal comma only when
// there is a fraction ("150", "150,5", "-10").
QString pointsText(Quantity points);

// Every product name, whatever its status, in name order: the gifts offered.
QStringList productNames(const DataFolder& folder);

// The rules in gift order.
QList<GiftRule> giftRules(const DataFolder& folder);
void addGiftRule(const DataFolder& folder, const GiftRule& rule);
// Deletes every rule whose two texts equal the rule's exactly (identical rules go together).
// Returns the number deleted.
int deleteGiftRule(const DataFolder& folder, const GiftRule& rule);

// The balances in name order.
QList<Balance> balances(const DataFolder& folder);
// Takes `points` from the client's balance. The client is found by name ignoring letter case,
// not accents; when several rows carry the name, the first one is changed. The balance may go
// below zero: the gift rules are for the staff's information. Returns the new balance, or
// nothing when no balance carries that name (nothing is written then). Throws DataError.
std::optional<Quantity> redeem(const DataFolder& folder, const QString& client, Quantity points);
// --- The ticket's crediting, inside the caller's transaction (ponto3.mdb attached to its
// connection before the Transaction starts).
void attach(DataFile& connection);
// Adds `points` (a change: negative takes them back) to the client's balance, found by name as
// redeem() finds it; a client without a balance gets one. Returns the new balance.
Quantity credit(Transaction& transaction, const QString& client, Quantity points);
// Takes back the points of a deleted ticket from the client's balance. A balance that comes down
// to zero is removed (the client had none before that ticket), and a client without a balance is
// left without one.
void takeBack(Transaction& transaction, const QString& client, Quantity points);

// Removes every client's balance.
void deleteAllBalances(const DataFolder& folder);

// "\ponto.rpt" over "\ponto3.mdb": every balance.
ReportRequest balancesReport();

} // namespace loyalty
} // namespace tervix
