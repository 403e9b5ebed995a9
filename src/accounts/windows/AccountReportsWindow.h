#pragma once

#include "reports/ReportRequest.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tervix {

struct AppContext;
class ReportControl;

// One option of an accounts report window.
struct AccountReportOption
{
    QString name;          // the option button's name: "Option1"
    QString caption;       // "> RELATÓRIO DE CONTAS A PAGAR"
    QString filterControl; // the search window's field whose text the report compares; none: no filter
    QString emptyMessage;  // told when that field is empty
    // The run over the period (both days included) and the filter's text.
    std::function<ReportRequest(const QDate& from, const QDate& to, const QString& filter)> request;
};

// The report window of an accounts file (receivables `RECIMPE`, payables `PAGIMPE`): the options
// in one column, the period, "&Imprime", "&Seleciona" and "&Volta". The filtered reports read the
// filter from the search window as it stands when "&Imprime" is clicked; when it is empty the
// user is told and the window stays, with its period and option, to print again once the filter
// is picked.
class AccountReportsWindow : public QWidget
{
    Q_OBJECT
public:
    AccountReportsWindow(AppContext& context, const QString& title, const QString& searchWindow,
                         const QList<AccountReportOption>& options, QWidget* parent = nullptr);

    QLineEdit* D1;                // "DT.INICIAL:"
    QLineEdit* D2;                // "DT.FINAL:"
    QList<QRadioButton*> Options; // in the order listed
    QPushButton* SSCommand7;      // "&Imprime"
    QPushButton* SSCommand1;      // "&Seleciona"
    QPushButton* SSCommand5;      // "&Volta"
    ReportControl* Report1;
    ReportControl* Report2;

private:
    // The text the search window's field shows now; empty when the search window is not open.
    QString searchField(const QString& name) const;
    void print();
    void choosePrinter();

    AppContext& m_context;
    QString m_searchWindow;
    QList<AccountReportOption> m_options;
    QButtonGroup* m_group;
};

} // namespace tervix
