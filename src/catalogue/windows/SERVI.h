#pragma once

#include <QWidget>

#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace tervix {

struct AppContext;
class InputConventions;
class ReportControl;
struct ServiceRecord;
template <class Record> class RegistryController;

// "Cadastro - Serviços": the salon's services with their prices, the three commission rates,
// group, average time and details. A service is known by the text of its name box alone.
class SERVI : public QWidget
{
    Q_OBJECT
public:
    SERVI(AppContext& context, QWidget* parent = nullptr);
    ~SERVI() override;

    // Clears the fields and reads the list, the name box's list and the count again.
    void limpa();

    QComboBox* A1;          // "Nome do Serviço:"
    QLineEdit* A2;          // "Valor do serviço:"
    QComboBox* GRUPO;       // "Grupo do serviço:"
    QLineEdit* A3;          // "* Comissão A:"
    QLineEdit* A4;          // "Comissão B:"
    QLineEdit* A5;          // "Comissão C:"
    QLineEdit* A7;          // "Tempo médio:"
    QPlainTextEdit* MEMO;   // "Detalhes do serviço:"
    QPushButton* Command16; // save
    QPushButton* Command11; // new
    QPushButton* Command10; // delete
    QPushButton* Command17; // report
    QPushButton* Command9;  // close
    QPushButton* Command1;  // load the service of the typed name
    QPushButton* Command5;  // edit the service groups
    QPushButton* Command6;  // ">VER POR GRUPO"
    QPushButton* Command4;  // "> EXCLUIR TODOS"
    QTableWidget* Grid1;
    QLabel* nr;
    ReportControl* Report1;
    QAction* mnuGrava;
    QAction* mnuNovo;
    QAction* mnuExclui;
    QAction* mnuRelatorio;
    QAction* mnuVolta;

private:
    void build();
    bool fillList();
    void addServiceRow(const ServiceRecord& s, bool withTime);
    std::optional<ServiceRecord> readFields();
    void showRecord(const ServiceRecord& s);
    void clearFields();
    void removeAll();
    void viewByGroup();
    void report();
    void amountExit(QLineEdit* field);
    QList<QLineEdit*> amountFields() const;

    AppContext& m_context;
    InputConventions* m_conventions = nullptr;
    std::unique_ptr<RegistryController<ServiceRecord>> m_registry;
};

} // namespace tervix
