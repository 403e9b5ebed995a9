#pragma once

#include "reports/ReportRequest.h"

#include <QString>

#include <cstdint>

namespace tervix {

class DataFolder;

// The bar-code label sheets: one Code 39 label per code of a range, built in the label buffer
// Rela.Mdb and printed on "\BX.rpt" (65 labels a sheet, five columns of 13).
namespace barcodelabels {

inline const QString SheetNotice =
    QStringLiteral("65 ETIQUETAS POR FOLHA (CINCO COLUNAS COM 13 ETIQUETAS CADA).");

// "*" + the code with at least four digits + "*": the start and stop characters of Code 39
// around the code (42 gives "*0042*", 12345 gives "*12345*").
QString labelText(std::int64_t code);

struct LabelRun
{
    int written = 0;       // labels added to the buffer
    std::int64_t next = 0; // the code that follows the last label (the start when none was made)
};

// The most labels one print makes: over 150 sheets, more than any salon labels at once. A
// range typed with a digit too many is refused rather than filling the buffer for minutes.
inline constexpr std::int64_t MaxLabels = 10000;

// Why the labels from `first` to `last` are not made, in Portuguese; empty when they are.
QString rangeRefusal(std::int64_t first, std::int64_t last);

// Empties Rela and writes one label per code from `first` up to `last`, both included.
// A start above the end writes nothing (the sheet is empty). The emptying and the labels are
// one transaction: on DataError the buffer keeps its old rows.
LabelRun fillLabels(const DataFolder& folder, std::int64_t first, std::int64_t last);

// "\BX.rpt" over "\Rela.MDB", no selection formula.
ReportRequest labelSheet();

} // namespace barcodelabels
} // namespace tervix
