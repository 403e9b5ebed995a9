#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tervix {

struct AppContext;

// "Avisos do dia": how many birthdays, appointments, accounts due, products to buy and reminders
// today holds. Counted once, when the window opens; it changes nothing.
class veraviso : public QWidget
{
    Q_OBJECT
public:
    explicit veraviso(AppContext& context, QWidget* parent = nullptr);

    QTableWidget* Grid1 = nullptr;
    QLineEdit* Text1 = nullptr;      // the count of the last notice
    QPushButton* Command1 = nullptr; // "Fecha"

private:
    AppContext& m_context;
};

} // namespace tervix
