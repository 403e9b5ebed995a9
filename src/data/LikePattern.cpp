/*
 * Escapes typed text for LIKE character by character: prefix("50%") gives `50\%%`, where only the
 * last % is a wildcard.
 */
#include "data/LikePattern.h"

namespace tervix::like {

QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            out += u'\\';
        out += c;
    }
    return out;
}

QString prefix(const QString& prefix)
{
    return escaped(prefix) + u'%';
}

} // namespace tervix::like
