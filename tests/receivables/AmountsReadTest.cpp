#include "support/AnotherTool.h"
#include "support/Records.h"
#include "support/RefusedAmounts.h"
#include "support/TempFolder.h"

#include "accounts/AccountEntryStore.h"
#include "data/DataFile.h"
#include "data/StoredAmount.h"
#include "receivables/DiscountCheques.h"
#include "receivables/Receipts.h"

#include <functional>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// A receipt's or a cheque's amount (printed in figures and in words), or what a settlement's record
// puts back on its account when it is reversed, that another tool stored past the files' guards
// (beyond ±999.999.999,99, or the text "12,50"): reading it is refused naming the file, the field
// and the row, as a sum over it is, instead of showing, printing or posting a figure made of it.
TEST(ReceivableAmountsRead, AnAmountTheFilesRefuseIsNamedInsteadOfAFigure)
{
    struct Case
    {
        const char* figure;
        const char* file;
        const char* sql; // as the other tool runs it
        const char* field;
        const char* row; // the row's code in the message
        std::function<void(DataFolder&)> read;
    };
    const auto record = [](DataFolder& f) {
        DataFile receber(f, QStringLiteral("Receber.mdb"));
        AccountEntryStore::settlementRecord(receber, QStringLiteral("Receber.mdb"), QStringLiteral("1"),
                                            QStringLiteral("000001"));
    };
    const QList<Case> cases{
        {"a receipt's amount", "RECI.Mdb", "UPDATE RECI SET R9 = 9999999999901 WHERE CODIGO = '00001'", "R9",
         "00001", [](DataFolder& f) { receipts::load(f, QStringLiteral("00001")); }},
        {"a receipt's amount written as text", "RECI.Mdb",
         "UPDATE RECI SET R9 = '12,50' WHERE CODIGO = '00001'", "R9", "00001",
         [](DataFolder& f) { receipts::load(f, QStringLiteral("00001")); }},
        {"a cheque's amount", "Cheque.Mdb", "UPDATE cheque SET c1 = 9999999999901 WHERE CD = '00001'", "c1",
         "00001", [](DataFolder& f) { discountcheques::load(f, QStringLiteral("00001")); }},
        {"the discount a settlement gave", "Receber.mdb", "UPDATE BAIXA SET C12 = 9999999999901 WHERE ID = 1",
         "C12", "1", record},
        {"the surcharge a settlement took", "Receber.mdb", "UPDATE BAIXA SET C13 = '12,50' WHERE ID = 1",
         "C13", "1", record},
        {"the amount a settlement received", "Receber.mdb",
         "UPDATE BAIXA SET C14 = 9999999999901 WHERE ID = 1", "C14", "1", record},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figure);
        test::TempFolder temp;
        ReceiptRecord receipt;
        receipt.payer = QStringLiteral("MARIA D'ÁVILA");
        receipt.amount = QStringLiteral("150,00");
        ASSERT_EQ(receipts::include(temp.folder(), receipt), receipts::Saved::Done);
        DiscountCheque cheque;
        cheque.amount = QStringLiteral("150,00");
        ASSERT_EQ(discountcheques::save(temp.folder(), cheque, {}), QStringLiteral("00001"));
        test::insertRow(temp.folder(), QStringLiteral("Receber.mdb"), QStringLiteral("BAIXA"),
                        {{QStringLiteral("CODIGO"), QStringLiteral("000001")},
                         {QStringLiteral("TP"), QStringLiteral("A")},
                         {QStringLiteral("C12"), QVariant::fromValue(Money::fromUnits(1))},
                         {QStringLiteral("C13"), QVariant::fromValue(Money::fromUnits(2))},
                         {QStringLiteral("C14"), QVariant::fromValue(Money::fromUnits(150))}});
        EXPECT_NO_THROW(c.read(temp.folder()));
        test::storeAsAnotherTool(temp.file(QString::fromLatin1(c.file)), QString::fromLatin1(c.sql));
        test::expectRefusedNaming([&] { c.read(temp.folder()); }, QString::fromLatin1(c.file),
                                  QString::fromLatin1(c.field), QString::fromLatin1(c.row));
    }
}

} // namespace
