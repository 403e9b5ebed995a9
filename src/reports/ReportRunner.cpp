#include "reports/ReportRunner.h"

#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/Dates.h"
#include "data/Schema.h"
#include "data/StoredAmount.h"
#include "foundation/MessageService.h"
#include "reports/FormulaText.h"
#include "reports/ReportError.h"
#include "reports/ReportOutput.h"
#include "reports/SelectionFormula.h"

#include <QSqlRecord>

namespace tervix {

namespace {

const FieldDef& declared(const TableDef& table, const QString& field, const QString& templ)
{
    const FieldDef* f = table.field(field);
    if (!f)
        throw ReportError(QStringLiteral("O modelo de relatório %1 usa o campo %2, que a tabela %3 não tem.")
                              .arg(templ, field, table.name));
    return *f;
}

QString orderTerm(const FieldDef& f)
{
    const bool text = f.type == FieldType::Text || f.type == FieldType::Code;
    return schema::quoted(f.name) + (text ? QStringLiteral(" COLLATE CASEFOLD") : QString());
}

} // namespace

std::shared_ptr<ReportDocument> buildReport(const ReportRequest& request,
                                            const ReportEnvironment& environment)
{
    const ReportTemplate templ = ReportTemplate::load(request.templateName, environment.folder);

    const FileDef* file = schema::findFile(request.dataFile);
    if (!file || file->tables.isEmpty())
        throw ReportError(QStringLiteral("O arquivo de dados %1 do relatório não existe.")
                              .arg(schema::bareName(request.dataFile)));
    const TableDef* table = templ.table.isEmpty() ? &file->tables.first() : file->table(templ.table);
    if (!table)
        throw ReportError(
            QStringLiteral("O modelo de relatório %1 pede a tabela %2, que o arquivo %3 não tem.")
                .arg(templ.name, templ.table, file->name));

    // Only declared fields reach the SQL text; values go through the bound filter.
    for (const TemplateColumn& c : templ.columns)
        declared(*table, c.field, templ.name);
    QStringList order;
    for (const TemplateGroup& g : templ.groups)
        order << orderTerm(declared(*table, g.field, templ.name));
    for (const QString& o : templ.order)
        order << orderTerm(declared(*table, o, templ.name));
    // A total adds up amounts and counts only: a text would be read as a number it may not be.
    QStringList sums = templ.totalSums;
    for (const TemplateGroup& g : templ.groups)
        sums << g.sums;
    for (const QString& s : std::as_const(sums))
        if (const FieldType type = declared(*table, s, templ.name).type;
            type != FieldType::Decimal && type != FieldType::Integer && type != FieldType::AutoId)
            throw ReportError(
                QStringLiteral("O modelo de relatório %1 soma o campo %2, que não guarda valores.")
                    .arg(templ.name, s));
    order << QStringLiteral("rowid"); // then in the order the rows were written

    QHash<QString, QString> formulas;
    formulas.insert(QStringLiteral("salao"), environment.salonName);
    formulas.insert(QStringLiteral("hoje"), dates::toDisplay(environment.today));
    for (const ReportFormula& f : request.formulas) {
        const auto named = formula::readNamed(f.text);
        if (!named)
            throw ReportError(
                QStringLiteral("A fórmula %1 do relatório não pôde ser lida. O relatório não foi emitido.")
                    .arg(f.number));
        formulas.insert(named->name.toLower(), named->value);
    }

    const BoundFilter filter = compileSelection(request.selection, *table, file->name);

    QStringList columns;
    for (const FieldDef& f : table->fields)
        columns << schema::quoted(f.name);
    // Last, the row's rowid, which names a line among those sharing its code.
    columns << QStringLiteral("rowid");
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(columns.join(u','), schema::quoted(table->name));
    if (!filter.where.isEmpty())
        sql += QStringLiteral(" WHERE ") + filter.where;
    sql += QStringLiteral(" ORDER BY ") + order.join(u',');

    ReportDocument::Inputs inputs{*table, {}, formulas};
    {
        DataFile data(environment.folder, file->name);
        Rows q = data.query(sql, filter.values);
        const int n = int(table->fields.size());
        // The amounts go into the report's lines and totals: one that is not an integer (another
        // tool's "12,50") or is beyond the program's bound stops the report, naming the row,
        // instead of printing a wrong total. A report's own buffer is held to the same: its fill
        // copies a book's amounts through the same check (naming the book's row), so what is
        // refused here is a value no fill should have written, and no total is made over it either.
        QList<int> decimals;
        for (int i = 0; i < n; ++i)
            if (table->fields[i].type == FieldType::Decimal)
                decimals << i;
        const FieldDef* code = storedamount::codeField(*table);
        const int codeAt = code ? int(code - table->fields.constData()) : -1;
        const FieldDef* item = table->lineItem.isEmpty() ? nullptr : table->field(table->lineItem);
        const FieldDef* date = table->lineDate.isEmpty() ? nullptr : table->field(table->lineDate);
        while (q.next()) {
            QVariantList row;
            row.reserve(n);
            for (int i = 0; i < n; ++i)
                row << q.value(i);
            for (int i : decimals) {
                bool outOfBounds = false;
                if (storedamount::isSummable(row[i], table->fields[i], &outOfBounds))
                    continue;
                // A row without a code (a voucher's lines, say) is named by its line, as the data
                // layer names it everywhere else.
                const qint64 rowid = q.value(n).toLongLong();
                throw UnsummableAmount(storedamount::invalidMessage(
                    file->name, table->fields[i].name, codeAt >= 0 ? row[codeAt].toString() : QString(),
                    outOfBounds, rowid,
                    item && date
                        ? storedamount::lineName(row[int(item - table->fields.constData())].toString(),
                                                 row[int(date - table->fields.constData())], rowid)
                        : QString()));
            }
            inputs.rows << row;
        }
    }
    return std::make_shared<ReportDocument>(ReportDocument::build(templ, inputs));
}

ReportRun RunReport(const ReportRequest& request, const ReportEnvironment& environment, ReportOutput& output,
                    MessageService& messages, const QString& failure)
{
    const auto fail = [&](const QString& reason) {
        messages.warn(failure.isEmpty() ? reason : failure + u'\n' + reason);
        return ReportRun::Failed;
    };
    bool toWindow = request.destination != ReportDestination::Printer;
    if (request.destination == ReportDestination::AskYesNo ||
        request.destination == ReportDestination::AskYesNoCancel) {
        const auto answer = messages.show(QStringLiteral("Deseja visualizar a impressão?"),
                                          request.destination == ReportDestination::AskYesNo
                                              ? MessageService::Buttons::YesNo
                                              : MessageService::Buttons::YesNoCancel,
                                          MessageService::Icon::Question);
        if (answer == MessageService::Answer::Cancel)
            return ReportRun::Cancelled;
        toWindow = answer == MessageService::Answer::Yes;
    }
    std::shared_ptr<ReportDocument> report;
    try {
        report = buildReport(request, environment);
    } catch (const ReportError& e) {
        return fail(e.message());
    } catch (const DataError& e) {
        return fail(e.message());
    }
    if (toWindow) {
        output.preview(report);
        return ReportRun::Previewed;
    }
    output.print(report);
    return ReportRun::Printed;
}

} // namespace tervix
