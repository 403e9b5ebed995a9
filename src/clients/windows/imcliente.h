#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;

namespace tervix {

struct AppContext;
class ReportControl;

// "Clientes -> Relatórios": the general client list, address labels of every client, the
// birthday window NAS, the bar-code labels window ETI and the e-mail list EMAIL.txt.
class imcliente : public QWidget
{
    Q_OBJECT
public:
    imcliente(AppContext& context, QWidget* parent = nullptr);

    QLabel* Label1;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    QRadioButton* Option4;
    QRadioButton* Option5;
    QPushButton* SSCommand2; // "> &IMPRIMIR"
    QPushButton* SSCommand7; // "&Imprime"
    QPushButton* SSCommand1; // "&Seleciona"
    QPushButton* SSCommand5; // "&Volta"
    ReportControl* Report1;

    // Shows the program's folder after the e-mail list is written (the file manager by default).
    std::function<void(const QString& folder)> openFolder;

private:
    void print();
    void printAddressLabels();
    void exportEmails();

    AppContext& m_context;
};

} // namespace tervix
