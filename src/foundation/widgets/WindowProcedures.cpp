#include "foundation/widgets/WindowProcedures.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>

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
    // Qt::MatchStartsWith without MatchCaseSensitive: the prefix ignoring case, from the first entry.
    const int index = combo->findText(search, Qt::MatchStartsWith);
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

void CenterForm(QWidget* window)
{
    if (!window)
        return;
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = window->frameGeometry().size();
    window->move(area.x() + (area.width() - size.width()) / 2,
                 area.y() + (area.height() - size.height()) / 2);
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
