#include "RecordingReports.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace tervix::test {

namespace {

// Runs pdftotext over a PDF file; its output, or empty.
QByteArray pdfToText(const QString& pdf, const QStringList& options)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), QStringList(options) << pdf << QStringLiteral("-"));
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

// Writes the report as a PDF in `dir` and runs a poppler tool over it; its output, or empty.
QByteArray readBack(const ReportDocument& report, const QTemporaryDir& dir, const QStringList& options)
{
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    if (!report.writePdf(pdf))
        return {};
    // TERVIX_KEEP_PDF=folder keeps a copy of every rendered report, to look at.
    const QString keep = qEnvironmentVariable("TERVIX_KEEP_PDF");
    if (!keep.isEmpty()) {
        static int serial = 0;
        QFile::copy(pdf,
                    QStringLiteral("%1/%2-%3.pdf").arg(keep, report.reportTemplate().name).arg(++serial));
    }
    return pdfToText(pdf, options);
}

const QStringList LayoutText{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};

// The text as printed: the PDF keeps the font's ligatures (ﬁ, ﬂ); read them back as their letters.
QString spelledOut(const QByteArray& out)
{
    QString text = QString::fromUtf8(out);
    static const QList<std::pair<char16_t, const char*>> ligatures{
        {u'\uFB00', "ff"}, {u'\uFB01', "fi"}, {u'\uFB02', "fl"}, {u'\uFB03', "ffi"}, {u'\uFB04', "ffl"}};
    for (const auto& [lig, letters] : ligatures)
        text.replace(QChar(lig), QLatin1String(letters));
    return text;
}

} // namespace

QString pdfText(const QString& pdf)
{
    return spelledOut(pdfToText(pdf, LayoutText));
}

QString renderedText(const ReportDocument& report, int* pages)
{
    QTemporaryDir dir;
    const QByteArray out = readBack(report, dir, LayoutText);
    if (out.isEmpty())
        return {};
    QString text = spelledOut(out);
    if (pages)
        *pages = int(text.count(u'\f'));
    return text;
}

QList<QList<RenderedWord>> renderedWords(const ReportDocument& report)
{
    QTemporaryDir dir;
    const QByteArray out =
        readBack(report, dir, {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8")});
    QList<QList<RenderedWord>> pages;
    QXmlStreamReader xml(out);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            pages.append(QList<RenderedWord>());
        } else if (xml.name() == QLatin1String("word") && !pages.isEmpty()) {
            const auto at = [&](const char* name) {
                return xml.attributes().value(QLatin1String(name)).toDouble();
            };
            const QPointF topLeft(at("xMin"), at("yMin"));
            const QPointF bottomRight(at("xMax"), at("yMax"));
            pages.last().append(RenderedWord{xml.readElementText(), QRectF(topLeft, bottomRight)});
        }
    }
    return xml.hasError() ? QList<QList<RenderedWord>>() : pages;
}

} // namespace tervix::test
