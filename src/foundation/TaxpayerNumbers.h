#pragma once

#include <QString>

namespace tervix {

class MessageService;

// CPF (persons, 11 digits) and CNPJ (companies, 14 digits) check digits, by the mod-11 rules.
// The answers are the texts "True" and "False", as the supplier registry compares them.
// CheckCpf reads the first nine characters and the last two: the plain eleven digits or the
// masked "#########-##". CheckCnpj reads the masked "########/####-##".
// A character that is not a digit where a digit must stand (or a text too short) gives "False"
// and one message, when a message service is given.
QString CheckCpf(const QString& text, MessageService* messages = nullptr);
QString CheckCnpj(const QString& text, MessageService* messages = nullptr);

// Removes every character of `set` from `text` (exact, case-sensitive).
QString StripChars(const QString& set, const QString& text);
// "11144477735" or "111.444.777-35" -> "111.444.777-35"
QString FormatCpf(const QString& text);

} // namespace tervix
