/*
 * Keeps receipts in one table, offers the lists and payer data used to fill them in, and prepares
 * their printing. A single column list, Fields, drives reading, inserting and updating, so the
 * order of values() and of the indexes in load() must follow it exactly. include() and alter()
 * convert the record before opening the file, then check the number and write within one
 * transaction. Expected conflicts come back as a result, while an amount beyond the limit throws.
 */
#include "receivables/Receipts.h"

#include "data/Codes.h"
#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/Dates.h"
#include "data/FixedPoint.h"
#include "data/StoredValue.h"
#include "data/Transaction.h"
#include "foundation/SalonProfile.h"
#include "foundation/TaxpayerNumbers.h"
#include "reports/FormulaText.h"

namespace tervix::receipts {

namespace {

const QString ReceiptFile = QStringLiteral("RECI.Mdb");
constexpr int NumberWidth = 5;
// Nineteen columns: twelve typed ones, R2 to R13, then seven for the issuer, R15 to R21. Adding
// one means changing values(), load() and the placeholder count in include() as well.
const QString Fields = QStringLiteral("R2, R3, R4, R5, R6, R7, R8, R9, R10, R11, R12, R13, "
                                      "R15, R16, R17, R18, R19, R20, R21");

QVariantList values(const ReceiptRecord& r)
{
    // Stays null when the amount does not parse, so such a receipt is stored without a figure and
    // loads with an empty amount.
    QVariant amount;
    if (auto parsed = Money::parse(r.amount)) {
        if (!amountlimit::fits(*parsed))
            throw DataError(amountlimit::refusal());
        amount = QVariant::fromValue<qlonglong>(parsed->raw());
    }
    QVariantList v{r.payer,     r.taxNumber, dates::bindable(dates::fromDisplay(r.date)),
                   r.address,   r.district,  r.city,
                   r.state,     amount,      r.words,
                   r.reference, r.cheque,    r.receivedBy};
    // value(i) gives an empty text past the end of the list, so a short issuer list still fills
    // all seven columns and keeps the bindings aligned.
    for (int i = 0; i < 7; ++i)
        v << r.issuer.value(i);
    return v;
}

bool stored(DataFile& file, const QString& number)
{
    return file.scalar(QStringLiteral("SELECT 1 FROM RECI WHERE CODIGO = ?"), {number}).isValid();
}

// The two-space gap appears just between two filled parts: "Santos" and "SP" give "Santos  SP",
// while a missing part leaves the other alone.
QString joined(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return a + b;
    return a + QStringLiteral("  ") + b;
}

} // namespace

QString nextNumber(const DataFolder& folder)
{
    DataFile file(folder, ReceiptFile);
    return nextCode(file, QStringLiteral("RECI"), QStringLiteral("CODIGO"), NumberWidth);
}

// CODIGO is column 0, so each entry of Fields sits one place further on: R2 is index 1 and the
// amount, R9, is index 8. The number is matched as passed, without padding.
std::optional<ReceiptRecord> load(const DataFolder& folder, const QString& number)
{
    DataFile file(folder, ReceiptFile);
    Rows q =
        file.query(QStringLiteral("SELECT CODIGO, %1 FROM RECI WHERE CODIGO = ?").arg(Fields), {number});
    if (!q.next())
        return std::nullopt;
    ReceiptRecord r;
    r.number = q.value(0).toString();
    r.payer = q.value(1).toString();
    r.taxNumber = q.value(2).toString();
    r.date = dates::storedToDisplay(q.value(3).toString());
    r.address = q.value(4).toString();
    r.district = q.value(5).toString();
    r.city = q.value(6).toString();
    r.state = q.value(7).toString();
    // The amount is printed in figures and in words: one that is none of the program's is refused
    // naming the receipt.
    if (!q.value(8).isNull() && !q.value(8).toString().isEmpty())
        r.amount =
            storedvalue::money(q.value(8), ReceiptFile, QStringLiteral("R9"), r.number).toPlainString();
    r.words = q.value(9).toString();
    r.reference = q.value(10).toString();
    r.cheque = q.value(11).toString();
    r.receivedBy = q.value(12).toString();
    // Indexes 13 to 19 are R15 to R21, appended in the order issuerOf() produces.
    for (int i = 13; i < 20; ++i)
        r.issuer << q.value(i).toString();
    return r;
}

// The order is the storage order of R15 to R21. City and state share one entry, which keeps the
// list at seven.
QStringList issuerOf(const SalonProfile& salon)
{
    return {salon.name,     salon.phone,    salon.fax,
            salon.address,  salon.district, joined(salon.city, salon.state),
            salon.taxNumber};
}

QStringList states()
{
    return QStringLiteral("AC AL AM AP BA CE DF ES EX GO MA MG MS MT PA PB PE PI PR RJ RN RR RS SC SE SP TO")
        .split(QLatin1Char(' '));
}

QStringList receivers(const DataFolder& folder)
{
    DataFile file(folder, QStringLiteral("SALA.Mdb"));
    return file.column(QStringLiteral("SELECT X2 FROM sala ORDER BY X2"));
}

QStringList payers(const DataFolder& folder)
{
    DataFile file(folder, QStringLiteral("CADA.Mdb"));
    return file.column(QStringLiteral("SELECT A1 FROM CADA ORDER BY A1"));
}

// Matches the name exactly and uses one row at most, even when several clients share it.
std::optional<ReceiptPayer> payer(const DataFolder& folder, const QString& name)
{
    DataFile file(folder, QStringLiteral("CADA.Mdb"));
    Rows q = file.query(
        QStringLiteral("SELECT A9, A11, A12, A13, A23, A24 FROM CADA WHERE A1 = ? LIMIT 1"), {name});
    if (!q.next())
        return std::nullopt;
    ReceiptPayer p{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                   std::nullopt};
    // A23 is the first candidate and a filled A24 replaces it. With A23 null and A24 empty the tax
    // number stays unset, which callers can tell apart from an empty text.
    if (!q.value(4).isNull())
        p.taxNumber = q.value(4).toString();
    if (!q.value(5).toString().isEmpty())
        p.taxNumber = q.value(5).toString();
    // Eleven characters is the length of a bare CPF, so a number of that length gets the CPF
    // punctuation; other lengths stay as stored.
    if (p.taxNumber && p.taxNumber->size() == 11)
        p.taxNumber = FormatCpf(*p.taxNumber);
    return p;
}

// Writes the final number through the pointer only after the commit, so on NumberTaken the
// caller's variable is unchanged. The pointer may be null.
Saved include(const DataFolder& folder, const ReceiptRecord& receipt, QString* number)
{
    const QVariantList typed = values(receipt); // refuses an amount beyond the bound first
    DataFile file(folder, ReceiptFile);
    Transaction transaction(file);
    QString code = padCode(receipt.number, NumberWidth);
    // A blank number takes the next code. A typed number that is already in use is refused and not
    // renumbered, so the user decides what happens.
    if (code.isEmpty())
        code = nextCode(file, QStringLiteral("RECI"), QStringLiteral("CODIGO"), NumberWidth);
    else if (stored(file, code))
        return Saved::NumberTaken;
    // One placeholder for CODIGO plus nineteen for Fields makes twenty, matching the code followed
    // by the values.
    file.exec(QStringLiteral("INSERT INTO RECI (CODIGO, %1) VALUES (?%2)")
                  .arg(Fields, QStringLiteral(", ?").repeated(19)),
              QVariantList{code} << typed);
    transaction.commit();
    if (number)
        *number = code;
    return Saved::Done;
}

Saved alter(const DataFolder& folder, const ReceiptRecord& receipt)
{
    const QVariantList typed = values(receipt); // refuses an amount beyond the bound first
    DataFile file(folder, ReceiptFile);
    Transaction transaction(file);
    const QString code = padCode(receipt.number, NumberWidth);
    // Unlike include(), this needs the number to exist already and returns before writing when it
    // does not.
    if (code.isEmpty() || !stored(file, code))
        return Saved::NotStored;
    QString assignments = Fields;
    // Each comma becomes " = ?,", so "R2, R3" turns into "R2 = ?, R3". The last column has no
    // comma after it and gets its " = ?" from the statement text. The code is bound last, for the
    // WHERE.
    assignments.replace(QStringLiteral(","), QStringLiteral(" = ?,"));
    file.exec(QStringLiteral("UPDATE RECI SET %1 = ? WHERE CODIGO = ?").arg(assignments), QVariantList(typed)
                                                                                              << code);
    transaction.commit();
    return Saved::Done;
}

// Returns false without deleting when no receipt has the padded number, so the caller can tell a
// missing receipt from a removed one.
bool remove(const DataFolder& folder, const QString& number)
{
    DataFile file(folder, ReceiptFile);
    Transaction transaction(file);
    const QString code = padCode(number, NumberWidth);
    if (!stored(file, code))
        return false;
    file.exec(QStringLiteral("DELETE FROM RECI WHERE CODIGO = ?"), {code});
    transaction.commit();
    return true;
}

// Describes the report without checking that the receipt exists. The number goes into the
// selection as passed, so it should be the stored form that include() hands back.
ReportRequest printRequest(const QString& number)
{
    ReportRequest r;
    r.dataFile = QStringLiteral("\\RECI.Mdb");
    r.templateName = QStringLiteral("\\RECI.rpt");
    r.selection = formula::fieldEquals(QStringLiteral("RECI"), QStringLiteral("CODIGO"), number);
    r.destination = ReportDestination::Window;
    return r;
}

} // namespace tervix::receipts
