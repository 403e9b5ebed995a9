#pragma once

#include <memory>

namespace tervix {

class ReportDocument;

// Where a finished report goes: the preview window or the printer. The windows hand the
// runner the Qt one (widgets/QtReportOutput); tests hand one that keeps the document.
class ReportOutput
{
public:
    virtual ~ReportOutput() = default;
    virtual void preview(std::shared_ptr<const ReportDocument> report) = 0;
    virtual void print(std::shared_ptr<const ReportDocument> report) = 0;
};

} // namespace tervix
