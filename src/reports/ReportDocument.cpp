#include "reports/ReportDocument.h"

#include "reports/Code39.h"

#include "data/Dates.h"
#include "data/FixedPoint.h"
#include "data/Schema.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>

#include <cmath>
#include <memory>

namespace tervix {

namespace {

ValueFormat resolved(ValueFormat format, const FieldDef* field)
{
    if (format != ValueFormat::Auto || !field)
        return format == ValueFormat::Auto ? ValueFormat::Text : format;
    switch (field->type) {
    case FieldType::Decimal:
        return ValueFormat::Money;
    case FieldType::Date:
        return ValueFormat::Date;
    case FieldType::Integer:
    case FieldType::AutoId:
        return ValueFormat::Integer;
    default:
        return ValueFormat::Text;
    }
}

// The value in ten-thousandths: Decimal fields hold it, an amount kept as text is read.
std::int64_t rawOf(const QVariant& v, const FieldDef* field)
{
    if (field && (field->type == FieldType::Decimal))
        return v.toLongLong();
    if (field && (field->type == FieldType::Integer || field->type == FieldType::AutoId))
        return v.toLongLong() * fixed::Scale;
    return fixed::parse(v.toString()).value_or(0);
}

QString formatValue(const QVariant& v, const FieldDef* field, ValueFormat format)
{
    if (v.isNull())
        return {};
    switch (resolved(format, field)) {
    case ValueFormat::Money:
        return fixed::format(rawOf(v, field), 2);
    case ValueFormat::Quantity:
        return fixed::format(rawOf(v, field), 3);
    case ValueFormat::Date: {
        const QDate d = dates::fromStored(v.toString());
        return d.isValid() ? dates::toDisplay(d) : v.toString();
    }
    case ValueFormat::Integer:
        return QString::number(v.toLongLong());
    case ValueFormat::Birthday: {
        // Birthdays are kept as "ddmm".
        const QString s = v.toString();
        return s.size() == 4 ? s.left(2) + u'/' + s.mid(2) : s;
    }
    default:
        return v.toString();
    }
}

QString sumText(std::int64_t raw, const FieldDef* field, ValueFormat format)
{
    switch (resolved(format, field)) {
    case ValueFormat::Quantity:
        return fixed::format(raw, 3);
    case ValueFormat::Integer:
        return QString::number(raw / fixed::Scale);
    default:
        return fixed::format(raw, 2);
    }
}

class Builder
{
public:
    Builder(const ReportTemplate& t, const ReportDocument::Inputs& in) : m_t(t), m_in(in)
    {
        for (qsizetype i = 0; i < in.table.fields.size(); ++i)
            m_index.insert(in.table.fields[i].name.toLower(), int(i));
    }

    bool alignRight(const TemplateColumn& c) const
    {
        if (!c.align.isEmpty())
            return c.align == QLatin1String("right");
        const ValueFormat f = resolved(c.format, fieldDef(c.field));
        return f == ValueFormat::Money || f == ValueFormat::Quantity;
    }

    int indexOf(const QString& field) const { return m_index.value(field.toLower(), -1); }
    const FieldDef* fieldDef(const QString& field) const { return m_in.table.field(field); }

    QString value(const QVariantList* row, const QString& field, ValueFormat format = ValueFormat::Auto) const
    {
        const int i = indexOf(field);
        if (!row || i < 0 || i >= row->size())
            return {};
        return formatValue(row->at(i), fieldDef(field), format);
    }

    // Fills {FIELD}, {@formula} and {count}; the template's own text is escaped like the values.
    QString fill(const QString& text, const QVariantList* row, int count = -1) const
    {
        static const QRegularExpression placeholder(QStringLiteral("\\{(@?[A-Za-z0-9_]+)(?::([a-z0-9]+))?\\}"));
        QString out;
        qsizetype last = 0;
        auto it = placeholder.globalMatch(text);
        while (it.hasNext()) {
            const auto m = it.next();
            out += text.mid(last, m.capturedStart() - last).toHtmlEscaped();
            const QString key = m.captured(1);
            QString v;
            if (key.startsWith(u'@'))
                v = m_in.formulas.value(key.mid(1).toLower());
            else if (key == QLatin1String("count") && count >= 0)
                v = QString::number(count);
            else {
                const ValueFormat format =
                    m.captured(2).isEmpty() ? ValueFormat::Auto : formatNamed(m.captured(2), m_t.name);
                v = value(row, key, format);
                if (format == ValueFormat::Code39 && !v.isEmpty()) {
                    // The bars, with the code beneath them for the eye.
                    out += code39Html(v) + QStringLiteral("<br>");
                }
            }
            out += v.toHtmlEscaped();
            last = m.capturedEnd();
        }
        out += text.mid(last).toHtmlEscaped();
        return out;
    }

