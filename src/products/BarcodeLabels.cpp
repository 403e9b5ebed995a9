/*
 * Checks a range of product codes, writes one label row per code into the report buffer and
 * describes the sheet that prints them. fillLabels() does not check the size of the range, so
 * rangeRefusal() has to be asked first.
 */
#include "products/BarcodeLabels.h"

#include "reports/ReportBuffer.h"

namespace tervix::barcodelabels {

QString labelText(std::int64_t code)
{
    return u'*' + QString::number(code).rightJustified(4, u'0') + u'*';
}

QString rangeRefusal(std::int64_t first, std::int64_t last)
{
    if (first > last)
        return QStringLiteral("O código inicial é maior que o código final. Nenhuma etiqueta foi feita.");
    // The difference is one less than the number of labels: 1 to 10000 gives 9999 and passes, 1 to
    // 10001 gives 10000 and is refused.
    if (last - first >= MaxLabels)
        return QStringLiteral("São no máximo 10.000 etiquetas de cada vez. Nenhuma etiqueta foi feita.");
    return QString();
}

LabelRun fillLabels(const DataFolder& folder, std::int64_t first, std::int64_t last)
{
    static const QStringList fields{QStringLiteral("NOME"), QStringLiteral("RUA"), QStringLiteral("CIDADE"),
                                    QStringLiteral("CEP"), QStringLiteral("fone")};
    auto buffer = ClearReportBuffer(folder, QStringLiteral("Rela.Mdb"), QStringLiteral("Rela"));
    LabelRun run;
    run.next = first;
    for (std::int64_t code = first; code <= last; ++code) {
        buffer->add(fields, {labelText(code), QString(), QString(), QString(), QString()});
        ++run.written;
        // For 5 to 7 the run ends with written 3 and next 8.
        run.next = code + 1;
    }
    buffer->commit();
    return run;
}

ReportRequest labelSheet()
{
    ReportRequest r;
    r.dataFile = QStringLiteral("\\Rela.MDB");
    r.templateName = QStringLiteral("\\BX.rpt");
    r.destination = ReportDestination::Window;
    return r;
}

} // namespace tervix::barcodelabels
