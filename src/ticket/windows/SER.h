#pragma once

#include "ticket/BookingHandOver.h"
#include "ticket/TicketEditor.h"

#include <QString>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTableWidget;

namespace tervix {

struct AppContext;
class InputConventions;
class ReportControl;
class PurchaseHistoryModel;
class TicketListModel;

// "Comanda de Serviços e Produtos": the service ticket. Tab 01 opens a ticket and takes its
// service lines, tab 02 closes it (products, discounts, surcharges, payment lines) and records the
// sale, tab 03 lists the closed tickets of a period and tab 04 a client's service history. The
// closing's state and arithmetic live in TicketEditor; the window shows it and passes it what is
// typed.
class SER : public QWidget
{
    Q_OBJECT
public:
    SER(AppContext& context, QWidget* parent = nullptr);

    // The agenda's "Abrir comanda": the booked client, service and professional fill the opening
    // tab's client (V2), service (SERVI) and professional (A3). No ticket is opened: the user
    // presses "Abre comanda". Which ticket is in hand afterwards (BookingHandOver): never another
    // client's open ticket, nor a ticket whose sale is recorded.
    void receiveBooking(const QString& client, const QString& service, const QString& professional);
    static QString bookedClientHasNoTicket(const QString& number, const QString& inHand,
                                           const QString& booked)
    {
        return BookingHandOver::bookedClientHasNoTicket(number, inHand, booked);
    }

    // The open service lines of a ticket in Grid1, with their count (nr) and total (tt); the line
    // editor calls it after a save or a deletion.
    void refillLines(const QString& ticket);

    // The closing being shown.
    const TicketEditor& closing() const { return m_editor; }

    QTabWidget* SSTab1;

    // 01- Abertura de Comanda
    QLineEdit* V1;
    QComboBox* V2;
    QPushButton *Command20, *Command19, *Command14, *Command9;
    QComboBox* SERVI;
    QLabel* vl;
    QPushButton *Command15, *Command16;
    QComboBox* A3;
    QLineEdit* memo2;
    QPushButton* Command1;
    QTableWidget* Grid1;
    QLabel *nr, *tt;
    QTableWidget* Grid2;
    QLabel *n2, *ttt;
    QPushButton *Command10, *Command17;
    QLineEdit *a10, *a11, *a12;

    // 02- Fechamento de Comanda
    QLabel *C1, *C2;
    QTableWidget* Grid3;
    QLabel *TT1, *TT2, *TT3;
    QLineEdit* G1;
    QComboBox* G2;
    QLineEdit* G3;
    QComboBox* G4;
    QLineEdit* G5;
    QRadioButton *Option1, *Option2;
    QPushButton* Command2;
    QLabel *cde, *p1, *p2, *nes;
    QLineEdit* ff1;
    QLabel* ff2;
    QComboBox* ff3;
    QPushButton* Command3;
    QLineEdit *S1, *S2, *S3;
    QComboBox *S4, *C10;
    QPushButton* Command4;
    QTableWidget* Grid6;
    QPlainTextEdit* MEMO;
    QPushButton *Command5, *Command6, *Command7, *Command8;

    // 03 - Comandas Fechadas
    QLineEdit *dd1, *dd2;
    QPushButton *Command11, *Command12, *Command13;
    QTableView* Grid8;

    // 04- Histórico de serviços ao cliente
    QTableView* Grid11;
    QLabel* Label4;

private:
    QWidget* buildOpeningPage();
    QWidget* buildClosingPage();
    QWidget* buildClosedPage();
    QWidget* buildHistoryPage();
    void installConventions();
    bool eventFilter(QObject* watched, QEvent* event) override;

    void load();
    void showNextNumber();
    void refillOpenTickets();
    void showClientReceivables();
    void openTicket();
    void newTicket();
    void pickOpenTicket(int row);
    bool takeTicket(const QString& number, const QString& client);
    void showLines(const QList<TicketLine>& lines);
    void showNoLines(const QString& reason);
    void enableTicketActions(bool enabled);
    void clearClosing();
    void registerClient();
    void showHistory();
    void lookUpServicePrice();
    void showServiceDetails();
    void addServiceLine();
    void editServiceLine(int row);

    void closeTicket();
    void lookUpProduct(bool byBarCode);
    void addProduct();
    void clearProduct();
    void removeClosingLine(int row);
    void receivedEntered();
    void receivedLeft();
    void addPayment();
    void removePayment(int row);
    void editPaymentForms();
    void recordSale();
    void showClosing();
    void lockClosing(bool locked);
    void enablePrinting(bool enabled);

    void showHistoryNote(int row);

    void printTicketSheet();
    void printSaleSheet();
    // "Imprime Cupom" on the default printer, or "Imprime Cupom DOS" on the receipt printer.
    void printCoupon(bool receiptPrinter);
    void listClosedTickets();
    void pickDate(QLineEdit* field);
    void viewClosedTicket(int row);

    bool guard(const std::function<void()>& action);
    QString today() const;

    AppContext& m_context;
    ReportControl* Report1 = nullptr;
    InputConventions* m_conventions = nullptr;
    TicketListModel* m_closed = nullptr;       // the closed tickets of the period asked
    PurchaseHistoryModel* m_history = nullptr; // the client's history
    TicketEditor m_editor;
    std::optional<TicketEditor::Product> m_product; // the product block's last look-up
};

} // namespace tervix
