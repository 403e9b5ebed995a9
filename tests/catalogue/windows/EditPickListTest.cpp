/*
 * Runs EditPickList through one whole conversation: an addition, a refused deletion, a confirmed
 * deletion and a cancelled input. The replies are queued in the message service before each call,
 * and the call then uses them up without waiting for a user. The steps build on each other through
 * the same file and combo.
 */
#include "support/TestContext.h"

#include "catalogue/PickList.h"
#include "catalogue/widgets/EditPickList.h"

#include <QComboBox>

#include <gtest/gtest.h>

using namespace tervix;

TEST(EditPickList, AsksAddsOffersDeletionAndReloadsTheCombo)
{
    test::TestContext t;
    QComboBox combo;
    combo.setEditable(true);
    const QString prompt = QStringLiteral("Digite o novo grupo e clique no botão OK ");
    const QString file = QStringLiteral("grupo.mdb");

    t.messages.answerInput(QStringLiteral("shampoo"));
    EditPickList(t.context, file, &combo, prompt, true);
    EXPECT_EQ(t.messages.prompts(), QStringList{prompt});
    EXPECT_TRUE(t.messages.texts().isEmpty()); // an addition says nothing
    ASSERT_EQ(combo.count(), 1);
    // The last argument asks for capitals, so shampoo is stored and listed as SHAMPOO.
    EXPECT_EQ(combo.itemText(0), QStringLiteral("SHAMPOO"));
    EXPECT_EQ(combo.currentText(), QString());

    // The combo's text is proposed; confirming it offers the value for deletion.
    combo.setCurrentText(QStringLiteral("SHAMPOO"));
    // No input is queued, so the prompt returns the proposed SHAMPOO, and only the question after
    // it needs an answer.
    t.messages.answer(MessageService::Answer::No);
    EditPickList(t.context, file, &combo, prompt, true);
    EXPECT_EQ(t.messages.last(), QStringLiteral("Confirma exclusão: SHAMPOO?"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("SHAMPOO"));
    EXPECT_EQ(picklist::read(t.folder(), file), QStringList{"SHAMPOO"});

    t.messages.answerInput(QStringLiteral("Shampoo"));
    t.messages.answer(MessageService::Answer::Yes);
    EditPickList(t.context, file, &combo, prompt, true);
    // The texts pile up over the calls, so mid(1) skips the question answered with No. The new
    // question shows the value as typed, not as stored.
    EXPECT_EQ(t.messages.texts().mid(1),
              (QStringList{"Confirma exclusão: Shampoo?", "Operação realizada com sucesso."}));
    EXPECT_TRUE(t.messages.shown().last().title.isEmpty()); // the program's own title
    EXPECT_EQ(combo.count(), 0);
    EXPECT_TRUE(picklist::read(t.folder(), file).isEmpty());

    // Cancelling changes nothing.
    t.messages.answerInput(std::nullopt);
    EditPickList(t.context, file, &combo, prompt, true);
    EXPECT_TRUE(picklist::read(t.folder(), file).isEmpty());
}
