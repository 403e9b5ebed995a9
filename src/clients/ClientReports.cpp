#include "clients/ClientReports.h"

#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "foundation/Cp1252.h"
#include "reports/ReportBuffer.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSqlQuery>

namespace tervix::clientreports {

namespace {

const QString LabelFile = QStringLiteral("\\Rela.MDB");

struct ClientAddress
{
    QString name, phone, address, city, cep, phone2, phone3, birthday;
};

QList<ClientAddress> clientsByCode(const DataFolder& folder)
{
    QList<ClientAddress> out;
    DataFile clients(folder, QStringLiteral("CLIENTE.Mdb"));
    QSqlQuery q =
        clients.query(QStringLiteral("SELECT A1, A2, A4, A5, A6, A7, A8, A9 FROM CLIENTE ORDER BY CD"));
    while (q.next())
        out << ClientAddress{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                             q.value(6).toString(), q.value(7).toString()};
    return out;
}

void addLabel(ReportBuffer& buffer, const ClientAddress& c, BirthdayOutput output)
{
    static const QStringList fields{QStringLiteral("NOME"), QStringLiteral("RUA"), QStringLiteral("CIDADE"),
                                    QStringLiteral("CEP"), QStringLiteral("fone")};
    switch (output) {
    case BirthdayOutput::Labels:
        buffer.add(fields, {c.name, c.address, c.city, c.cep, QString()});
        break;
    case BirthdayOutput::Cards:
        buffer.add(fields, {c.name, c.birthday, c.city, c.cep, QString()});
        break;
    case BirthdayOutput::List:
        // The three phones with one blank between each, whatever they hold.
        buffer.add(fields,
                   {c.name, QString(), QString(), c.birthday, c.phone + u' ' + c.phone2 + u' ' + c.phone3});
        break;
    }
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
    const QList<ClientAddress> clients = clientsByCode(folder);
    auto buffer = ClearReportBuffer(folder, LabelFile, QStringLiteral("Rela"));
    for (const ClientAddress& c : clients)
        addLabel(*buffer, c, BirthdayOutput::Labels);
    buffer->commit();
}

int fillBirthdays(const DataFolder& folder, const QString& month, BirthdayOutput output)
{
    const QList<ClientAddress> clients = clientsByCode(folder);
    auto buffer = ClearReportBuffer(folder, LabelFile, QStringLiteral("Rela"));
    int written = 0;
    for (const ClientAddress& c : clients) {
        if (c.birthday.size() < 4 || c.birthday.mid(2, 2) != month)
            continue;
        addLabel(*buffer, c, output);
        ++written;
    }
    buffer->commit();
    return written;
}

int exportEmailList(const DataFolder& folder)
{
    QByteArray bytes;
    int lines = 0;
    {
        DataFile clients(folder, QStringLiteral("CLIENTE.Mdb"));
        // In e-mail order as the data files always sorted text: ignoring letter case.
        QSqlQuery q = clients.query(QStringLiteral(
            "SELECT A1, A14 FROM CLIENTE WHERE COALESCE(A14,'') <> '' ORDER BY A14 COLLATE CASEFOLD, CD"));
        while (q.next()) {
            bytes += cp1252::encode(q.value(0).toString() + u';' + q.value(1).toString());
            bytes += "\r\n";
            ++lines;
        }
    }
    const QString old = folder.filePath(EmailListFile);
    if (QFile::exists(old) && !QFile::remove(old))
        throw DataError(QStringLiteral("Não foi possível apagar o arquivo %1 anterior.").arg(EmailListFile));
    if (lines == 0)
        return 0;
    QSaveFile file(QDir(folder.path()).filePath(EmailListFile));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw DataError(
            QStringLiteral("Não foi possível gravar o arquivo %1 na pasta do programa.").arg(EmailListFile));
    return lines;
}

} // namespace tervix::clientreports
