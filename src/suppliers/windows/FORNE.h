/*
 * Declares the supplier window, whose widgets are public members that stay null until build()
 * creates them in the constructor. Qt's parent and child tree owns the widgets, while the store
 * and the registry controller belong to the window itself. Data leaves the fields through
 * readFields and returns through showRecord and reloadContacts. The leave and enter methods run on
 * focus changes and rewrite their field in place.
 */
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
// Defined in the source file, so other files can only name this type.
struct SupplierEdit;
struct SupplierRecord;
class SupplierStore;
template <class Record> class RegistryController;

// The supplier registry "Cadastro - Fornecedores": a supplier with its contacts and carrier,
// the list of all suppliers and the browsing in code order. The window reads its fields and
// hands them to SupplierStore, which does the work.
class FORNE : public QWidget
{
    Q_OBJECT
public:
    explicit FORNE(AppContext& context, QWidget* parent = nullptr);
    // Defined in the source file, where RegistryController is a complete type, as the unique_ptr
    // member needs for its deletion.
    ~FORNE() override;

    // Shows the supplier whose code stands in the code field.
    void BUSCA();

    void addContactLine();
    void fillCarriers();
    void pickFromList(int row);
    void removeContactLine(int row);

    // Menu.
    QMenuBar* m_menu = nullptr;
    QAction* C1 = nullptr;
    QAction* C2 = nullptr;
    QAction* c3 = nullptr;
    QAction* c5 = nullptr;

    QTabWidget* SSTab1 = nullptr;
    QComboBox* A2 = nullptr;
    QLineEdit* A3 = nullptr;
    QLineEdit* A5 = nullptr;
    QLineEdit* A6 = nullptr;
    QLineEdit* A7 = nullptr;
    QLineEdit* A8 = nullptr;
    QLineEdit* A9 = nullptr;
    QLineEdit* a10 = nullptr;
    QLineEdit* a11 = nullptr;
    QLineEdit* A14 = nullptr;
    QLineEdit* A15 = nullptr;
    QLineEdit* A16 = nullptr;
    QComboBox* A20 = nullptr;
    QLineEdit* A17 = nullptr;
    QLineEdit* A18 = nullptr;
    QLineEdit* A19 = nullptr;
    QLineEdit* A21 = nullptr;
    QComboBox* A24 = nullptr;
    QPlainTextEdit* A34 = nullptr;
    QLineEdit* A31 = nullptr;
    QLineEdit* A32 = nullptr;
    QLineEdit* A33 = nullptr;
    QPushButton* Command1 = nullptr;
    QLineEdit* A4 = nullptr;
    QLineEdit* A1 = nullptr;
    QPushButton* Command16 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command9 = nullptr;
    QPushButton* Command10 = nullptr;
    QPushButton* Command11 = nullptr;
    QPushButton* Command12 = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Command17 = nullptr;
    QTableWidget* Grid1 = nullptr;
    QTableWidget* Grid2 = nullptr;
    QLabel* nr = nullptr;

protected:
    // Watches A8 alone, to bring back its typing mask when it gains the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void wire();
    void fillLists();
    void showRecord(const SupplierRecord& r);
    void clearFields();
    void emptyFields();
    void reloadContacts();
    void leaveCode();
    void leaveDate();
    void leavePhone(QLineEdit* field);
    void enterTaxpayer();
    void leaveTaxpayer();
    void refocusTaxpayer();
    QString taxpayerTyped() const;
    // Empty when the taxpayer number is refused, so there is nothing to save.
    std::optional<SupplierEdit> readFields();
    template <class F> bool guarded(F&& action);

    // Held by reference, so the context must outlive the window.
    AppContext& m_context;
    // Owned by the window and deleted in its destructor, after m_registry.
    SupplierStore* m_store = nullptr;
    std::unique_ptr<RegistryController<SupplierEdit>> m_registry;
    // True while the number in A8 is one that leaveTaxpayer refused and reported.
    bool m_taxpayerRefused = false;
};

} // namespace tervix
