#include "RecordingReports.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace tervix::test {

QString renderedText(const ReportDocument& report, int* pages)
{
    QTemporaryDir dir;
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
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                          QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    // The PDF keeps the font's ligatures (ﬁ, ﬂ); read them back as their letters.
    static const QList<std::pair<char16_t, const char*>> ligatures{
        {u'\uFB00', "ff"}, {u'\uFB01', "fi"}, {u'\uFB02', "fl"}, {u'\uFB03', "ffi"}, {u'\uFB04', "ffl"}};
    for (const auto& [lig, letters] : ligatures)
        text.replace(QChar(lig), QLatin1String(letters));
    if (pages)
        *pages = int(text.count(u'\f'));
    return text;
}

} // namespace tervix::test
