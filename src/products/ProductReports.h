#pragma once

#include "reports/ReportRequest.h"

#include <QString>

namespace tervix::productreports {

inline const QString ChooseFirst = QStringLiteral("Selecione a opção, antes de imprimir.");

// The two reports of the products window: the stock report and the price table. Both read the
// whole products file; what they show and in which order is the template's.
enum class ProductReport { Stock, PriceTable };

// "\produ.rpt" or "\produ1.rpt" over "\produ.mdb", no selection formula.
ReportRequest request(ProductReport report);

} // namespace tervix::productreports
