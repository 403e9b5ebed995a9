#pragma once

#include "data/PagedRowsModel.h"

#include <QDate>

namespace tervix {

// The appointment book's lists, in the columns of its grid (appointmentbook::Column): a day of
// every professional, the whole book, or one client's, professional's or service's appointments.
// Names are compared whole, ignoring letter case, as the day sheet and the board compare them.
// Rows are read a page at a time (PagedRowsModel), so ten years of a book list at once.
class AppointmentListModel : public PagedRowsModel
{
    Q_OBJECT
public:
    explicit AppointmentListModel(const DataFolder& folder, QObject* parent = nullptr);

    enum class DayOrder { ByProfessional, BySlot };
    // Every appointment of the date (none for an invalid date). Throws DataError, leaving the list empty.
    void showDay(const QDate& date, DayOrder order);
    // The date's appointments whose service begins with `servicePrefix` (any letter case, its
    // characters taken literally), in slot order; every one when the prefix is empty.
    void showDayWithService(const QDate& date, const QString& servicePrefix);
    // Every appointment, by date and slot.
    void showAll();
    void showClient(const QString& client);
    void showProfessional(const QString& professional);
    void showService(const QString& service);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    void showName(const QString& copy, const QString& name);
};

} // namespace tervix
