/*
 * Gives tests a way to put an agenda row in place with a code, status and spelling of their own
 * choosing.
 */
#pragma once

#include "support/Records.h"

#include "data/DataFolder.h"

#include <QDate>
#include <QString>

namespace tervix::test {

// One appointment written straight into AGENDA.Mdb, as the agenda's booking leaves it.
inline void addAppointment(DataFolder& folder, const QString& code, const QDate& date, const QString& time,
                           const QString& professional, const QString& client, const QString& service = {},
                           const QString& phone = {}, const QString& status = QStringLiteral("AGENDADO"))
{
    // The insert applies no conflict rule and allocates no code, so callers must pass distinct
    // codes themselves and can create rows that a normal booking would refuse.
    insertRow(folder, QStringLiteral("AGENDA.Mdb"), QStringLiteral("AGENDA"),
              {{QStringLiteral("CODIGO"), code},
               {QStringLiteral("A1"), service},
               {QStringLiteral("A2"), client},
               {QStringLiteral("A3"), phone},
               {QStringLiteral("combo1"), professional},
               {QStringLiteral("A4"), date},
               {QStringLiteral("A5"), time},
               {QStringLiteral("ST"), status}});
}

} // namespace tervix::test
