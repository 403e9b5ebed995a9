#pragma once

#include "data/FixedPoint.h"

#include <QDate>
#include <QString>

namespace tervix {

// One product of the salon (produ.mdb, table CLIENTE). The stock lives only here: stock
// movements, sales and the deletion of a ticket change `stock`; the price adjustment by group
// changes `cost` and `price`.
struct ProductRecord
{
    QString code;        // CD, five digits
    Percent maxDiscount; // des, the largest discount a sale line of the product may carry
    QString description; // A1, stored in upper case
    QString barCode;     // A2, the product's own code when none was typed
    QDate date;          // A3
    QString size;        // A4, content in millilitres
    QString supplier;    // A5, the main supplier's name (FORNEX.Mdb a2)
    Quantity minimum;    // A6, whole units
    Money cost;          // A7
    Money price;         // A8, sale price
    Quantity stock;      // A9, current stock
    QString group;       // A10, from the list grupo.mdb
    QString status;      // A11, "ATIVO" / "INATIVO" or what was typed
    QString picture;     // A12, picture file name, "imagem.bmp" when none
    QString notes;       // A13

    bool operator==(const ProductRecord&) const = default;
};

} // namespace tervix