    // A subtotal or total line: the label spans the columns before the first sum.
    QString sumsRow(const QString& label, const QStringList& sums,
                    const QHash<QString, std::int64_t>& totals) const
    {
        qsizetype first = 0;
        while (first < m_t.columns.size() && !sums.contains(m_t.columns[first].field, Qt::CaseInsensitive))
            ++first;
        QString tr = QStringLiteral("<tr>");
        if (first > 0)
            tr += QStringLiteral("<td colspan=\"%1\"><b>%2</b></td>").arg(first).arg(fill(label, nullptr));
        for (qsizetype c = first; c < m_t.columns.size(); ++c) {
            const TemplateColumn& col = m_t.columns[c];
            QString cell;
            if (sums.contains(col.field, Qt::CaseInsensitive))
                cell = sumText(totals.value(col.field.toLower()), fieldDef(col.field), col.format)
                           .toHtmlEscaped();
            else if (first == 0 && c == m_t.columns.size() - 1)
                cell = fill(label, nullptr); // every column summed: the label goes last
            tr += QStringLiteral("<td%1><b>%2</b></td>")
                      .arg(alignRight(col) ? QStringLiteral(" align=\"right\"") : QString(), cell);
        }
        return tr + QStringLiteral("</tr>");
    }

    QString wideRow(const QString& html) const
    {
        return QStringLiteral("<tr><td colspan=\"%1\">%2</td></tr>")
            .arg(qMax<qsizetype>(1, m_t.columns.size()))
            .arg(html);
    }

    void add(QHash<QString, std::int64_t>& totals, const QStringList& sums, const QVariantList& row) const
    {
        for (const QString& f : sums) {
            const int i = indexOf(f);
            if (i >= 0)
                totals[f.toLower()] = fixed::add(totals.value(f.toLower()), rawOf(row.at(i), fieldDef(f)));
        }
    }

    void build(ReportDocument& doc, QString& head, QString& tableHead, QStringList& lines,
               QStringList& labels) const
    {
        const QVariantList* first = m_in.rows.isEmpty() ? nullptr : &m_in.rows.first();

        head = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>"
                              "<td><span style=\"font-size:%1pt; font-weight:bold\">%2</span></td>"
                              "<td align=\"right\">%3</td></tr></table>")
                   .arg(m_t.fontSize + 4)
                   .arg(fill(QStringLiteral("{@salao}"), first), fill(QStringLiteral("{@hoje}"), first));
        if (!m_t.title.isEmpty())
            head += QStringLiteral("<p align=\"center\" style=\"font-size:%1pt; font-weight:bold\">%2</p>")
                        .arg(m_t.fontSize + 2)
                        .arg(fill(m_t.title, first));
        for (const QString& h : m_t.header)
            head += QStringLiteral("<p>%1</p>").arg(fill(h, first));

        if (m_t.layout != ReportTemplate::Layout::List) {
            for (const QVariantList& row : m_in.rows) {
                QStringList parts;
                if (!m_t.sheetHeading.isEmpty())
                    parts << QStringLiteral("<b>%1</b>").arg(fill(m_t.sheetHeading, &row));
                for (const QString& line : m_t.sheetLines)
                    parts << fill(line, &row);
                labels << parts.join(QStringLiteral("<br>"));
            }
            return;
        }

        int totalWidth = 0;
        for (const TemplateColumn& c : m_t.columns)
            totalWidth += c.width > 0 ? c.width : 10;
        tableHead = QStringLiteral("<tr>");
        for (const TemplateColumn& c : m_t.columns) {
            const int pct = totalWidth ? (c.width > 0 ? c.width : 10) * 100 / totalWidth : 0;
            tableHead += QStringLiteral("<th width=\"%1%\" align=\"%2\" bgcolor=\"#e0e0e0\">%3</th>")
                             .arg(pct)
                             .arg(alignRight(c) ? QStringLiteral("right") : QStringLiteral("left"),
                                  c.heading.toHtmlEscaped());
        }
        tableHead += QStringLiteral("</tr>");

