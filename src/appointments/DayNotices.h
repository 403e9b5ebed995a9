#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tervix {

class DataFolder;

// The notices of the day: how many things need the salon's attention on a day. Everything of the
// day is counted whatever its state (cancelled appointments, settled accounts, inactive clients).
//   "Aniversariante(s) do dia"  clients born on the day and month ("2902" only on a 29 February,
//                               so never in a common year)
//   "Agendamento(s)"            appointments of the day
//   "Conta(s) a pagar"          payables due on the day
//   "Conta(s) a receber"        receivables due on the day
//   "Produto(s) comprar"        products whose stock is below their minimum
//   "Lembrete(s)"               reminders of the day
// Each is counted by its own data file: a file that cannot be read, or a value in it that no
// count takes (a minimum stock another tool stored past the guards), leaves that count empty with
// its reason, and the others are counted all the same.
class DayNotices
{
public:
    struct Notice
    {
        QString label;
        std::optional<int> count; // none when its data file refused it
        QString refusal;          // why there is no count: the file, and the field and row of a value
    };

    static QList<Notice> count(const DataFolder& folder, const QDate& day);
};

} // namespace tervix
