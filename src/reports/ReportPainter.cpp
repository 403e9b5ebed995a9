/*
 * Lays a finished report out on a paged device and paints it page by page. Each text is first
 * measured into a Block, with its width and number of lines, and drawn afterwards, so a list line
 * that does not fit can move to the next page whole. On a PDF, letters of simple texts are only
 * gathered in their font's Style, and finishPage() draws them as one run per font; it must
 * therefore run before each newPage() and after the last page. measureLine() leaves its cells in
 * m_cells for paintMeasuredLine(), so the two go in pairs.
 */
#include "reports/ReportPainter.h"

#include "reports/Code39.h"
#include "reports/ReportDocument.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <array>
#include <cmath>

namespace tervix {

// A font of the report with its measures on the device, taken once, and the letters of a page
// waiting to be drawn in one run.
class ReportPainter::Style
{
public:
    // The members are built in the order they are declared: `font` has to come first, because the
    // metrics and the raw font are taken from the member already fitted to the device, not from
    // the parameter.
    Style(const QFont& font, QPaintDevice* device)
        : font(font, device), metrics(this->font, device), ascent(metrics.ascent()), height(metrics.height()),
          m_raw(QRawFont::fromFont(this->font))
    {
    }

    // The width of a text drawn letter by letter, or -1 when a letter needs Qt's full text layout:
    // one beyond the Latin alphabets (accents that combine, other scripts), a control character,
    // or one this font lacks and another must draw.
    double plainWidth(const QString& text) const
    {
        double width = 0;
        for (const QChar c : text) {
            const Letter* l = letter(c);
            if (!l)
                return -1;
            width += l->advance;
        }
        return width;
    }

    // Keeps the letters of a plain text for the page's run, each on whole device units.
    void keep(const QString& text, double x, double baseline)
    {
        // The text must have passed plainWidth(), since the letters are used here without a null
        // check.
        const double y = std::round(baseline);
        for (const QChar c : text) {
            const Letter* l = letter(c);
            m_glyphs << l->glyph;
            // Only the drawn position is rounded; `x` keeps its fraction so that errors do not add
            // up. With an advance of 5.4 the letters land on 0, 5, 11 and 16, not on 0, 5, 10 and
            // 15.
            m_positions << QPointF(std::round(x), y);
            x += l->advance;
        }
    }

    void drawKept(QPainter& painter)
    {
        if (m_glyphs.isEmpty())
            return;
        QGlyphRun run;
        run.setRawFont(m_raw);
        run.setGlyphIndexes(m_glyphs);
        run.setPositions(m_positions);
        // The kept positions are already places on the page, hence the origin of 0, 0. The lists
        // are emptied afterwards so that the next page does not repeat these letters.
        painter.drawGlyphRun(QPointF(0, 0), run);
        m_glyphs.clear();
        m_positions.clear();
    }

    const QFont font;
    const QFontMetricsF metrics;
    const double ascent;
    const double height;

private:
    struct Letter
    {
        quint32 glyph = 0;
        double advance = -1; // not looked up yet
    };

    // Looks a letter up in the font once and keeps the answer. Null sends the whole text to Qt's
    // own text drawing.
    const Letter* letter(QChar c) const
    {
        const char16_t u = c.unicode();
        // A soft hyphen shows only where a line breaks, which the full layout knows.
        if (u < 0x20 || u == 0xAD || u >= m_letters.size() || !m_raw.isValid())
            return nullptr;
        Letter& l = m_letters[u];
        // A letter the font lacks is remembered too: its glyph stays 0 and its advance becomes 0,
        // so it is not looked up again.
        if (l.advance < 0) {
            int count = 1;
            if (!m_raw.glyphIndexesForChars(&c, 1, &l.glyph, &count) || count != 1)
                l.glyph = 0;
            QPointF advance;
            if (l.glyph)
                m_raw.advancesForGlyphIndexes(&l.glyph, &advance, 1);
            l.advance = advance.x();
        }
        return l.glyph ? &l : nullptr;
    }

