#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace tervix {

struct AppContext;
class ReminderListModel;

// "Lembretes": the salon's dated reminders. The label CD holds the number of the reminder being
// edited: empty, "Grava" adds a reminder; holding a number, it rewrites that reminder.
class LEMBRA : public QWidget
{
    Q_OBJECT
public:
    explicit LEMBRA(AppContext& context, QWidget* parent = nullptr);

    QPushButton* Command20 = nullptr; // "Grava"
    QPushButton* Command19 = nullptr; // "Novo"
    QPushButton* Command18 = nullptr; // "Exclui"
    QPushButton* Command16 = nullptr; // "Volta"
    QLineEdit* A4 = nullptr;          // the reminder's date
    QPushButton* Command1 = nullptr;  // the date picker
    QPushButton* Command2 = nullptr;  // "Busca": the reminders of the date
    QPlainTextEdit* A13 = nullptr;    // the reminder
    QLabel* CD = nullptr;             // the number of the loaded reminder
    QTableView* Grid1 = nullptr;      // over list()

    ReminderListModel* list() const { return m_list; }

    void grava();
    void novo();
    void exclui();
    void busca();

private:
    void build();
    void listAll();
    void load(int row);
    void pickDate();

    AppContext& m_context;
    ReminderListModel* m_list = nullptr;
};

} // namespace tervix
