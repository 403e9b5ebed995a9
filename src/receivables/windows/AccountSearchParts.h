#pragma once

#include "receivables/AccountSearch.h"

#include <QString>

class QBoxLayout;
class QEvent;
class QLabel;
class QLineEdit;
class QTableView;
class QWidget;

namespace tervix {

struct AppContext;

// The pieces the accounts searches (`recbus`, `pagbus`) share.
namespace accountsearchparts {

// The list `DBGrid1` over `model` (read-only, whole rows selected, striped, each column wide
// enough for its values and its whole heading) and under it "TOTAL:" with the label `TL`, added
// to `layout`.
struct ListParts
{
    QTableView* grid = nullptr;
    QLabel* total = nullptr;
};
ListParts addList(QWidget* window, QBoxLayout* layout, AccountListModel* model);

// Shows the accounts of `query` of the accounts file `fileName` and their total; a failing file
// is told, leaving "0,00".
void showList(AppContext& context, const QString& fileName, AccountListModel* model, QLabel* total,
              const AccountQuery& query);

// A framed label of the settlement panel that shows a value of the account.
QLabel* panelValue(QWidget* panel, const char* name);

// The date rule of the search windows: a field that holds no valid date gets today's.
void keepValidDate(AppContext& context, QLineEdit* field);

// Whether a focus event only brings the focus back from another window, a menu or a message box:
// entering the settlement panel's control number again that way starts no new settlement.
bool returnedFromAnotherWindow(QEvent* event);

} // namespace accountsearchparts
} // namespace tervix
