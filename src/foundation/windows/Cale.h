#pragma once

#include <QDate>
#include <QDialog>

class QLabel;

namespace tervix {

struct AppContext;

// The program's date picker: a month sheet that opens modally just under the caller's date field
// or calendar button. Arrows move by day and week, Page Up/Down by month, Enter or a double-click
// confirms, Escape or the close box gives up.
class Cale : public QDialog
{
    Q_OBJECT
public:
    Cale(AppContext& context, QWidget* parent = nullptr);

    // Shows `date`'s month with that day framed. True with the chosen day written into `date`
    // when the user confirms; false, `date` untouched, otherwise. A title, when given, replaces
    // "Calendário"; `under` is the control the calendar hangs from.
    bool GetDate(QDate& date, const QString& title = QString(), QWidget* under = nullptr);

    QDate currentDate() const { return m_current; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class MonthPicture;
    void setCurrent(const QDate& date);
    void paintMonth(QPainter& painter);
    void frameDay(QPainter& painter);
    int offset() const; // empty cells before the 1st: 0 when the month starts on a Sunday
    int cellWidth() const;
    int cellHeight() const;
    void pressAt(const QPoint& pos);
    bool handleKey(int key);
    void confirm();
    void placeUnder(QWidget* control);

    AppContext& m_context;
    QDate m_current;
    bool m_confirmed = false;
    QLabel* m_prev = nullptr;
    QLabel* m_month = nullptr;
    QLabel* m_next = nullptr;
    QWidget* m_picture = nullptr;
};

} // namespace tervix
