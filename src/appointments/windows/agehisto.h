#pragma once

#include <QWidget>

class QPushButton;
class QTableWidget;

namespace tervix {

struct AppContext;

// "Agenda - Histórico Cliente": what the client in the appointment book's client field has
// bought, read from the sales register when the window opens. Only reads.
class agehisto : public QWidget
{
    Q_OBJECT
public:
    explicit agehisto(AppContext& context, QWidget* parent = nullptr);

    QTableWidget* Grid1 = nullptr;
    QPushButton* Command15 = nullptr; // "Volta"

private:
    void fill(const QString& client);

    AppContext& m_context;
};

} // namespace tervix
