#pragma once

#include "clients/ClientReports.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tervix {

struct AppContext;
class ReportControl;

// "Impressão": address labels, birthday cards or the birthday list of the clients born in one
// month. Stays open after a run, so the three outputs of a month can be produced in turn.
class NAS : public QWidget
{
    Q_OBJECT
public:
    NAS(AppContext& context, QWidget* parent = nullptr);

    QLabel* Label2;
    QLineEdit* MES;
    QPushButton* SSCommand7; // "> Gera Etiquetas"
    QPushButton* Command1;   // "> Gera Cartões"
    QPushButton* Command2;   // "> Gera Lista"
    QPushButton* SSCommand1; // "&Seleciona"
    QPushButton* SSCommand5; // "&Volta"
    ReportControl* Report1;

private:
    void generate(clientreports::BirthdayOutput output);

    AppContext& m_context;
};

} // namespace tervix
