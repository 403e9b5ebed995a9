/*
 * Stores discount cheques, reads them back and prepares their printing. Amounts are text in the
 * record and raw fixed-point integers in the table, so save() and load() convert in opposite
 * directions. Printing works from the stored row, so save() has to come first, and the number it
 * returns is the one to print, since it may differ from the number typed.
 */
#include "receivables/DiscountCheques.h"

#include "data/Codes.h"
#include "data/DataFile.h"
#include "data/FixedPoint.h"
#include "data/StoredValue.h"
#include "data/Transaction.h"
#include "foundation/AmountInWords.h"
#include "reports/FormulaText.h"

namespace tervix::discountcheques {

namespace {

const QString ChequeFile = QStringLiteral("Cheque.Mdb");
constexpr int NumberWidth = 5;

// A text that does not parse gives an empty QVariant and no error; amountText turns a null column
// back into an empty text on load.
QVariant amountValue(const QString& text)
{
    if (auto amount = Money::parse(text))
        return QVariant::fromValue<qlonglong>(amount->raw());
    return {};
}

// The cheque's amount, printed in figures and in words: one that is none of the program's is
// refused naming the cheque.
QString amountText(const QVariant& stored, const QString& number)
{
    if (stored.isNull() || stored.toString().isEmpty())
        return {};
    return storedvalue::money(stored, ChequeFile, QStringLiteral("c1"), number).toPlainString();
}

// Selects a constant and not a column, so a row whose fields are null still counts as present.
bool stored(DataFile& file, const QString& number)
{
    return file.scalar(QStringLiteral("SELECT 1 FROM cheque WHERE CD = ?"), {number}).isValid();
}

} // namespace

QString nextNumber(const DataFolder& folder)
{
    DataFile file(folder, ChequeFile);
    return nextCode(file, QStringLiteral("cheque"), QStringLiteral("CD"), NumberWidth);
}

// The number is compared as passed, without the padding save() applies, so callers give the
// five-digit form such as "00012".
std::optional<DiscountCheque> load(const DataFolder& folder, const QString& number)
{
    DataFile file(folder, ChequeFile);
    Rows q = file.query(
        QStringLiteral("SELECT CD, c1, c2, c3, c4, c5, c6, c7, c8, c9 FROM cheque WHERE CD = ?"), {number});
    if (!q.next())
        return std::nullopt;
    return DiscountCheque{q.value(0).toString(), amountText(q.value(1), q.value(0).toString()),
                          q.value(2).toString(), q.value(3).toString(),
                          q.value(4).toString(), q.value(5).toString(),
                          q.value(6).toString(), q.value(7).toString(),
                          q.value(8).toString(), q.value(9).toString()};
}

QString wordsFrame(const QString& amountText)
{
    QString words;
    // Blanks alone count as no amount. Other text that does not parse goes through parseOrZero and
    // is worded as zero.
    if (!amountText.trimmed().isEmpty())
        words = AmountInWords(Money::parseOrZero(amountText).toPlainString());
    return QStringLiteral("( ") + words + QStringLiteral("' ).");
}

QString save(const DataFolder& folder, const DiscountCheque& cheque, const QString& shownNumber)
{
    // The limit is checked before the file is opened, so an amount beyond it never starts a
    // transaction.
    if (const auto amount = Money::parse(cheque.amount))
        amountlimit::require({*amount});
    DataFile file(folder, ChequeFile);
    Transaction transaction(file);
    QString number = padCode(cheque.number, NumberWidth);
    // Both numbers are padded before they are compared, so "12" and "00012" are the same cheque.
    // With 00012 shown, saving as 00012 updates it; saving as a free 00020 adds a row; saving as
    // 00007 when that exists takes the next number and leaves 00007 alone.
    const bool update =
        !number.isEmpty() && number == padCode(shownNumber, NumberWidth) && stored(file, number);
    if (!update && (number.isEmpty() || stored(file, number)))
        number = nextCode(file, QStringLiteral("cheque"), QStringLiteral("CD"), NumberWidth);
    // The order follows c1 to c9 in both statements below. The number is appended last for the
    // WHERE of the update and put first for CD in the insert.
    const QVariantList fields{amountValue(cheque.amount),
                              cheque.words,
                              cheque.exchange,
                              cheque.payee,
                              cheque.validUntil,
                              cheque.city,
                              cheque.day,
                              cheque.month,
                              cheque.year};
    if (update)
        file.exec(QStringLiteral("UPDATE cheque SET c1 = ?, c2 = ?, c3 = ?, c4 = ?, c5 = ?, c6 = ?, c7 = ?, "
                                 "c8 = ?, c9 = ? WHERE CD = ?"),
                  QVariantList(fields) << number);
    else
        file.exec(QStringLiteral("INSERT INTO cheque (CD, c1, c2, c3, c4, c5, c6, c7, c8, c9) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  QVariantList{number} << fields);
    transaction.commit();
    return number;
}

ReportRequest printRequest(ChequeModel model, const QString& number)
{
    ReportRequest r;
    r.dataFile = QStringLiteral("\\Cheque.Mdb");
    r.templateName =
        model == ChequeModel::One ? QStringLiteral("\\cheque.rpt") : QStringLiteral("\\cheque2.rpt");
    r.selection = formula::fieldEquals(QStringLiteral("cheque"), QStringLiteral("cd"), number);
    r.destination = ReportDestination::Window;
    return r;
}

} // namespace tervix::discountcheques
