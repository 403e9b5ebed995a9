#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QTableWidget;

namespace tervix {

struct AppContext;
struct PermissionRow;

// "Permissões": the users (the professionals' nicknames), their passwords and, for each of the
// thirty module rows, "Sim" or "Não". A save replaces all rows of the user at once.
class uso : public QWidget
{
    Q_OBJECT
public:
    explicit uso(AppContext& context, QWidget* parent = nullptr);

    void search();         // Command6
    void toggle(int row);  // double-click on Grid1
    void checkPassword();  // leaving A2
    void save(bool alter); // Command16 "Grava" (false), Command27 "Altera" (true)
    void removeUser();     // Command11 "Apaga"
    void newUser();        // Command8 "Novo"

private:
    void fill(const QList<PermissionRow>& rows);
    QList<PermissionRow> gridRows() const;

    AppContext& m_context;
    QComboBox* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QTableWidget* m_grid = nullptr;
};

} // namespace tervix
