/*
 * Ties a paged list's stop to what its window shows: a model reset clears the grid's tip, while a
 * stop sets it, empties the figures and warns.
 */
#include "foundation/widgets/ListStops.h"

#include "data/PagedRowsModel.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/ShownFigures.h"

#include <QAbstractItemView>
#include <QPointer>

namespace tervix {

void tellWhenListStops(PagedRowsModel* list, QAbstractItemView* grid, MessageService& messages,
                       const QList<QWidget*>& figures)
{
    // A list listed again (the stop's own emptying included) has its tip taken off.
    QObject::connect(list, &QAbstractItemModel::modelReset, grid, [grid] { grid->setToolTip(QString()); });
    // A figure may be destroyed before the stop comes; its guarded pointer is then null and is
    // skipped below.
    QList<QPointer<QWidget>> boxes;
    for (QWidget* box : figures)
        boxes << box;
    // The grid is the context object, so the connection ends with it; `messages` is held by
    // reference and must live as long.
    QObject::connect(list, &PagedRowsModel::stopped, grid, [grid, &messages, boxes](const QString& reason) {
        grid->setToolTip(reason);
        QList<QWidget*> shown;
        for (const QPointer<QWidget>& box : boxes)
            if (box)
                shown << box;
        ShownFigures::empty(shown, reason);
        messages.warn(reason);
    });
}

} // namespace tervix
