#include "cash/CashReports.h"

#include "cash/CashBook.h"

#include "data/DataFile.h"
#include "data/Dates.h"
#include "data/StoredAmount.h"
#include "reports/ReportBuffer.h"

namespace tervix::cashreports {

namespace {

const QString Credit = QStringLiteral("Crédito");
const QString Debit = QStringLiteral("Débito");
const QString BufferFile = QStringLiteral("Rela2.Mdb");
const QString BufferTable = QStringLiteral("Rela2");

// The report buffer emptied, with the cash book attached as `caixa`: its rows are copied by one
// INSERT … SELECT in date order (ties in the order they were written).
std::unique_ptr<ReportBuffer> clearBuffer(const DataFolder& folder)
{
    return ClearReportBuffer(folder, BufferFile, BufferTable,
                             {{QStringLiteral("Caixa.Mdb"), QStringLiteral("caixa")}});
}

// The amount of a debit and the amount of a credit, in that order; zero for the other
// operations (the buffer's amount fields always hold a number). Operations are compared exactly.
// The report adds these up: each is copied through the check a sum makes, so an amount another
// tool left in the cash book as "12,50" or beyond the bound stops the fill naming Caixa.Mdb, A5
// and the entry's code, instead of reaching the buffer as a figure. Binds Debit, Credit.
QString amounts()
{
    const QString amount =
        storedamount::checked(QStringLiteral("CADA"), QStringLiteral("A5"), {}, QStringLiteral("caixa"));
    return QStringLiteral("CASE WHEN A2 = ? THEN %1 ELSE 0 END, CASE WHEN A2 = ? THEN %1 ELSE 0 END")
        .arg(amount);
}
// The row's mark: "C" for a credit, "D" for a debit, '' for any other operation. Binds Credit, Debit.
const QString Mark = QStringLiteral("CASE WHEN A2 = ? THEN 'C' WHEN A2 = ? THEN 'D' ELSE '' END");

// A caption of the cash window read back as an amount; zero when empty.
QVariant captionAmount(const QString& caption)
{
    const auto amount = Money::parse(caption.trimmed());
    return qlonglong(amount ? amount->raw() : 0);
}

} // namespace

QStringList optionTexts()
{
    return {QStringLiteral("COMPLETO"), QStringLiteral("SOMENTE DÉBITOS"), QStringLiteral("SOMENTE CRÉDITOS"),
            QStringLiteral("POR PLANO DE CONTAS GERAL")};
}

std::optional<PeriodOption> optionFromText(const QString& text)
{
    if (text.isEmpty())
        return PeriodOption::Complete;
    const qsizetype i = optionTexts().indexOf(text);
    if (i < 0)
        return std::nullopt;
    return PeriodOption(i);
}

Money balanceBetween(const DataFolder& folder, const QDate& from, const QDate& to)
{
    return CashBook(folder).totalsBetween(from, to).balance();
}

QString plainNumberText(Money amount)
{
    QString text = fixed::format(amount.raw(), 4, false);
    if (text.contains(QLatin1Char(','))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char(',')))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

int fillPeriodBuffer(const DataFolder& folder, const QDate& from, const QDate& to, PeriodOption option,
                     const QString& balanceText)
{
    static const QStringList fields{QStringLiteral("CODIGO"), QStringLiteral("A1"), QStringLiteral("A2"),
                                    QStringLiteral("A3"),     QStringLiteral("A4"), QStringLiteral("A6"),
                                    QStringLiteral("DI"),     QStringLiteral("DF"), QStringLiteral("NOME"),
                                    QStringLiteral("SALDO"),  QStringLiteral("DE"), QStringLiteral("CR"),
                                    QStringLiteral("L")};
    auto buffer = clearBuffer(folder);
    int written = 0;
    if (from.isValid() && to.isValid()) {
        // By account plan the mark is the entry's plan.
        const bool byPlan = option == PeriodOption::ByAccountPlan;
        QVariantList values{dates::bindable(from), dates::bindable(to), captionAmount(balanceText), Debit,
                            Credit};
        if (!byPlan)
            values << Credit << Debit;
        values << dates::bindable(from) << dates::bindable(to);
        QString only;
        if (option == PeriodOption::DebitsOnly || option == PeriodOption::CreditsOnly) {
            only = QStringLiteral(" AND A2 = ?");
            values << (option == PeriodOption::DebitsOnly ? Debit : Credit);
        }
        written =
            buffer->copy(fields,
                         QStringLiteral("SELECT CODIGO, A1, A2, A3, A4, A6, ?, ?, NOME, ?, %1, %2 "
                                        "FROM caixa.CADA WHERE A1 >= ? AND A1 <= ?%3 ORDER BY A1, rowid")
                             .arg(amounts(), byPlan ? QStringLiteral("PLANO") : Mark, only),
                         values);
    }
    buffer->commit();
    return written;
}

ReportRequest periodReport(PeriodOption option)
{
    ReportRequest r;
    r.dataFile = QStringLiteral("\\Rela2.MDB");
    r.templateName =
        option == PeriodOption::ByAccountPlan ? QStringLiteral("\\PLAX.rpt") : QStringLiteral("\\R5.rpt");
    r.destination = ReportDestination::Window;
    return r;
}

int fillDayBuffer(const DataFolder& folder, const QDate& day, const DayCaptions& captions,
                  const QTime& writtenAt)
{
    static const QStringList fields{QStringLiteral("CODIGO"), QStringLiteral("A1"),   QStringLiteral("hora"),
                                    QStringLiteral("A2"),     QStringLiteral("A3"),   QStringLiteral("A4"),
                                    QStringLiteral("A6"),     QStringLiteral("limi"), QStringLiteral("NOME"),
                                    QStringLiteral("SALDO"),  QStringLiteral("sl"),   QStringLiteral("DE"),
                                    QStringLiteral("CR"),     QStringLiteral("L")};
    const QVariant dayBalance = captionAmount(captions.dayBalance);
    auto buffer = clearBuffer(folder);
    int written = 0;
    if (day.isValid())
        written = buffer->copy(
            fields,
            QStringLiteral("SELECT CODIGO, A1, ?, A2, A3, 'Forma: ' || A4, A6 || ' ' || A3, "
                           "?, ?, ?, ?, %1, %2 FROM caixa.CADA WHERE A1 = ? ORDER BY A1, rowid")
                .arg(amounts(), Mark),
            {dates::timeToStored(writtenAt), dayBalance, captions.salonName, dayBalance,
             captionAmount(captions.creditSales), Debit, Credit, Credit, Debit, dates::bindable(day)});
    buffer->commit();
    return written;
}

ReportRequest dayReport()
{
    ReportRequest r;
    r.dataFile = QStringLiteral("\\Rela2.MDB");
    r.templateName = QStringLiteral("\\cx.rpt");
    r.destination = ReportDestination::Window;
    return r;
}

} // namespace tervix::cashreports
