/*
 * Reads two small things for the main screen: one profile row from a database and one line from a
 * text file. A missing row or file gives empty texts instead of an error.
 */
#include "foundation/MainScreenData.h"

#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "foundation/Cp1252.h"

#include <QFile>
#include <QStringDecoder>

namespace tervix {

SalonSummary readSalonSummary(DataFolder& folder)
{
    DataFile file(folder, QStringLiteral("C15.Mdb"));
    Rows q =
        file.query(QStringLiteral("SELECT NOME, FONE, CNPJ FROM C15 ORDER BY NOME COLLATE CASEFOLD LIMIT 1"));
    SalonSummary s;
    if (q.next()) {
        s.name = q.value(0).toString();
        s.phone = q.value(1).toString();
        s.taxNumber = q.value(2).toString();
    }
    return s;
}

QString readSiteLine(const DataFolder& folder)
{
    QFile f(folder.filePath(QStringLiteral("site.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QByteArray line = f.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    // Taken off as bytes, so that the Windows-1252 fallback does not show the mark as three
    // characters.
    if (line.startsWith("\xEF\xBB\xBF"))
        line.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(line);
    // hasError tells something only after decode has run.
    return utf8.hasError() ? cp1252::decode(line) : text;
}

} // namespace tervix
