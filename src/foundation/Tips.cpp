/*
 * Loads the tips as lines of text, turns a random number into a tip's position and keeps the
 * start-up choice in the user's settings.
 */
#include "foundation/Tips.h"

#include "foundation/Cp1252.h"
#include "foundation/NumberReading.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>

namespace tervix {

namespace {

QString decodeTips(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder works only when its result is converted to QString, so this must be a QString,
    // made before hasError is asked.
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return cp1252::decode(bytes);
}

} // namespace

std::optional<QStringList> Tips::read(const QString& fileName)
{
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return std::nullopt;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString text = decodeTips(file.readAll());
    // An empty file answers an empty list, which keeps it apart from the nullopt of a missing one.
    if (text.isEmpty())
        return QStringList{};
    // "\r\n" comes first, or a Windows line end would count as two and add an empty tip.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineEnd);
    // The line end of the last line opens no further line.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

int Tips::pick(qsizetype count, double random)
{
    if (count <= 0)
        return 0;
    // With 4 tips, 0.5 gives floor(2.0) + 1 = 3; the clamp keeps a random number of 1.0 from
    // answering 5.
    const auto position = static_cast<qsizetype>(std::floor(static_cast<double>(count) * random)) + 1;
    return static_cast<int>(std::clamp<qsizetype>(position, 1, count));
}

bool Tips::showAtStartup()
{
    const QVariant stored = QSettings().value(SettingKey);
    if (!stored.isValid())
        return true;
    return leadingWholeNumber(stored.toString()) != 0;
}

void Tips::setShowAtStartup(bool show)
{
    QSettings().setValue(SettingKey, show ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace tervix
