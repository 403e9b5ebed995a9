#include "foundation/widgets/NameBox.h"

#include "data/DataError.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/GuardedApplication.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace tervix {

NameBox::NameBox(QWidget* parent, const char* name, const DataFolder& folder, NameIndex index)
    : QComboBox(parent), m_names(new NamePageModel(folder, std::move(index), this))
{
    setObjectName(QString::fromLatin1(name));
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // The width does not follow the names listed, which change as the person types.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(20);
    setModel(m_names);
    // The box's own completer would complete from the page listed, not from the file.
    setCompleter(nullptr);
    // A next page that cannot be read, asked for as the list scrolls, empties the list; the box
    // belongs to no action that could tell it, so it is told where the program tells a failure
    // no window's action caught.
    connect(m_names, &NamePageModel::stopped, this, [this](const QString& reason) {
        hidePopup();
        if (MessageService* messages = GuardedApplication::messages())
            messages->warn(reason);
    });
}

int NameBox::offer(const QString& prefix)
{
    QLineEdit* edit = lineEdit();
    const QString text = edit->text();
    const int cursor = edit->cursorPosition();
    const int selectionStart = edit->selectionStart();
    const int selectionLength = int(edit->selectedText().size());
    // A new list resets the box's entry and text: the person's text and the current entry
    // (none, until the caller chooses one) are put back before anyone hears of it.
    const QSignalBlocker quietBox(this);
    const QSignalBlocker quietEdit(edit);
    bool read = true;
    try {
        m_names->setPrefix(prefix);
    } catch (const DataError&) {
        read = false;
    }
    setCurrentIndex(-1);
    edit->setText(text);
    if (selectionStart >= 0)
        edit->setSelection(selectionStart, selectionLength);
    else
        edit->setCursorPosition(cursor);
    return read && m_names->rowCount() > 0 ? 0 : -1;
}

void NameBox::showPopup()
{
    const QLineEdit* edit = lineEdit();
    const QString typed = edit->hasSelectedText() ? edit->text().left(edit->selectionStart()) : edit->text();
    offer(typed);
    QComboBox::showPopup();
}

} // namespace tervix
