#pragma once

#include "data/FixedPoint.h"

#include <QDate>
#include <QString>

namespace tervix {

// One professional of the salon (profi.mdb, table CLIENTE). The nickname is the professional's
// name in every other file: appointments, tickets, sales, commissions and the users file.
struct ProfessionalRecord
{
    QString code;            // CD, five digits
    QString nickname;        // A1, stored in upper case
    QString phone;           // A2
    QDate admitted;          // A3
    QString address;         // A4
    QString city;            // A5, city and state
    QString postalCode;      // A6
    QString fullName;        // A7, case kept
    Percent commission;      // A8, the fixed commission on products (and services, where used)
    QString birthday;        // A9, "ddmm" or empty
    QString function;        // A10, from the list A10.mdb
    QString status;          // A11, "ATIVO" / "INATIVO" or whatever was typed
    QString tableLetter;     // A12, "A", "B" or "C": which commission rate of a service applies
    QString notes;           // A13
    bool usesAgenda = false; // A20 "1" / "0": shown as a column of the appointment book

    bool operator==(const ProfessionalRecord&) const = default;
};

} // namespace tervix
