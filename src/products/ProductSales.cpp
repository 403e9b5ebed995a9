#include "products/ProductSales.h"

#include "data/DataFile.h"
#include "data/Dates.h"
#include "reports/ReportBuffer.h"

#include <QSqlQuery>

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
        QSqlQuery q = regi.query(
            QStringLiteral(
                "SELECT r.profissi, r.produto, r.vlunit, r.subtot, r.data, r.CLI, r.NOME, r.quant, "
                " (SELECT COUNT(*) FROM profi.CLIENTE f WHERE f.A1 = r.profissi COLLATE CASEFOLD), "
                " (SELECT f.A8 FROM profi.CLIENTE f WHERE f.A1 = r.profissi COLLATE CASEFOLD ORDER BY f.CD "
                "LIMIT 1) "
                "FROM regi r "
                "WHERE r.data >= ? AND r.data <= ?%1 "
                " AND EXISTS (SELECT 1 FROM produ.CLIENTE p WHERE p.CD = r.cod) "
                "ORDER BY r.data, r.rowid")
                .arg(ofProfessional),
            values);
        while (q.next()) {
            Line line;
            for (int i = 0; i < 8; ++i)
                line.values << q.value(i);
            line.professionalFound = q.value(8).toLongLong() > 0;
            line.percentage = q.value(9);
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
                amount = QVariant(qlonglong(commission(Money::fromRaw(subtotal.toLongLong()),
                                                       Percent::fromRaw(line.percentage.toLongLong()))
                                                .raw()));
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
