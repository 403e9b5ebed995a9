#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

namespace tervix {

struct AppContext;
class ReportControl;

// "Comanda": the recorded sale of one ticket, read only: its lines with quantity, item, unit price,
// subtotal, code and professional, and the ticket's client, date, payment form and totals, as the
// sales register holds them. Its print button prints the sale sheet.
class vercoma : public QWidget
{
    Q_OBJECT
public:
    vercoma(AppContext& context, QWidget* parent = nullptr);

    // Shows the recorded sale of `ticket`; a ticket with nothing recorded (still open, or no such
    // number) shows no lines, empty labels and totals "0,00".
    void showTicket(const QString& ticket);

    // The double-click of the closed-ticket list: a viewer built afresh for `ticket`, shown
    // modally over `caller`; returns once it is closed.
    static void view(AppContext& context, const QString& ticket, QWidget* caller = nullptr);

    QLabel* C1;             // "Comanda:"
    QLabel* C2;             // "Cliente:"
    QLabel* dt;             // "Data:"
    QLabel* ff3;            // "Forma de pagamento:"
    QLabel* TT1;            // "Total Serviços"
    QLabel* TT2;            // "Total Produtos"
    QLabel* TT3;            // "Total "
    QTableWidget* Grid3;    // the sale's lines
    QPushButton* Command17; // prints the sale sheet
    QPushButton* Command16; // closes the viewer
    ReportControl* Report1; // to the preview window

private:
    void printSaleSheet();

    AppContext& m_context;
};

} // namespace tervix
