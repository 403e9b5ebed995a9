/*
 * Turns a report template and the selected rows into finished texts, then sends those texts to a
 * painter, a PDF file or a plain-text dump. build() makes a short-lived Builder that resolves
 * fields, formulas and totals, and fills the page head plus either the columns and lines of a list
 * or the labels of a sheet. Sums are kept as integers in ten-thousandths and become text only when
 * their line is made. The finished document holds its own copy of the template and the texts, so
 * it no longer needs the inputs.
 */
#include "reports/ReportDocument.h"

#include "reports/ReportPainter.h"

#include "data/Dates.h"
#include "data/FixedPoint.h"
#include "data/Schema.h"

#include <QFile>
#include <QPdfWriter>
#include <QRegularExpression>

namespace tervix {

namespace {

// An explicit format wins over the field's type. Auto without a known field falls back to Text, so
// callers never get Auto back.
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

// The value in ten-thousandths: Decimal fields hold it (the runner hands over no row whose amount
// is not an integer within the bound, and sums nothing but amounts and counts), an amount kept as
// text is read for its line only.
std::int64_t rawOf(const QVariant& v, const FieldDef* field)
{
    if (field && (field->type == FieldType::Decimal))
        return v.toLongLong();
    // Integers are scaled up so that counts and amounts share one unit: a count of 3 becomes
    // 30000, which sumText() divides back to 3.
    if (field && (field->type == FieldType::Integer || field->type == FieldType::AutoId))
        return v.toLongLong() * fixed::Scale;
    // A text that cannot be read as an amount counts as 0.
    return fixed::parse(v.toString()).value_or(0);
}

QString formatValue(const QVariant& v, const FieldDef* field, ValueFormat format)
{
    // A null prints as an empty cell under every format, so a missing amount stays distinct from a
    // zero.
    if (v.isNull())
        return {};
    switch (resolved(format, field)) {
    case ValueFormat::Money:
        return fixed::format(rawOf(v, field), 2);
    case ValueFormat::Quantity:
        return fixed::format(rawOf(v, field), 3);
    case ValueFormat::Date: {
        const QDate d = dates::fromStored(v.toString());
        // A stored date that cannot be read is printed as it was stored.
        return d.isValid() ? dates::toDisplay(d) : v.toString();
    }
    case ValueFormat::Integer:
        return QString::number(v.toLongLong());
    case ValueFormat::Birthday: {
        // Birthdays are kept as "ddmm".
        const QString s = v.toString();
        // "2503" prints as 25/03; a text of another length goes out unchanged.
        return s.size() == 4 ? s.left(2) + u'/' + s.mid(2) : s;
    }
    default:
        // As the lists always printed a text: no spaces around it, a run of spaces or a line
        // break inside it as one space (a field padded to its width still lines up).
        return v.toString().simplified();
    }
}

// Formats a total that is already in ten-thousandths, unlike formatValue(), which starts from a
// stored value. A format other than Quantity or Integer, Text included, is written as an amount.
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

// Applies one template to one set of inputs. It keeps references to both, so it must not outlive
// them.
class Builder
{
public:
    Builder(const ReportTemplate& t, const ReportDocument::Inputs& in) : m_t(t), m_in(in)
    {
        // Maps each lower-case field name to its place in a row, which works because rows hold
        // their values in the table's declared order.
        for (qsizetype i = 0; i < in.table.fields.size(); ++i)
            m_index.insert(in.table.fields[i].name.toLower(), int(i));
    }

    bool alignRight(const TemplateColumn& c) const
    {
        // The template's own word decides first, and a word other than "right" means left. Without
        // one, only amounts and quantities go right; plain integers stay left.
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
        // No row, an unknown field and a row too short all give an empty text, so a head can be
        // filled even when nothing was selected.
        if (!row || i < 0 || i >= row->size())
            return {};
        return formatValue(row->at(i), fieldDef(field), format);
    }

    // Fills {FIELD}, {@formula} and {count}. The value of a {FIELD:code39} goes to `bars` as well,
    // where the line prints bars.
    QString fill(const QString& text, const QVariantList* row, int count = -1, QString* bars = nullptr) const
    {
        // Group 1 is the name, with its @ for a formula, and group 2 the optional format:
        // {NOME:code39} gives NOME and code39. Braces that do not match this pattern stay in the
        // text.
        static const QRegularExpression placeholder(
            QStringLiteral("\\{(@?[A-Za-z0-9_]+)(?::([a-z0-9]+))?\\}"));
        QString out;
        qsizetype last = 0;
        auto it = placeholder.globalMatch(text);
        while (it.hasNext()) {
            const auto m = it.next();
            out += QStringView(text).mid(last, m.capturedStart() - last);
            const QString key = m.captured(1);
            if (key.startsWith(u'@'))
                out += m_in.formulas.value(key.mid(1).toLower());
            else if (key == QLatin1String("count") && count >= 0)
                out += QString::number(count);
            else {
                const ValueFormat format =
                    m.captured(2).isEmpty() ? ValueFormat::Auto : formatNamed(m.captured(2), m_t.name);
                const QString v = value(row, key, format);
                // Only the first non-empty value is kept for the bars, but each one still goes
                // into the text.
                if (format == ValueFormat::Code39 && bars && bars->isEmpty())
                    *bars = v;
                out += v;
            }
            last = m.capturedEnd();
        }
        out += QStringView(text).mid(last);
        // Closes the gaps left by empty placeholders: "A {X} B" with an empty X becomes "A B".
        return out.simplified();
    }

