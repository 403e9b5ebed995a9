#pragma once

#include "catalogue/ServiceRecord.h"
#include "reports/ReportRequest.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tervix {

class DataFolder;
struct NameIndex;

// The services catalogue of FILI.mdb. A service is found by its name, compared ignoring letter
// case (corte finds CORTE); each call opens the file for its action and closes it, and throws
// DataError when the file cannot be read or written.
namespace services {

inline const QString FileName = QStringLiteral("FILI.mdb");
inline const QString GroupsFile = QStringLiteral("gru.mdb");
inline const QString GroupsPrompt = QStringLiteral("Digite o novo grupo e clique no botão OK ");

inline const QString NameMissing = QStringLiteral("Digite o nome do serviço.");
inline const QString Done = QStringLiteral("Operação realizada.");
inline const QString GroupMissing = QStringLiteral("Primeiro selecione o grupo desejado.");
inline const QString ConfirmDelete = QStringLiteral("Confirma exclusão?");
inline const QString ConfirmDeleteAll = QStringLiteral("Confirma exclusão de todos os serviços cadastrados?");

// Where the boxes that offer services find their names: A1 through its folded copy.
NameIndex nameIndex();
// A service's fields as a read takes them, in the order given: its price and its three commission
// rates held to the bound as a sum holds them (storedamount::columns), so no ticket line is priced
// and no commission made over a value the files refuse.
QString readColumns(const QString& fields);
// The first service of that name (case ignored), with the name as stored.
std::optional<ServiceRecord> find(const DataFolder& folder, const QString& name);

enum class Saved { Updated, Added };
// Rewrites the service of that name (case ignored), its name as now typed, or adds it when the
// catalogue has no such name; so the catalogue never holds two names that differ only in case.
Saved save(const DataFolder& folder, const ServiceRecord& service);

// Deletes the service of that name (case ignored); false when there was none.
bool remove(const DataFolder& folder, const QString& name);
// Empties the catalogue (the groups list stays).
void removeAll(const DataFolder& folder);

// Every service in name order; with a group, only the services whose group is exactly that
// text (letter case counts, as the window compares it).
QList<ServiceRecord> list(const DataFolder& folder);
QList<ServiceRecord> listGroup(const DataFolder& folder, const QString& group);
int count(const DataFolder& folder);

// The price list of the picker: the services whose name begins with `prefix` (case ignored;
// % and _ are plain letters), in name order. An empty prefix gives every service.
struct PriceLine
{
    QString name;
    Money price;
};
QList<PriceLine> prices(const DataFolder& folder, const QString& prefix);

// The catalogue's report: every service (fili.rpt), or those of one group (filiX.rpt).
ReportRequest report(const QString& group);

// An amount as the catalogue's fields show it: "1.234,56", with the third and fourth
// decimals only when the value has them, so showing and saving again never rounds it.
template <class T> QString amountText(T value)
{
    int decimals = 2;
    while (decimals < 4 && value.rounded(decimals, Rounding::TowardZero) != value)
        ++decimals;
    return value.toString(decimals);
}

// Reads a field's amount: "1.234,56", "1234,5" and an empty field (zero). A negative or
// unreadable amount gives nullopt and a Portuguese message naming the field
// ("Valor inválido em \"Comissão A\": ,").
std::optional<Money> readPrice(const QString& text, QString* error);
std::optional<Percent> readRate(const QString& text, const QString& label, QString* error);

} // namespace services
} // namespace tervix
