/*
 * Turns each kind of appointment list into a query that selects rowids in display order and hands
 * it to the base class through list(). Cell values come later: data() asks stored() for the values
 * of one row, picks one by view column and formats dates and phones. The searches by client,
 * professional and service share showName(), which compares a folded copy column with the folded
 * name.
 */
#include "appointments/AppointmentListModel.h"

#include "appointments/AppointmentBook.h"
#include "clients/PhonePattern.h"
#include "data/Dates.h"
#include "data/LikePattern.h"
#include "data/TextCollation.h"

namespace tervix {

// data() uses the view column as an index into these stored columns, so their order must match
// appointmentbook::Column and the headers.
AppointmentListModel::AppointmentListModel(const DataFolder& folder, QObject* parent)
    : PagedRowsModel(folder, QStringLiteral("AGENDA.Mdb"), QStringLiteral("AGENDA"),
                     {QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("A1"), QStringLiteral("A2"),
                      QStringLiteral("A3"), QStringLiteral("combo1"), QStringLiteral("CODIGO"),
                      QStringLiteral("ST")},
                     appointmentbook::headers(), parent)
{
}

void AppointmentListModel::showDay(const QDate& date, DayOrder order)
{
    if (!date.isValid()) {
        clear();
        return;
    }
    list(QStringLiteral("SELECT rowid FROM AGENDA WHERE A4 = ? ORDER BY ") +
             (order == DayOrder::ByProfessional ? QStringLiteral("combo1 COLLATE CASEFOLD, A5, CODIGO")
                                                : QStringLiteral("A5, CODIGO")),
         {dates::bindable(date)});
}

void AppointmentListModel::showDayWithService(const QDate& date, const QString& servicePrefix)
{
    if (servicePrefix.isEmpty() || !date.isValid()) {
        showDay(date, DayOrder::BySlot);
        return;
    }
    // The ESCAPE clause lets wildcard characters in the typed prefix, such as %, be matched as
    // plain characters.
    list(
        QStringLiteral("SELECT rowid FROM AGENDA WHERE A4 = ? AND A1 LIKE ? ESCAPE '\\' ORDER BY A5, CODIGO"),
        {dates::bindable(date), like::prefix(servicePrefix)});
}

void AppointmentListModel::showAll()
{
    list(QStringLiteral("SELECT rowid FROM AGENDA ORDER BY A4, A5, CODIGO"));
}

void AppointmentListModel::showClient(const QString& client)
{
    showName(QStringLiteral("CLIBUSCA"), client);
}

void AppointmentListModel::showProfessional(const QString& professional)
{
    showName(QStringLiteral("PROFBUSCA"), professional);
}

void AppointmentListModel::showService(const QString& service)
{
    showName(QStringLiteral("SERVBUSCA"), service);
}

// A column name cannot be a bound parameter, so `copy` is pasted into the SQL and must be one of
// the fixed names passed above. The typed name is bound.
void AppointmentListModel::showName(const QString& copy, const QString& name)
{
    // The index (copy, A4, A5) gives the rows in list order.
    list(QStringLiteral("SELECT rowid FROM AGENDA WHERE %1 = ? ORDER BY A4, A5").arg(copy),
         {text::folded(name)});
}

QVariant AppointmentListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.column() >= appointmentbook::ColumnCount)
        return {};
    const QVariantList values = stored(index.row());
    if (values.isEmpty())
        return QString(); // deleted since it was listed
    const QString value = values[index.column()].toString();
    switch (index.column()) {
    case appointmentbook::Date:
        return dates::storedToDisplay(value);
    case appointmentbook::Phone:
        return phoneThroughPattern(value);
    default:
        return value;
    }
}

} // namespace tervix
