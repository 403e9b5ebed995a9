/*
 * Prepares the agenda's printed reports. A request names the data file, the template and the
 * selection, while one professional's report also needs its lines written to TMP50.MDB beforehand.
 * That makes fillProfessionalDay the step to run before printing a OneProfessional request.
 */
#include "appointments/AgendaReports.h"

#include "appointments/AppointmentBook.h"
#include "data/Dates.h"
#include "reports/FormulaText.h"
#include "reports/ReportBuffer.h"

namespace tervix::agendareports {

// The same day serves as both ends of the range, which limits the report to that date.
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
    // Shared by the three reports, which differ only in the fields set by the switch.
    r.destination = ReportDestination::Window;
    return r;
}

void fillProfessionalDay(const DataFolder& folder, const QString& professional, const QDate& day)
{
    // The sheet is read before the buffer is emptied, so a failed read leaves the previous lines
    // untouched.
    const QList<QStringList> sheet = appointmentbook::daySheet(folder, professional, day);
    auto buffer = ClearReportBuffer(folder, QStringLiteral("TMP50.MDB"), QStringLiteral("TMP"));
    const QStringList fields{QStringLiteral("PROFI"),   QStringLiteral("DATA"),    QStringLiteral("DIA"),
                             QStringLiteral("HORA"),    QStringLiteral("SERVICO"), QStringLiteral("CLIENTE"),
                             QStringLiteral("TELEFONE")};
    const QString weekday = appointmentbook::weekdayName(day);
    using namespace appointmentbook;
    // Professional and day come from the parameters, not the row: a free slot's row has an empty
    // professional cell, and its date cell is display text. Free slots are written too, with
    // service, client and phone blank.
    for (const QStringList& row : sheet)
        buffer->add(fields, {professional, dates::bindable(day), weekday, row[Slot], row[Service],
                             row[Client], row[Phone]});
    buffer->commit();
}

} // namespace tervix::agendareports
