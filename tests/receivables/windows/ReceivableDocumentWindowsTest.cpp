/*
 * Opens the report, cheque and receipt windows through the window registry and uses them by keys
 * and clicks. Printed or previewed documents end in a recorder, so a test can read their text and
 * tell which of the two was asked for. Saved data is read back from the files with SQL. The
 * fixture sets the recorder, the date and the issuer's data before a window opens, because the
 * windows fill their fields from them on opening.
 */
#include "support/RecordingReports.h"
#include "support/Records.h"
#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "data/DataFile.h"
#include "foundation/MessageService.h"
#include "receivables/DiscountCheques.h"
#include "receivables/windows/RECIBO.h"
#include "receivables/windows/RECIMPE.h"
#include "receivables/windows/ReceivableDocumentWindows.h"
#include "receivables/windows/cheque.h"
#include "reports/ReportDocument.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace tervix;
using test::child;
using test::click;

namespace {

// Gives each test its own folder, messages and report recorder.
struct ReceivableDocumentWindowsTest : ::testing::Test
{
    test::TestContext ctx;
    test::RecordingReports reports;

    void SetUp() override
    {
        // The context keeps a plain pointer to the recorder, which therefore has to be in place
        // before a window sends a report.
        ctx.context.reports = &reports;
        // Fixes today's date, from which the windows take their first dates.
        ctx.clock.setDate(QDate(2024, 3, 20));
        // Without this the registry could not open the windows by the names the tests use.
        registerReceivableDocumentWindows(ctx.windows);
        // The business data shown on receipts and cheques. The folder path in comp sits beside the
        // street address in END, so the receipt test can tell which of the two was read.
        test::insertRow(ctx.folder(), QStringLiteral("C15.Mdb"), QStringLiteral("C15"),
                        {{QStringLiteral("NOME"), QStringLiteral("SALÃO BELA")},
                         {QStringLiteral("END"), QStringLiteral("RUA DAS FLORES, 10")},
                         {QStringLiteral("comp"), QStringLiteral("C:\\Outlook")},
                         {QStringLiteral("CIDADE"), QStringLiteral("SANTOS")},
                         {QStringLiteral("UF"), QStringLiteral("SP")}});
    }

    // Types into a field reached with the mouse, then leaves it with Tab, as the user does.
    static void type(QWidget* field, const QString& keys)
    {
        // The keys go to the widget that has the focus, which may be another one if the field
        // passes its focus on. The closing Tab matters: formatting, completion and lookups happen
        // when a field is left.
        field->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(QApplication::focusWidget(), keys);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }

    QStringList rows(const char* file, const char* sql)
    {
        // Takes a query with one column, which is why the tests join several fields with '|'. The
        // file is opened for each call and closed on return.
        DataFile f(ctx.folder(), QString::fromLatin1(file));
        return f.column(QString::fromLatin1(sql));
    }
};

// The client filter comes from another window, the search, so the report depends on that window
// being open. The filter is tested first without it and then with it.
TEST_F(ReceivableDocumentWindowsTest, ReportsTakeTheSearchFilterAndKeepTheWindowWhenItIsEmpty)
{
    // The descriptions CORTE and ESCOVA tell the two accounts apart in the printed text. The
    // apostrophe in the client's name must not break the filter.
    test::addReceivable(ctx.folder(), QStringLiteral("000001"), QStringLiteral("D'ÁVILA"), QDate(2024, 3, 10),
                        Money::fromUnits(80), QStringLiteral("A"),
                        {{QStringLiteral("C9"), QStringLiteral("CORTE")}});
    test::addReceivable(ctx.folder(), QStringLiteral("000002"), QStringLiteral("MARIA"), QDate(2024, 3, 12),
                        Money::fromUnits(90), QStringLiteral("A"),
                        {{QStringLiteral("C9"), QStringLiteral("ESCOVA")}});

    auto* w = qobject_cast<RECIMPE*>(ctx.windows.open(QStringLiteral("RECIMPE")));
    ASSERT_TRUE(w);
    // The window must be active for its fields to take the focus that typing relies on.
    ASSERT_TRUE(test::activate(w));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Contas a Receber -> Relatórios"));
    EXPECT_EQ(w->D1->text(), QStringLiteral("20/03/2024"));

    // Nothing marked: nothing asked, nothing run.
    click(w, "SSCommand7");
    EXPECT_TRUE(ctx.messages.texts().isEmpty());
    EXPECT_TRUE(reports.sent().isEmpty());

    // A date that is no date becomes today's when left.
    type(w->D1, QStringLiteral("31022024"));
    EXPECT_EQ(w->D1->text(), QStringLiteral("20/03/2024"));
    // The range covers both accounts, due on 10 and 12 March, so what is missing from the report
    // later is due to the client filter.
    type(w->D1, QStringLiteral("01032024"));
    type(w->D2, QStringLiteral("31032024"));

    // By client, with the search window closed: told, and the window stays with its choices.
    child<QRadioButton>(w, "Option2")->click();
    click(w, "SSCommand7");
    EXPECT_EQ(ctx.messages.last(),
              QStringLiteral("Selecione o cliente, na tela de busca antes da impressão."));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->Options[1]->isChecked());
    EXPECT_TRUE(reports.sent().isEmpty());

