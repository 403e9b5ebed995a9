#include "SalonGenerator.h"

#include "catalogue/ProfessionalStore.h"
#include "data/Codes.h"
#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/Dates.h"
#include "data/Transaction.h"
#include "foundation/PasswordHash.h"
#include "foundation/UserPermissions.h"

#include <QDate>
#include <QRandomGenerator>
#include <QStringList>

namespace tervix {

namespace {

const QStringList FirstNames = {
    QStringLiteral("MARIA"),    QStringLiteral("ANA"),     QStringLiteral("JOSÉ"),
    QStringLiteral("JOÃO"),     QStringLiteral("ANTÔNIA"), QStringLiteral("FRANCISCA"),
    QStringLiteral("PATRÍCIA"), QStringLiteral("ALINE"),   QStringLiteral("JULIANA"),
    QStringLiteral("FERNANDA"), QStringLiteral("LÚCIA"),   QStringLiteral("CARLA"),
    QStringLiteral("BEATRIZ"),  QStringLiteral("CÉLIA"),   QStringLiteral("RAFAELA"),
    QStringLiteral("VÂNIA"),    QStringLiteral("SIMONE"),  QStringLiteral("ÉRICA"),
    QStringLiteral("PAULO"),    QStringLiteral("MÁRCIA"),  QStringLiteral("RENATA"),
    QStringLiteral("LUANA"),    QStringLiteral("GISELE"),  QStringLiteral("TATIANE")};
const QStringList Surnames = {
    QStringLiteral("SILVA"),   QStringLiteral("SANTOS"),    QStringLiteral("OLIVEIRA"),
    QStringLiteral("SOUZA"),   QStringLiteral("RODRIGUES"), QStringLiteral("FERREIRA"),
    QStringLiteral("ALVES"),   QStringLiteral("PEREIRA"),   QStringLiteral("LIMA"),
    QStringLiteral("GOMES"),   QStringLiteral("CONCEIÇÃO"), QStringLiteral("RIBEIRO"),
    QStringLiteral("D'ÁVILA"), QStringLiteral("CARVALHO"),  QStringLiteral("ARAÚJO"),
    QStringLiteral("MELO"),    QStringLiteral("BARBOSA"),   QStringLiteral("D'ANGELO"),
    QStringLiteral("CASTRO"),  QStringLiteral("FALCÃO")};

} // namespace

SalonGenerator::SalonGenerator(DataFolder& folder, quint32 seed) : m_folder(folder), m_seed(seed) {}

void SalonGenerator::addClients(int count)
{
    QRandomGenerator random(m_seed);
    DataFile file(m_folder, QStringLiteral("CLIENTE.Mdb"));
    const int start = nextCode(file, QStringLiteral("CLIENTE"), QStringLiteral("CD"), 5).toInt();
    Transaction tx(file);
    const auto pick = [&random](const QStringList& list) {
        return list.at(random.bounded(static_cast<int>(list.size())));
    };
    const QDate firstDay(2016, 1, 1);
    for (int i = 0; i < count; ++i) {
        QString name = pick(FirstNames);
        if (random.bounded(4) == 0)
            name += u' ' + pick(FirstNames);
        name += u' ' + pick(Surnames);
        if (random.bounded(2) == 0)
            name += u' ' + pick(Surnames);
        const QString phone = QStringLiteral("(11) 9%1-%2")
                                  .arg(random.bounded(1000, 10000))
                                  .arg(random.bounded(0, 10000), 4, 10, QLatin1Char('0'));
        const QString birthday = QStringLiteral("%1%2")
                                     .arg(random.bounded(1, 29), 2, 10, QLatin1Char('0'))
                                     .arg(random.bounded(1, 13), 2, 10, QLatin1Char('0'));
        QString cpf;
        for (int d = 0; d < 11; ++d)
            cpf += QChar(u'0' + random.bounded(10));
        file.exec(QStringLiteral(
                      "INSERT INTO CLIENTE (x1, CD, A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11, A12, A13, "
                      "A14, A19, A20, FOTO2, FOTO3) "
                      "VALUES ('', ?, ?, ?, ?, ?, 'SÃO PAULO - SP', ?, '', '', ?, '', 'ATIVO', '', '', ?, ?, "
                      "'', '', '')"),
                  {QString::number(start + i).rightJustified(5, u'0'), name, phone,
                   dates::bindable(firstDay.addDays(random.bounded(3650))),
                   QStringLiteral("RUA %1, %2").arg(pick(Surnames)).arg(random.bounded(1, 2000)),
                   QStringLiteral("0%1-000").arg(random.bounded(1000, 9999)), birthday,
                   QStringLiteral("cliente%1@exemplo.com.br").arg(start + i), cpf});
    }
    tx.commit();
}

void SalonGenerator::addUsers(int count)
{
    DataFile file(m_folder, QStringLiteral("profi.mdb"));
    file.attach(QStringLiteral("a5us.Mdb"), QStringLiteral("us"));
    Transaction tx(file);
    for (int n = 1; n <= count; ++n) {
        const QString nickname =
            ProfessionalStore::enrol(file, QStringLiteral("PROFISSIONAL %1").arg(n), QDate(2016, 1, 1));
        UserPermissions::add(file, QStringLiteral("us"), nickname, HashPassword(userPassword(n)),
                             UserPermissions::defaultRows());
    }
    tx.commit();
}

QString SalonGenerator::userPassword(int n)
{
    return QStringLiteral("senha-%1").arg(n);
}

} // namespace tervix
