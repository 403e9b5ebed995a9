#pragma once

#include <QList>

class QAbstractItemView;
class QWidget;

namespace tervix {

class MessageService;
class PagedRowsModel;

// A list read a page at a time that stops where the view was scrolled to (a page of a damaged
// file, a file another program holds or one gone from the folder: PagedRowsModel::stopped) is told
// as a figure is: the reason once, in a message, and as the list's tip until it is listed again.
// The figures listed with it (a day's totals beside the day's entries) are left empty with the same
// reason, so nothing printed or handed on from them stands for a read that stopped.
void tellWhenListStops(PagedRowsModel* list, QAbstractItemView* grid, MessageService& messages,
                       const QList<QWidget*>& figures = {});

} // namespace tervix
