/*
 * Asks for a date with a small month calendar. GetDate() sets the starting day, places the dialog
 * and blocks in exec(); meanwhile the sheet widget passes painting, keys and mouse presses to the
 * dialog, and the two arrow labels reach it through an event filter. Day changes go through
 * setCurrent(), which renews the heading and schedules a repaint. Painting, framing and clicking
 * share offset() and the cell sizes, so the day drawn in a cell is the day a press there selects.
 */
#include "foundation/windows/Cale.h"

#include "data/Clock.h"
#include "foundation/AppContext.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace tervix {

// The month sheet of the calendar: the window draws on it and reads its keys and clicks.
class MonthPicture : public QWidget
{
public:
    MonthPicture(Cale* cale, QWidget* parent) : QWidget(parent), m_cale(cale)
    {
        setObjectName(QStringLiteral("picMonth"));
        setFocusPolicy(Qt::StrongFocus);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, p.color(QPalette::Button));
        setPalette(p);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_cale->paintMonth(painter);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        // Keys the dialog does not take go to the base class, which ignores them so that they
        // travel on to the parent.
        if (!m_cale->handleKey(e->key()))
            QWidget::keyPressEvent(e);
    }
    void mousePressEvent(QMouseEvent* e) override { m_cale->pressAt(e->position().toPoint()); }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        // The first press of the double-click already took the day under the mouse.
        m_cale->pressAt(e->position().toPoint());
        m_cale->confirm();
    }

private:
    Cale* m_cale;
};

namespace {

// The window is laid out in twips, 15 to a pixel.
QRect twips(int left, int top, int width, int height)
{
    // Integer division drops the remainder: twips(1920, 120, 375, 255) gives x 128, y 8, width 25
    // and height 17.
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

QLabel* boldLabel(QWidget* parent, const QString& name, const QString& text, const QRect& where)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setGeometry(where);
    return l;
}

} // namespace

Cale::Cale(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("Cale"));
    setWindowTitle(QStringLiteral("Calendário"));
    setFixedSize(2250 / 15, 1980 / 15);
    m_current = m_context.clock.today();

    m_prev = boldLabel(this, QStringLiteral("lblPrev"), QStringLiteral("<<"), twips(0, 120, 375, 255));
    m_month = boldLabel(this, QStringLiteral("lblMonth"), QString(), twips(360, 120, 1575, 255));
    m_next = boldLabel(this, QStringLiteral("lblNext"), QStringLiteral(">>"), twips(1920, 120, 375, 255));
    // A QLabel has no clicked signal, so presses on the arrows are caught in eventFilter().
    m_prev->installEventFilter(this);
    m_next->installEventFilter(this);

    const int lefts[] = {180, 450, 730, 1010, 1290, 1560, 1840};
    const int widths[] = {165, 135, 135, 150, 150, 135, 135};
    const char* names[] = {"D", "S", "T", "Q", "Q", "S", "S"};
    for (int i = 0; i < 7; ++i) {
        QLabel* l = boldLabel(this, QStringLiteral("lblDay%1").arg(i), QString::fromLatin1(names[i]),
                              twips(lefts[i], 360, widths[i], 195));
        if (i == 0)
            l->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0)"));
    }

    m_picture = new MonthPicture(this, this);
    m_picture->setGeometry(twips(120, 600, 1935, 1215));
    // Comes last because setCurrent() writes the heading and updates the sheet, so m_month and
    // m_picture must exist.
    setCurrent(m_current);
}

// Number of empty cells before day 1: a month starting on Sunday gives 7 % 7 = 0, on Wednesday 3,
// on Saturday 6.
int Cale::offset() const
{
    // Qt counts Monday = 1 … Sunday = 7; the sheet starts on Sunday.
    return QDate(m_current.year(), m_current.month(), 1).dayOfWeek() % 7;
}

// With the sheet 129 pixels wide this is 128 / 7 = 18. The minimum of 1 keeps pressAt() from
// dividing by zero.
int Cale::cellWidth() const
{
    return qMax(1, (m_picture->width() - 1) / 7);
}

// 80 / 6 = 13 for the 81-pixel sheet. Six rows are enough: 31 days after 6 empty cells end at
// position 36, in row 5 counted from 0.
int Cale::cellHeight() const
{
    return qMax(1, (m_picture->height() - 1) / 6);
}

void Cale::setCurrent(const QDate& date)
{
    if (!date.isValid())
        return;
    m_current = date;
    m_month->setText(
        QLocale(QLocale::Portuguese, QLocale::Brazil).toString(m_current, QStringLiteral("MMMM yyyy")));
    m_picture->update();
}

