#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace tervix {

class DataFolder;

// Where a run goes. The window's report controls fix Window (`Report1`) or Printer (`Report2`);
// the two Ask forms put the question "Deseja visualizar a impressão?" first.
enum class ReportDestination { Window, Printer, AskYesNo, AskYesNoCancel };

// A numbered formula of the template: its text is "name = 'value'" (see formula::named).
struct ReportFormula
{
    int number = 1;
    QString text;
};

// One run of a template over one data file of the program's folder. Nothing of it outlives the run.
struct ReportRequest
{
    QString dataFile;     // "\cliente.MDB", "\Rela.MDB": a data file or report buffer of the folder
    QString templateName; // "\cliente.rpt"
    QString selection;    // selection formula; empty: every row
    QList<ReportFormula> formulas;
    ReportDestination destination = ReportDestination::Window;
};

// What every report may print besides its rows: the salon's name (the main screen's `NOME`)
// and today's date.
struct ReportEnvironment
{
    const DataFolder& folder;
    QString salonName;
    QDate today;
};

} // namespace tervix
