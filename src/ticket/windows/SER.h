#pragma once

#include <QString>
#include <QWidget>

namespace tervix {

struct AppContext;

// "Comanda": the service ticket. Tab 01 opens a ticket and takes its service lines, tab 02
// closes it (products, discounts, surcharges, payment lines) and records the sale, tab 03 lists
// the closed tickets of a period and tab 04 a client's service history.
class SER : public QWidget
{
    Q_OBJECT
public:
    SER(AppContext& context, QWidget* parent = nullptr);

    // The agenda's "Abrir comanda": the booked client, service and professional fill the opening
    // tab's client (V2), service (SERVI) and professional (A3).
    void receiveBooking(const QString& client, const QString& service, const QString& professional);

private:
    AppContext& m_context;
};

} // namespace tervix
