#pragma once

#include "data/PagedRowsModel.h"

#include <QDate>

namespace tervix {

// The reminders window's list: every reminder, or the reminders of one day, earliest date first
// (reminders of one day in the order they were added; those without a date first). Each row shows
// the date ("dd/mm/yyyy"), the reminder's text and its number. Rows are read a page at a time
// (PagedRowsModel), so years of reminders list at once.
class ReminderListModel : public PagedRowsModel
{
    Q_OBJECT
public:
    enum Column { Date, Text, Number, ColumnCount };

    explicit ReminderListModel(const DataFolder& folder, QObject* parent = nullptr);

    // Throw DataError, leaving the list empty.
    void showAll();
    void showDay(const QDate& day);

private:
    QString cellText(int column, const QVariant& value) const override;
};

} // namespace tervix
