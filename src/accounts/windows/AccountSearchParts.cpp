/*
 * Makes and refills the list of an accounts search. addList() builds the grid and the total label;
 * showList() fills both from one query, rows first and total second, each under its own guard so
 * that a refused total does not take the rows away. The model remembers the query it shows, which
 * is what showListAgain() repeats, so callers need not keep it.
 */
#include "accounts/windows/AccountSearchParts.h"

#include "data/Clock.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/ListStops.h"
#include "foundation/widgets/ShownFigures.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"

#include <QBoxLayout>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>

namespace tervix::accountsearchparts {

namespace {

// Column widths of the list, in characters of its font.
constexpr int ColumnChars[] = {9, 11, 11, 10, 16, 30, 26, 11, 14, 8, 14, 20, 9};

} // namespace

ListParts addList(QWidget* window, QBoxLayout* layout, AccountListModel* model, MessageService& messages)
{
    ListParts parts;
    parts.grid = named(new QTableView(window), "DBGrid1");
    QTableView* grid = parts.grid;
    // The model is set before the widths are worked out because the headings' size hints come from
    // it.
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Each column takes the wider of its character count and its heading: the first gets room for
    // nine characters, or more when its heading needs it.
    for (int c = 0; c < int(std::size(ColumnChars)); ++c)
        grid->setColumnWidth(
            c, std::max(columnWidth(grid, ColumnChars[c]), grid->horizontalHeader()->sectionSizeHint(c)));
    StripeGrid(grid);
    layout->addWidget(grid, 1);

    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(new QLabel(QStringLiteral("TOTAL:"), window));
    parts.total = named(new QLabel(window), "TL");
    parts.total->setMinimumWidth(columnWidth(grid, 12));
    parts.total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(parts.total);
    layout->addLayout(row);
    tellWhenListStops(model, grid, messages, {parts.total});
    return parts;
}

void showList(AppContext& context, const QString& fileName, AccountListModel* model, QLabel* total,
              const AccountQuery& query)
{
    // The list shows its rows even when its total is refused ("valor inválido" in the refused
    // amount's cell); the total then stays empty.
    if (!runGuarded(context.messages, [&] { model->show(query); })) {
        // No total is computed for a list that could not be read, and the earlier figure is taken
        // away.
        ShownFigures::empty({total}, QString());
        return;
    }
    ShownFigures figures(context.messages);
    figures.show({total}, [&] {
        total->setText(accountsearch::totalText(accountsearch::total(context.folder, fileName, query)));
    });
}

void showListAgain(AppContext& context, const QString& fileName, AccountListModel* model, QLabel* total)
{
    // Nothing happens before a first query was shown. The local copy keeps the query steady while
    // the model reloads.
    if (const auto query = model->shownQuery())
        showList(context, fileName, model, total, *query);
}

QLabel* panelValue(QWidget* panel, const char* name)
{
    auto* l = named(new QLabel(panel), name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

void keepValidDate(AppContext& context, QLineEdit* field)
{
    InputConventions::keepValidDate(field, context.clock);
}

bool returnedFromAnotherWindow(QEvent* event)
{
    // The cast holds only for focus events, so the caller must check the event's type first. Tab,
    // a mouse click and a setFocus() with OtherFocusReason give false and count as a fresh entry.
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
           reason == Qt::MenuBarFocusReason;
}

} // namespace tervix::accountsearchparts
