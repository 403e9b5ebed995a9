#include "RecordingReports.h"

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
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                          QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    if (pages)
        *pages = int(text.count(u'\f'));
    return text;
}

} // namespace tervix::test
