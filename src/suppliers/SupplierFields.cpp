/*
 * Turns what was typed in the supplier fields into the form they keep, working on plain strings
 * and dates without touching a widget. Phone, birthday and date rules never refuse input: what
 * they cannot format is returned as text or replaced by today's date. The taxpayer check picks CPF
 * or CNPJ by trimmed length and presence of letters, leaves the check digits to CheckCpf and
 * CheckCnpj, and sends its own refusals through one helper.
 */
#include "suppliers/SupplierFields.h"

#include "data/Dates.h"
#include "foundation/MessageService.h"
#include "foundation/TaxpayerNumbers.h"

namespace tervix::supplierfields {

namespace {

bool allDigits(const QString& text)
{
    // Only ASCII 0 to 9 pass, and empty text gives true, so callers must test for emptiness
    // themselves.
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool hasLetter(const QString& text)
{
    for (QChar c : text)
        if (c.isLetter())
            return true;
    return false;
}

// What the CNPJ field can hold: digits or upper-case letters, digits in the two check digits.
bool cnpjCharacters(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool digit = c >= u'0' && c <= u'9';
        // In a 14-character number, positions 0 to 11 may hold A to Z, while 12 and 13 must be
        // digits. Lower-case letters fail.
        if (!digit && (i >= text.size() - 2 || c < u'A' || c > u'Z'))
            return false;
    }
    return true;
}

TaxpayerCheck refused(const QString& typed, MessageService* messages, const QString& message)
{
    // An empty message means the check function has already spoken, so the user is not warned
    // twice.
    if (messages && !message.isEmpty())
        messages->warn(message);
    return {TaxpayerCheck::Kind::Refused, typed};
}

} // namespace

QString formatPhone(const QString& typed)
{
    // Only the length is tested, not the characters. Nine characters split 2-3-4 and ten split
    // 2-4-4.
    if (typed.size() == 9)
        return u'(' + typed.mid(0, 2) + u')' + typed.mid(2, 3) + u'-' + typed.mid(5, 4);
    if (typed.size() == 10)
        return u'(' + typed.mid(0, 2) + u')' + typed.mid(2, 4) + u'-' + typed.mid(6, 4);
    return typed;
}

QString contactBirthday(const QString& digits)
{
    const QString t = digits.trimmed();
    // Text with other characters or more than four digits, such as an already formatted "12/05",
    // comes back trimmed but otherwise unchanged.
    if (t.isEmpty() || !allDigits(t) || t.size() > 4)
        return t;
    // Zeros are added on the left, so short input fills the last part first: "125" becomes "0125"
    // and then "01/25".
    const QString four = QString::number(t.toInt()).rightJustified(4, u'0');
    return four.left(2) + u'/' + four.right(2);
}

QDate registrationDate(const QString& typed, const QDate& today)
{
    const QDate d = dates::fromDisplay(typed.trimmed());
    return d.isValid() ? d : today;
}

QString cnpjAsShown(const QString& number)
{
    return number.left(8) + u'/' + number.mid(8, 4) + u'-' + number.mid(12, 2);
}

TaxpayerCheck checkTaxpayer(const QString& typed, MessageService* messages)
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return {TaxpayerCheck::Kind::Empty, QString()};
    // A CPF is digits only: eleven characters with a letter are a CNPJ still being typed.
    if (t.size() == 11 && !hasLetter(t)) {
        // A character that is not a digit: CheckCpf gives its own message.
        if (CheckCpf(t, messages) == QStringLiteral("True"))
            return {TaxpayerCheck::Kind::Cpf, t};
        return refused(t, messages,
                       allDigits(t) ? QStringLiteral("CPF inválido: confira os números digitados.")
                                    : QString());
    }
    if (t.size() == 14) {
        // CheckCnpj reads the punctuated form, but the unpunctuated number is what is returned.
        if (CheckCnpj(cnpjAsShown(t), messages) == QStringLiteral("True"))
            return {TaxpayerCheck::Kind::Cnpj, t};
        // A character no CNPJ holds: CheckCnpj gives its own message.
        return refused(t, messages,
                       cnpjCharacters(t) ? QStringLiteral("CNPJ inválido: confira os caracteres digitados.")
                                         : QString());
    }
    // Eleven characters containing a letter also end here, as does every length other than 11 and
    // 14.
    return refused(
        t, messages,
        QStringLiteral("CNPJ / CPF incompleto: digite os 11 números do CPF ou os 14 caracteres do CNPJ."));
}

} // namespace tervix::supplierfields
