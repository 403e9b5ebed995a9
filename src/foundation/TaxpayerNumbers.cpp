/*
 * Verifies the two check digits of CPF and CNPJ numbers and lays a CPF out with its mask. Each
 * check cuts fixed windows out of the text, turns them into values, then computes the first digit
 * and, with that digit appended, the second. Text of the wrong shape is refused with a message,
 * while check digits that merely differ answer "False" without one.
 */
#include "foundation/TaxpayerNumbers.h"

#include "foundation/MessageService.h"

#include <optional>
#include <vector>

namespace tervix {

namespace {

// A remainder of 0 or 1 gives 0, since 11 minus it would not fit one digit. For 111444777 the
// first sum is 162, remainder 8, digit 3; with the 3 appended the second sum is 204, remainder 6,
// digit 5. `weights` must be at least as long as `digits`: the index is not checked.
int checkDigit(const std::vector<int>& digits, const std::vector<int>& weights)
{
    int sum = 0;
    for (size_t i = 0; i < digits.size(); ++i)
        sum += digits[i] * weights[i];
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

std::optional<std::vector<int>> digitsOf(const QString& window, qsizetype expected)
{
    if (window.size() != expected)
        return std::nullopt;
    std::vector<int> out;
    for (QChar c : window) {
        // Compared by character, since digitValue alone would also accept the decimal digits of
        // other scripts.
        if (c < u'0' || c > u'9')
            return std::nullopt;
        out.push_back(c.digitValue());
    }
    return out;
}

// A CNPJ's root and branch: digits or upper-case letters, each worth its character code minus
// 48, so a digit keeps its value and "A" is worth 17 (the rule of the CNPJs issued from July 2026
// on, which leaves every numeric CNPJ as it was).
std::optional<std::vector<int>> cnpjCharactersOf(const QString& window, qsizetype expected)
{
    if (window.size() != expected)
        return std::nullopt;
    std::vector<int> out;
    for (QChar c : window) {
        if (!(c >= u'0' && c <= u'9') && !(c >= u'A' && c <= u'Z'))
            return std::nullopt;
        out.push_back(c.unicode() - u'0');
    }
    return out;
}

QString refuse(MessageService* messages, const QString& message)
{
    if (messages)
        messages->warn(message);
    return QStringLiteral("False");
}

QString answer(bool ok)
{
    return ok ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

QString CheckCpf(const QString& text, MessageService* messages)
{
    const QString onlyDigits = QStringLiteral("CPF inválido: digite apenas números.");
    if (text.size() < 11)
        return refuse(messages, onlyDigits);
    // Whatever stands between the ninth character and the last two is not looked at, which lets
    // the hyphen through.
    auto base = digitsOf(text.left(9), 9);
    auto check = digitsOf(text.right(2), 2);
    if (!base || !check)
        return refuse(messages, onlyDigits);
    std::vector<int> d = *base;
    const int first = checkDigit(d, {10, 9, 8, 7, 6, 5, 4, 3, 2});
    d.push_back(first);
    const int second = checkDigit(d, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
    return answer((*check)[0] == first && (*check)[1] == second);
}

QString CheckCnpj(const QString& text, MessageService* messages)
{
    const QString badCharacter = QStringLiteral(
        "CNPJ inválido: digite apenas números e letras maiúsculas, e só números nos dois últimos.");
    if (text.size() < 14)
        return refuse(messages, badCharacter);
    auto root = cnpjCharactersOf(text.left(8), 8);
    // Counted from the end: in the 16 characters of "12ABC345/01DE-35" the branch starts at
    // position 9, just past the slash.
    auto branch = cnpjCharactersOf(text.mid(text.size() - 7, 4), 4);
    auto check = digitsOf(text.right(2), 2);
    if (!root || !branch || !check)
        return refuse(messages, badCharacter);
    std::vector<int> d = *root;
    d.insert(d.end(), branch->begin(), branch->end());
    // The weights rise from 2 to 9 from the right, then start again at 2. "12ABC345/01DE" sums to
    // 459, remainder 8, digit 3; the second sum is 424, remainder 6, digit 5.
    const int first = checkDigit(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    d.push_back(first);
    const int second = checkDigit(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    return answer((*check)[0] == first && (*check)[1] == second);
}

QString StripChars(const QString& set, const QString& text)
{
    QString out = text;
    for (QChar c : set)
        out.remove(c, Qt::CaseSensitive);
    return out;
}

QString FormatCpf(const QString& text)
{
    // The length is not checked: "111" becomes "111..-", and anything after the eleventh character
    // is dropped.
    const QString s = StripChars(QStringLiteral(".,/-"), text);
    return s.mid(0, 3) + u'.' + s.mid(3, 3) + u'.' + s.mid(6, 3) + u'-' + s.mid(9, 2);
}

} // namespace tervix
