#pragma once

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>

#include <utility>

namespace tervix {

// The small pieces the windows are built from, each carrying the program's name for it as its
// objectName so the windows' handlers and tests find it.

template <class W> W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// An entry of the window's menu bar.
inline QAction* menuEntry(QMenuBar* menu, const char* name, const QString& caption)
{
    return named(menu->addAction(caption), name);
}

// An entry of one of the menu bar's drop-down menus.
inline QAction* menuEntry(QMenu* menu, const char* name, const QString& caption)
{
    return named(menu->addAction(caption), name);
}

// A picture button of the window's tool row: a picture of the style, the command in its tip.
inline QPushButton* pictureButton(QWidget* parent, const char* name, QStyle::StandardPixmap picture,
                                  const QString& tip)
{
    auto* b = named(new QPushButton(parent), name);
    b->setIcon(parent->style()->standardIcon(picture));
    b->setIconSize(QSize(32, 32));
    b->setToolTip(tip);
    return b;
}

// The same, placed next in the window's tool row.
inline QPushButton* pictureButton(QWidget* parent, QBoxLayout* row, const char* name,
                                  QStyle::StandardPixmap picture, const QString& tip)
{
    QPushButton* b = pictureButton(parent, name, picture, tip);
    row->addWidget(b);
    return b;
}

// A text field, with an input mask when the program's field had one ("99/99/9999").
inline QLineEdit* field(QWidget* parent, const char* name, const QString& mask = {})
{
    auto* e = named(new QLineEdit(parent), name);
    if (!mask.isEmpty())
        e->setInputMask(mask);
    return e;
}

// An editable list: typed text stays as typed, never added to the list by Enter.
inline QComboBox* combo(QWidget* parent, const char* name)
{
    auto* c = named(new QComboBox(parent), name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// The width of a grid column that holds `chars` characters whole: as many digits (the widest of
// the usual characters of a code, a date or an amount), with the cell's margins.
inline int columnWidth(const QWidget* grid, int chars)
{
    return grid->fontMetrics().horizontalAdvance(QString(chars, u'0')) + 12;
}

// Sets a read-only grid up: whole rows selected, no row numbers, the columns `widths` characters wide.
inline void setUpReadOnlyGrid(QTableView* g, const QList<int>& widths)
{
    for (int i = 0; i < widths.size(); ++i)
        g->setColumnWidth(i, columnWidth(g, widths[i]));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->setVisible(false);
}

// A read-only grid filled by hand, whole rows selected; each column's width is given in
// characters of the grid's font.
inline QTableWidget* grid(QWidget* parent, const char* name, const QList<std::pair<QString, int>>& columns)
{
    auto* g = named(new QTableWidget(0, static_cast<int>(columns.size()), parent), name);
    QStringList headings;
    QList<int> widths;
    for (const auto& c : columns) {
        headings << c.first;
        widths << c.second;
    }
    g->setHorizontalHeaderLabels(headings);
    setUpReadOnlyGrid(g, widths);
    return g;
}

// The same grid over a model that the subsystem's core provides: a list that grows with the salon
// (a lazy model) rather than a cell per value; the headings are the model's.
inline QTableView* grid(QWidget* parent, const char* name, QAbstractItemModel* model,
                        const QList<int>& widths)
{
    auto* g = named(new QTableView(parent), name);
    g->setModel(model);
    setUpReadOnlyGrid(g, widths);
    return g;
}

// Appends one row of texts; cells beyond the grid's columns are left out.
inline void addRow(QTableWidget* g, const QStringList& cells)
{
    const int row = g->rowCount();
    g->insertRow(row);
    for (int c = 0; c < cells.size() && c < g->columnCount(); ++c)
        g->setItem(row, c, new QTableWidgetItem(cells[c]));
}

} // namespace tervix
