#pragma once

#include <QColor>

class QAbstractItemView;
class QComboBox;
class QHeaderView;
class QWidget;

namespace tervix {

// The program writes colours as &HBBGGRR: vbColor(0xC0FFFF) is the light yellow of a field
// being typed into, vbColor(0xFFFF00) the cyan of the grid stripes.
QColor vbColor(quint32 bbggrr);
inline constexpr quint32 FieldEntryColor = 0xC0FFFF;
inline constexpr quint32 FieldExitColor = 0xFFFFFF;
inline constexpr quint32 GridStripeColor = 0xFFFF00;

// Completes the typed prefix from the combo's own list (first entry, ignoring case), or from the
// file of a NameBox. `keyCode`
// is the typed character; set to 0 when the completion consumed it. Returns true then.
bool AutoCompleteCombo(QComboBox* combo, int& keyCode);
// Enter (13) moves the focus to the next field, after the current key event: sets the code to 0.
void EnterAsTab(QWidget* window, int& keyCode);
// Centres a window on its screen once its size is known: a window not shown yet is placed as it
// first shows, when its layout has sized it. A window larger than the screen's free area is made
// to fit it. At that first showing every grid heading of the window gets room for its text too
// (FitHeaderTexts).
void CenterForm(QWidget* window);
// Widens each column of a horizontal header that is narrower than its heading, now and whenever
// the columns or their headings change; headings are drawn from the left.
void FitHeaderTexts(QHeaderView* header);
// First data row in the grid's background, the second in the stripe colour, and so on.
void StripeGrid(QAbstractItemView* grid, const QColor& stripe = vbColor(GridStripeColor));

} // namespace tervix
