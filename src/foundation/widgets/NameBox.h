#pragma once

#include "data/NamePageModel.h"

#include <QComboBox>

namespace tervix {

class DataFolder;

// An editable box that offers the names of a growing file (the clients, say) without holding
// the file: its list is a NamePageModel, the first page of the names beginning with what is
// typed. It behaves as the program's other editable boxes do under the input conventions:
// each typed letter completes the name from the file (AutoCompleteCombo asks offer()), the rest
// selected; the list dropped down shows the names beginning with the text before the selection,
// the next page as it is scrolled to its end; a name picked is put in the box; a name typed that
// is not in the file stays as typed, for the window to handle. The window reads currentText() as
// with any box. Nothing is read when the window opens. A next page that cannot be read (the file
// damaged, held, gone) empties the list and is told.
class NameBox : public QComboBox
{
    Q_OBJECT
public:
    NameBox(QWidget* parent, const char* name, const DataFolder& folder, NameIndex index);

    // Lists the names beginning with `prefix`, keeping the box's text, its selection and its
    // current entry as they are: returns the row of the first such name, or -1 when none (or the
    // file cannot be read now: the box then completes nothing, as one without a list).
    int offer(const QString& prefix);
    NamePageModel* names() const { return m_names; }

    void showPopup() override;

private:
    NamePageModel* m_names;
};

} // namespace tervix
