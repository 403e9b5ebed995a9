#pragma once

#include "reports/ReportDocument.h"
#include "reports/ReportOutput.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <memory>

namespace tervix::test {

// Keeps every report a window sends to the preview or the printer, instead of showing it.
class RecordingReports : public ReportOutput
{
public:
    struct Sent
    {
        std::shared_ptr<const ReportDocument> report;
        bool printed = false;
    };

    void preview(std::shared_ptr<const ReportDocument> report) override
    {
        m_sent << Sent{std::move(report), false};
    }
    void print(std::shared_ptr<const ReportDocument> report) override
    {
        m_sent << Sent{std::move(report), true};
    }

    const QList<Sent>& sent() const { return m_sent; }
    const ReportDocument* last() const { return m_sent.isEmpty() ? nullptr : m_sent.last().report.get(); }
    void clear() { m_sent.clear(); }

private:
    QList<Sent> m_sent;
};

// Renders the report to a PDF file and reads its text back with pdftotext (-layout keeps a
// table's line on one line), ligatures spelled out. Needs a QGuiApplication. Empty when anything fails.
QString renderedText(const ReportDocument& report, int* pages = nullptr);

// The text of a PDF file, read as renderedText() reads a report's; empty when it cannot be read.
QString pdfText(const QString& pdf);

// A word of a rendered page and the box it takes, in points from the page's top left corner.
struct RenderedWord
{
    QString text;
    QRectF box;
};

// Renders the report to a PDF file and reads every page's words back with their boxes
// (pdftotext -bbox): one list per page. Empty when anything fails.
QList<QList<RenderedWord>> renderedWords(const ReportDocument& report);

} // namespace tervix::test
