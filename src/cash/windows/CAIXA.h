#pragma once

#include "cash/CashEntry.h"

#include <QDate>

#include <QStringList>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;

namespace tervix {

class CashListModel;
class ReportControl;
class ShownFigures;
struct CashTotals;

struct AppContext;

// "Caixa": the cash book's main screen. The day's entries with their debits, credits and
// balance, the balance of the whole book, the open credit sales of the date in A1, the entry row
// for typing a movement by hand, and the views by date, in full and by payment form.
class CAIXA : public QWidget
{
    Q_OBJECT
public:
    CAIXA(AppContext& context, QWidget* parent = nullptr);

    // Recomputes the day view: today's entries and totals, the book's balance and the credit
    // sales of the date in A1. The entry fields and the pick lists stay as they are.
    void CARREGA();

    QPushButton *Command16, *Command23, *Command11, *Command5, *Command9, *Command7;
    QPushButton *Command13, *Command12, *Command10;
    QComboBox* A2;
    QLineEdit* A3;
    QComboBox* A4;
    QLineEdit* A6;
    QLineEdit* A5;
    QComboBox* Combo1;
    QPushButton* Command1;
    QTableView* Grid1; // the entry list, over list()
    QTableWidget* Grid2;
    QPushButton* Command6;
    QLabel* TT1;
    QLineEdit* A1;
    QPushButton *Command3, *Command4;
    QLineEdit* n1;
    QPushButton* Command2;
    QLabel *VP, *A7, *A8, *A9, *AX;
    QLabel* NOME;
    QLineEdit* NN;

    CashListModel* list() const { return m_list; }

protected:
    bool event(QEvent* e) override;

private:
    void load();
    // Lists the entries of `day`, or of the whole book, with their debits, credits and balance.
    // A total the book refuses (a stored amount no sum takes) leaves its boxes empty (ShownFigures).
    void showDay(const QDate& day, ShownFigures& figures);
    void showAll(ShownFigures& figures);
    void showTotals(const CashTotals& totals);
    // The list, its totals and the balances read again from the files, for the view the window
    // shows (the day listed or the whole book): what other windows posted or undid since shows,
    // the fields stay as they are and the entry picked stays out of the list.
    void reread();
    // "SALDO GERAL:" and "VENDAS À PRAZO:" from the files as they stand, after every posting the
    // window makes (an entry saved or deleted, the opening, the closing, a ticket deleted).
    void showBalances(ShownFigures& figures);
    void save();
    void selectRow(int row);
    void deleteEntry();
    void deleteTicket();
    void viewByDate();
    void viewAll();
    void totalize();
    void openCash();
    void closeCash();
    QDate fieldDate() const;
    // "03- IMPRIME CAIXA": the day's entries through cx.rpt; "Impressão Cupom": the coupon on
    // the receipt printer.
    void printDay();
    void printCoupon();
    ReportControl* Report1 = nullptr;
    bool guard(const std::function<void()>& action);

    // The row picked with a double click, held out of the list until it is deleted, the list is
    // filled again or the deletion is answered "Não".
    struct PickedRow
    {
        int row;
        qint64 rowid;
    };
    std::optional<PickedRow> m_picked;
    // The day the list shows; none while it shows the whole book ("VER TODOS").
    std::optional<QDate> m_listedDay;
    CashListModel* m_list = nullptr;

    AppContext& m_context;
};

} // namespace tervix
