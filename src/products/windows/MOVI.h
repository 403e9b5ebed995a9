#pragma once

#include <QWidget>

#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;

namespace tervix {

struct AppContext;
class InputConventions;
class ReportControl;
class StockMovementListModel;
template <class Record> class RegistryController;
namespace stock {
struct StockMovement;
}

// "Movimento de Estoque": the salon's stock entries and issues, line by line, saved to the
// movement file and applied to the products' stock; its other pages list the stock, the
// products below their minimum and the products sold on tickets, and its menu prints the movements.
class MOVI : public QWidget
{
    Q_OBJECT
public:
    explicit MOVI(AppContext& context, QWidget* parent = nullptr);
    ~MOVI() override;

    void lookUpProduct();
    void leaveCost();
    void addLine();
    void removeLine(int row);
    void reopen(int row);
    void listBelowMinimum();
    void listGroup();
    void listSalesIssues();
    void reportGeneral();
    void reportEntries();
    void reportBySupplier();

private:
    void build();
    void wire();
    void fillProducts();
    void fillMovements();
    std::optional<stock::StockMovement> readFields();
    void showRecord(const stock::StockMovement& movement);
    void clearFields();
    void setSaving(bool enabled);
    QDate dateOf(const QLineEdit* field) const;
    void fixDate(QLineEdit* field);
    template <class F> bool guarded(F&& action);

    AppContext& m_context;
    std::unique_ptr<RegistryController<stock::StockMovement>> m_registry;
    InputConventions* m_conventions = nullptr;
    ReportControl* Report1 = nullptr;

    QMenuBar* m_menu = nullptr;
    QAction* dfgdf = nullptr; // Grava
    QAction* sdfds = nullptr; // Novo
    QAction* ffff = nullptr;  // Apaga
    QAction* wqewq = nullptr; // Volta
    QMenu* dsfds = nullptr;   // Relatórios
    QAction* sdfsdfsd = nullptr;
    QAction* dfsdfds = nullptr;
    QAction* dfgfdgdf = nullptr;
    QAction* sdfsdfsdddd = nullptr;
    QAction* dfgfdgf = nullptr;
    QPushButton* Command20 = nullptr;
    QPushButton* Command19 = nullptr;
    QPushButton* Command18 = nullptr;
    QPushButton* Command16 = nullptr;

    QTabWidget* SSTab1 = nullptr;
    QComboBox* A1 = nullptr;
    QLineEdit* a2 = nullptr;
    QLabel* a3 = nullptr;
    QLineEdit* a4 = nullptr;
    QComboBox* A5 = nullptr;
    QLineEdit* a6 = nullptr;
    QComboBox* p1 = nullptr;
    QLabel* p2 = nullptr;
    QLabel* es = nullptr;
    QLineEdit* P3 = nullptr;
    QLineEdit* p4 = nullptr;
    QLabel* p5 = nullptr;
    QPushButton* Command1 = nullptr;
    QTableWidget* Grid1 = nullptr;
    QLabel* tt = nullptr;
    QTableView* Grid2 = nullptr; // the recorded movements, over m_movements
    StockMovementListModel* m_movements = nullptr;

    QComboBox* A10 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command2 = nullptr;
    QTableWidget* Grid3 = nullptr;
    QLabel* TT1 = nullptr;
    QLabel* TT2 = nullptr;
    QLineEdit* K1 = nullptr;
    QLineEdit* K2 = nullptr;
    QPushButton* Command4 = nullptr;
    QTableWidget* Grid4 = nullptr;
    QLabel* TT3 = nullptr;
};

} // namespace tervix