    // A subtotal or total line: the label spans the columns before the first sum.
    ReportLine sumsLine(const QString& label, const QStringList& sums,
                        const QHash<QString, std::int64_t>& totals) const
    {
        const qsizetype n = m_t.columns.size();
        qsizetype first = 0;
        // With five columns and sums in the third and fifth, `first` ends at 2: the label sits in
        // cell 0 and spans two columns, and cells 2 and 4 get the sums. If no column is summed,
        // the label spans them all.
        while (first < n && !sums.contains(m_t.columns[first].field, Qt::CaseInsensitive))
            ++first;
        ReportLine line{ReportLine::Kind::Sums, QStringList(n), int(first)};
        if (first > 0)
            line.cells[0] = fill(label, nullptr);
        for (qsizetype c = first; c < n; ++c) {
            const TemplateColumn& col = m_t.columns[c];
            if (sums.contains(col.field, Qt::CaseInsensitive))
                line.cells[c] = sumText(totals.value(col.field.toLower()), fieldDef(col.field), col.format);
            else if (first == 0 && c == n - 1)
                line.cells[c] = fill(label, nullptr); // every column summed: the label goes last
        }
        return line;
    }

    // Adds one row to the running totals, under the lower-case names that sumsLine() looks up.
    // Fields the table does not have are skipped. Unlike value(), it does not check the row's
    // length, so a row needs a value for every field of the table.
    void add(QHash<QString, std::int64_t>& totals, const QStringList& sums, const QVariantList& row) const
    {
        for (const QString& f : sums) {
            const int i = indexOf(f);
            if (i >= 0)
                totals[f.toLower()] = fixed::add(totals.value(f.toLower()), rawOf(row.at(i), fieldDef(f)));
        }
    }

    void buildHead(ReportDocument::PageHead& head) const
    {
        // Fields in the head show the first row's values. Without rows they come out empty, while
        // formulas are still filled.
        const QVariantList* first = m_in.rows.isEmpty() ? nullptr : &m_in.rows.first();
        head.salon = fill(QStringLiteral("{@salao}"), first);
        head.date = fill(QStringLiteral("{@hoje}"), first);
        head.title = fill(m_t.title, first);
        for (const QString& h : m_t.header)
            head.lines << fill(h, first);
    }

    void buildLabels(QList<SheetLabel>& labels) const
    {
        labels.reserve(m_in.rows.size());
        for (const QVariantList& row : m_in.rows) {
            SheetLabel label;
            if (!m_t.sheetHeading.isEmpty())
                label << SheetLine{fill(m_t.sheetHeading, &row), {}, true};
            for (const QString& text : m_t.sheetLines) {
                SheetLine line;
                // `bars` stays empty unless the text has a code39 placeholder, and the painter
                // then prints the text alone.
                line.text = fill(text, &row, -1, &line.bars);
                label << line;
            }
            labels << label;
        }
    }

    void buildColumns(QList<ReportColumn>& columns) const
    {
        // Widths are relative, and a column without one counts as 10: widths 20, 0 and 10 add up
        // to 40 and give shares of 0.5, 0.25 and 0.25.
        int totalWidth = 0;
        for (const TemplateColumn& c : m_t.columns)
            totalWidth += c.width > 0 ? c.width : 10;
        for (const TemplateColumn& c : m_t.columns)
            columns << ReportColumn{c.heading, double(c.width > 0 ? c.width : 10) / totalWidth,
                                    alignRight(c)};
    }

