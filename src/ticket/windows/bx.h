#pragma once

#include "ticket/ServiceLineEditor.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tervix {

struct AppContext;

// "Altera Serviço": one open service line of a ticket, picked by a double-click in the ticket
// window's list: its times, its value with a discount, its professional, a tip ("Caixinha Extra")
// booked as a payable to the professional, or its deletion. After a save or a deletion the ticket
// window's list is filled again and the editor closes.
class bx : public QWidget
{
    Q_OBJECT
public:
    bx(AppContext& context, QWidget* parent = nullptr);

    // Shows the line; the tip and the discount keep what they hold while the editor stays open.
    void edit(const TicketLine& line);

    QLabel *A1, *SERVI;
    QLineEdit *A2, *A3, *A4;
    QComboBox* PR;
    QLineEdit *CE, *dd1;
    QPushButton *Command1, *Command2, *Command3;

private:
    void valueLeft();
    void discountLeft();
    void save();
    void remove();
    // The ticket window's list of the line's ticket, filled again.
    void refillTicket();

    AppContext& m_context;
    std::optional<ServiceLineEditor> m_editor;
};

} // namespace tervix