    // The search window's client field, as the user left it.
    ctx.windows.add(QStringLiteral("recbus"), [](AppContext&, QWidget* parent) {
        // A bare widget with a combo box named c6 is enough, because the report window finds the
        // client by object name and not through the search's own class.
        auto* search = new QWidget(parent);
        auto* client = new QComboBox(search);
        client->setObjectName(QStringLiteral("c6"));
        client->setEditable(true);
        return search;
    });
    QWidget* search = ctx.windows.open(QStringLiteral("recbus"));
    QTest::keyClicks(search->findChild<QComboBox*>(QStringLiteral("c6")), QStringLiteral("D'ÁVILA"));

    // No to the preview question does not cancel: the report goes straight to the printer. Cancel,
    // used further down, is the answer that stops it.
    ctx.messages.answer(MessageService::Answer::No);
    click(w, "SSCommand7");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Deseja visualizar a impressão?"));
    // Asserted, since the lines below read the last report sent.
    ASSERT_EQ(reports.sent().size(), 1);
    EXPECT_TRUE(reports.sent().last().printed);
    const QString text = test::renderedText(*reports.last());
    EXPECT_TRUE(text.contains(QStringLiteral("CORTE"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("ESCOVA"))) << text.toStdString();

    // Without a filter, previewed; Cancel runs nothing.
    w->Options[0]->click();
    ctx.messages.answer(MessageService::Answer::Cancel);
    click(w, "SSCommand7");
    EXPECT_EQ(reports.sent().size(), 1);
    // With no answer set the question goes through as Yes, so this report is previewed and not
    // printed.
    click(w, "SSCommand7");
    ASSERT_EQ(reports.sent().size(), 2);
    EXPECT_FALSE(reports.sent().last().printed);
    // The account of the other client is back, now that the filter is off.
    EXPECT_TRUE(test::renderedText(*reports.last()).contains(QStringLiteral("ESCOVA")));
}

TEST_F(ReceivableDocumentWindowsTest, ChequeSavesPlaceAndDateAndPrintsTheAmountInWords)
{
    // A client whose name begins with ANA shows later that a short payee is not completed to it.
    test::addClient(ctx.folder(), QStringLiteral("00001"), QStringLiteral("ANA D'ÁVILA"));
    auto* w = qobject_cast<cheque*>(ctx.windows.open(QStringLiteral("cheque")));
    ASSERT_TRUE(w);
    ASSERT_TRUE(test::activate(w));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cheque - Vale Desconto"));
    EXPECT_EQ(w->CD->text(), QStringLiteral("00001"));
    // The place comes from the city in the issuer's data, and the day, month and year come from
    // the fixed date.
    EXPECT_EQ(w->c6->text(), QStringLiteral("SANTOS"));
    EXPECT_EQ(w->c7->text(), QStringLiteral("20"));
    EXPECT_EQ(w->c8->text(), QStringLiteral("Março"));
    EXPECT_EQ(w->c9->text(), QStringLiteral("2024"));

    // Without an amount nothing is printed; the window asks for the data first.
    click(w, "Command4");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Primeiro entre com as informações."));
    EXPECT_TRUE(reports.sent().isEmpty());

    // The point is turned into the decimal comma and the letter is dropped, giving 1234,56.
    type(w->C1, QStringLiteral("1234.56x"));
    EXPECT_EQ(w->C1->text(), QStringLiteral("1234,56"));
    // The whole text is compared, so its spacing and punctuation are part of what the test holds
    // fixed.
    EXPECT_EQ(w->C2->text(),
              QStringLiteral("( Hum mil,duzentos e trinta e quatro reais e cinquenta e seis centavos.' )."));
    type(w->c3, QStringLiteral("UMA ESCOVA"));
    type(w->c4, QStringLiteral("ANA")); // a payee typed stays as typed
    EXPECT_EQ(w->c4->currentText(), QStringLiteral("ANA"));

    click(w, "Command4"); // model 1 also keeps the place and the date
    EXPECT_EQ(rows("Cheque.Mdb",
                   "SELECT CD || '|' || c4 || '|' || c6 || '|' || c7 || '|' || c8 || '|' || c9 FROM cheque"),
              QStringList{QStringLiteral("00001|ANA|SANTOS|20|Março|2024")});
    ASSERT_EQ(reports.sent().size(), 1);
    // Runs of spaces and line breaks are collapsed first, so the check does not depend on how the
    // lines were laid out.
    const QString text = test::renderedText(*reports.last()).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Hum mil,duzentos e trinta e quatro reais e cinquenta e seis")))
        << text.toStdString();
    // On paper the amount has its thousands point, unlike the 1234,56 in the field.
    EXPECT_TRUE(text.contains(QStringLiteral("1.234,56"))) << text.toStdString();

    // Printing again updates the same cheque; model 2 prints the place and date.
    type(w->c4, QStringLiteral("BIA"));
    w->dfdf->trigger();
    EXPECT_EQ(rows("Cheque.Mdb", "SELECT CD || '|' || c4 FROM cheque"),
              QStringList{QStringLiteral("00001|BIA")});
    ASSERT_EQ(reports.sent().size(), 2);
    EXPECT_TRUE(test::renderedText(*reports.last())
                    .simplified()
                    .contains(QStringLiteral("SANTOS, 20 de Março de 2024")));

    // A typed number that is stored brings its cheque back.
    type(w->C1, QStringLiteral("5"));
    // The 1 is padded to 00001 on leaving the field. The amount was changed just before, so its
    // return to 1234,56 shows that it was read from the file.
    type(w->CD, QStringLiteral("1"));
    EXPECT_EQ(w->CD->text(), QStringLiteral("00001"));
    EXPECT_EQ(w->C1->text(), QStringLiteral("1234,56"));
    EXPECT_EQ(w->c4->currentText(), QStringLiteral("BIA"));
}

// The number shown on opening is a proposal and reserves nothing. If it is taken by the time of
// the first save, the cheque moves to the next number instead of overwriting the other one.
TEST_F(ReceivableDocumentWindowsTest, ChequeWhoseNumberWasTakenMeanwhileGoesUnderTheNextOne)
{
    auto* w = qobject_cast<cheque*>(ctx.windows.open(QStringLiteral("cheque")));
    ASSERT_TRUE(w);
    ASSERT_TRUE(test::activate(w));
    EXPECT_EQ(w->CD->text(), QStringLiteral("00001"));
    // Another station issues cheque 00001 while this one is being typed.
    DiscountCheque other;
    other.number = QStringLiteral("00001");
    other.amount = QStringLiteral("10");
    other.payee = QStringLiteral("CAIO");
    // Written past the window, which still shows 00001 as its own number.
    discountcheques::save(ctx.folder(), other, {});

    type(w->C1, QStringLiteral("20"));
    type(w->c4, QStringLiteral("DORA"));
    click(w, "Command17");
    // The window also adopts the new number, so the second click below finds its own cheque and
    // the count stays at two.
    EXPECT_EQ(w->CD->text(), QStringLiteral("00002"));
    EXPECT_EQ(rows("Cheque.Mdb", "SELECT CD || '|' || c4 FROM cheque ORDER BY CD"),
              (QStringList{QStringLiteral("00001|CAIO"), QStringLiteral("00002|DORA")}));
    // Printing again updates its own cheque.
    click(w, "Command17");
    EXPECT_EQ(rows("Cheque.Mdb", "SELECT count(*) FROM cheque"), QStringList{QStringLiteral("2")});
}

// Follows one receipt from lookup through a refused save, saving, printing and reloading to
// deletion, so each part relies on the state the one before it left.
TEST_F(ReceivableDocumentWindowsTest, ReceiptIsReachedThroughTheRegistryAndNumbersNeverCollide)
{
    // The client whose address, state and document number fill the receipt once the name is
    // entered.
    test::insertRow(ctx.folder(), QStringLiteral("CADA.Mdb"), QStringLiteral("CADA"),
                    {{QStringLiteral("A1"), QStringLiteral("D'ÁVILA")},
                     {QStringLiteral("A9"), QStringLiteral("RUA B, 5")},
                     {QStringLiteral("A12"), QStringLiteral("SANTOS")},
                     {QStringLiteral("A13"), QStringLiteral("SP")},
                     {QStringLiteral("A23"), QStringLiteral("12345678909")}});
    test::insertRow(ctx.folder(), QStringLiteral("SALA.Mdb"), QStringLiteral("sala"),
                    {{QStringLiteral("X2"), QStringLiteral("JOANA")}});

    auto* w = qobject_cast<RECIBO*>(ctx.windows.open(QStringLiteral("RECIBO")));
    ASSERT_TRUE(w);
    ASSERT_TRUE(test::activate(w));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Recibo"));
    EXPECT_EQ(w->R1->text(), QStringLiteral("00001"));
    EXPECT_EQ(w->R4->text(), QStringLiteral("20/03/2024"));
    EXPECT_EQ(w->Issuer[0]->text(), QStringLiteral("SALÃO BELA"));
    EXPECT_EQ(w->Issuer[3]->text(), QStringLiteral("RUA DAS FLORES, 10")); // not the mail folder
    // City and state share one line, joined by two spaces.
    EXPECT_EQ(w->Issuer[5]->text(), QStringLiteral("SANTOS  SP"));
    EXPECT_EQ(w->R8->count(), 27);

    // Leaving the name field looks the client up: the eleven digits stored plain appear with
    // points and a dash, and address and state follow.
    type(w->R2, QStringLiteral("D'ÁVILA"));
    EXPECT_EQ(w->R3->text(), QStringLiteral("123.456.789-09"));
    EXPECT_EQ(w->R5->text(), QStringLiteral("RUA B, 5"));
    EXPECT_EQ(w->R8->currentText(), QStringLiteral("SP"));
    type(w->R9, QStringLiteral("150"));
    EXPECT_EQ(w->R10->text(), QStringLiteral("( Cento e cinquenta reais.' )."));
    // Typed without type(), because a QPlainTextEdit by default takes Tab as text and would keep
    // it in the description.
    w->R11->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(w->R11, QStringLiteral("PACOTE NOIVA"));

    click(w, "SSCommand1");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("O campo [Recebido por], não pode ficar em branco."));
    // The focus is moved to the missing field, which lets the test go on typing there without
    // setting it.
    EXPECT_EQ(QApplication::focusWidget(), w->R13);
    EXPECT_TRUE(rows("RECI.Mdb", "SELECT CODIGO FROM RECI").isEmpty());
    QTest::keyClicks(w->R13, QStringLiteral("JOANA"));

