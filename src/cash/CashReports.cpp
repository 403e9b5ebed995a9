#include "cash/CashReports.h"

#include "data/DataFile.h"
#include "data/Dates.h"
#include "reports/ReportBuffer.h"

#include <QSqlQuery>

namespace tervix::cashreports {

namespace {

const QString Credit = QStringLiteral("Crédito");
const QString Debit = QStringLiteral("Débito");
const QString CashFile = QStringLiteral("Caixa.Mdb");
const QString BufferFile = QStringLiteral("Rela2.Mdb");
const QString BufferTable = QStringLiteral("Rela2");

// One cash entry as stored; amounts stay raw ten-thousandths, dates ISO text.
struct StoredEntry
{
    QVariant code, date, operation, document, form, amount, history, plan, name;
};

// The entries dated from `from` through `to`, in date order (ties in the order they were written).
QList<StoredEntry> entriesBetween(const DataFolder& folder, const QDate& from, const QDate& to)
{
    QList<StoredEntry> entries;
    if (!from.isValid() || !to.isValid())
        return entries;
    DataFile cash(folder, CashFile);
    QSqlQuery q = cash.query(QStringLiteral("SELECT CODIGO, A1, A2, A3, A4, A5, A6, PLANO, NOME FROM CADA "
                                            "WHERE A1 >= ? AND A1 <= ? ORDER BY A1, rowid"),
                             {dates::bindable(from), dates::bindable(to)});
    while (q.next())
        entries << StoredEntry{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4),
                               q.value(5), q.value(6), q.value(7), q.value(8)};
    return entries;
}

// The buffer's amount fields always hold a number: an amount a row does not carry is zero.
const QVariant Zero = qlonglong(0);

// A caption of the cash window read back as an amount; zero when empty.
QVariant captionAmount(const QString& caption)
{
    const auto amount = Money::parse(caption.trimmed());
    return amount ? QVariant(qlonglong(amount->raw())) : Zero;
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
    Money credits, debits;
    for (const StoredEntry& e : entriesBetween(folder, from, to)) {
        const Money amount = Money::fromRaw(e.amount.toLongLong());
        const QString operation = e.operation.toString();
        if (operation == Credit)
            credits += amount;
        else if (operation == Debit)
            debits += amount;
    }
    return credits - debits;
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
    const QList<StoredEntry> entries = entriesBetween(folder, from, to);
    static const QStringList fields{QStringLiteral("CODIGO"), QStringLiteral("A1"), QStringLiteral("A2"),
                                    QStringLiteral("A3"),     QStringLiteral("A4"), QStringLiteral("A6"),
                                    QStringLiteral("DI"),     QStringLiteral("DF"), QStringLiteral("NOME"),
                                    QStringLiteral("SALDO"),  QStringLiteral("DE"), QStringLiteral("CR"),
                                    QStringLiteral("L")};
    const QVariant balance = captionAmount(balanceText);
    auto buffer = ClearReportBuffer(folder, BufferFile, BufferTable);
    int written = 0;
    for (const StoredEntry& e : entries) {
        const QString operation = e.operation.toString();
        const bool credit = operation == Credit;
        const bool debit = operation == Debit;
        if (option == PeriodOption::DebitsOnly && !debit)
            continue;
        if (option == PeriodOption::CreditsOnly && !credit)
            continue;
        QVariant tag = credit  ? QVariant(QStringLiteral("C"))
                       : debit ? QVariant(QStringLiteral("D"))
                               : QVariant();
        if (option == PeriodOption::ByAccountPlan)
            tag = e.plan;
        buffer->add(fields, {e.code, e.date, e.operation, e.document, e.form, e.history,
                             dates::bindable(from), dates::bindable(to), e.name, balance,
                             debit ? e.amount : Zero, credit ? e.amount : Zero, tag});
        ++written;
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
    const QList<StoredEntry> entries = entriesBetween(folder, day, day);
    static const QStringList fields{QStringLiteral("CODIGO"), QStringLiteral("A1"),   QStringLiteral("hora"),
                                    QStringLiteral("A2"),     QStringLiteral("A3"),   QStringLiteral("A4"),
                                    QStringLiteral("A6"),     QStringLiteral("limi"), QStringLiteral("NOME"),
                                    QStringLiteral("SALDO"),  QStringLiteral("sl"),   QStringLiteral("DE"),
                                    QStringLiteral("CR"),     QStringLiteral("L")};
    const QVariant dayBalance = captionAmount(captions.dayBalance);
    const QVariant creditSales = captionAmount(captions.creditSales);
    auto buffer = ClearReportBuffer(folder, BufferFile, BufferTable);
    for (const StoredEntry& e : entries) {
        const QString operation = e.operation.toString();
        const bool credit = operation == Credit;
        const bool debit = operation == Debit;
        buffer->add(fields, {e.code, e.date, dates::timeToStored(writtenAt), e.operation, e.document,
                             QStringLiteral("Forma: ") + e.form.toString(),
                             e.history.toString() + QLatin1Char(' ') + e.document.toString(), dayBalance,
                             captions.salonName, dayBalance, creditSales, debit ? e.amount : Zero,
                             credit ? e.amount : Zero,
                             credit  ? QVariant(QStringLiteral("C"))
                             : debit ? QVariant(QStringLiteral("D"))
                                     : QVariant()});
    }
    buffer->commit();
    return int(entries.size());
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
