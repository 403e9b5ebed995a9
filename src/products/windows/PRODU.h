#pragma once

#include <QWidget>

#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace tervix {

struct AppContext;
class InputConventions;
class ProductStore;
struct ProductEdit;
template <class Record> class RegistryController;

// The products registry "Cadastro - Produtos ": one product at a time by its code, the list of
// products with the stock value totals, the view by group, the search by bar code, and the ways
// to the price adjustment and the product reports. The work is done by ProductStore.
class PRODU : public QWidget
{
    Q_OBJECT
public:
    explicit PRODU(AppContext& context, QWidget* parent = nullptr);
    ~PRODU() override;

    // Shows the product whose code stands in the code label.
    void BUSCA();
    // Clears the window for a new product with the next code, and refills the list.
    void limpa();

    // "Grava": an empty bar code takes the product's code and an empty picture "imagem.bmp" before
    // the shared save.
    void save();
    void barCodeSearch();
    void viewByGroup();
    void gridPick(int row);
    void editGroups();
    void openAdjustment();
    void openReports();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void wire();
    void resetFields();
    void clearFields();
    // Fills the grid and the totals, adding the descriptions to the description list.
    void fillList(const QString* group);
    void showRecord(const ProductEdit& shown);
    void showSaved(const ProductEdit& saved);
    std::optional<ProductEdit> readFields();
    void rememberShown();
    template <class F> void guarded(F&& action);

    AppContext& m_context;
    ProductStore* m_store = nullptr;
    std::unique_ptr<RegistryController<ProductEdit>> m_registry;
    InputConventions* m_conventions = nullptr;
    // The stock and prices as the window last showed a stored product (nothing for a new one):
    // a save writes those the user changed and keeps what other postings stored meanwhile.
    struct Shown
    {
        QString stock;
        QString cost;
        QString price;
    };
    std::optional<Shown> m_shown;

    QMenuBar* m_menu = nullptr;
    QAction* as = nullptr;
    QAction* sd = nullptr;
    QAction* fg = nullptr;
    QAction* dsfdsf = nullptr;
    QAction* zx = nullptr;
    QAction* kl = nullptr;
    QPushButton* Command20 = nullptr;
    QPushButton* Command19 = nullptr;
    QPushButton* Command18 = nullptr;
    QPushButton* Command37 = nullptr;
    QPushButton* Command17 = nullptr;
    QPushButton* Command16 = nullptr;
    QPushButton* Command9 = nullptr;
    QPushButton* Command10 = nullptr;
    QPushButton* Command11 = nullptr;
    QPushButton* Command12 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command6 = nullptr;
    QTabWidget* m_tabs = nullptr;

    QLabel* nr1 = nullptr;
    QLabel* nr = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* T1 = nullptr;
    QLabel* T2 = nullptr;
    QComboBox* A1 = nullptr;
    QLineEdit* A2 = nullptr;
    QLineEdit* A3 = nullptr;
    QLineEdit* A4 = nullptr;
    QComboBox* A5 = nullptr;
    QLineEdit* A6 = nullptr;
    QLineEdit* A7 = nullptr;
    QLineEdit* A8 = nullptr;
    QLineEdit* A9 = nullptr;
    QLineEdit* des = nullptr;
    QComboBox* a10 = nullptr;
    QComboBox* a11 = nullptr;
    QLineEdit* a12 = nullptr;
    QPlainTextEdit* A13 = nullptr;
    QTableWidget* Grid1 = nullptr;
};

} // namespace tervix
