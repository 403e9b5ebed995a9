/*
 * Keeps the service catalogue in table FILI, where a service is known by its name with letter case
 * ignored. Finding, saving and deleting one service all choose their row through rowOf, so they
 * agree on the row even when a name is there twice. Each save also writes two columns derived from
 * the name, which the name index and the full list rely on. The report request and the reading of
 * typed amounts work without opening the file.
 */
#include "catalogue/Services.h"

#include "data/DataFile.h"
#include "data/LikePattern.h"
#include "data/NamePageModel.h"
#include "data/StoredAmount.h"
#include "data/TextCollation.h"
#include "data/Transaction.h"
#include "reports/FormulaText.h"

namespace tervix::services {

namespace {

// readRow takes these by position, and values() and the UPDATE text follow the same order.
// NOMEBUSCA and NOMEORDEM are left out because they are worked out from the name and never read
// into a record.
const QString Fields = QStringLiteral("A1, A2, A3, A4, A5, A6, A7, memo");

// Fields, as a service is read.
QString selectedFields()
{
    return readColumns(Fields);
}

ServiceRecord readRow(const Rows& q)
{
    ServiceRecord s;
    s.name = q.value(0).toString();
    s.price = Money::fromStored(q.value(1));
    s.rateA = Percent::fromStored(q.value(2));
    s.rateB = Percent::fromStored(q.value(3));
    s.rateC = Percent::fromStored(q.value(4));
    s.group = q.value(5).toString();
    s.averageTime = q.value(6).toString();
    s.details = q.value(7).toString();
    return s;
}

// Ten values: the eight of Fields, then the folded name and the sort key. Code that changes A1 has
// to rewrite both, or the service is searched and sorted under its old name.
QVariantList values(const ServiceRecord& s)
{
    return {s.name,
            qlonglong(s.price.raw()),
            qlonglong(s.rateA.raw()),
            qlonglong(s.rateB.raw()),
            qlonglong(s.rateC.raw()),
            s.group,
            s.averageTime,
            s.details,
            text::folded(s.name),
            text::sortKey(s.name)};
}

// The statement has to select selectedFields(), since readRow goes by position.
QList<ServiceRecord> readAll(DataFile& file, const QString& sql, const QVariantList& args)
{
    QList<ServiceRecord> out;
    Rows q = file.query(sql, args);
    while (q.next())
        out << readRow(q);
    return out;
}

// The first row of a name, ignoring case: the row the program loads, rewrites or deletes.
QVariant rowOf(DataFile& file, const QString& name)
{
    // Gives an invalid QVariant when no service has the name. Among duplicates the lowest rowid
    // wins.
    return file.scalar(
        QStringLiteral("SELECT rowid FROM FILI WHERE A1 = ? COLLATE CASEFOLD ORDER BY rowid LIMIT 1"),
        {name});
}

} // namespace

QString readColumns(const QString& fields)
{
    return storedamount::columns(QStringLiteral("FILI"), fields, QStringLiteral("A2, A3, A4, A5"));
}

NameIndex nameIndex()
{
    // NOMEBUSCA is the folded copy that values() writes on each save.
    return {FileName, QStringLiteral("FILI"), QStringLiteral("A1"), QStringLiteral("NOMEBUSCA")};
}

std::optional<ServiceRecord> find(const DataFolder& folder, const QString& name)
{
    DataFile file(folder, FileName);
    // The name is settled to a rowid first, so the service shown is the very row that save or
    // remove would touch.
    const QVariant row = rowOf(file, name);
    if (!row.isValid())
        return std::nullopt;
    const auto found =
        readAll(file, QStringLiteral("SELECT %1 FROM FILI WHERE rowid = ?").arg(selectedFields()), {row});
    // The two reads are separate statements, so the row can be gone by the second one.
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

Saved save(const DataFolder& folder, const ServiceRecord& service)
{
    // The price is checked before the file is opened.
    amountlimit::require({service.price});
    DataFile file(folder, FileName);
    // The lookup and the write share one transaction because the choice between UPDATE and INSERT
    // rests on what the lookup found.
    Transaction t(file);
    const QVariant row = rowOf(file, service.name);
    Saved result = Saved::Added;
    // Saving "CORTE" over a stored "corte" rewrites that row with the new spelling. A name that
    // differs in more than letter case finds no row, so it is added and the earlier service stays
    // as it was.
    if (row.isValid()) {
        QVariantList args = values(service);
        // The rowid fills the eleventh placeholder, the one in the WHERE clause.
        args << row;
        file.exec(QStringLiteral("UPDATE FILI SET A1 = ?, A2 = ?, A3 = ?, A4 = ?, A5 = ?, A6 = ?, A7 = ?, "
                                 "memo = ?, NOMEBUSCA = ?, NOMEORDEM = ? WHERE rowid = ?"),
                  args);
        result = Saved::Updated;
    } else {
        file.exec(
            QStringLiteral("INSERT INTO FILI (%1, NOMEBUSCA, NOMEORDEM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?)")
                .arg(Fields),
            values(service));
    }
    t.commit();
    return result;
}

bool remove(const DataFolder& folder, const QString& name)
{
    DataFile file(folder, FileName);
    const QVariant row = rowOf(file, name);
    if (!row.isValid())
        return false;
    file.exec(QStringLiteral("DELETE FROM FILI WHERE rowid = ?"), {row});
    return true;
}

void removeAll(const DataFolder& folder)
{
    DataFile file(folder, FileName);
    file.exec(QStringLiteral("DELETE FROM FILI"));
}

QList<ServiceRecord> list(const DataFolder& folder)
{
    DataFile file(folder, FileName);
    // The sort key decides first; the folded name and then the rowid settle ties, so equal names
    // keep a fixed order.
    return readAll(
        file,
        QStringLiteral("SELECT %1 FROM FILI ORDER BY NOMEORDEM, NOMEBUSCA, rowid").arg(selectedFields()), {});
}

QList<ServiceRecord> listGroup(const DataFolder& folder, const QString& group)
{
    DataFile file(folder, FileName);
    // Plain = compares letter case too, as the window's own filter does.
    return readAll(file,
                   QStringLiteral("SELECT %1 FROM FILI WHERE A6 = ? ORDER BY A1 COLLATE CASEFOLD, rowid")
                       .arg(selectedFields()),
                   {group});
}

int count(const DataFolder& folder)
{
    DataFile file(folder, FileName);
    return file.scalar(QStringLiteral("SELECT COUNT(*) FROM FILI")).toInt();
}

QList<PriceLine> prices(const DataFolder& folder, const QString& prefix)
{
    DataFile file(folder, FileName);
    // The ESCAPE character is a single backslash once C++ has read the literal, and it has to be
    // the one like::prefix puts before a typed % or _. A prefix "50%" then finds only names that
    // begin with those three characters.
    Rows q = file.query(QStringLiteral("SELECT %1 FROM FILI WHERE A1 LIKE ? ESCAPE '\\' "
                                       "ORDER BY A1 COLLATE CASEFOLD, rowid")
                            .arg(readColumns(QStringLiteral("A1, A2"))),
                        {like::prefix(prefix)});
    QList<PriceLine> out;
    while (q.next())
        out << PriceLine{q.value(0).toString(), Money::fromStored(q.value(1))};
    return out;
}

ReportRequest report(const QString& group)
{
    ReportRequest r;
    r.dataFile = QStringLiteral("\\FILI.mdb");
    // An empty group means no filter at all, so this cannot ask for just the services that have no
    // group.
    if (group.isEmpty()) {
        r.templateName = QStringLiteral("\\fili.rpt");
    } else {
        r.templateName = QStringLiteral("\\filiX.rpt");
        r.selection = formula::fieldEquals(QStringLiteral("fili"), QStringLiteral("A6"), group);
    }
    return r;
}

namespace {

// Shared by prices and rates. An unreadable text and a negative amount end the same way, with
// nullopt and a message that quotes the field as typed, spaces included. The error pointer may be
// null when the caller wants no message.
template <class T> std::optional<T> readAmount(const QString& text, const QString& label, QString* error)
{
    QString why;
    auto value = T::parse(text.trimmed(), &why);
    // A negative amount parses well, so it has to be dropped here.
    if (value && value->isNegative())
        value.reset();
    if (!value && error)
        *error = QStringLiteral("Valor inválido em \"%1\": %2").arg(label, text);
    return value;
}

} // namespace

std::optional<Money> readPrice(const QString& text, QString* error)
{
    return readAmount<Money>(text, QStringLiteral("Valor do serviço"), error);
}

std::optional<Percent> readRate(const QString& text, const QString& label, QString* error)
{
    return readAmount<Percent>(text, label, error);
}

} // namespace tervix::services
