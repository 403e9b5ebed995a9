/*
 * Ranks what was sold in a period by whole units and grades the result as an ABC curve. run() sums
 * the register per item and code, then writes the sums to the work table tmp twice, reading them
 * back in order through ranked() each time. The first pass gives the ranking, the second, with
 * marked codes, gives the curve and is what remains in the table. Since both passes share that
 * table, each fill must be read before the next one replaces it.
 */
#include "commissions/AbcCurve.h"

#include "data/DataFile.h"
#include "data/Dates.h"
#include "data/FixedPoint.h"
#include "data/StoredAmount.h"
#include "reports/ReportBuffer.h"

namespace tervix::abccurve {

namespace {

// Equal quantities fall back to rowid, which gives ties a fixed order. The division by Scale loses
// nothing, because run() stores only whole units.
QList<Item> ranked(const DataFolder& folder)
{
    QList<Item> out;
    DataFile work(folder, QStringLiteral("TMP4x.MDB"));
    Rows q = work.query(QStringLiteral("SELECT A1, A2, A3 FROM tmp ORDER BY A1 DESC, rowid"));
    while (q.next())
        out << Item{Quantity::fromStored(q.value(0)).raw() / fixed::Scale, q.value(1).toString(),
                    q.value(2).toString()};
    return out;
}

// Grades by what stands above an item, not including it, so the item that crosses a limit keeps
// the better grade. Multiplying both sides keeps the test in integers: with a total of 200, 150
// above gives 15000 < 16000, an A; 160 gives B; 190 gives C.
QChar gradeAfter(qint64 above, qint64 total)
{
    if (total <= 0 || above * 100 < total * 80)
        return u'A';
    if (above * 100 < total * 95)
        return u'B';
    return u'C';
}

} // namespace

// Five digits is a minimum width, so 123456 comes out whole.
QString quantityText(qint64 quantity)
{
    return QStringLiteral("%1").arg(quantity, 5, 10, QLatin1Char('0'));
}

Result run(const DataFolder& folder, const QDate& from, const QDate& to)
{
    // The sums of the period, one row per item and code, each rounded to whole units.
    struct Sum
    {
        QString name;
        QString code;
        qint64 units;
    };
    QList<Sum> sums;
    // With an invalid bound no sums are read, but the work table is still cleared below and the
    // result is empty with a zero total.
    if (from.isValid() && to.isValid()) {
        DataFile regi(folder, QStringLiteral("regi.mdb"));
        // The whole months inside the period come from the quantities the register keeps per
        // month, item and code (REGIMES, kept by the file's own triggers); only the lines of a
        // first or last month that the period begins or ends inside are read. The groups are the
        // same as summing the lines themselves, and come in the same order.
        const QDate firstMonth = from.day() == 1 ? from : QDate(from.year(), from.month(), 1).addMonths(1);
        // The first day after the last whole month. For 10 January to 15 March, firstMonth is 1
        // February and afterLast 1 March: February comes from REGIMES, the two ends from the
        // lines.
        const QDate afterLast = to.addDays(1).day() == 1 ? to.addDays(1) : QDate(to.year(), to.month(), 1);
        QString sql;
        QVariantList values;
        // No whole month lies inside. For 10 to 20 January, firstMonth is 1 February and afterLast
        // 1 January, so the two end ranges of the other query would overlap and count lines twice.
        if (firstMonth >= afterLast) {
            sql = QStringLiteral("SELECT produto, cod, COALESCE(%1, 0) FROM regi "
                                 "WHERE data >= ? AND data <= ? GROUP BY produto, cod")
                      .arg(storedamount::sum(QStringLiteral("regi"), QStringLiteral("quant")));
            values = {dates::bindable(from), dates::bindable(to)};
        } else {
            sql = QStringLiteral(
                      "SELECT produto, cod, COALESCE(SUM(quant), 0) FROM ("
                      "SELECT produto, cod, %1 AS quant FROM regi WHERE data >= ? AND data < ? "
                      "UNION ALL SELECT produto, cod, %2 FROM REGIMES WHERE MES >= ? AND MES < ? AND N > 0 "
                      "UNION ALL SELECT produto, cod, %1 AS quant FROM regi WHERE data >= ? AND data <= ?) "
                      "GROUP BY produto, cod")
                      .arg(storedamount::checked(QStringLiteral("regi"), QStringLiteral("quant")),
                           storedamount::checked(QStringLiteral("REGIMES"), QStringLiteral("quant")));
            const QString month = QStringLiteral("yyyy-MM");
            // The values follow the order of the placeholders: first part, whole months, last
            // part. A period starting on the 1st or ending on a month's last day makes the
            // matching end range empty.
            values = {dates::bindable(from),     dates::bindable(firstMonth), firstMonth.toString(month),
                      afterLast.toString(month), dates::bindable(afterLast),  dates::bindable(to)};
        }
        Rows q = regi.query(sql, values);
        while (q.next()) {
            const Quantity sum = Quantity::fromStored(q.value(2));
            sums << Sum{q.value(0).toString(), q.value(1).toString(),
                        sum.rounded(0, Rounding::HalfAwayFromZero).raw() / fixed::Scale};
        }
    }
    const QStringList fields{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")};
    // Refills tmp from the sums. The commit has to come before ranked(), which opens the file on
    // its own.
    auto fill = [&](bool marked) {
        auto work = ClearReportBuffer(folder, QStringLiteral("TMP4x.MDB"), QStringLiteral("tmp"));
        for (const Sum& s : sums)
            work->add(fields, {qlonglong(Quantity::fromUnits(s.units).raw()),
                               marked ? QStringLiteral(">") + s.code : s.code, s.name});
        work->commit();
    };

    Result result;
    fill(false);
    result.ranking = ranked(folder);
    fill(true);
    const QList<Item> marked = ranked(folder);
    for (const Item& i : marked)
        result.total += i.quantity;
    qint64 running = 0;
    for (const Item& i : marked) {
        CurveRow row;
        row.item = i;
        // Graded before this item joins the running total. Quantities 70, 20 and 10 have 0, 70 and
        // 90 above them, so they get A, A and B.
        row.grade = gradeAfter(running, result.total);
        running += i.quantity;
        row.accumulated = running;
        const Percent share = result.total > 0
                                  ? Percent::fromRaw(fixed::mulDiv(i.quantity, 100 * fixed::Scale,
                                                                   result.total, Rounding::HalfAwayFromZero))
                                  : Percent();
        QString text = share.toPlainString(2);
        // Pads the whole part to two digits: "5,00" has its comma at index 1 and becomes "05,00",
        // while "12,50" stays as it is.
        if (text.indexOf(u',') < 2)
            text.prepend(QString(2 - text.indexOf(u','), u'0'));
        row.share = text + QStringLiteral(" %");
        result.curve << row;
    }
    return result;
}

} // namespace tervix::abccurve
