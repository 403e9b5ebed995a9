#pragma once

#include <QHash>
#include <QWidget>

#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace tervix {

struct AppContext;
class BankAccountStore;
class InputConventions;
struct BankAccountRecord;
template <class Record> class RegistryController;

// The bank account registry "Bancos": one account at a time, found by its key. The work is done
// by BankAccountStore.
class BANCOS : public QWidget
{
    Q_OBJECT
public:
    explicit BANCOS(AppContext& context, QWidget* parent = nullptr);
    ~BANCOS() override;

    // A new account under the next code.
    void limpa();
    // Empties every field but the code and the key.
    void limpa1();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void wire();
    void lookUpKey();
    void remove();
    std::optional<BankAccountRecord> readFields() const;
    void showRecord(const BankAccountRecord& r);
    void clearFields();

    AppContext& m_context;
    std::unique_ptr<BankAccountStore> m_store;
    std::unique_ptr<RegistryController<BankAccountRecord>> m_registry;
    InputConventions* m_conventions = nullptr;
    QHash<QWidget*, QString> m_hints; // written into BARRA when a field is entered

    QAction* sdffg = nullptr;
    QAction* fg = nullptr;
    QAction* gh = nullptr;
    QAction* sdf = nullptr;
    QAction* cvb = nullptr;
    QPushButton* Command16 = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Command11 = nullptr;
    QPushButton* Command37 = nullptr;
    QPushButton* Command7 = nullptr;

    QLineEdit* B1 = nullptr;
    QLineEdit* B2 = nullptr;
    QLineEdit* B3 = nullptr;
    QComboBox* B4 = nullptr;
    QLineEdit* B5 = nullptr;
    QLineEdit* B6 = nullptr;
    QLineEdit* B7 = nullptr;
    QLineEdit* B8 = nullptr;
    QComboBox* B9 = nullptr;
    QLineEdit* B10 = nullptr;
    QLineEdit* B11 = nullptr;
    QLineEdit* B12 = nullptr;
    QLineEdit* B13 = nullptr;
    QLineEdit* B14 = nullptr;
    QLineEdit* B15 = nullptr;
    QLineEdit* B16 = nullptr;
    QLineEdit* B17 = nullptr;
    QLineEdit* B18 = nullptr;
    QLineEdit* B19 = nullptr;
    QLineEdit* B20 = nullptr;
    QLineEdit* B21 = nullptr;
    QLineEdit* BARRA = nullptr;
};

} // namespace tervix
