#include "appointments/AgendaReports.h"

#include "appointments/TimeSlots.h"
#include "clients/PhonePattern.h"
#include "data/DataFile.h"
#include "data/Dates.h"
#include "reports/FormulaText.h"
#include "reports/ReportBuffer.h"

#include <QSqlQuery>

namespace tervix::agendareports {

QString dayFormula(const QDate& day)
{
    return formula::dateRange(QStringLiteral("agenda"), QStringLiteral("A4"), day, day);
}

ReportRequest request(Report report, const QDate& day)
{
    ReportRequest r;
    switch (report) {
    case Report::FullDay:
        r.dataFile = QStringLiteral("\\agenda.mdb");
        r.templateName = QStringLiteral("\\agenda6.rpt");
        r.selection = dayFormula(day);
        break;
    case Report::OneProfessional:
        // The buffer holds exactly the lines to print: no selection.
        r.dataFile = QStringLiteral("\\TMP50.MDB");
        r.templateName = QStringLiteral("\\AGE.rpt");
        break;
    case Report::Blank:
        r.dataFile = QStringLiteral("\\agenda.mdb");
        r.templateName = QStringLiteral("\\agenda1X.rpt");
        r.selection = dayFormula(day);
        break;
    }
    r.destination = ReportDestination::Window;
    return r;
}

QList<DayLine> professionalDay(const DataFolder& folder, const QString& professional, const QDate& day)
{
    QList<DayLine> booked;
    {
        DataFile agenda(folder, QStringLiteral("AGENDA.Mdb"));
        QSqlQuery q = agenda.query(QStringLiteral("SELECT A5, A1, A2, A3 FROM AGENDA WHERE A4 = ? "
                                                  "AND combo1 = ? COLLATE CASEFOLD ORDER BY A5, CODIGO"),
                                   {dates::bindable(day), professional});
        while (q.next())
            booked.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                           phoneThroughPattern(q.value(3).toString())});
    }
    QList<DayLine> lines;
    QList<bool> printed(booked.size(), false);
    for (const QString& slot : TimeSlots(folder).times()) {
        bool any = false;
        for (qsizetype i = 0; i < booked.size(); ++i) {
            // A slot's text is found whole, as the day sheet finds it; a slot entered twice
            // shows its appointments once.
            if (printed[i] || booked[i].time != slot)
                continue;
            lines.append(booked[i]);
            printed[i] = true;
            any = true;
        }
        if (!any)
            lines.append({slot, {}, {}, {}});
    }
    for (qsizetype i = 0; i < booked.size(); ++i)
        if (!printed[i])
            lines.append(booked[i]);
    return lines;
}

void fillProfessionalDay(const DataFolder& folder, const QString& professional, const QDate& day)
{
    const QList<DayLine> lines = professionalDay(folder, professional, day);
    auto buffer = ClearReportBuffer(folder, QStringLiteral("TMP50.MDB"), QStringLiteral("TMP"));
    const QStringList fields{QStringLiteral("PROFI"),   QStringLiteral("DATA"),    QStringLiteral("DIA"),
                             QStringLiteral("HORA"),    QStringLiteral("SERVICO"), QStringLiteral("CLIENTE"),
                             QStringLiteral("TELEFONE")};
    const QString weekday = weekdayName(day);
    for (const DayLine& line : lines)
        buffer->add(fields, {professional, dates::bindable(day), weekday, line.time, line.service,
                             line.client, line.phone});
    buffer->commit();
}

QString weekdayName(const QDate& day)
{
    static const QStringList names{QStringLiteral("Segunda"), QStringLiteral("Terça"),
                                   QStringLiteral("Quarta"),  QStringLiteral("Quinta"),
                                   QStringLiteral("Sexta"),   QStringLiteral("Sábado"),
                                   QStringLiteral("Domingo")};
    return day.isValid() ? names.at(day.dayOfWeek() - 1) : QString();
}

} // namespace tervix::agendareports