    void buildLines(QList<ReportLine>& lines) const
    {
        const QVariantList* first = m_in.rows.isEmpty() ? nullptr : &m_in.rows.first();
        lines.reserve(m_in.rows.size() + 2);
        QHash<QString, std::int64_t> grand;
        QList<QHash<QString, std::int64_t>> groupSums(m_t.groups.size());
        QStringList groupKeys(m_t.groups.size());
        const QVariantList* previous = nullptr;
        auto closeGroups = [&](qsizetype from) {
            // Runs from the innermost group outwards, so an inner subtotal prints before the one
            // that contains it. Clearing the sums lets the next group start from zero.
            for (qsizetype g = m_t.groups.size() - 1; g >= from; --g) {
                if (!m_t.groups[g].subtotal.isEmpty())
                    lines << sumsLine(m_t.groups[g].subtotal, m_t.groups[g].sums, groupSums[g]);
                groupSums[g].clear();
            }
        };
        for (const QVariantList& row : m_in.rows) {
            // The outermost group whose value changed closes itself and every inner group.
            qsizetype changed = -1;
            for (qsizetype g = 0; g < m_t.groups.size(); ++g) {
                const int i = indexOf(m_t.groups[g].field);
                const QString key = i >= 0 ? row.at(i).toString() : QString();
                // The first row has no `previous`, which opens every group. The search stops at
                // the outermost change, so a new outer value closes the inner groups even if their
                // own values stayed the same.
                if (!previous || key != groupKeys[g]) {
                    changed = g;
                    break;
                }
            }
            if (changed >= 0) {
                // The old groups' subtotals must come out before the new headings and before this
                // row is added to any sum.
                if (previous)
                    closeGroups(changed);
                for (qsizetype g = changed; g < m_t.groups.size(); ++g) {
                    const int i = indexOf(m_t.groups[g].field);
                    groupKeys[g] = i >= 0 ? row.at(i).toString() : QString();
                    if (!m_t.groups[g].heading.isEmpty())
                        lines << ReportLine{ReportLine::Kind::Heading, {fill(m_t.groups[g].heading, &row)}};
                }
            }
            ReportLine line;
            line.cells.reserve(m_t.columns.size());
            for (const TemplateColumn& c : m_t.columns)
                line.cells << value(&row, c.field, c.format);
            lines << std::move(line);
            // Each row is added at every group level by itself, so an outer subtotal does not
            // depend on the inner ones, which are cleared more often.
            for (qsizetype g = 0; g < m_t.groups.size(); ++g)
                add(groupSums[g], m_t.groups[g].sums, row);
            add(grand, m_t.totalSums, row);
            previous = &row;
        }
        // No further row will close the last groups, so they are closed here; without rows there
        // is nothing to close.
        if (previous)
            closeGroups(0);
        // The total, count and summary lines print even when no row was selected, with zero sums
        // and a count of 0.
        if (!m_t.totalSums.isEmpty())
            lines << sumsLine(m_t.totalLabel, m_t.totalSums, grand);
        if (!m_t.countLine.isEmpty())
            lines << ReportLine{ReportLine::Kind::Heading,
                                {fill(m_t.countLine, first, int(m_in.rows.size()))}};
        for (const QString& s : m_t.summary)
            lines << ReportLine{ReportLine::Kind::Note, {fill(s, first, int(m_in.rows.size()))}};
    }

private:
    const ReportTemplate& m_t;
    const ReportDocument::Inputs& m_in;
    QHash<QString, int> m_index;
};

} // namespace

ReportDocument ReportDocument::build(const ReportTemplate& templ, const Inputs& inputs)
{
    ReportDocument doc;
    doc.m_template = templ;
    doc.m_rowCount = int(inputs.rows.size());
    const Builder builder(templ, inputs);
    builder.buildHead(doc.m_head);
    // Only one of the two sets is filled and the other stays empty, which is why text() can simply
    // walk both.
    if (templ.layout == ReportTemplate::Layout::List) {
        builder.buildColumns(doc.m_columns);
        builder.buildLines(doc.m_lines);
    } else {
        builder.buildLabels(doc.m_labels);
    }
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
    ReportPainter painter(*this, device);
    return m_template.layout == ReportTemplate::Layout::List ? painter.paintList() : painter.paintSheet();
}

bool ReportDocument::writePdf(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QPdfWriter writer(&file);
    // Resolution and page layout must be set before paint(), since the painter reads the device's
    // size and dpi once, in its constructor.
    writer.setResolution(300);
    writer.setPageLayout(pageLayout());
    writer.setTitle(m_template.title);
    writer.setCreator(QStringLiteral("Tervix"));
    // The painter is destroyed before paint() returns, which ends the PDF, so the file's error is
    // asked for only afterwards.
    paint(&writer);
    return file.error() == QFileDevice::NoError;
}

QString ReportDocument::text() const
{
    QStringList out{m_head.salon + u'\t' + m_head.date};
    if (!m_head.title.isEmpty())
        out << m_head.title;
    out << m_head.lines;
    if (!m_columns.isEmpty()) {
        QStringList headings;
        for (const ReportColumn& c : m_columns)
            headings << c.heading;
        out << headings.join(u'\t');
    }
    // A sums line has one cell per column, those under its label empty, so its tabs still match
    // the headings.
    for (const ReportLine& line : m_lines)
        out << line.cells.join(u'\t');
    for (const SheetLabel& label : m_labels) {
        // An empty line sets each label apart from what comes before it.
        out << QString();
        for (const SheetLine& line : label)
            out << line.text;
    }
    return out.join(u'\n');
}

} // namespace tervix
