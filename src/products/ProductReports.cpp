/*
 * Builds the request that puts one of two report templates over the same products data file, shown
 * in a window.
 */
#include "products/ProductReports.h"

namespace tervix::productreports {

ReportRequest request(ProductReport report)
{
    ReportRequest r;
    r.dataFile = QStringLiteral("\\produ.mdb");
    r.templateName =
        report == ProductReport::Stock ? QStringLiteral("\\produ.rpt") : QStringLiteral("\\produ1.rpt");
    r.destination = ReportDestination::Window;
    return r;
}

} // namespace tervix::productreports
