#pragma once

#include <QString>

class QComboBox;

namespace tervix {

struct AppContext;

// What the list editor's input box proposes as its answer.
enum class PickListProposal {
    // The combo's text, whatever it is: confirming a value chosen from the list offers it for
    // deletion.
    ComboText,
    // The combo's text only when it is not a value of the list, letter case ignored (typed to be
    // added): a value the user just chose from the list is not proposed, so confirming the box
    // never offers to delete it. Deleting a value takes typing it.
    NewTextOnly
};

// The title under which the editor tells that a value was deleted.
enum class PickListTitle {
    Program, // the program's own, as the registries' editors tell it
    Editor   // "Cadastro", the editor's own, as the sale closing's payment forms tell it
};

// The small picture button beside a list's combo box: asks for a value in an input box titled
// "Cadastro" (proposing as `proposal` says), adds a new value or offers an existing one for
// deletion ("Confirma exclusão: VALOR?"), then reloads the combo's list with its text empty.
void EditPickList(AppContext& context, const QString& file, QComboBox* combo, const QString& prompt,
                  bool upperCase, PickListProposal proposal = PickListProposal::ComboText,
                  PickListTitle deletedTitle = PickListTitle::Program);

// Fills a combo box with a list, as the windows do when they open.
void LoadPickList(AppContext& context, const QString& file, QComboBox* combo);

} // namespace tervix