    const QRawFont m_raw;
    // Filled on first use from const methods, hence mutable. The index is the character's code, so
    // letter() must refuse codes beyond the array's size.
    mutable std::array<Letter, 0x250> m_letters{}; // Latin letters, accents included
    QList<quint32> m_glyphs;
    QList<QPointF> m_positions;
};

// A text measured and placed across the page, waiting only for its y. It points to a Style of the
// painter and must not outlive it.
struct ReportPainter::Block
{
    QString text;
    Style* style = nullptr;
    Qt::Alignment align = Qt::AlignLeft;
    double x = 0;
    double room = 0; // the width it was measured for
    double width = 0;
    bool plain = false; // drawn letter by letter
    int lines = 1;
    std::shared_ptr<QTextLayout> wrapped; // a text over several lines

    // Uses the same step per line as measure() uses to place wrapped lines, so the height matches
    // what is drawn.
    double height() const { return lines * style->height; }
};

namespace {

QFont reportFont(double pointSize, bool bold)
{
    QFont font; // the application's font, as the lists always printed in
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace

// The QPainter starts on the device here and ends when this object is destroyed.
ReportPainter::ReportPainter(const ReportDocument& document, QPagedPaintDevice* device)
    : m_doc(document), m_device(device), m_painter(std::make_unique<QPainter>(device))
{
    const double size = document.reportTemplate().fontSize;
    m_body = std::make_unique<Style>(reportFont(size, false), device);
    m_bold = std::make_unique<Style>(reportFont(size, true), device);
    m_salon = std::make_unique<Style>(reportFont(size + 4, true), device);
    m_title = std::make_unique<Style>(reportFont(size + 2, true), device);
    // A PDF takes the glyphs of a page as one run per font; the preview records texts instead.
    m_runs = m_painter->paintEngine() && m_painter->paintEngine()->type() == QPaintEngine::Pdf;
    m_width = device->width();
    m_height = device->height();
    // One 96th of an inch in device units: at 300 dpi it is 3.125, which makes the padding 12.5.
    m_px = device->logicalDpiY() / 96.0;
    m_pad = 4 * m_px;
    double x = 0;
    // Holds one entry more than there are columns, so column c always lies between entries c and c
    // + 1. Shares of 0.5, 0.25 and 0.25 on a width of 2000 give 0, 1000, 1500 and 2000.
    m_columnX.push_back(0);
    for (const ReportColumn& c : document.columns()) {
        x += c.share * m_width;
        m_columnX.push_back(x);
    }
}

// Defined here because deleting the Style objects needs their complete type.
ReportPainter::~ReportPainter() = default;

ReportPainter::Block ReportPainter::measure(Style& style, const QString& text, double x, double room,
                                            Qt::Alignment align) const
{
    Block block;
    block.text = text;
    block.style = &style;
    block.align = align;
    block.x = x;
    block.room = room;
    block.width = style.plainWidth(text);
    block.plain = block.width >= 0;
    if (!block.plain)
        block.width = style.metrics.horizontalAdvance(text);
    // Most of the work ends here: a text that fits on one line needs no QTextLayout.
    if (block.width <= room)
        return block;
    block.wrapped = std::make_shared<QTextLayout>(text, style.font, m_device);
    QTextOption option(align);
    // A single word wider than the room is broken inside rather than running into the next column.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    block.wrapped->setTextOption(option);
    block.wrapped->beginLayout();
    block.lines = 0;
    for (QTextLine line = block.wrapped->createLine(); line.isValid(); line = block.wrapped->createLine()) {
        line.setLineWidth(room);
        // Lines are placed by the style's height, not the layout's own: three lines start at 0, 1
        // and 2 heights.
        line.setPosition(QPointF(0, block.lines * style.height));
        ++block.lines;
    }
    block.wrapped->endLayout();
    block.lines = qMax(1, block.lines);
    return block;
}

void ReportPainter::draw(const Block& block, double y)
{
    // A wrapped text was aligned by its text option when it was laid out, so it is drawn from the
    // block's left edge without a shift.
    if (block.wrapped) {
        block.wrapped->draw(m_painter.get(), QPointF(block.x, y));
        m_current = nullptr; // the layout may leave the painter with another font
        return;
    }
    if (block.text.isEmpty())
        return;
    double left = block.x;
    // With a room of 500 and a width of 200, a right-aligned text moves 300 and a centred one 150.
    if (block.align & Qt::AlignRight)
        left += block.room - block.width;
    else if (block.align & Qt::AlignHCenter)
        left += (block.room - block.width) / 2;
    Style& style = *block.style;
    // On a PDF nothing is painted yet; the letters wait in the style until finishPage().
    if (block.plain && m_runs) {
        style.keep(block.text, left, y + style.ascent);
        return;
    }
    // The font is set only when it differs from the last one used.
    if (m_current != &style) {
        m_painter->setFont(style.font);
        m_current = &style;
    }
    m_painter->drawText(QPointF(left, y + style.ascent), block.text);
}

double ReportPainter::drawText(Style& style, const QString& text, double x, double y, double room,
                               Qt::Alignment align)
{
    const Block block = measure(style, text, x, room, align);
    draw(block, y);
    return block.height();
}

// Kept letters are drawn after everything painted directly on the page, so they end up above the
// grey band and the frames.
void ReportPainter::finishPage()
{
    for (Style* style : {m_body.get(), m_bold.get(), m_salon.get(), m_title.get()})
        style->drawKept(*m_painter);
}

double ReportPainter::paintHead()
{
    const ReportDocument::PageHead& head = m_doc.pageHead();
    const double gap = 6 * m_px;
    // The salon on the left and the date on the right, on one baseline.
    const Block date = measure(*m_body, head.date, 0, m_width, Qt::AlignRight);
    double y = drawText(*m_salon, head.salon, 0, 0, m_width - date.width - 2 * gap, Qt::AlignLeft);
    // Moving the date down by the difference in ascent puts both on one baseline: with ascents of
    // 40 and 30 it starts at 10, and both baselines are at 40.
    draw(date, m_salon->ascent - m_body->ascent);
    y += gap;
    if (!head.title.isEmpty())
        y += drawText(*m_title, head.title, 0, y, m_width, Qt::AlignHCenter) + gap;
    for (const QString& line : head.lines)
        y += drawText(*m_body, line, 0, y, m_width, Qt::AlignLeft);
    if (!head.lines.isEmpty())
        y += gap / 2;

    // The column headings on a grey band.
    const QList<ReportColumn>& columns = m_doc.columns();
    // All headings are measured before any is drawn: the tallest sets the band's height, and the
    // band must be filled before the texts or it would cover them.
    std::vector<Block> headings;
    int lines = 1;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        headings.push_back(measure(*m_bold, columns[c].heading, m_columnX[c] + m_pad,
                                   m_columnX[c + 1] - m_columnX[c] - 2 * m_pad,
                                   columns[c].right ? Qt::AlignRight : Qt::AlignLeft));
        lines = qMax(lines, headings.back().lines);
    }
    const double band = lines * m_bold->height + 2 * m_pad;
    m_painter->fillRect(QRectF(0, y, m_width, band), QColor(0xe0, 0xe0, 0xe0));
    for (const Block& block : headings)
        draw(block, y + m_pad);
    return y + band;
}

// Measures a line into m_cells, replacing the cells of the previous one, and returns its height
// with padding above and below.
double ReportPainter::measureLine(const ReportLine& line)
{
    m_cells.clear();
    const QList<ReportColumn>& columns = m_doc.columns();
    switch (line.kind) {
    case ReportLine::Kind::Heading:
    case ReportLine::Kind::Note:
        m_cells.push_back(measure(line.kind == ReportLine::Kind::Heading ? *m_bold : *m_body,
                                  line.cells.value(0), m_pad, m_width - 2 * m_pad, Qt::AlignLeft));
        break;
    case ReportLine::Kind::Detail:
    case ReportLine::Kind::Sums: {
        Style& style = line.kind == ReportLine::Kind::Sums ? *m_bold : *m_body;
        const qsizetype n = qMin(line.cells.size(), columns.size());
        qsizetype c = 0;
        if (line.span > 0 && n > 0) { // the label of a sums line, over the columns before the first sum
            // With a span of 2 the label may use the width up to the left edge of column 2, and
            // the loop below goes on from that column.
            c = qMin<qsizetype>(line.span, n);
            m_cells.push_back(measure(style, line.cells[0], m_pad, m_columnX[c] - 2 * m_pad, Qt::AlignLeft));
        }
        for (; c < n; ++c)
            m_cells.push_back(measure(style, line.cells[c], m_columnX[c] + m_pad,
                                      m_columnX[c + 1] - m_columnX[c] - 2 * m_pad,
                                      columns[c].right ? Qt::AlignRight : Qt::AlignLeft));
        break;
    }
    }
    // Starts from one body line, so a line without cells still takes up space.
    double height = m_body->height;
    for (const Block& block : m_cells)
        height = qMax(height, block.height());
    return height + 2 * m_pad;
}

void ReportPainter::paintMeasuredLine(double y)
{
    for (const Block& block : m_cells)
        draw(block, y + m_pad);
}

int ReportPainter::paintList()
{
    const QList<ReportLine>& lines = m_doc.lines();
    const double footer = m_body->height;
    // Keeps the bottom of every page free for the page number and a little space above it.
    const double room = m_height - footer - m_pad;
    qsizetype at = 0;
    double height = -1; // of line `at`, once measured (a line that did not fit is kept for the next page)
    int page = 0;
    // Runs at least once, so a report without lines still prints a page with its head and number.
    do {
        if (page > 0) {
            finishPage();
            m_device->newPage();
        }
        ++page;
        double y = paintHead();
        bool first = true;
        while (at < lines.size()) {
            if (height < 0)
                height = measureLine(lines[at]);
            // The first line of a page is painted even if it is too tall; otherwise it would be
            // put off for ever. A line put off keeps its cells in m_cells, which paintHead() does
            // not touch, so it is not measured again.
            if (!first && y + height > room)
                break;
            paintMeasuredLine(y);
            y += height;
            height = -1;
            ++at;
            first = false;
        }
        drawText(*m_body, QStringLiteral("Página %1").arg(page), 0, m_height - footer, m_width,
                 Qt::AlignRight);
    } while (at < lines.size());
    finishPage();
    return page;
}

int ReportPainter::paintSheet()
{
    const ReportTemplate& t = m_doc.reportTemplate();
    const QList<SheetLabel>& labels = m_doc.labels();
    // At least one row and one column, since both are divisors below.
    const int rows = qMax(1, t.sheetRows);
    const int cols = qMax(1, t.sheetColumns);
    const double cellW = m_width / cols;
    const double cellH = m_height / rows;
    const double pad = qMin(cellW, cellH) * 0.06;
    const bool cards = t.layout == ReportTemplate::Layout::Cards;
    const Qt::Alignment align = cards ? Qt::AlignHCenter : Qt::AlignLeft;
    const int perPage = rows * cols;
    // Rounds up: 25 labels at 24 a page give (25 + 23) / 24 = 2 pages. Without labels there is
    // still one page.
    const int pages = qMax(1, int((labels.size() + perPage - 1) / perPage));

    for (int p = 0; p < pages; ++p) {
        if (p > 0) {
            finishPage();
            m_device->newPage();
        }
        for (int k = 0; k < perPage; ++k) {
            const qsizetype i = qsizetype(p) * perPage + k;
            if (i >= labels.size())
                break;
            // Cells fill row by row: with 3 columns, k = 7 falls in column 1 of row 2, both
            // counted from 0.
            const QRectF cell((k % cols) * cellW, (k / cols) * cellH, cellW, cellH);
            // The frame is inset by half the padding and the text by all of it, so the two do not
            // touch.
            if (cards)
                m_painter->drawRect(cell.adjusted(pad / 2, pad / 2, -pad / 2, -pad / 2));
            const double x = cell.left() + pad;
            const double room = cellW - 2 * pad;
            const double bottom = cell.bottom() - pad;
            double y = cell.top() + pad;
            // What does not fit the label is left off rather than printed over the next one.
            for (const SheetLine& line : labels[i]) {
                const QImage bars = line.bars.isEmpty() ? QImage() : code39Bars(line.bars);
                if (!bars.isNull()) {
                    QSizeF size(bars.width() * m_px, bars.height() * m_px);
                    if (size.width() > room)
                        size *= room / size.width();
                    if (y + size.height() > bottom)
                        break;
                    const double left = cards ? x + (room - size.width()) / 2 : x;
                    m_painter->drawImage(QRectF(QPointF(left, y), size), bars);
                    y += size.height();
                }
                const Block block = measure(line.bold ? *m_bold : *m_body, line.text, x, room, align);
                // Leaves the loop over this label's lines, so the lines after the one that did not
                // fit are dropped as well, even shorter ones.
                if (y + block.height() > bottom)
                    break;
                draw(block, y);
                y += block.height();
            }
        }
    }
    finishPage();
    return pages;
}

} // namespace tervix
