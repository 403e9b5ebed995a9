#pragma once

#include "accounts/AccountSearch.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/WindowActions.h"

#include <QString>

class QBoxLayout;
class QEvent;
class QLabel;
class QLineEdit;
class QTableView;
class QWidget;

namespace tervix {

class MessageService;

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
// A list that stops where it is scrolled to is told through `messages` (tellWhenListStops), its
// total left empty.
ListParts addList(QWidget* window, QBoxLayout* layout, AccountListModel* model, MessageService& messages);

// Shows the accounts of `query` of the accounts file `fileName` and their total; a failing file
// is told, leaving "0,00".
void showList(AppContext& context, const QString& fileName, AccountListModel* model, QLabel* total,
              const AccountQuery& query);

// Shows the list's last query again, with its total (after a settlement changed the accounts).
void showListAgain(AppContext& context, const QString& fileName, AccountListModel* model, QLabel* total);

// A framed label of the settlement panel that shows a value of the account.
QLabel* panelValue(QWidget* panel, const char* name);

// The date rule of the search windows: a field that holds no valid date gets today's.
void keepValidDate(AppContext& context, QLineEdit* field);

// Whether a focus event only brings the focus back from another window, a menu or a message box:
// entering the settlement panel's control number again that way starts no new settlement.
bool returnedFromAnotherWindow(QEvent* event);

// "< Baixar" of a settlement panel: the order is checked first (a refusal is said and nothing
// asked), then the cash question `cashQuestion` sets the order's `cash` flag, the order is carried
// out as one unit, and "Operação realizada com sucesso." is said only once it is written. A file
// that fails is said with "A conta não foi baixada; nada foi gravado.". True when settled.
template <class Settlement, class Order>
bool settleFromPanel(AppContext& context, const Settlement& settlement, Order order,
                     const QString& cashQuestion, bool Order::*cash)
{
    const QString notDone = QStringLiteral("A conta não foi baixada; nada foi gravado.");
    QString refusal;
    if (!runGuarded(
            context.messages, [&] { refusal = settlement.refusal(order); }, notDone))
        return false;
    if (!refusal.isEmpty()) {
        context.messages.warn(refusal);
        return false;
    }
    order.*cash = context.messages.show(cashQuestion, MessageService::Buttons::YesNo,
                                        MessageService::Icon::Question) == MessageService::Answer::Yes;
    decltype(settlement.settle(order)) outcome;
    if (!runGuarded(
            context.messages, [&] { outcome = settlement.settle(order); }, notDone))
        return false;
    if (!outcome.ok) {
        context.messages.warn(outcome.message);
        return false;
    }
    context.messages.show(QStringLiteral("Operação realizada com sucesso."));
    return true;
}

} // namespace accountsearchparts
} // namespace tervix
