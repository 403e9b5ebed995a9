#pragma once

#include "data/FixedPoint.h"

#include <QString>

namespace tervix {

// One service of the catalogue (table FILI of FILI.mdb). The name is the service's identity:
// ticket lines, appointments and packages keep it as text and look the service up by it.
struct ServiceRecord
{
    QString name;        // A1, as typed; never empty
    Money price;         // A2
    Percent rateA;       // A3: commission of professionals of table "A"
    Percent rateB;       // A4: table "B"
    Percent rateC;       // A5: table "C"
    QString group;       // A6: normally an entry of gru.mdb, any text accepted
    QString averageTime; // A7: free text
    QString details;     // memo

    bool operator==(const ServiceRecord&) const = default;
};

} // namespace tervix
