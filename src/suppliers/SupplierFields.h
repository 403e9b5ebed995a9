#pragma once

#include <QDate>
#include <QString>

namespace tervix {

class MessageService;

// The rules of the supplier window's fields, kept apart from the screen so they can be tested.
namespace supplierfields {

// A phone as the field leaves it: 9 characters become "(12)345-6789", 10 become "(12)3456-7890";
// any other length (an already formatted phone included) stays as typed.
QString formatPhone(const QString& typed);

// A contact's birthday from the digits of its "##/##" field: "1205" -> "12/05", "12" -> "00/12",
// nothing typed -> "".
QString contactBirthday(const QString& digits);

// The registration date as the field leaves it: the typed date, or today when it is not a date.
QDate registrationDate(const QString& typed, const QDate& today);

// What the CNPJ / CPF field holds when it is left.
struct TaxpayerCheck
{
    enum class Kind { Empty, Cpf, Cnpj, Refused };
    Kind kind = Kind::Empty;
    QString number; // the number as typed (without separators when accepted)
};

// Checks the typed characters of the CNPJ / CPF field: nothing typed is fine; eleven digits
// must be a CPF and fourteen characters a CNPJ whose check digits match (its root and branch may
// hold upper-case letters, so eleven characters with a letter are an incomplete CNPJ). Anything
// else is refused with one Portuguese message (when a message service is given), and the typed
// number is kept for the user to correct.
TaxpayerCheck checkTaxpayer(const QString& typed, MessageService* messages);

// "12345678000195" -> "12345678/0001-95", "12ABC34501DE35" -> "12ABC345/01DE-35": the form
// CheckCnpj reads.
QString cnpjAsShown(const QString& number);

} // namespace supplierfields
} // namespace tervix
