#pragma once

#include <QWidget>

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace tervix {

struct AppContext;
enum class ChequeModel;
class ReportControl;

// "Cheque - Vale Desconto": issues discount cheques. Each print saves the cheque on screen first.
class cheque : public QWidget
{
    Q_OBJECT
public:
    cheque(AppContext& context, QWidget* parent = nullptr);

    QLineEdit* C1;          // "Valor do Cheque - Vale R$:"
    QLineEdit* C2;          // "Pague por este cheque vale desconto a quantia de"
    QLineEdit* c3;          // "Valor este que poderá ser trocado exclusivamente por:"
    QComboBox* c4;          // "Nominal a:"
    QLineEdit* c5;          // "Válido até:"
    QLineEdit* CD;          // "Número"
    QLineEdit* c6;          // "Data:" the city
    QLineEdit* c7;          // day
    QLineEdit* c8;          // month name
    QLineEdit* c9;          // year
    QPushButton* Command4;  // print model 1
    QPushButton* Command17; // print model 2
    QPushButton* Command16; // close
    QAction* cvc;           // "Imprimir Modelo1"
    QAction* dfdf;          // "Imprimir Modelo 2"
    QAction* hfgh;          // "Volta"
    ReportControl* Report1;

private:
    void loadNumber();
    void print(ChequeModel model);

    AppContext& m_context;
    QString m_shown; // the number of the cheque last loaded or saved; empty for a new one
};

} // namespace tervix