        QHash<QString, std::int64_t> grand;
        QList<QHash<QString, std::int64_t>> groupSums(m_t.groups.size());
        QStringList groupKeys(m_t.groups.size());
        const QVariantList* previous = nullptr;
        auto closeGroups = [&](qsizetype from) {
            for (qsizetype g = m_t.groups.size() - 1; g >= from; --g) {
                if (!m_t.groups[g].subtotal.isEmpty())
                    lines << sumsRow(m_t.groups[g].subtotal, m_t.groups[g].sums, groupSums[g]);
                groupSums[g].clear();
            }
        };
        for (const QVariantList& row : m_in.rows) {
            // The outermost group whose value changed closes itself and every inner group.
            qsizetype changed = -1;
            for (qsizetype g = 0; g < m_t.groups.size(); ++g) {
                const int i = indexOf(m_t.groups[g].field);
                const QString key = i >= 0 ? row.at(i).toString() : QString();
                if (!previous || key != groupKeys[g]) {
                    changed = g;
                    break;
                }
            }
            if (changed >= 0) {
                if (previous)
                    closeGroups(changed);
                for (qsizetype g = changed; g < m_t.groups.size(); ++g) {
                    const int i = indexOf(m_t.groups[g].field);
                    groupKeys[g] = i >= 0 ? row.at(i).toString() : QString();
                    if (!m_t.groups[g].heading.isEmpty())
                        lines << wideRow(QStringLiteral("<b>%1</b>").arg(fill(m_t.groups[g].heading, &row)));
                }
            }
            QString tr = QStringLiteral("<tr>");
            for (const TemplateColumn& c : m_t.columns)
                tr += QStringLiteral("<td%1>%2</td>")
                          .arg(alignRight(c) ? QStringLiteral(" align=\"right\"") : QString(),
                               value(&row, c.field, c.format).toHtmlEscaped());
            lines << tr + QStringLiteral("</tr>");
            for (qsizetype g = 0; g < m_t.groups.size(); ++g)
                add(groupSums[g], m_t.groups[g].sums, row);
            add(grand, m_t.totalSums, row);
            previous = &row;
        }
        if (previous)
            closeGroups(0);
        if (!m_t.totalSums.isEmpty())
            lines << sumsRow(m_t.totalLabel, m_t.totalSums, grand);
        if (!m_t.countLine.isEmpty())
            lines << wideRow(
                QStringLiteral("<b>%1</b>").arg(fill(m_t.countLine, first, int(m_in.rows.size()))));
        for (const QString& s : m_t.summary)
            lines << wideRow(fill(s, first, int(m_in.rows.size())));
        Q_UNUSED(doc);
    }

private:
    const ReportTemplate& m_t;
    const ReportDocument::Inputs& m_in;
    QHash<QString, int> m_index;
};

std::unique_ptr<QTextDocument> pageDocument(QPagedPaintDevice* device, double width, double fontSize,
                                            const QString& html)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->documentLayout()->setPaintDevice(device);
    QFont font = doc->defaultFont();
    font.setPointSizeF(fontSize);
    doc->setDefaultFont(font);
    doc->setDocumentMargin(0);
    doc->setTextWidth(width);
    doc->setHtml(html);
    return doc;
}

} // namespace

ReportDocument ReportDocument::build(const ReportTemplate& templ, const Inputs& inputs)
{
    ReportDocument doc;
    doc.m_template = templ;
    doc.m_rowCount = int(inputs.rows.size());
    Builder(templ, inputs).build(doc, doc.m_pageHead, doc.m_tableHead, doc.m_lines, doc.m_labels);
    return doc;
}

QPageLayout ReportDocument::pageLayout() const
{
    return QPageLayout(QPageSize(m_template.pageSize),
                       m_template.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       m_template.marginsMm, QPageLayout::Millimeter);
}

int ReportDocument::paint(QPagedPaintDevice* device) const
{
    return m_template.layout == ReportTemplate::Layout::List ? paintList(device) : paintSheet(device);
}

