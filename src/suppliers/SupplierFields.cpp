#include "suppliers/SupplierFields.h"

#include "data/Dates.h"
#include "foundation/MessageService.h"
#include "foundation/TaxpayerNumbers.h"

namespace tervix::supplierfields {

namespace {

bool allDigits(const QString& text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

TaxpayerCheck refused(const QString& typed, MessageService* messages, const QString& message)
{
    if (messages && !message.isEmpty())
        messages->warn(message);
    return {TaxpayerCheck::Kind::Refused, typed};
}

} // namespace

QString formatPhone(const QString& typed)
{
    if (typed.size() == 9)
        return u'(' + typed.mid(0, 2) + u')' + typed.mid(2, 3) + u'-' + typed.mid(5, 4);
    if (typed.size() == 10)
        return u'(' + typed.mid(0, 2) + u')' + typed.mid(2, 4) + u'-' + typed.mid(6, 4);
    return typed;
}

QString contactBirthday(const QString& digits)
{
    const QString t = digits.trimmed();
    if (t.isEmpty() || !allDigits(t) || t.size() > 4)
        return t;
    const QString four = QString::number(t.toInt()).rightJustified(4, u'0');
    return four.left(2) + u'/' + four.right(2);
}

QDate registrationDate(const QString& typed, const QDate& today)
{
    const QDate d = dates::fromDisplay(typed.trimmed());
    return d.isValid() ? d : today;
}

QString cnpjAsShown(const QString& digits)
{
    return digits.left(8) + u'/' + digits.mid(8, 4) + u'-' + digits.mid(12, 2);
}

TaxpayerCheck checkTaxpayer(const QString& typed, MessageService* messages)
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return {TaxpayerCheck::Kind::Empty, QString()};
    if (t.size() == 11) {
        // A character that is not a digit: CheckCpf gives its own message.
        if (CheckCpf(t, messages) == QStringLiteral("True"))
            return {TaxpayerCheck::Kind::Cpf, t};
        return refused(t, messages,
                       allDigits(t) ? QStringLiteral("CPF inválido: confira os números digitados.")
                                    : QString());
    }
    if (t.size() == 14) {
        if (CheckCnpj(cnpjAsShown(t), messages) == QStringLiteral("True"))
            return {TaxpayerCheck::Kind::Cnpj, t};
        return refused(t, messages,
                       allDigits(t) ? QStringLiteral("CNPJ inválido: confira os números digitados.")
                                    : QString());
    }
    return refused(t, messages,
                   QStringLiteral("CNPJ / CPF incompleto: digite os 11 números do CPF ou os 14 do CNPJ."));
}

} // namespace tervix::supplierfields
