#pragma once

#include "reports/ReportTemplate.h"

#include <QHash>
#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QPagedPaintDevice;

namespace tervix {

struct TableDef;

// A column of a list report.
struct ReportColumn
{
    QString heading;
    double share = 0; // of the page's width, from the template's relative widths
    bool right = false;
};

// A line of a list report, as printed.
struct ReportLine
{
    enum class Kind {
        Detail,  // one text per column
        Sums,    // bold: a subtotal or total line, one text per column
        Heading, // bold, across the page: a group's heading, the count of rows
        Note,    // across the page: the summary lines
    };
    Kind kind = Kind::Detail;
    QStringList cells;
    // Sums: the label is the first cell and spans this many columns (0: no label in front).
    int span = 0;
};

// A line of a label or card. A line with `bars` (a label text such as "*0042*") prints them as
// Code 39 bars above its text.
struct SheetLine
{
    QString text;
    QString bars;
    bool bold = false;
};

using SheetLabel = QList<SheetLine>;

// A report ready to print: the template applied to the selected rows, kept as plain texts and
// laid out page by page only when painted, so the same document goes to the preview, the printer
// or a PDF file.
class ReportDocument
{
public:
    struct Inputs
    {
        const TableDef& table;
        QList<QVariantList> rows;         // one value per field of `table`, in its declared order
        QHash<QString, QString> formulas; // lower-case name -> value ("salao", "hoje" included)
    };

    // What the head of every page of a list prints.
    struct PageHead
    {
        QString salon;     // bold and larger, on the left
        QString date;      // the date of emission, on the right
        QString title;     // centred under them
        QStringList lines; // the template's header lines
    };

    static ReportDocument build(const ReportTemplate& templ, const Inputs& inputs);

    const ReportTemplate& reportTemplate() const { return m_template; }
    int rowCount() const { return m_rowCount; }
    QString title() const { return m_template.title; }
    // The page the template asks for (paper, orientation, margins).
    QPageLayout pageLayout() const;

    // Lays the report out on the device's pages and paints them; returns the number of pages.
    // The device is a QPdfWriter or a QPrinter whose page layout is already set.
    int paint(QPagedPaintDevice* device) const;
    // Writes the report as a PDF file; false when the file cannot be written.
    bool writePdf(const QString& path) const;

    const PageHead& pageHead() const { return m_head; }
    const QList<ReportColumn>& columns() const { return m_columns; }
    const QList<ReportLine>& lines() const { return m_lines; }   // list: the table's lines
    const QList<SheetLabel>& labels() const { return m_labels; } // labels and cards: one per row
    // The report as plain text, one printed line per line with its cells apart by tabs, for
    // tests and for whoever wants the report as text.
    QString text() const;

private:
    ReportTemplate m_template;
    int m_rowCount = 0;
    PageHead m_head;
    QList<ReportColumn> m_columns;
    QList<ReportLine> m_lines;
    QList<SheetLabel> m_labels;
};

} // namespace tervix
