/*
 * Finds the first, last and neighbouring codes of one table by asking SQLite for a single row at a
 * time. One helper serves both ends and another serves both directions; each opens its own
 * DataFile, closed when the call returns, so no connection is held between clicks. The folder is
 * kept by reference and must outlive the browser.
 */
#include "data/CodeBrowser.h"

#include "data/DataFile.h"
#include "data/Schema.h"

namespace tervix {

CodeBrowser::CodeBrowser(const DataFolder& folder, QString file, QString table, QString codeField)
    : m_folder(folder), m_file(std::move(file)), m_table(std::move(table)), m_field(std::move(codeField))
{
}

QString CodeBrowser::order() const
{
    const QString f = schema::quoted(m_field);
    return QStringLiteral("length(%1), %1").arg(f);
}

std::optional<QString> CodeBrowser::end(bool last) const
{
    const QString f = schema::quoted(m_field);
    DataFile file(m_folder, m_file);
    // Both sort keys take the same direction. With 99998, 99999 and 100000, DESC gives 100000 and
    // ASC gives 99998; turning only one key round would pick the wrong record within a width.
    const QVariant code = file.scalar(
        QStringLiteral("SELECT %1 FROM %2 ORDER BY length(%1) %3, %1 %3 LIMIT 1")
            .arg(f, schema::quoted(m_table), last ? QStringLiteral("DESC") : QStringLiteral("ASC")));
    // No row came back: the table is empty.
    if (!code.isValid())
        return std::nullopt;
    return code.toString();
}

std::optional<QString> CodeBrowser::step(const QString& code, bool forward) const
{
    if (code.isEmpty())
        return std::nullopt;
    const QString f = schema::quoted(m_field);
    const QString t = schema::quoted(m_table);
    DataFile file(m_folder, m_file);
    if (!file.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(t, f), {code}).isValid())
        return std::nullopt;
    // Codes of the same width first (the code's index answers at once), then the next width.
    const QString sameWidth = forward ? QStringLiteral("SELECT %1 FROM %2 WHERE %1 > ? AND length(%1) = ? "
                                                       "ORDER BY %1 LIMIT 1")
                                      : QStringLiteral("SELECT %1 FROM %2 WHERE %1 < ? AND length(%1) = ? "
                                                       "ORDER BY %1 DESC LIMIT 1");
    QVariant found = file.scalar(sameWidth.arg(f, t), {code, code.size()});
    // Reached at the edge of a width. Forward from 99999 no larger five-digit code exists, so the
    // smallest longer one, 100000, is taken; backward from 100000 the largest shorter one, 99999.
    if (!found.isValid()) {
        const QString otherWidth = forward ? QStringLiteral("SELECT %1 FROM %2 WHERE length(%1) > ? "
                                                            "ORDER BY length(%1), %1 LIMIT 1")
                                           : QStringLiteral("SELECT %1 FROM %2 WHERE length(%1) < ? "
                                                            "ORDER BY length(%1) DESC, %1 DESC LIMIT 1");
        found = file.scalar(otherWidth.arg(f, t), {code.size()});
    }
    // The code was already the first or last; browsing stops there and does not wrap round.
    if (!found.isValid())
        return std::nullopt;
    return found.toString();
}

std::optional<QString> CodeBrowser::first() const
{
    return end(false);
}

std::optional<QString> CodeBrowser::last() const
{
    return end(true);
}

std::optional<QString> CodeBrowser::previous(const QString& code) const
{
    return step(code, false);
}

std::optional<QString> CodeBrowser::next(const QString& code) const
{
    return step(code, true);
}

} // namespace tervix
