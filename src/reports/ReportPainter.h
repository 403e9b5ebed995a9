#pragma once

#include <QString>
#include <Qt>

#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace tervix {

class ReportDocument;
struct ReportLine;

// Lays a report out and paints it straight onto a device's pages. Each style's font is measured
// once and its letters are looked up once, so a row's height follows from arithmetic and the pages
// are cut by adding heights. A text is drawn letter by letter where it goes; on a PDF the letters
// of a page go out together, in one run per font. Only a text too wide for its column, or one
// with letters beyond the Latin alphabets, goes through Qt's full text layout (wrapped at its words
// as the printed lists always were).
class ReportPainter
{
public:
    ReportPainter(const ReportDocument& document, QPagedPaintDevice* device);
    ~ReportPainter();

    // Returns the number of pages painted.
    int paintList();
    int paintSheet();

private:
    class Style;
    struct Block;

    // A text measured for its place: one line (the common case) or laid out over several.
    Block measure(Style& style, const QString& text, double x, double room, Qt::Alignment align) const;
    void draw(const Block& block, double y);
    // Measures and draws a text in one go; returns the height it took.
    double drawText(Style& style, const QString& text, double x, double y, double room, Qt::Alignment align);
    // The salon, date, title, header lines and column headings; returns where the lines start.
    double paintHead();
    // Measures a line into m_cells and returns its height; paintMeasuredLine draws them.
    double measureLine(const ReportLine& line);
    void paintMeasuredLine(double y);
    // Draws the letters kept for the page; before a new page and at the end.
    void finishPage();

    const ReportDocument& m_doc;
    QPagedPaintDevice* m_device;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<Style> m_body;
    std::unique_ptr<Style> m_bold;
    std::unique_ptr<Style> m_salon;
    std::unique_ptr<Style> m_title;
    bool m_runs = false;              // letters kept for the page and drawn together (PDF)
    const Style* m_current = nullptr; // the painter's font
    double m_width = 0;
    double m_height = 0;
    double m_px = 1;               // a screen pixel (1/96 in) in device units: the gaps and paddings
    double m_pad = 0;              // inside every cell of a list
    std::vector<double> m_columnX; // left edge of each column, and the right edge of the last
    std::vector<Block> m_cells;    // the blocks of the line being painted
};

} // namespace tervix
