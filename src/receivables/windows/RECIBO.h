#pragma once

#include <QList>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tervix {

struct AppContext;
struct ReceiptRecord;
class ReportControl;

// "Recibo": numbered receipts for payments the salon received, with the salon as issuer.
class RECIBO : public QWidget
{
    Q_OBJECT
public:
    RECIBO(AppContext& context, QWidget* parent = nullptr);

    QLineEdit* R1;            // "NÚMERO:"
    QComboBox* R2;            // "RECEBEMOS DE:"
    QLineEdit* R3;            // "CNPJ/CPF:"
    QLineEdit* R4;            // "DATA:"
    QLineEdit* R5;            // "ENDEREÇO:"
    QLineEdit* R6;            // "BAIRRO:"
    QLineEdit* R7;            // "CIDADE:"
    QComboBox* R8;            // "UF:"
    QLineEdit* R9;            // "A IMPORTÂNCIA DE:"
    QLineEdit* R10;           // the amount in words
    QPlainTextEdit* R11;      // "REFERENTE:"
    QLineEdit* R12;           // "BANCO / Nº CHEQUE"
    QComboBox* R13;           // "RECEBIDO POR:"
    QList<QLineEdit*> Issuer; // R15 .. R21, never shown
    QPushButton* SSCommand1;  // "&Inclui"
    QPushButton* SSCommand2;  // "&Limpa"
    QPushButton* SSCommand4;  // "A&ltera"
    QPushButton* SSCommand5;  // "&Apaga"
    QPushButton* SSCommand6;  // "&Busca"
    QPushButton* SSCommand7;  // "I&mprime"
    QPushButton* SSCommand8;  // "&Volta"
    ReportControl* Report1;

    // Clears the window for a new receipt under the next number.
    void limpa();

private:
    ReceiptRecord shown() const;
    void loadNumber();
    void fillPayer();
    bool requiredFilled();
    void include();
    void alter();
    void remove();
    void search();
    void print();

    AppContext& m_context;
};

} // namespace tervix
