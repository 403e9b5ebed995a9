#include "products/ProductSales.h"

#include "data/DataFile.h"
#include "data/Dates.h"
#include "data/PreparedQuery.h"
#include "data/StoredAmount.h"
#include "reports/ReportBuffer.h"

#include <QHash>

namespace tervix::productsales {

bool periodAccepted(const QDate& from, const QDate& to)
{
    return from.isValid() && to.isValid() && from.daysTo(to) <= MaxDays;
}

QStringList professionals(const DataFolder& folder)
{
    DataFile profi(folder, QStringLiteral("profi.mdb"));
    return profi.column(QStringLiteral("SELECT A1 FROM CLIENTE ORDER BY A1 COLLATE CASEFOLD"));
}

Money commission(Money subtotal, Percent percentage)
{
    return percentOf(subtotal, percentage, Rounding::HalfAwayFromZero);
}

int fillSalesBuffer(const DataFolder& folder, const QDate& from, const QDate& to, const QString& professional)
{
    // Read the lines first, with the products and the professionals attached to the register's
    // connection; the buffer is a file of its own, emptied and refilled in one transaction.
    struct Line
    {
        QVariantList values; // pro .. quantidade, as stored
        QVariant percentage; // the professional's A8; invalid when there is no professional
        bool professionalFound = false;
    };
    QList<Line> lines;
    {
        DataFile regi(folder, QStringLiteral("regi.mdb"));
        regi.attach(QStringLiteral("produ.mdb"), QStringLiteral("produ"));
        regi.attach(QStringLiteral("profi.mdb"), QStringLiteral("profi"));
        QVariantList values{dates::bindable(from), dates::bindable(to)};
        QString ofProfessional;
        if (!professional.isEmpty()) {
            // The chosen professional is compared exactly as typed (SQLite's own comparison of text).
            ofProfessional = QStringLiteral(" AND r.profissi = ?");
            values << professional;
        }
        // A month's lines name a few professionals many times: each name is looked up once, by
        // one statement prepared for them all, rather than twice for every line. The amounts copied
        // into the report and the percentage its commissions are made of are read through the check
        // a sum makes: a value the files refuse stops the report naming its file, field and row,
        // instead of printing a figure over it.
        PreparedQuery professionalOf(
            regi, QStringLiteral("SELECT COUNT(*), (SELECT %1 FROM profi.CLIENTE g WHERE g.A1 = ? COLLATE "
                                 "CASEFOLD ORDER BY g.CD LIMIT 1) "
                                 "FROM profi.CLIENTE f WHERE f.A1 = ? COLLATE CASEFOLD")
                      .arg(storedamount::checked(QStringLiteral("CLIENTE"), QStringLiteral("A8"),
                                                 QStringLiteral("g"), QStringLiteral("profi"))));
        QHash<QString, Line> known; // by the line's professional: found, percentage
        const auto amount = [](const char* field) {
            return storedamount::checked(QStringLiteral("regi"), QString::fromLatin1(field),
                                         QStringLiteral("r"));
        };
        Rows q = regi.query(QStringLiteral("SELECT r.profissi, r.produto, %2, %3, r.data, r.CLI, r.NOME, %4 "
                                           "FROM regi r "
                                           "WHERE r.data >= ? AND r.data <= ?%1 "
                                           " AND EXISTS (SELECT 1 FROM produ.CLIENTE p WHERE p.CD = r.cod) "
                                           "ORDER BY r.data, r.rowid")
                                .arg(ofProfessional, amount("vlunit"), amount("subtot"), amount("quant")),
                            values);
        while (q.next()) {
            Line line;
            for (int i = 0; i < 8; ++i)
                line.values << q.value(i);
            const QVariant name = line.values[0];
            if (!name.isNull()) { // no professional named: none found
                auto it = known.find(name.toString());
                if (it == known.end()) {
                    Line found;
                    Rows& p = professionalOf.run({name, name});
                    if (p.next()) {
                        found.professionalFound = p.value(0).toLongLong() > 0;
                        found.percentage = p.value(1);
                    }
                    p.finish();
                    it = known.insert(name.toString(), found);
                }
                line.professionalFound = it->professionalFound;
                line.percentage = it->percentage;
            }
            lines << line;
        }
    }

    static const QStringList fields{QStringLiteral("pro"),   QStringLiteral("produto"),
                                    QStringLiteral("custo"), QStringLiteral("total"),
                                    QStringLiteral("data"),  QStringLiteral("cliente"),
                                    QStringLiteral("ficha"), QStringLiteral("quantidade"),
                                    QStringLiteral("comi"),  QStringLiteral("VLcomi")};
    auto buffer = ClearReportBuffer(folder, QStringLiteral("TMP01.MDB"), QStringLiteral("TMP"));
    for (const Line& line : lines) {
        QVariantList values = line.values;
        // The buffer's amount fields hold a number: a line without a professional's record
        // prints a zero commission.
        QVariant comi = qlonglong(0);
        QVariant amount = qlonglong(0);
        const QVariant subtotal = line.values[3];
        if (line.professionalFound && !line.percentage.isNull()) {
            comi = line.percentage;
            if (!subtotal.isNull())
                amount = QVariant(qlonglong(
                    commission(Money::fromStored(subtotal), Percent::fromStored(line.percentage)).raw()));
        }
        values << comi << amount;
        buffer->add(fields, values);
    }
    buffer->commit();
    return int(lines.size());
}

ReportRequest salesReport()
{
    ReportRequest r;
    r.dataFile = QStringLiteral("\\TMP01.MDB");
    r.templateName = QStringLiteral("\\movi2.rpt");
    r.destination = ReportDestination::Window;
    return r;
}

} // namespace tervix::productsales
