#pragma once

#include <QWidget>

#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QTableWidget;

namespace tervix {

struct AppContext;
class InputConventions;
class ReportControl;
struct PackageEdit;
template <class Record> class RegistryController;

// The service packages "Pacote - Cadastro": a named set of the salon's services sold at a price of
// its own. The window keeps one package in work until "Grava"; the packages' core does the work.
class pacote : public QWidget
{
    Q_OBJECT
public:
    explicit pacote(AppContext& context, QWidget* parent = nullptr);
    ~pacote() override;

    void addService();
    void loadPackage();
    void print();
    void removeLine(int row);
    void pickPackage(int row);

private:
    void build();
    void wire();
    void fillPackages();
    std::optional<PackageEdit> readFields();
    void showRecord(const PackageEdit& package);
    void clearFields();
    template <class F> bool guarded(F&& action);

    AppContext& m_context;
    std::unique_ptr<RegistryController<PackageEdit>> m_registry;
    InputConventions* m_conventions = nullptr;
    ReportControl* Report1 = nullptr;

    QMenuBar* m_menu = nullptr;
    QAction* grava = nullptr;
    QAction* novo = nullptr;
    QAction* apaga = nullptr;
    QAction* imprime = nullptr;
    QAction* volta = nullptr;
    QPushButton* Command20 = nullptr;
    QPushButton* Command19 = nullptr;
    QPushButton* Command18 = nullptr;
    QPushButton* Command17 = nullptr;
    QPushButton* Command16 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command13 = nullptr;

    QComboBox* A1 = nullptr;
    QLineEdit* A2 = nullptr;
    QComboBox* A3 = nullptr;
    QTableWidget* Grid1 = nullptr;
    QLabel* TL1 = nullptr;
    QTableWidget* Grid2 = nullptr;
};

} // namespace tervix