int ReportDocument::paintList(QPagedPaintDevice* device) const
{
    const double width = device->width();
    const double height = device->height();
    const double fontSize = m_template.fontSize;
    const QString open = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"4\">");

    auto pageHtml = [&](qsizetype from, qsizetype count) {
        QString html = m_pageHead + open + m_tableHead;
        for (qsizetype i = from; i < from + count; ++i)
            html += m_lines[i];
        return html + QStringLiteral("</table>");
    };
    auto footerHtml = [](int page) { return QStringLiteral("<p align=\"right\">Página %1</p>").arg(page); };
    const double footer = pageDocument(device, width, fontSize, footerHtml(9999))->size().height();
    const double room = height - footer;

    // Each page takes as many lines as fit, laid out once and painted as laid out. The first
    // guess comes from the height of a line; a page with taller (wrapped) lines gives back the
    // lines that overflow.
    const qsizetype total = m_lines.size();
    const double bare = pageDocument(device, width, fontSize, pageHtml(0, 0))->size().height();
    const qsizetype sample = qMin<qsizetype>(total, 20);
    double lineHeight = footer;
    if (sample > 0)
        lineHeight =
            qMax(1.0, (pageDocument(device, width, fontSize, pageHtml(0, sample))->size().height() - bare) /
                          sample);

    QPainter painter(device);
    qsizetype at = 0;
    int page = 0;
    do {
        qsizetype count =
            qMin<qsizetype>(total - at, qMax<qsizetype>(1, qsizetype((room - bare) / lineHeight)));
        auto doc = pageDocument(device, width, fontSize, pageHtml(at, count));
        while (count > 1 && doc->size().height() > room) {
            const double over = doc->size().height() - room;
            count = qMax<qsizetype>(1, count - qMax<qsizetype>(1, qsizetype(std::ceil(over / lineHeight))));
            doc = pageDocument(device, width, fontSize, pageHtml(at, count));
        }
        if (page > 0)
            device->newPage();
        ++page;
        doc->drawContents(&painter, QRectF(0, 0, width, room));
        auto foot = pageDocument(device, width, fontSize, footerHtml(page));
        painter.save();
        painter.translate(0, room);
        foot->drawContents(&painter, QRectF(0, 0, width, footer));
        painter.restore();
        at += count;
    } while (at < total);
    return page;
}

int ReportDocument::paintSheet(QPagedPaintDevice* device) const
{
    const double width = device->width();
    const double height = device->height();
    const int rows = m_template.sheetRows;
    const int cols = m_template.sheetColumns;
    const double cellW = width / cols;
    const double cellH = height / rows;
    const double pad = qMin(cellW, cellH) * 0.06;
    const bool cards = m_template.layout == ReportTemplate::Layout::Cards;
    const int perPage = rows * cols;
    const int pages = qMax(1, int((m_labels.size() + perPage - 1) / perPage));

    QPainter painter(device);
    for (int p = 0; p < pages; ++p) {
        if (p > 0)
            device->newPage();
        for (int k = 0; k < perPage; ++k) {
            const qsizetype i = qsizetype(p) * perPage + k;
            if (i >= m_labels.size())
                break;
            const QRectF cell((k % cols) * cellW, (k / cols) * cellH, cellW, cellH);
            painter.save();
            if (cards)
                painter.drawRect(cell.adjusted(pad / 2, pad / 2, -pad / 2, -pad / 2));
            auto doc = pageDocument(device, cellW - 2 * pad, m_template.fontSize,
                                    cards ? QStringLiteral("<div align=\"center\">%1</div>").arg(m_labels[i])
                                          : m_labels[i]);
            painter.translate(cell.topLeft() + QPointF(pad, pad));
            doc->drawContents(&painter, QRectF(0, 0, cellW - 2 * pad, cellH - 2 * pad));
            painter.restore();
        }
    }
    return pages;
}

bool ReportDocument::writePdf(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QPdfWriter writer(&file);
    writer.setResolution(300);
    writer.setPageLayout(pageLayout());
    writer.setTitle(m_template.title);
    writer.setCreator(QStringLiteral("Tervix"));
    paint(&writer);
    return file.error() == QFileDevice::NoError;
}

} // namespace tervix