    click(w, "SSCommand1");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Inclusão realizada com sucesso."));
    // Saving the same number again is refused, so the file keeps a single row, as the query below
    // shows.
    click(w, "SSCommand1");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Este recibo já foi incluido, [Verifique]."));
    // The amount is stored in ten-thousandths, 150,00 as 1500000, and the date in year-month-day
    // order. The issuer's address is stored with the receipt.
    EXPECT_EQ(
        rows("RECI.Mdb", "SELECT CODIGO || '|' || R2 || '|' || R4 || '|' || R9 || '|' || R18 FROM RECI"),
        QStringList{QStringLiteral("00001|D'ÁVILA|2024-03-20|1500000|RUA DAS FLORES, 10")});

    click(w, "SSCommand7");
    ASSERT_EQ(reports.sent().size(), 1);
    const QString text = test::renderedText(*reports.last()).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Recebemos de D'ÁVILA"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("150,00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("PACOTE NOIVA"))) << text.toStdString();

    // Clears the window and proposes the number after the one saved.
    click(w, "SSCommand2");
    EXPECT_EQ(w->R1->text(), QStringLiteral("00002"));
    EXPECT_TRUE(w->R2->currentText().isEmpty());
    // Padded to 00001, which is stored, so that receipt is loaded back into the cleared fields.
    type(w->R1, QStringLiteral("1"));
    EXPECT_EQ(w->R1->text(), QStringLiteral("00001"));
    EXPECT_EQ(w->R2->currentText(), QStringLiteral("D'ÁVILA"));
    EXPECT_EQ(w->R11->toPlainText(), QStringLiteral("PACOTE NOIVA"));

    // Holds for one question: the first click keeps the receipt, and the second, with no answer
    // set, deletes it.
    ctx.messages.answer(MessageService::Answer::No);
    click(w, "SSCommand5");
    EXPECT_EQ(rows("RECI.Mdb", "SELECT CODIGO FROM RECI").size(), 1);
    click(w, "SSCommand5");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Exclusão realizada com sucesso."));
    EXPECT_TRUE(rows("RECI.Mdb", "SELECT CODIGO FROM RECI").isEmpty());
    // With no receipt left in the file the proposed number goes back to 00001.
    EXPECT_EQ(w->R1->text(), QStringLiteral("00001"));
}

} // namespace
