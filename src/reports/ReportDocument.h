#pragma once

#include "reports/ReportTemplate.h"

#include <QHash>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QPagedPaintDevice;

namespace tervix {

struct TableDef;

// A report ready to print: the template applied to the selected rows, kept as HTML fragments
// (every value escaped) and laid out page by page only when painted, so the same document goes
// to the preview, the printer or a PDF file.
class ReportDocument
{
public:
    struct Inputs
    {
        const TableDef& table;
        QList<QVariantList> rows;         // one value per field of `table`, in its declared order
        QHash<QString, QString> formulas; // lower-case name -> value ("salao", "hoje" included)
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

    // The HTML fragments, for tests and for whoever wants the report as text.
    QString pageHeadHtml() const { return m_pageHead; }
    const QStringList& lineHtml() const { return m_lines; }   // list: the table's rows
    const QStringList& labelHtml() const { return m_labels; } // labels and cards: one per row

private:
    int paintList(QPagedPaintDevice* device) const;
    int paintSheet(QPagedPaintDevice* device) const;

    ReportTemplate m_template;
    int m_rowCount = 0;
    QString m_pageHead;   // salon, date, title and header lines
    QString m_tableHead;  // <tr> of the column headings
    QStringList m_lines;  // <tr> per detail, group heading, subtotal and total line
    QStringList m_labels; // inner HTML of each label or card
};

} // namespace tervix
