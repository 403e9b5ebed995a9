#pragma once

#include "data/FixedPoint.h"

#include <QString>
#include <QVariant>

namespace tervix::storedvalue {

// An amount of one row read to be shown or edited (not summed: sums go through StoredAmount).
// A value the files' guards refuse (a text such as "12,50", a fraction, a number beyond
// ±999.999.999,99), stored before the guards or by a tool that dropped them, is no amount of the
// program: it throws UnsummableAmount naming the file, the field and the row's code, as a total
// over it does, so a window shows that row's fields with no value made up in its place. `fileName`
// is any spelling of the file. `refused` says what the value keeps from being done ("a conta não
// pode ser mostrada"); without it, the message says the total cannot be made.
Money money(const QVariant& stored, const QString& fileName, const QString& field, const QString& code,
            const QString& refused = {});

} // namespace tervix::storedvalue
