#pragma once

#include <QWidget>

class QLabel;
class QModelIndex;
class QPushButton;
class QTableView;

namespace tervix {

struct AppContext;
class ClientListModel;

// "Pesquisa - Clientes": every client with phone and code, in name order. A click on a client
// hands the name to the client registry, whose name look-up then shows the client, and closes
// the pop-up. Opened by the registry's OpenClientPick().
class clipes : public QWidget
{
    Q_OBJECT
public:
    explicit clipes(AppContext& context, QWidget* parent = nullptr);

    // A click on a row of the list.
    void pick(const QModelIndex& index);

private:
    AppContext& m_context;
    ClientListModel* m_list = nullptr;
    QTableView* Grid1 = nullptr;
    QLabel* m_hint = nullptr;
    QPushButton* Command1 = nullptr;
};

} // namespace tervix
