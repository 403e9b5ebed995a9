/*
 * Spells an amount text in Portuguese by cutting its whole part into groups of three digits,
 * lowest first, and passing each group to HundredsInWords. Each group's words get their scale word
 * and go in front of those already built, then the currency word and the centavos are added. The
 * centavos go through HundredsInWords too, with a zero in front. The word lists are built once, on
 * first use, and shared.
 */
#include "foundation/AmountInWords.h"

#include <QStringList>

namespace tervix {

namespace {

struct WordTables
{
    QStringList units{"", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove"};
    // Indexes 0 to 9 are the tens digit; 10 to 19 are the numbers ten to nineteen, reached as 10
    // plus the units digit.
    QStringList tens{"",         "dez",     "vinte",     "trinta",    "quarenta", "cinquenta", "sessenta",
                     "setenta",  "oitenta", "noventa",   "dez",       "onze",     "doze",      "treze",
                     "quatorze", "quinze",  "dezesseis", "dezessete", "dezoito",  "dezenove"};
    QStringList hundreds{"",           "cem",        "duzentos",   "trezentos",  "quatrocentos",
                         "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};
    // Singular at each even index, plural after it: units, thousands, millions ... quadrillions.
    QStringList scale{"",        "",         "mil ",     "mil ",      "milhão ",     "milhões ",
                      "bilhão ", "bilhões ", "trilhão ", "trilhões ", "quadrilhão ", "quadrilhões "};
};

const WordTables& InitWordTables()
{
    static const WordTables t;
    return t;
}

int digitAt(const QString& s, qsizetype i)
{
    // A missing or non-digit character counts as 0, so the result can index the word lists
    // directly.
    if (i >= s.size() || !s[i].isDigit())
        return 0;
    return s[i].digitValue();
}

} // namespace

QString HundredsInWords(const QString& text)
{
    const WordTables& w = InitWordTables();
    const int h = digitAt(text, 0), t = digitAt(text, 1), u = digitAt(text, 2);
    QString H = w.hundreds[h], T, U;
    int tensIndex = t;
    if (t != 1) {
        U = w.units[u];
        T = w.tens[t];
    } else {
        // Ten to nineteen are one word, so U stays empty: "015" gives index 15, "quinze".
        tensIndex = 10 + u;
        T = w.tens[tensIndex];
    }
    // "100" stays "cem", while "101" and "110" become "cento e um" and "cento e dez".
    if (h == 1 && (tensIndex > 0 || u > 0))
        H = QStringLiteral("cento");

    QString r;
    if (!H.isEmpty()) {
        r = H;
        if (!T.isEmpty() || !U.isEmpty())
            r += QStringLiteral(" e");
    }
    if (!T.isEmpty()) {
        r += u' ' + T;
        if (!U.isEmpty())
            r += QStringLiteral(" e");
    }
    if (!U.isEmpty())
        r += u' ' + U;
    return r;
}

QString AmountInWords(const QString& amount)
{
    const WordTables& w = InitWordTables();
    if (amount.isEmpty())
        return QString();
    // Drops the separator and two centavo digits: "1234,56" leaves "1234".
    QString integer = amount.size() > 3 ? amount.left(amount.size() - 3).trimmed() : QString();
    const QString cents = amount.right(2);

    QString result;
    bool onlyHighGroups = false; // "Dois milhões de reais."
    bool anyGroup = false;
    if (!integer.isEmpty()) {
        // Pads to whole groups, so "1234" becomes "001234" and splits into "001" and "234".
        while (integer.size() % 3 != 0)
            integer.prepend(u'0');
        const int groups = static_cast<int>(integer.size() / 3);
        bool lowerAllZero = true;
        // The scale list has a pair of words for six groups, so k must stay below 6.
        for (int k = 0; k < groups && k < 6; ++k) {
            const QString group = integer.mid(integer.size() - 3 * (k + 1), 3);
            QString words = HundredsInWords(group);
            if (words.trimmed().isEmpty())
                continue; // a group of zeros says nothing
            // Only group "001" yields words starting with "um"; "021" starts with "vinte" and
            // takes the plural.
            const bool singular = words.trimmed().startsWith(QStringLiteral("um"));
            words = (words + u' ' + w.scale[2 * k + (singular ? 0 : 1)]).trimmed();
            // Decided by the lowest group that isn't zero: for "2000000" that is k = 2, giving "de
            // reais", while "2000001" starts at k = 0 and gives plain "reais".
            if (!anyGroup)
                onlyHighGroups = k >= 2 && lowerAllZero;
            anyGroup = true;
            lowerAllZero = false;
            result = result.isEmpty() ? words : (words + u',' + result).trimmed();
        }
    }
    if (anyGroup) {
        if (result.startsWith(u'u'))
            result = QStringLiteral("Hu") + result.mid(1);
        else
            result[0] = result[0].toUpper();
        // The whole text must be "Hum" for the singular; "Hum mil" takes "reais".
        if (result == QStringLiteral("Hum"))
            result += QStringLiteral(" real");
        else
            result += onlyHighGroups ? QStringLiteral(" de reais") : QStringLiteral(" reais");
    }

    if (cents != QStringLiteral("00")) {
        // The added zero fills the hundreds place: "56" is read as "056", whose words keep their
        // leading blank for the " e" join below.
        QString words = HundredsInWords(u'0' + cents.trimmed());
        const QString unit = words.trimmed() == QStringLiteral("um") ? QStringLiteral(" centavo.")
                                                                     : QStringLiteral(" centavos.");
        if (anyGroup) {
            result += QStringLiteral(" e") + words + unit;
        } else {
            words = words.trimmed();
            if (!words.isEmpty())
                words[0] = words[0].toUpper();
            result = words + unit;
        }
    } else {
        result += u'.';
    }
    return result;
}

QString MonthName(int month)
{
    static const char* names[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                  "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    // Keeps month - 1 within the twelve names.
    if (month < 1 || month > 12)
        return QString();
    return QString::fromUtf8(names[month - 1]);
}

} // namespace tervix
