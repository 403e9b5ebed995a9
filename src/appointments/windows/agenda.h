#pragma once

#include <QDate>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAbstractItemModel;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;

namespace tervix {

struct AppContext;
struct AppointmentRecord;
class AppointmentListModel;
class DaySheetModel;

// The appointment book. Page "Pesquisa 01" books, alters and deletes appointments and lists them
// in Grid1 (the opening list of the day, the lists of its buttons, one professional's day sheet);
// page "Pesquisa 02" is the board of up to twelve professionals (PESQ2). "Abrir comanda" hands the
// booking to the service ticket SER. The rules live in appointments/ (AppointmentStore,
// appointmentbook, AppointmentListModel).
class agenda : public QWidget
{
    Q_OBJECT
public:
    agenda(AppContext& context, QWidget* parent = nullptr);

    // Builds the board of "Pesquisa 02" for the date in A4: each named box's grid gets that
    // professional's appointments (whole name, any letter case), in slot order.
    void PESQ2();

    // The cell texts of Grid1's row `row` (empty past the list), and of every row it shows.
    QStringList gridRow(int row) const;
    QList<QStringList> gridRows() const;
    // Rebuilds the time list A5 from the slots table, keeping the typed text (after "Horários").
    void reloadSlots();

    QTabWidget* SSTab1;
    QLabel *S1, *S2, *DIA1, *DT1, *T1, *T2;
    QPushButton *Command6, *Command4;
    // Booking fields.
    QComboBox* Combo1;
    QLineEdit* A4;
    QPushButton* Command1;
    QComboBox* A5;
    QLineEdit* A3;
    QPushButton* Command24;
    QComboBox* A2;
    QComboBox* A1;
    QComboBox* ST;
    QPushButton *Command15, *Command8, *Command7;
    QTableView* Grid1;
    QLineEdit* CODIGO;
    // Lists.
    QPushButton *Command9, *Command14, *Command11, *Command2, *Command3, *Command5;
    // Tool row and menu.
    QPushButton *Command20, *Command19, *Command10, *Command18, *Command37, *Command17, *Command16;
    QAction *mnuGrava, *mnuNovo, *mnuAltera, *mnuExclui, *mnuHorarios, *mnuRelatorios, *mnuVolta;
    // The board.
    QLineEdit* p[12];
    QTableWidget* GridP[12];

private:
    void loadLists();
    void openingList();
    AppointmentRecord typed() const;
    QDate typedDate() const;
    void showDayLabels(const QDate& date);
    void focusField(int column);

    void book();
    void clearFields();
    void alter();
    void remove();
    void loadRow(int row);
    void openTicket();

    void leaveDate();
    void checkProfessional();
    void lookUpService();
    void lookUpPhone();
    void findClientByPhone();
    void pickDate();
    void showHistory();
    void openSlots();

    enum class DayList { Dated, Tall };
    void listDay(DayList kind);
    void listAll();
    void listByName(QComboBox* field, const QString& missing, int which);
    void moveDay(int days);
    // An incomplete date never reaches a query: the message, and the focus on the date.
    bool refuseIncompleteDate();
    // Refills the list grid: T1 to "0", the list, its count in T2.
    void relist(const std::function<void()>& fill);
    void showList();
    void showSheet(const QString& professional, const QDate& date);
    void showModel(QAbstractItemModel* model);
    void tallRows();

    AppContext& m_context;
    AppointmentListModel* m_list;
    DaySheetModel* m_sheet;
    // The phone of the appointment loaded from the grid, as stored: the grid shows it through the
    // number pattern, and an alteration that leaves it so writes it back as it was stored.
    QString m_loadedPhone;
    QList<int> m_tallRows; // rows of the list made taller for a long service
};

} // namespace tervix
