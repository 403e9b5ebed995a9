#pragma once

#include "clients/ClientHistory.h"

#include <QDate>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class QAction;

namespace tervix {

struct AppContext;
struct ClientRecord;
class ClientListModel;
class ClientStore;
class ClientPhotos;
class InputConventions;
class ReportControl;
template <class Record> class RegistryController;

// The client registry "Clientes - Cadastro": the client's data, photos, notes, the totals of the
// books and the services of a period, with the list of all clients. The window reads and shows;
// the clients' core (ClientStore, ClientHistory, ClientPhotos, ClientListModel) does the work.
class CLIENTE : public QWidget
{
    Q_OBJECT
public:
    explicit CLIENTE(AppContext& context, QWidget* parent = nullptr);
    ~CLIENTE() override;

    // Shows the client whose code stands in the code field.
    void BUSCA();
    // Clears the window for a new client with the next code.
    void limpa();

    // Filters the list by the name typed and shows the client of that name.
    void nameFilter();
    void cpfSearch();
    void phoneSearch();
    void cardSearch();
    void listPick(int row);
    void birthdayPick();

    void totals();
    void periodLines();

    // The notes page's birthday lists: born today, born this month.
    void birthdaysOfDay();
    void birthdaysOfMonth();
    // The hidden e-mail draft buttons: writes the draft to the client shown and hands it to the
    // system's mail program.
    void mailDraft();
    // The e-mail window for one client, addressed to the client shown.
    void mailOneClient();
    // The client pick pop-up "clipes": a name picked there is handed back through takePickedName().
    void OpenClientPick();
    // Puts a picked name into the name field and leaves it, so the field's look-up runs.
    void takePickedName(const QString& name);

    void pickPhoto(int slot);
    void enlarge();
    // "Clique aqui para imprimir" on the services page: the client statement.
    void printStatement();

    // The main photo's file name (the enlarged view reads it).
    QString mainPhoto() const;
    // The file dialog of the photo buttons; tests give their own.
    void setPhotoChooser(std::function<QString()> chooser) { m_choosePhoto = std::move(chooser); }
    // Hands an e-mail draft file to the mail program; false when none could take it. The
    // system's handler of the file by default; tests give their own.
    void setMailOpener(std::function<bool(const QString& draft)> opener) { m_openMail = std::move(opener); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void wire();
    void fixDate(QLineEdit* field);
    void showPhoto(QLineEdit* field, QLabel* image);
    void fillNames();
    std::optional<ClientRecord> readFields() const;
    void showRecord(const ClientRecord& client);
    void showSaved(const ClientRecord& saved);
    void clearFields();
    // The history's figures as they start ("0", no tip, no open account listed).
    void clearTotals();
    // Reads and shows the client's history on "04- Financeiro". Throws DataError.
    void showTotals(const QString& name);
    // After a refusal: no open account listed, and with `withPeriod` no line of the period, and
    // nothing kept for the statement.
    void clearRefusedFigures(bool withPeriod);
    void showPhotos();
    void openReports();
    void showBirthdays(bool ofDay);
    template <class F> void guarded(F&& action);

    AppContext& m_context;
    ReportControl* Report1 = nullptr;
    ClientHistory::Totals m_totals; // as last shown on the financial page
    ClientHistory::Period m_period; // as last shown on the services page
    QDate m_periodFrom;
    QDate m_periodTo;
    ClientStore* m_store = nullptr;
    ClientPhotos* m_photos = nullptr;
    ClientListModel* m_list = nullptr;
    InputConventions* m_conventions = nullptr;
    std::unique_ptr<RegistryController<ClientRecord>> m_registry;
    std::function<QString()> m_choosePhoto;
    std::function<bool(const QString&)> m_openMail;

    // Menu bar and picture buttons.
    QMenuBar* m_menu = nullptr;
    QAction* as = nullptr;
    QAction* sd = nullptr;
    QAction* fg = nullptr;
    QAction* zx = nullptr;
    QAction* kl = nullptr;
    QPushButton* Command20 = nullptr;
    QPushButton* Command19 = nullptr;
    QPushButton* Command18 = nullptr;
    QPushButton* Command17 = nullptr;
    QPushButton* Command16 = nullptr;

    QTabWidget* SSTab1 = nullptr;

    // 01- Cadastro
    QComboBox* A1 = nullptr;
    QLineEdit* A2 = nullptr;
    QLineEdit* A3 = nullptr;
    QLineEdit* A4 = nullptr;
    QLineEdit* A5 = nullptr;
    QLineEdit* A6 = nullptr;
    QLineEdit* A7 = nullptr;
    QLineEdit* A8 = nullptr;
    QLineEdit* A9 = nullptr;
    QComboBox* a10 = nullptr;
    QComboBox* a11 = nullptr;
    QLineEdit* A14 = nullptr;
    QLineEdit* A19 = nullptr;
    QLineEdit* A20 = nullptr;
    QLineEdit* nr1 = nullptr;
    QLabel* nr = nullptr;
    QLineEdit* IE = nullptr;
    QLineEdit* cami = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command21 = nullptr;
    QPushButton* Command22 = nullptr;
    QPushButton* Command24 = nullptr;
    QPushButton* Command23 = nullptr;
    QPushButton* Command9 = nullptr;
    QPushButton* Command10 = nullptr;
    QPushButton* Command11 = nullptr;
    QPushButton* Command12 = nullptr;
    QPushButton* Command8 = nullptr;
    QTableView* DBGrid1 = nullptr;

    // 02- Fotos
    QLabel* IMG1 = nullptr;
    QLabel* IMG2 = nullptr;
    QLabel* IMG3 = nullptr;
    QLineEdit* a12 = nullptr;
    QLineEdit* FOTO2 = nullptr;
    QLineEdit* FOTO3 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command26 = nullptr;

    // 03- Observações
    QPlainTextEdit* A13 = nullptr;
    QPushButton* Command27 = nullptr;
    QPushButton* Command2 = nullptr;
    QTableWidget* Grid4 = nullptr;
    QPushButton* Command14 = nullptr;
    QPushButton* Command15 = nullptr;

    // Below the pages, created hidden: the e-mail draft.
    QPushButton* Command3 = nullptr;
    QPushButton* Command13 = nullptr;

    // 04- Financeiro
    QLabel* ttt = nullptr;
    QLabel* ttt1 = nullptr;
    QLabel* ttt2 = nullptr;
    QLabel* ttt3 = nullptr;
    QTableWidget* Grid10 = nullptr;
    QPushButton* Command25 = nullptr;

    // 05- Serviços
    QLineEdit* K1 = nullptr;
    QLineEdit* K2 = nullptr;
    QTableWidget* Grid1 = nullptr;
    QLabel* tt4 = nullptr;
    QPushButton* Command28 = nullptr;
    QPushButton* Command1 = nullptr;
};

} // namespace tervix
