#pragma once

#include "ticket/SaleClosing.h"
#include "ticket/SaleClosingReceipts.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tervix {

class ReportControl;
struct AppContext;

// "Fechamento": the sale closing of one ticket. The total and the amount received with the
// change, who closed the sale, the payment form and the client, the payment lines (due date,
// amount, document, type, destination), the points the sale earns and a message for the
// receipts; "< CONFIRMA  FECHAMENTO>" records the sale once (SaleClosing), three buttons print it.
// No menu of the program opens it: whoever closes a ticket with it hands the ticket over with
// closeTicket().
class venda1 : public QWidget
{
    Q_OBJECT
public:
    venda1(AppContext& context, QWidget* parent = nullptr);

    // The ticket being closed: its total fills "Valor Total:" and the points earned.
    void closeTicket(const ClosingTicket& ticket);
    // The same, read from the ticket files by its number; false (nothing changes) when no ticket
    // has that number.
    bool closeTicket(const QString& number);
    const ClosingTicket& ticket() const { return m_ticket; }

    QLineEdit *VP, *vr;
    QLabel* TR;
    QComboBox *V6, *V8, *V7;
    QPushButton* Command2;
    QLineEdit* MEMO;
    QLineEdit *S1, *S2, *S3;
    QComboBox *S4, *S5;
    QPushButton* Command3;
    QTableWidget* Grid1;
    QLineEdit* NOME;
    QLabel *nr, *PONTO, *tponto;
    QPushButton *Command1, *Command7, *Command4, *Command5, *Command8, *Command6;

private:
    void showChange(const QString& amount);
    void addPayment();
    void editPaymentForms();
    void confirm();
    void showGifts();
    // What the text receipts print: the window's fields as they stand, the ticket's lines.
    closingreceipts::Receipt receipt() const;
    void printReport();
    void printDefault();
    void printPort();
    bool confirmPrint();
    void back();
    bool guard(const std::function<void()>& action);

    AppContext& m_context;
    ClosingTicket m_ticket;
    bool m_hasTicket = false;
    ReportControl* Report1;
};

} // namespace tervix
