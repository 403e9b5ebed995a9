/*
 * Fills a combo box from a list file and lets the user add or delete one value through an input
 * box. picklist::edit does the change and asks for confirmation through a callback; after a change
 * the combo is filled again from the file. A DataError ends as a warning to the user.
 */
#include "catalogue/widgets/EditPickList.h"

#include "catalogue/PickList.h"
#include "data/DataError.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"

#include <QComboBox>

namespace tervix {

void LoadPickList(AppContext& context, const QString& file, QComboBox* combo)
{
    combo->clear();
    try {
        combo->addItems(picklist::read(context.folder, file));
    } catch (const DataError& e) {
        context.messages.warn(e.message());
    }
    // Adding items to an empty combo selects the first one, so the selection and the text are
    // cleared afterwards.
    combo->setCurrentIndex(-1);
    combo->setCurrentText(QString());
}

void EditPickList(AppContext& context, const QString& file, QComboBox* combo, const QString& prompt,
                  bool upperCase, PickListProposal proposal, PickListTitle deletedTitle)
{
    const QString title = QStringLiteral("Cadastro");
    QString proposed = combo->currentText();
    // Qt::MatchFixedString ignores letter case, so "ana" counts as the listed "ANA" and is not
    // proposed.
    if (proposal == PickListProposal::NewTextOnly && combo->findText(proposed, Qt::MatchFixedString) >= 0)
        proposed.clear();
    const auto answer = context.messages.input(prompt, title, proposed);
    // A cancelled box and an empty answer both end here, with the combo left as it was.
    if (!answer || answer->isEmpty())
        return;
    try {
        const auto done = picklist::edit(context.folder, file, *answer, upperCase, [&] {
            return context.messages.show(QStringLiteral("Confirma exclusão: %1?").arg(*answer),
                                         MessageService::Buttons::YesNo, MessageService::Icon::Question,
                                         title) == MessageService::Answer::Yes;
        });
        // Without a change the combo is not reloaded, so its text stays.
        if (done == picklist::Edit::Nothing)
            return;
        if (done == picklist::Edit::Deleted)
            context.messages.show(QStringLiteral("Operação realizada com sucesso."),
                                  MessageService::Buttons::Ok, MessageService::Icon::Information,
                                  deletedTitle == PickListTitle::Editor ? title : QString());
    } catch (const DataError& e) {
        context.messages.warn(e.message());
        return;
    }
    LoadPickList(context, file, combo);
}

} // namespace tervix
