#pragma once

#include <QString>

#include <functional>
#include <initializer_list>

namespace tervix {
class DataFolder;
}

namespace tervix::test {

// A figure read from the books over one value that another tool stored past the guards.
struct RefusedAmount
{
    const char* figure;                    // what is read, as the failure names it
    std::function<void(DataFolder&)> fill; // the books as the program wrote them
    QString file;                          // the data file the other tool writes
    QString store;                         // its statement, %1 standing for the value
    QString field;                         // the field it writes
    QString row;                           // how the refusal names the row: its code, or "linha N"
    std::function<void(DataFolder&)> read; // makes the figure
    // A balance (a stock, a client's points) takes any integer: only a value that is no integer
    // is refused, and the figure over one beyond the amounts' bound is made.
    bool balance = false;
};

// For each case and each value another tool may leave (an integer beyond ±999.999.999,99, the
// text '12,50'): a new folder is filled, the value stored as another tool would (guards dropped),
// the folder opened again as the next start does, and the figure read. It must be refused with a
// message naming the file, the field and the row, never made.
void expectRefused(std::initializer_list<RefusedAmount> cases);

// Runs `read`, which must be refused with a message naming the file, the field and the row (each
// as a whole word), never make its figure.
void expectRefusedNaming(const std::function<void()>& read, const QString& file, const QString& field,
                         const QString& row);

} // namespace tervix::test
