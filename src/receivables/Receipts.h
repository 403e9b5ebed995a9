#pragma once

#include "reports/ReportRequest.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tervix {

class DataFolder;
struct SalonProfile;

// A receipt for a payment the salon received: one row of table RECI of RECI.Mdb, numbered with
// five digits, carrying the salon's data as issuer.
struct ReceiptRecord
{
    QString number;     // CODIGO "00012"
    QString payer;      // R2
    QString taxNumber;  // R3
    QString date;       // R4 "dd/mm/yyyy"
    QString address;    // R5
    QString district;   // R6
    QString city;       // R7
    QString state;      // R8
    QString amount;     // R9, as typed: "150" or "1234,56"
    QString words;      // R10 "( Cento e cinquenta reais.' )."
    QString reference;  // R11
    QString cheque;     // R12 bank and cheque number
    QString receivedBy; // R13
    QStringList issuer; // R15 to R21: name, phone, fax, address line, district, city line, CNPJ
};

// What the payer look-up finds of a client of CADA.Mdb.
struct ReceiptPayer
{
    QString address, district, city, state;
    std::optional<QString> taxNumber; // A24 when filled, else A23; FormatCpf'd when 11 characters
};

namespace receipts {

// The number a new receipt shows: the largest stored number plus one, "00001" for none.
QString nextNumber(const DataFolder& folder);

std::optional<ReceiptRecord> load(const DataFolder& folder, const QString& number);

// The issuer lines R15 to R21 from the salon profile. The address line is the address alone (the
// profile's COMP is the mail program's folder, not part of the address); the city line is the
// city and the state joined by two blanks, either of them left out when missing.
QStringList issuerOf(const SalonProfile& salon);

// The state codes the window offers, "AC" … "TO".
QStringList states();
// The receivers offered (X2 of SALA.Mdb) and the payers (A1 of CADA.Mdb), in name order.
QStringList receivers(const DataFolder& folder);
QStringList payers(const DataFolder& folder);
std::optional<ReceiptPayer> payer(const DataFolder& folder, const QString& name);

enum class Saved { Done, NumberTaken, NotStored };

// Adds the receipt under its number, in one transaction (the number is free or the receipt is
// refused, NumberTaken; an empty number takes the next one, read inside the transaction).
// Returns the result and, in `number`, the number stored. Throws DataError.
Saved include(const DataFolder& folder, const ReceiptRecord& receipt, QString* number = nullptr);
// Overwrites the stored receipt of its number; NotStored when there is none (nothing written).
Saved alter(const DataFolder& folder, const ReceiptRecord& receipt);
// Deletes the receipt of `number`; false when there is none.
bool remove(const DataFolder& folder, const QString& number);

// "\RECI.rpt" over "\RECI.Mdb", the receipt of `number`, to the preview window.
ReportRequest printRequest(const QString& number);

} // namespace receipts
} // namespace tervix
