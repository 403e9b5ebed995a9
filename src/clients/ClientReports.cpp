/*
 * Prepares the data behind the client reports and writes the e-mail list. The functions returning
 * a ReportRequest only name a data file and a template, so for labels, cards and the birthday list
 * the matching fill function has to run first with the same kind of output. Both fill functions
 * empty the buffer, copy client rows with one SELECT and commit. The e-mail list uses neither
 * buffer nor template.
 */
#include "clients/ClientReports.h"

#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "foundation/Cp1252.h"
#include "reports/ReportBuffer.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace tervix::clientreports {

namespace {

const QString LabelFile = QStringLiteral("\\Rela.MDB");

// The order is tied to labelColumns(): values are matched to these fields by position, so both
// must change together.
const QStringList LabelFields{QStringLiteral("NOME"), QStringLiteral("RUA"), QStringLiteral("CIDADE"),
                              QStringLiteral("CEP"), QStringLiteral("fone")};

// The label buffer emptied, with the client file attached as `clientes`: the labels are copied by
// one INSERT … SELECT.
std::unique_ptr<ReportBuffer> clearLabels(const DataFolder& folder)
{
    return ClearReportBuffer(folder, LabelFile, QStringLiteral("Rela"),
                             {{QStringLiteral("CLIENTE.Mdb"), QStringLiteral("clientes")}});
}

// The client's fields that go into each label field, as the output needs them.
QString labelColumns(BirthdayOutput output)
{
    switch (output) {
    case BirthdayOutput::Labels:
        return QStringLiteral("A1, A4, A5, A6, ''");
    case BirthdayOutput::Cards:
        return QStringLiteral("A1, A9, A5, A6, ''");
    case BirthdayOutput::List:
        // The three phones with one blank between each, whatever they hold.
        return QStringLiteral("A1, '', '', A9, A2 || ' ' || A7 || ' ' || A8");
    }
    return {};
}

} // namespace

ReportRequest clientList()
{
    ReportRequest r;
    r.dataFile = QStringLiteral("\\cliente.MDB");
    r.templateName = QStringLiteral("\\cliente.rpt");
    return r;
}

ReportRequest addressLabels()
{
    return birthdayReport(BirthdayOutput::Labels);
}

ReportRequest birthdayReport(BirthdayOutput output)
{
    ReportRequest r;
    r.dataFile = LabelFile;
    r.templateName = output == BirthdayOutput::Labels  ? QStringLiteral("\\R4.rpt")
                     : output == BirthdayOutput::Cards ? QStringLiteral("\\R4x.rpt")
                                                       : QStringLiteral("\\R4xx.rpt");
    return r;
}

void fillAddressLabels(const DataFolder& folder)
{
    auto buffer = clearLabels(folder);
    buffer->copy(LabelFields, QStringLiteral("SELECT %1 FROM clientes.CLIENTE ORDER BY CD")
                                  .arg(labelColumns(BirthdayOutput::Labels)));
    buffer->commit();
}

// substr counts from 1, so the birthday "0503" yields "03" and is picked for the month "03". The
// month "3" would match nothing, and the length test leaves out birthdays that are too short.
int fillBirthdays(const DataFolder& folder, const QString& month, BirthdayOutput output)
{
    auto buffer = clearLabels(folder);
    const int written = buffer->copy(
        LabelFields,
        QStringLiteral("SELECT %1 FROM clientes.CLIENTE WHERE length(A9) >= 4 AND substr(A9, 3, 2) = ? "
                       "ORDER BY CD")
            .arg(labelColumns(output)),
        {month});
    buffer->commit();
    return written;
}

// The lines are gathered in memory before the old file is touched, so a failed read leaves that
// file in place. The inner block also closes the client file before any writing starts.
int exportEmailList(const DataFolder& folder)
{
    QByteArray bytes;
    int lines = 0;
    {
        DataFile clients(folder, QStringLiteral("CLIENTE.Mdb"));
        // In e-mail order as the data files always sorted text: ignoring letter case.
        Rows q = clients.query(QStringLiteral(
            "SELECT A1, A14 FROM CLIENTE WHERE COALESCE(A14,'') <> '' ORDER BY A14 COLLATE CASEFOLD, CD"));
        while (q.next()) {
            bytes += cp1252::encode(q.value(0).toString() + u';' + q.value(1).toString());
            bytes += "\r\n";
            ++lines;
        }
    }
    // The old file is looked up through the data folder, but the new one is written under the
    // exact spelling of EmailListFile; removing the old one first avoids two files that differ
    // only in case.
    const QString old = folder.filePath(EmailListFile);
    if (QFile::exists(old) && !QFile::remove(old))
        throw DataError(QStringLiteral("Não foi possível apagar o arquivo %1 anterior.").arg(EmailListFile));
    if (lines == 0)
        return 0;
    QSaveFile file(QDir(folder.path()).filePath(EmailListFile));
    // The byte count catches a short write, and without commit() QSaveFile leaves no partial file
    // behind.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw DataError(
            QStringLiteral("Não foi possível gravar o arquivo %1 na pasta do programa.").arg(EmailListFile));
    return lines;
}

} // namespace tervix::clientreports
