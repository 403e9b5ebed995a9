#pragma once

#include <QList>
#include <QMarginsF>
#include <QPageSize>
#include <QString>
#include <QStringList>

namespace tervix {

class DataFolder;

// How a value is printed. `Auto` follows the field's declared type: amounts "1.234,56", dates
// "dd/mm/yyyy", everything else as stored.
// `Code39` prints a label's text ("*0042*") as its bars with the text beneath.
enum class ValueFormat { Auto, Text, Money, Quantity, Date, Integer, Birthday, Code39 };

// "money", "quantity", "date", "integer", "birthday", "code39", "text" or "auto"; throws ReportError otherwise.
ValueFormat formatNamed(const QString& name, const QString& templateName);

struct TemplateColumn
{
    QString field;
    QString heading;
    ValueFormat format = ValueFormat::Auto;
    int width = 0; // relative width; 0 shares what is left
    QString align; // "left" or "right"; empty: amounts to the right, the rest to the left
};

struct TemplateGroup
{
    QString field;    // rows are ordered by it; a new value starts a group
    QString heading;  // line above each group, with {FIELD} placeholders
    QString subtotal; // label of the subtotal line; empty: no subtotal line
    QStringList sums; // fields summed in the subtotal
};

// A report template of the program's folder ("cliente.rpt"): our own declarative JSON.
//
// {
//   "table": "CLIENTE",                    report table; default: the data file's first table
//   "title": "Relação Geral de Clientes",
//   "header": ["Período: {DI} a {DF}"],    lines under the title
//   "order": ["A1"],                       sort fields; default: the order the rows were written
//   "columns": [{"field": "CD", "heading": "Código", "format": "text", "width": 8, "align": "right"}],
//   "groups": [{"field": "EM", "heading": "Data: {EM}", "subtotal": "Subtotal", "sums": ["UNITARIO"]}],
//   "totals": {"label": "Total geral", "sums": ["UNITARIO"], "count": "Clientes: {count}"},
//   "summary": ["Total a receber: {T1}"],  lines after the totals
//   "layout": "list" | "labels" | "cards",
//   "sheet": {"rows": 10, "columns": 3, "lines": ["{NOME}", "{RUA}"], "heading": "Feliz aniversário!"},
//   "page": {"size": "A4" | "Letter", "orientation": "portrait" | "landscape",
//            "margins": [left, top, right, bottom] in millimetres},
//   "fontSize": 9
// }
//
// Placeholders: {FIELD} a field of the row (in the header and summary: of the first row),
// {@salao} the salon's name, {@hoje} today's date, {@name} a numbered formula "name = '...'",
// {count} the number of rows (in the totals).
struct ReportTemplate
{
    enum class Layout { List, Labels, Cards };

    QString name; // "cliente.rpt"
    QString table;
    QString title;
    QStringList header;
    QStringList order;
    QList<TemplateColumn> columns;
    QList<TemplateGroup> groups;
    QString totalLabel;
    QStringList totalSums;
    QString countLine;
    QStringList summary;
    Layout layout = Layout::List;
    int sheetRows = 10;
    int sheetColumns = 3;
    QStringList sheetLines;
    QString sheetHeading;
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    bool landscape = false;
    QMarginsF marginsMm{12, 12, 12, 12};
    double fontSize = 9;

    // Reads a template's text; throws ReportError with the template's name on bad JSON.
    static ReportTemplate parse(const QByteArray& json, const QString& name);
    // Finds and reads a template named as the program names it ("\cliente.rpt"): the program's
    // folder first (a salon may keep its own layout), then the templates shipped with the
    // program. Throws ReportError when there is none.
    static ReportTemplate load(const QString& name, const DataFolder& folder);
    // Where the shipped templates are looked for, in order.
    static QStringList shippedFolders();
};

} // namespace tervix
