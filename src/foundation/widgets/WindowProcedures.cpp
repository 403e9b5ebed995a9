#include "foundation/widgets/WindowProcedures.h"

#include "foundation/widgets/NameBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QStyle>

namespace tervix {

QColor vbColor(quint32 bbggrr)
{
    return QColor(bbggrr & 0xFF, (bbggrr >> 8) & 0xFF, (bbggrr >> 16) & 0xFF);
}

bool AutoCompleteCombo(QComboBox* combo, int& keyCode)
{
    if (!combo || !combo->isEditable() || !combo->lineEdit() || keyCode < 32)
        return false;
    QLineEdit* edit = combo->lineEdit();
    const int caret = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const QString search = edit->text().left(caret) + QChar(keyCode);
    // A box over a growing file lists the names beginning with the prefix first, read from the
    // file's index; any other box looks in its own list. Qt::MatchStartsWith without
    // MatchCaseSensitive: the prefix ignoring case, from the first entry.
    auto* names = qobject_cast<NameBox*>(combo);
    const int index = names ? names->offer(search) : combo->findText(search, Qt::MatchStartsWith);
    if (index < 0)
        return false;
    const QString entry = combo->itemText(index);
    combo->setCurrentIndex(index);
    edit->setText(entry);
    edit->setSelection(static_cast<int>(search.size()), static_cast<int>(entry.size() - search.size()));
    keyCode = 0;
    return true;
}

void EnterAsTab(QWidget* window, int& keyCode)
{
    if (keyCode != 13)
        return;
    keyCode = 0;
    Q_UNUSED(window);
    // Posted, not sent: the focus moves after the current key event has ended, as Tab would.
    if (QWidget* w = QApplication::focusWidget())
        QApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
}

namespace {

// The frame the window manager draws around a window. Known only once the window is on the
// screen; before that the frame of a window already shown is the best guess.
QMargins frameOf(const QWidget* window)
{
    const auto margins = [](const QWidget* w) {
        const QRect inner = w->geometry();
        const QRect outer = w->frameGeometry();
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                        outer.bottom() - inner.bottom());
    };
    if (window->isVisible())
        return margins(window);
    const auto shown = QApplication::topLevelWidgets();
    for (const QWidget* other : shown) {
        if (other != window && other->isVisible() && !margins(other).isNull())
            return margins(other);
    }
    return {};
}

// Shrinks the window to the screen's free area when it is larger, then centres it there.
void placeOnScreen(QWidget* window, bool centre = true)
{
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = frameOf(window);
    const QSize room = area.size().shrunkBy(frame);
    if (window->width() > room.width() || window->height() > room.height())
        window->resize(window->size().boundedTo(room));
    if (!centre)
        return;
    const QSize outer = window->size().grownBy(frame);
    window->move(area.x() + qMax(0, (area.width() - outer.width()) / 2),
                 area.y() + qMax(0, (area.height() - outer.height()) / 2));
}

// Waits for the window's first showing, when its layout has given it its size.
class FirstShowing : public QObject
{
public:
    static constexpr const char* Name = "tervixFirstShowing";

    explicit FirstShowing(QWidget* window)
        : QObject(window), m_movedBefore(window->testAttribute(Qt::WA_Moved))
    {
        setObjectName(QLatin1String(Name));
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::Show) {
            auto* window = static_cast<QWidget*>(watched);
            window->removeEventFilter(this);
            const auto headers = window->findChildren<QHeaderView*>();
            for (QHeaderView* header : headers)
                FitHeaderTexts(header);
            // Qt gives a window it sizes itself at most two thirds of the screen; the salon's
            // windows take what their layout asks for, as far as the screen has room.
            if (!window->testAttribute(Qt::WA_Resized))
                window->resize(window->sizeHint());
            // A window placed by its opener since (a calendar under its field) keeps its place.
            const bool placed = !m_movedBefore && window->testAttribute(Qt::WA_Moved);
            placeOnScreen(window, !placed);
            deleteLater();
        }
        return false;
    }

private:
    bool m_movedBefore;
};

// Keeps every section of a header at least as wide as its heading.
class HeaderFit : public QObject
{
public:
    static constexpr const char* Name = "tervixHeaderFit";

    explicit HeaderFit(QHeaderView* header) : QObject(header), m_header(header)
    {
        setObjectName(QLatin1String(Name));
        connect(header, &QHeaderView::sectionCountChanged, this, &HeaderFit::fit);
        watch(header->model());
    }

    void watch(QAbstractItemModel* model)
    {
        if (model == m_model)
            return;
        if (m_model)
            disconnect(m_model, nullptr, this, nullptr);
        m_model = model;
        if (!model)
            return;
        connect(model, &QAbstractItemModel::headerDataChanged, this, &HeaderFit::fit);
        connect(model, &QAbstractItemModel::modelReset, this, &HeaderFit::fit);
        connect(model, &QAbstractItemModel::columnsInserted, this, &HeaderFit::fit);
    }

    void fit()
    {
        watch(m_header->model());
        if (!m_model)
            return;
        const QFontMetrics metrics = m_header->fontMetrics();
        // The style's margin on either side, and a pixel more each side for the section's line.
        const int margin = 2 * m_header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, m_header) + 2;
        for (int s = 0; s < m_header->count(); ++s) {
            if (m_header->isSectionHidden(s) || m_header->sectionResizeMode(s) != QHeaderView::Interactive)
                continue;
            const QString text = m_model->headerData(s, Qt::Horizontal).toString().trimmed();
            const int needed = metrics.horizontalAdvance(text) + margin;
            if (!text.isEmpty() && m_header->sectionSize(s) < needed)
                m_header->resizeSection(s, needed);
        }
    }

private:
    QHeaderView* m_header;
    QPointer<QAbstractItemModel> m_model;
};

} // namespace

void CenterForm(QWidget* window)
{
    if (!window)
        return;
    if (window->isVisible())
        placeOnScreen(window);
    else if (!window->findChild<QObject*>(QLatin1String(FirstShowing::Name), Qt::FindDirectChildrenOnly))
        new FirstShowing(window);
}

void FitHeaderTexts(QHeaderView* header)
{
    if (!header || header->orientation() != Qt::Horizontal)
        return;
    // Headings start at the left as the program's grids had them: a heading wider than its column
    // loses its end, never its first letters.
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A selected row would turn every heading bold, wider than the column fitted to it.
    header->setHighlightSections(false);
    auto* fit = static_cast<HeaderFit*>(
        header->findChild<QObject*>(QLatin1String(HeaderFit::Name), Qt::FindDirectChildrenOnly));
    if (!fit)
        fit = new HeaderFit(header);
    fit->fit();
}

void StripeGrid(QAbstractItemView* grid, const QColor& stripe)
{
    if (!grid)
        return;
    QPalette p = grid->palette();
    p.setColor(QPalette::AlternateBase, stripe);
    grid->setPalette(p);
    grid->setAlternatingRowColors(true);
}

} // namespace tervix
