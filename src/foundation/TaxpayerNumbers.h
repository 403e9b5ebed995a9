#pragma once

#include <QString>

namespace tervix {

class MessageService;

// CPF (persons, 11 digits) and CNPJ (companies, 14 characters) check digits, by the mod-11 rules.
// The answers are the texts "True" and "False", as the supplier registry compares them.
// CheckCpf reads the first nine characters and the last two: the plain eleven digits or the
// masked "#########-##". CheckCnpj reads the masked "########/####-##": since July 2026 its eight
// root and four branch characters are digits or upper-case letters ("12ABC345/01DE-35"), each
// worth its character code minus 48; the two check digits stay digits.
// A character that may not stand where it is (or a text too short) gives "False" and one
// message, when a message service is given.
QString CheckCpf(const QString& text, MessageService* messages = nullptr);
QString CheckCnpj(const QString& text, MessageService* messages = nullptr);

// Removes every character of `set` from `text` (exact, case-sensitive).
QString StripChars(const QString& set, const QString& text);
// "11144477735" or "111.444.777-35" -> "111.444.777-35"
QString FormatCpf(const QString& text);

} // namespace tervix
