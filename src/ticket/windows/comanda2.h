#pragma once

#include "ticket/SimpleTicketEditor.h"

#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTableWidget;

namespace tervix {

class NameBox;
class ReportControl;
class TicketListModel;
struct AppContext;

// "Comanda Simplificada": a client's visit as one list of services and products, recorded open
// ("ABERTA") or closed ("FECHADO"); a closed ticket's total goes to the cash book ("CAIXA") or
// the receivables ("CONTAS"). Page "01- Comanda" edits the ticket, page "02- Pesquisa" lists the
// tickets of a period. The lines and totals live in a SimpleTicketEditor; the recording, loading,
// search and deletion in SimpleTicketBook.
class comanda2 : public QWidget
{
    Q_OBJECT
public:
    comanda2(AppContext& context, QWidget* parent = nullptr);

    const SimpleTicketEditor& editor() const { return m_editor; }

    // Page "01- Comanda".
    QComboBox* A1;
    QLineEdit* A2;
    QRadioButton *Option1, *Option2; // "Serviço", "Produto"
    QComboBox* A3;
    QLineEdit *G1, *A4;
    QComboBox* A5;
    QPushButton* Command1;
    QTableWidget* Grid1;
    QLabel *A7, *a10, *a11;
    QComboBox *A6, *A8;
    QLineEdit *V1, *FONE;
    QPushButton* Command24;
    // Page "02- Pesquisa".
    QComboBox* Combo1;
    QPushButton* Command2;
    QLineEdit *dd1, *dd2;
    QPushButton *Command11, *Command12, *Command13;
    QTableView* Grid2;
    QTabWidget* SSTab1;
    // Above the pages, with their menu entries.
    QPushButton *Command20, *Command19, *Command18, *Command17, *Command16;
    QAction *sds, *sdfsdd, *sdfsd, *ere, *erere;

private:
    void fillItems();
    void lookUpPrice();
    void addLine();
    void takeBack(int row);
    void showLines();
    // Leaving the number field loads the ticket when its number changed; a ticket picked in the
    // search page is loaded again as stored now.
    enum class Loading { Changed, Always };
    void loadTicket(Loading loading = Loading::Changed);
    void record();
    void newTicket();
    void remove();
    void print();
    void listPeriod(const std::optional<QString>& position);
    void listPosition();
    void openListed(int row);
    void findByPhone();
    void pickDate(QLineEdit* field);
    void setRecordable(bool recordable);
    bool guard(const std::function<void()>& action);

    AppContext& m_context;
    SimpleTicketEditor m_editor;
    QString m_shown; // the number of the ticket shown (recorded or loaded); empty for a new one
    ReportControl* m_report;
    TicketListModel* m_listed = nullptr; // the search page's tickets
    NameBox* m_items = nullptr;          // A3: the services or the products
};

} // namespace tervix
