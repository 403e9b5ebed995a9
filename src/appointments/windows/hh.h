#pragma once

#include "appointments/TimeSlots.h"

#include <QWidget>

class QAction;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tervix {

struct AppContext;

// "Tabela de Horários": the salon's time slots, opened modally from the appointment book. Every
// change is applied at once to the book's time list A5 too.
class hh : public QWidget
{
    Q_OBJECT
public:
    explicit hh(AppContext& context, QWidget* parent = nullptr);

    QLineEdit* HORA = nullptr;
    QTableWidget* Grid1 = nullptr;
    QPushButton* Command1 = nullptr; // save
    QPushButton* Command2 = nullptr; // delete
    QPushButton* Command3 = nullptr; // close
    QPushButton* Command4 = nullptr; // "> Apaga todos"

    void grava();
    void exclui();
    void apagaTodos();

private:
    void build();
    void showSlots(const QList<TimeSlots::Slot>& rows);
    // The book's time list: the slots' texts, keeping what is typed in it.
    void setBookTimes(const QStringList& times, bool append);

    AppContext& m_context;
    TimeSlots m_slots;
    QAction* m_grava = nullptr;
    QAction* m_exclui = nullptr;
    QAction* m_volta = nullptr;
};

} // namespace tervix
