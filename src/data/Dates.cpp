#include "data/Dates.h"

namespace tervix::dates {

QString toStored(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QDate fromStored(const QString& text)
{
    return QDate::fromString(text.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
}

QVariant bindable(const QDate& d)
{
    return d.isValid() ? QVariant(toStored(d)) : QVariant();
}

QString toDisplay(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString storedToDisplay(const QString& iso)
{
    return toDisplay(fromStored(iso));
}

QDate fromDisplay(const QString& input)
{
    const QString text = input.trimmed();
    if (text.size() == 8) {
        for (QChar c : text)
            if (!c.isDigit())
                return {};
        return QDate(text.mid(4, 4).toInt(), text.mid(2, 2).toInt(), text.left(2).toInt());
    }
    if (text.size() == 10 && text[2] == u'/' && text[5] == u'/')
        return QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    return {};
}

QString timeToStored(const QTime& t)
{
    return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QString();
}

QTime timeFromStored(const QString& text)
{
    return QTime::fromString(text.trimmed().left(5), QStringLiteral("HH:mm"));
}

} // namespace tervix::dates
