#include "data/TextCollation.h"

#include <QVarLengthArray>

#include <array>
#include <cstring>
#include <sqlite3.h>

namespace tervix::text {

namespace {

constexpr char16_t TableSize = 0x250; // Latin-1 and Latin Extended A/B cover the salon's names

struct FoldTables
{
    std::array<char16_t, TableSize> fold{};  // case folded
    std::array<char16_t, TableSize> plain{}; // case folded and without accent
    FoldTables()
    {
        for (char16_t c = 0; c < TableSize; ++c) {
            const char16_t f = QChar::toCaseFolded(c);
            fold[c] = f;
            QString d = QChar(f).decomposition();
            char16_t base = f;
            if (!d.isEmpty() && QChar(f).decompositionTag() == QChar::Canonical)
                base = QChar::toCaseFolded(d.at(0).unicode());
            plain[c] = base;
        }
    }
};

const FoldTables& tables()
{
    static const FoldTables t;
    return t;
}

inline char16_t fold(char16_t c)
{
    return c < TableSize ? tables().fold[c] : QChar::toCaseFolded(c);
}

inline char16_t plain(char16_t c)
{
    return c < TableSize ? tables().plain[c] : QChar::toCaseFolded(c);
}

template <class F> int compareBy(QStringView a, QStringView b, F f)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = f(a[i].unicode()), y = f(b[i].unicode());
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool likeFrom(QStringView t, qsizetype ti, QStringView p, qsizetype pi, char16_t esc)
{
    while (pi < p.size()) {
        char16_t pc = p[pi].unicode();
        if (esc && pc == esc && pi + 1 < p.size()) {
            if (ti >= t.size() || fold(t[ti].unicode()) != fold(p[pi + 1].unicode()))
                return false;
            pi += 2;
            ++ti;
            continue;
        }
        if (pc == u'%') {
            while (pi < p.size() && p[pi] == u'%')
                ++pi;
            if (pi == p.size())
                return true;
            for (qsizetype k = ti; k <= t.size(); ++k)
                if (likeFrom(t, k, p, pi, esc))
                    return true;
            return false;
        }
        if (ti >= t.size())
            return false;
        if (pc != u'_' && fold(t[ti].unicode()) != fold(pc))
            return false;
        ++pi;
        ++ti;
    }
    return ti == t.size();
}

QString fromSqlite(const unsigned char* s, int n)
{
    return s ? QString::fromUtf8(reinterpret_cast<const char*>(s), n < 0 ? -1 : n) : QString();
}

int collate(void*, int na, const void* a, int nb, const void* b)
{
    const auto* ca = static_cast<const unsigned char*>(a);
    const auto* cb = static_cast<const unsigned char*>(b);
    // Most comparisons are decided on plain ASCII, without converting the texts: the same bytes
    // (a book's "Débito" against "Débito"), or a first difference between two ASCII letters
    // before any other character ("Crédito" against "Débito"), where the CASEFOLD order is the
    // order of the letters in lower case. Only a difference that a non-ASCII character could
    // make (an accent folded away) needs the full comparison.
    if (na == nb && std::memcmp(ca, cb, size_t(na)) == 0)
        return 0;
    const int n = std::min(na, nb);
    int i = 0;
    for (; i < n; ++i) {
        int x = ca[i], y = cb[i];
        if (x >= 0x80 || y >= 0x80)
            break;
        if (x >= 'A' && x <= 'Z')
            x += 32;
        if (y >= 'A' && y <= 'Z')
            y += 32;
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (i == n) {
        // One is the other's beginning, letter case aside: the shorter first, or equal.
        if (na == nb)
            return 0;
        return na < nb ? -1 : 1;
    }
    return compareCaseFold(fromSqlite(ca, na), fromSqlite(cb, nb));
}

void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // like(pattern, text [, escape]) as SQLite calls it for "text LIKE pattern".
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString pattern = fromSqlite(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0]));
    const QString value = fromSqlite(sqlite3_value_text(argv[1]), sqlite3_value_bytes(argv[1]));
    QChar esc;
    if (argc == 3 && sqlite3_value_type(argv[2]) != SQLITE_NULL) {
        const QString e = fromSqlite(sqlite3_value_text(argv[2]), sqlite3_value_bytes(argv[2]));
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        esc = e.at(0);
    }
    sqlite3_result_int(ctx, likeMatch(value, pattern, esc) ? 1 : 0);
}

} // namespace

bool equalsIgnoringCase(QStringView a, QStringView b)
{
    return a.size() == b.size() && compareBy(a, b, fold) == 0;
}

int compareCaseFold(QStringView a, QStringView b)
{
    if (int c = compareBy(a, b, plain))
        return c;
    return compareBy(a, b, fold);
}

QString caseFoldKey(QStringView text)
{
    // The plain letters, a separator below every character, then the folded letters: the same
    // two steps as compareCaseFold (a shorter text first when one is the other's beginning).
    QString key;
    key.reserve(text.size() * 2 + 1);
    for (QChar c : text)
        key += QChar(plain(c.unicode()));
    key += QChar(u'\0');
    for (QChar c : text)
        key += QChar(fold(c.unicode()));
    return key;
}

QString folded(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = QChar(fold(text[i].unicode()));
    return out;
}

QString sortKey(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = QChar(plain(text[i].unicode()));
    return out;
}

FoldedRange foldedPrefix(QStringView prefix)
{
    FoldedRange range{folded(prefix), {}};
    // The first text after every one that begins with the prefix: its last character raised by
    // one. The files keep text in UTF-8, whose order is that of the code points, so the raising is
    // on code points, not on UTF-16 units: a skin tone U+1F3FF (units D83C DFFF) is followed by
    // U+1F400, not by D83C E000, which is no text at all. The surrogates are no characters, so
    // U+D7FF is followed by U+E000; the last code point cannot be raised, and is dropped for the one
    // before it raised (so is a half of a pair left alone at the end, which no file can hold).
    QString to = range.from;
    while (!to.isEmpty()) {
        const char16_t last = to.back().unicode();
        char32_t code = last;
        qsizetype units = 1;
        if (QChar::isLowSurrogate(last) && to.size() > 1 &&
            QChar::isHighSurrogate(to[to.size() - 2].unicode())) {
            code = QChar::surrogateToUcs4(to[to.size() - 2], to.back());
            units = 2;
        } else if (QChar::isSurrogate(last)) {
            to.chop(1);
            continue;
        }
        to.chop(units);
        if (code == 0x10FFFF)
            continue;
        char32_t next = code + 1;
        if (next >= 0xD800 && next <= 0xDFFF)
            next = 0xE000;
        const char32_t one[] = {next};
        to += QString::fromUcs4(one, 1);
        range.to = to;
        break;
    }
    return range;
}

bool likeMatch(QStringView value, QStringView pattern, QChar escape)
{
    return likeFrom(value, 0, pattern, 0, escape.unicode());
}

void registerOn(sqlite3* db)
{
    sqlite3_create_collation(db, "CASEFOLD", SQLITE_UTF8, nullptr, collate);
    sqlite3_create_function(db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, likeFunction, nullptr,
                            nullptr);
    sqlite3_create_function(db, "like", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, likeFunction, nullptr,
                            nullptr);
}

} // namespace tervix::text