void Cale::paintMonth(QPainter& painter)
{
    const QDate today = m_context.clock.today();
    const bool thisMonth = today.year() == m_current.year() && today.month() == m_current.month();
    const int days = m_current.daysInMonth();
    const int cw = cellWidth();
    const int ch = cellHeight();
    QFont regular = m_picture->font();
    QFont bold = regular;
    bold.setBold(true);
    for (int d = 1; d <= days; ++d) {
        // Position in the grid counted from 0: with offset 3, day 1 is at 3 and day 8 at 10, which
        // is column 3, row 1.
        const int p = d + offset() - 1;
        const int column = p % 7;
        const int row = p / 7;
        painter.setFont(thisMonth && d == today.day() ? bold : regular);
        painter.setPen(column == 0 ? QColor(255, 0, 0) : QColor(0, 0, 0));
        painter.drawText(QRect(column * cw, row * ch, cw, ch), Qt::AlignCenter, QString::number(d));
    }
    frameDay(painter);
}

void Cale::frameDay(QPainter& painter)
{
    const int p = m_current.day() + offset() - 1;
    const QRect cell((p % 7) * cellWidth(), (p / 7) * cellHeight(), cellWidth(), cellHeight());
    const QPalette pal = m_picture->palette();
    // A sunken frame: shadow on the left and top, highlight on the right and bottom.
    painter.setPen(pal.color(QPalette::Dark));
    painter.drawLine(cell.bottomLeft(), cell.topLeft());
    painter.drawLine(cell.topLeft(), cell.topRight());
    painter.setPen(pal.color(QPalette::Light));
    painter.drawLine(cell.topRight(), cell.bottomRight());
    painter.drawLine(cell.bottomRight(), cell.bottomLeft());
}

// The reverse of paintMonth(): with offset 3, a press at (60, 20) gives column 4, row 1 and day 4
// + 7 - 3 = 8. Empty cells give a number outside the month and change nothing.
void Cale::pressAt(const QPoint& pos)
{
    const int column = pos.x() / cellWidth() + 1;
    const int row = pos.y() / cellHeight();
    const int day = column + 7 * row - offset();
    if (day >= 1 && day <= m_current.daysInMonth())
        setCurrent(QDate(m_current.year(), m_current.month(), day));
}

bool Cale::handleKey(int key)
{
    // Day steps cross into the neighbouring month by themselves. Month steps shorten the day when
    // needed: 31 January plus one month is the last day of February, and stepping back from there
    // gives 28 or 29 January.
    switch (key) {
    case Qt::Key_Right:
        setCurrent(m_current.addDays(1));
        return true;
    case Qt::Key_Left:
        setCurrent(m_current.addDays(-1));
        return true;
    case Qt::Key_Down:
        setCurrent(m_current.addDays(7));
        return true;
    case Qt::Key_Up:
        setCurrent(m_current.addDays(-7));
        return true;
    case Qt::Key_PageDown:
        setCurrent(m_current.addMonths(1));
        return true;
    case Qt::Key_PageUp:
        setCurrent(m_current.addMonths(-1));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        confirm();
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    default:
        return false;
    }
}

void Cale::confirm()
{
    m_confirmed = true;
    accept();
}

bool Cale::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_prev || watched == m_next) {
        const int step = watched == m_prev ? -1 : 1;
        if (event->type() == QEvent::MouseButtonPress) {
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                setCurrent(m_current.addMonths(step));
            return true;
        }
        // Qt sends the second press of a quick pair as a double-click event; without this branch
        // fast clicking would lose month steps.
        if (event->type() == QEvent::MouseButtonDblClick) {
            setCurrent(m_current.addMonths(step));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Cale::placeUnder(QWidget* control)
{
    if (!control)
        return;
    // Just under the control, the calendar's right edge near the control's right edge.
    const QPoint corner = control->mapToGlobal(QPoint(control->width(), control->height()));
    // A control whose right edge is at 500 puts a 150-pixel-wide calendar at 354. The bounds below
    // keep it on the control's screen, and their qMax stops the upper limit from falling below the
    // lower, as qBound requires.
    QPoint where(corner.x() - frameGeometry().width() + 4, corner.y());
    if (QScreen* screen = control->screen()) {
        const QRect area = screen->availableGeometry();
        where.setX(qBound(area.left(), where.x(), qMax(area.left(), area.right() - frameGeometry().width())));
        where.setY(qBound(area.top(), where.y(), qMax(area.top(), area.bottom() - frameGeometry().height())));
    }
    move(where);
}

// Returns false and leaves date untouched unless a day was confirmed. An invalid date starts the
// calendar at today.
bool Cale::GetDate(QDate& date, const QString& title, QWidget* under)
{
    // Cleared because the same dialog may be run again, and Escape does not touch the flag.
    m_confirmed = false;
    if (!title.isEmpty())
        setWindowTitle(title);
    setCurrent(date.isValid() ? date : m_context.clock.today());
    placeUnder(under);
    m_picture->setFocus(Qt::OtherFocusReason);
    setWindowModality(Qt::ApplicationModal);
    exec();
    if (!m_confirmed)
        return false;
    date = m_current;
    return true;
}

} // namespace tervix
