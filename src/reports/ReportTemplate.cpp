/*
 * Turns the JSON text of a report template into a ReportTemplate that buildReport can run. load
 * looks for the file in the program's folder and then in the shipped folders, reads it whole and
 * passes the bytes to parse. parse starts from the struct's defaults and overwrites them with what
 * the JSON gives. Broken JSON and an unknown format or layout throw ReportError, while a missing
 * or wrongly typed entry becomes empty or keeps its default. Field and table names are taken as
 * written; buildReport checks them against the data file's tables.
 */
#include "reports/ReportTemplate.h"

#include "data/DataFolder.h"
#include "data/Schema.h"
#include "reports/ReportError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tervix {

namespace {

// Lets a template write one entry without brackets: "A1" and ["A1"] both give a list of one.
// toArray() is empty for a string, so the two steps never add the same entry twice; a missing
// value gives an empty list.
QStringList strings(const QJsonValue& v)
{
    QStringList out;
    if (v.isString())
        out << v.toString();
    for (const QJsonValue& e : v.toArray())
        out << e.toString();
    return out;
}

} // namespace

// The name is compared without regard to case, and an empty one, as from a column that leaves its
// format out, means Auto.
ValueFormat formatNamed(const QString& name, const QString& templ)
{
    const QString n = name.toLower();
    if (n.isEmpty() || n == QLatin1String("auto"))
        return ValueFormat::Auto;
    if (n == QLatin1String("text"))
        return ValueFormat::Text;
    if (n == QLatin1String("money"))
        return ValueFormat::Money;
    if (n == QLatin1String("quantity"))
        return ValueFormat::Quantity;
    if (n == QLatin1String("date"))
        return ValueFormat::Date;
    if (n == QLatin1String("integer"))
        return ValueFormat::Integer;
    if (n == QLatin1String("code39"))
        return ValueFormat::Code39;
    if (n == QLatin1String("birthday"))
        return ValueFormat::Birthday;
    throw ReportError(
        QStringLiteral("O modelo de relatório %1 traz um formato desconhecido: %2.").arg(templ, name));
}

namespace {

// Looks a file up in a folder ignoring case, as the program names its files loosely.
QString findIn(const QString& folder, const QString& bare)
{
    QDir dir(folder);
    // QDir takes an empty path for the working directory, so without this test an unset folder
    // would search wherever the program was started.
    if (folder.isEmpty() || !dir.exists())
        return {};
    // The exact spelling wins where a folder holds two names differing only in case; the listing
    // below is read only when it is absent.
    if (dir.exists(bare))
        return dir.filePath(bare);
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.compare(bare, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

} // namespace

ReportTemplate ReportTemplate::parse(const QByteArray& json, const QString& name)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // Valid JSON whose top level is an array is refused too, since the entries are looked up by
    // name.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        throw ReportError(
            QStringLiteral("O modelo de relatório %1 está danificado e não pôde ser lido.").arg(name));
    const QJsonObject o = doc.object();

    ReportTemplate t;
    t.name = name;
    t.table = o.value(u"table").toString();
    t.title = o.value(u"title").toString();
    t.header = strings(o.value(u"header"));
    t.order = strings(o.value(u"order"));
    for (const QJsonValue& v : o.value(u"columns").toArray()) {
        const QJsonObject c = v.toObject();
        TemplateColumn col;
        col.field = c.value(u"field").toString();
        col.heading = c.value(u"heading").toString();
        col.format = formatNamed(c.value(u"format").toString(), name);
        // A missing width, or one that is not a whole number, reads as 0 and so shares what is
        // left.
        col.width = c.value(u"width").toInt();
        col.align = c.value(u"align").toString();
        t.columns << col;
    }
    for (const QJsonValue& v : o.value(u"groups").toArray()) {
        const QJsonObject g = v.toObject();
        t.groups << TemplateGroup{g.value(u"field").toString(), g.value(u"heading").toString(),
                                  g.value(u"subtotal").toString(), strings(g.value(u"sums"))};
    }
    const QJsonObject totals = o.value(u"totals").toObject();
    t.totalLabel = totals.value(u"label").toString();
    t.totalSums = strings(totals.value(u"sums"));
    t.countLine = totals.value(u"count").toString();
    t.summary = strings(o.value(u"summary"));

    // Only a missing layout becomes a list. A misspelt one throws, and unlike format names it must
    // be in lower case.
    const QString layout = o.value(u"layout").toString(QStringLiteral("list"));
    if (layout == QLatin1String("labels"))
        t.layout = Layout::Labels;
    else if (layout == QLatin1String("cards"))
        t.layout = Layout::Cards;
    else if (layout != QLatin1String("list"))
        throw ReportError(
            QStringLiteral("O modelo de relatório %1 traz um formato de página desconhecido: %2.")
                .arg(name, layout));
    const QJsonObject sheet = o.value(u"sheet").toObject();
    // At least one row and one column are kept: 0 or -2 becomes 1, and an absent entry keeps the
    // default of 10 or 3.
    t.sheetRows = qMax(1, sheet.value(u"rows").toInt(t.sheetRows));
    t.sheetColumns = qMax(1, sheet.value(u"columns").toInt(t.sheetColumns));
    t.sheetLines = strings(sheet.value(u"lines"));
    t.sheetHeading = sheet.value(u"heading").toString();

    const QJsonObject page = o.value(u"page").toObject();
    if (page.value(u"size").toString().compare(QLatin1String("Letter"), Qt::CaseInsensitive) == 0)
        t.pageSize = QPageSize::Letter;
    t.landscape = page.value(u"orientation").toString() == QLatin1String("landscape");
    const QJsonArray margins = page.value(u"margins").toArray();
    // The margins count only as a full set of four; with three numbers, say, all the defaults
    // stay.
    if (margins.size() == 4)
        t.marginsMm = QMarginsF(margins[0].toDouble(), margins[1].toDouble(), margins[2].toDouble(),
                                margins[3].toDouble());
    t.fontSize = o.value(u"fontSize").toDouble(t.fontSize);
    return t;
}

QStringList ReportTemplate::shippedFolders()
{
    QStringList folders;
    const QString app = QCoreApplication::applicationDirPath();
    // The path is empty while no application object exists; appending to it would then name a
    // folder at the root of the disk.
    if (!app.isEmpty()) {
        folders << app + QStringLiteral("/templates");
        folders << app + QStringLiteral("/../share/tervix/templates");
    }
#ifdef TERVIX_TEMPLATE_DIR
    folders << QStringLiteral(TERVIX_TEMPLATE_DIR);
#endif
    return folders;
}

ReportTemplate ReportTemplate::load(const QString& name, const DataFolder& folder)
{
    const QString bare = schema::bareName(name);
    QString path = findIn(folder.path(), bare);
    // The first file found settles the search. If it then cannot be opened or parsed, the error is
    // reported and no shipped copy is tried in its place.
    for (const QString& shipped : shippedFolders()) {
        if (!path.isEmpty())
            break;
        path = findIn(shipped, bare);
    }
    if (path.isEmpty())
        throw ReportError(
            QStringLiteral("O modelo de relatório %1 não foi encontrado na pasta do programa.").arg(bare));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("O modelo de relatório %1 não pôde ser aberto.").arg(bare));
    return parse(file.readAll(), bare);
}

} // namespace tervix
