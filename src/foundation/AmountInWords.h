#pragma once

#include <QString>

namespace tervix {

// The discount cheque's amount in Portuguese words, from the text "1234,56" (reais without
// thousands separators, a decimal separator, two digits of centavos):
//   "1234,56" -> "Hum mil,duzentos e trinta e quatro reais e cinquenta e seis centavos."
// Groups of three zeros are left out ("Hum mil reais.", "Dois milhões de reais."); an amount
// below one real names only its centavos ("Cinquenta centavos.").
QString AmountInWords(const QString& amount);
// The words of a group of three digits: "123" -> "cento e vinte e três"; below one hundred the
// words begin with a blank (" vinte e um"); "000" -> "".
QString HundredsInWords(const QString& threeDigits);
// "Janeiro" .. "Dezembro"; empty outside 1..12.
QString MonthName(int month);

} // namespace tervix
