#pragma once

#include <QString>

class QComboBox;

namespace tervix {

struct AppContext;

// The small picture button beside a list's combo box: asks for a value in an input box titled
// "Cadastro" (proposing the combo's text), adds a new value or offers an existing one for
// deletion ("Confirma exclusão: VALOR?"), then reloads the combo's list with its text empty.
void EditPickList(AppContext& context, const QString& file, QComboBox* combo, const QString& prompt,
                  bool upperCase);

// Fills a combo box with a list, as the windows do when they open.
void LoadPickList(AppContext& context, const QString& file, QComboBox* combo);

} // namespace tervix
