/*
 * Exercises what the e-mail side keeps and prepares before sending: the sender's settings with a
 * protected password, stored subjects and their texts, the recipient list, and the HTML page that
 * carries a message. Tests that need files work in a fresh temporary folder, write through the
 * class under test or straight into a data file, and read the result back, sometimes as raw bytes.
 * A protected password can be loaded only with the SecretBox key that saved it.
 */
#include "support/Records.h"
#include "support/TempFolder.h"

#include "communication/ClientMail.h"
#include "communication/EmailSubjects.h"
#include "communication/MailRecipients.h"
#include "communication/SmtpSettings.h"
#include "data/DataError.h"
#include "data/DataFile.h"
#include "foundation/SecretBox.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// A file that cannot be opened reads as empty, so a search that must find nothing needs another
// check that the data was written.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Joins address, name and birthday in list order, so one comparison covers content, order and
// duplicates. The status is left out and has to be checked apart.
QStringList emails(const MailRecipients& list)
{
    QStringList out;
    for (const auto& r : list.rows())
        out << r.email + u'|' + r.name + u'|' + r.birthday;
    return out;
}

} // namespace

TEST(SmtpSettings, ThePasswordIsKeptProtectedAndAsTyped)
{
    test::TempFolder temp;
    QTemporaryDir config;
    // The key file sits outside the data folder, so the database and its key are not side by side.
    const SecretBox box(config.filePath(QStringLiteral("segredo.key")));
    SmtpSettings s;
    s.sender = QStringLiteral("salao@exemplo.com.br");
    s.server = QStringLiteral("smtp.exemplo.com.br:587");
    s.user = QStringLiteral("salao@exemplo.com.br");
    // Capitals, a space, accents and an apostrophe: trimming, case folding, a lossy encoding or
    // unquoted SQL would each change this value.
    s.password = QStringLiteral("MinhaSenha-Ção D'Ávila");
    s.stopEvery = QStringLiteral("cinquenta");
    s.software = QStringLiteral("TERVIX");
    s.save(temp.folder(), box);

    EXPECT_FALSE(fileBytes(temp.file(QStringLiteral("ema1.MDB"))).contains(s.password.toUtf8()));
    {
        DataFile file(temp.folder(), QStringLiteral("ema1.MDB"));
        EXPECT_TRUE(SecretBox::isProtected(file.scalar(QStringLiteral("SELECT A4 FROM ema1")).toString()));
        EXPECT_EQ(file.scalar(QStringLiteral("SELECT count(*) FROM ema1")).toInt(), 1);
    }
    const SmtpSettings back = SmtpSettings::load(temp.folder(), box);
    EXPECT_EQ(back.sender, s.sender);
    EXPECT_EQ(back.server, s.server);
    EXPECT_EQ(back.user, s.user);
    EXPECT_EQ(back.password, s.password);
    EXPECT_EQ(back.stopEvery, s.stopEvery);
    EXPECT_EQ(back.software, s.software);

    // The connection takes the password as typed, the port from the server field.
    const SmtpServer server = back.connection();
    EXPECT_EQ(server.password, s.password);
    EXPECT_EQ(server.host, QStringLiteral("smtp.exemplo.com.br"));
    EXPECT_EQ(server.port, 587);

    // A second save keeps one row.
    s.save(temp.folder(), box);
    DataFile file(temp.folder(), QStringLiteral("ema1.MDB"));
    EXPECT_EQ(file.scalar(QStringLiteral("SELECT count(*) FROM ema1")).toInt(), 1);
}

TEST(SmtpSettings, APasswordStoredInClearIsReadAndLeavesTheFileAtTheNextSave)
{
    test::TempFolder temp;
    QTemporaryDir config;
    const SecretBox box(config.filePath(QStringLiteral("segredo.key")));
    const QString legacy = QStringLiteral("SenhaAntigaEmClaro123");
    // Writes the row past SmtpSettings, because save would protect the password on its way in.
    test::insertRow(temp.folder(), QStringLiteral("ema1.MDB"), QStringLiteral("ema1"),
                    {{QStringLiteral("A1"), QStringLiteral("salao@exemplo.com.br")},
                     {QStringLiteral("A2"), QStringLiteral("smtp.exemplo.com.br")},
                     {QStringLiteral("A4"), legacy}});
    // Shows that the byte search does find a password in clear; without this the EXPECT_FALSE
    // after the save would prove nothing.
    ASSERT_TRUE(fileBytes(temp.file(QStringLiteral("ema1.MDB"))).contains(legacy.toUtf8()));

    SmtpSettings s = SmtpSettings::load(temp.folder(), box);
    EXPECT_EQ(s.password, legacy);
    s.save(temp.folder(), box);
    // Not in the row and not left behind in the file's free space.
    EXPECT_FALSE(fileBytes(temp.file(QStringLiteral("ema1.MDB"))).contains(legacy.toUtf8()));
    EXPECT_EQ(SmtpSettings::load(temp.folder(), box).password, legacy);

    // Another installation's key cannot read it: a clear Portuguese message.
    const SecretBox other(config.filePath(QStringLiteral("outra.key")));
    try {
        // The stored value is protected by now, so a wrong key must end in a DataError rather than
        // in an empty or garbled password.
        SmtpSettings::load(temp.folder(), other);
        ADD_FAILURE() << "read with another key";
    } catch (const DataError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("senha SMTP")));
    }
}

TEST(SmtpSettings, TheTrustedAuthoritiesComeFromTheUsersSettings)
{
    QTemporaryDir dir;
    // Redirects the user's settings into the temporary folder. This has to come before the first
    // QSettings object, as objects that already exist keep their old path.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings().remove(QLatin1String(SmtpSettings::CaFileSetting));
    // A default SmtpSettings is enough here: the authority file is read from QSettings and not
    // from the ema1 row.
    EXPECT_TRUE(SmtpSettings().connection().caFile.isEmpty());
    QSettings().setValue(QLatin1String(SmtpSettings::CaFileSetting), QStringLiteral("/etc/salao/ca.pem"));
    EXPECT_EQ(SmtpSettings().connection().caFile, QStringLiteral("/etc/salao/ca.pem"));
    // The redirected path stays set for the whole process, so the key is removed for tests that
    // run later.
    QSettings().remove(QLatin1String(SmtpSettings::CaFileSetting));
}

TEST(EmailSubjects, OneSubjectWhateverItsLetterCase)
{
    test::TempFolder temp;
    EmailSubjects subjects(temp.folder());
    EXPECT_TRUE(subjects.add({QStringLiteral("promoção"), QStringLiteral("Linha 1\nLinha 2")}));
    EXPECT_TRUE(subjects.add({QStringLiteral("Aniversário"), QString()}));
    // An apostrophe for SQL quoting, and % and _ because they are wildcards in a LIKE pattern.
    EXPECT_TRUE(subjects.add({QStringLiteral("D'Ávila 50%_"), QStringLiteral("texto")}));
    EXPECT_FALSE(subjects.add({QStringLiteral("PROMOÇÃO"), QStringLiteral("outro")}));
    // Accents count: "PROMOCAO" is another subject.
    EXPECT_TRUE(subjects.add({QStringLiteral("PROMOCAO"), QStringLiteral("sem acento")}));
    EXPECT_EQ(subjects.subjects(), (QStringList{"Aniversário", "D'Ávila 50%_", "PROMOCAO", "promoção"}));

    const auto found = subjects.find(QStringLiteral("Promoção"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->subject, QStringLiteral("promoção"));
    EXPECT_EQ(found->text, QStringLiteral("Linha 1\nLinha 2"));
    // As a LIKE pattern "D'Ávila 50%" would match the stored "D'Ávila 50%_"; the lookup has to
    // compare whole subjects.
    EXPECT_FALSE(subjects.find(QStringLiteral("D'Ávila 50%")));

    // A change finds its subject whatever the case and replaces the stored spelling along with the
    // text, so "promoção" becomes "PROMOÇÃO".
    EXPECT_TRUE(subjects.change({QStringLiteral("PROMOÇÃO"), QStringLiteral("novo texto")}));
    EXPECT_EQ(subjects.find(QStringLiteral("promoção"))->subject, QStringLiteral("PROMOÇÃO"));
    EXPECT_EQ(subjects.find(QStringLiteral("promoção"))->text, QStringLiteral("novo texto"));
    EXPECT_FALSE(subjects.change({QStringLiteral("Inexistente"), QStringLiteral("x")}));

    EXPECT_TRUE(subjects.remove(QStringLiteral("aniversário")));
    EXPECT_FALSE(subjects.remove(QStringLiteral("aniversário")));
    EXPECT_EQ(subjects.subjects(), (QStringList{"D'Ávila 50%_", "PROMOCAO", "PROMOÇÃO"}));
}

TEST(EmailSubjects, LeavingTheSubjectReloadsOnlyWhenItChanged)
{
    test::TempFolder temp;
    EmailSubjects subjects(temp.folder());
    subjects.add({QStringLiteral("Natal"), QStringLiteral("Feliz Natal")});
    subjects.add({QStringLiteral("Páscoa"), QStringLiteral("Feliz Páscoa")});
    // Keeps track of the subject last left or settled. A text comes back when the subject differs
    // from that one and is stored; nullopt means the message must stay.
    SubjectReload reload(temp.folder());

    EXPECT_EQ(reload.textOnLeave(QStringLiteral("Natal")), QStringLiteral("Feliz Natal"));
    // The message was edited under the same subject: leaving again keeps the edit.
    EXPECT_EQ(reload.textOnLeave(QStringLiteral("Natal")), std::nullopt);
    EXPECT_EQ(reload.textOnLeave(QStringLiteral("Páscoa")), QStringLiteral("Feliz Páscoa"));
    // A subject that is not stored leaves the message as it is.
    EXPECT_EQ(reload.textOnLeave(QStringLiteral("Novo assunto")), std::nullopt);
    EXPECT_EQ(reload.textOnLeave(QStringLiteral("natal")), QStringLiteral("Feliz Natal"));
    // A text handed in with its subject is kept when the field is left unchanged.
    reload.settle(QStringLiteral("Páscoa"));
    // Without settle this would return "Feliz Páscoa", because the field last held "natal".
    EXPECT_EQ(reload.textOnLeave(QStringLiteral("Páscoa")), std::nullopt);
}

TEST(MailRecipients, FillsReadTheSoftwareTypesClientFile)
{
    test::TempFolder temp;
    const auto client = [&](const char* code, const QString& name, const char* birthday,
                            const QString& email) {
        test::addClient(
            temp.folder(), QString::fromLatin1(code), name,
            {{QStringLiteral("A9"), QString::fromLatin1(birthday)}, {QStringLiteral("A14"), email}});
    };
    // These rows write 5 March as "0503", day then month. BRUNA has no address and is left out of
    // the fills. DORA's "05/03" is in the other file's form, so All lists her but the birthday
    // fills do not. ANA and ana share an address yet stay two rows.
    client("00001", QStringLiteral("zélia"), "0503", QStringLiteral("zelia@exemplo.com"));
    client("00002", QStringLiteral("ANA D'ÁVILA"), "1703", QStringLiteral("ana@exemplo.com"));
    client("00003", QStringLiteral("BRUNA"), "0503", QString());
    client("00004", QStringLiteral("Carla"), "2902", QStringLiteral("carla@exemplo.com"));
    client("00005", QStringLiteral("DORA"), "05/03", QStringLiteral("dora@exemplo.com"));
    client("00006", QStringLiteral("ana d'ávila"), "0104", QStringLiteral("ana@exemplo.com"));
    // The KESTRANIA and VOLDERIS types read this file instead, with the birthday in A34 as "05/03"
    // and the address in A15. NOEMI's "0503" has no slash and so matches no birthday here.
    const auto other = [&](const QString& name, const char* birthday, const QString& email) {
        test::insertRow(temp.folder(), QStringLiteral("CADA.Mdb"), QStringLiteral("CADA"),
                        {{QStringLiteral("A1"), name},
                         {QStringLiteral("A34"), QString::fromLatin1(birthday)},
                         {QStringLiteral("A15"), email}});
    };
    other(QStringLiteral("MARIA"), "05/03", QStringLiteral("maria@exemplo.com"));
    other(QStringLiteral("Lia"), "29/02", QStringLiteral("lia@exemplo.com"));
    other(QStringLiteral("NOEMI"), "0503", QStringLiteral("noemi@exemplo.com"));

    using F = MailRecipients::Fill;
    const QDate march5(2026, 3, 5);
    const QDate leapDay(2028, 2, 29);
    // Rows come sorted by name ignoring case, which puts "ana d'ávila" before "Carla"; the two
    // equal names keep code order. BornToday compares day and month: "2902" matches 29 February
    // 2028 but not 1 March 2027. BornThisMonth compares the month alone, so "29/02" matches 10
    // February 2027. MORPHALE, an empty type and the lower-case "tervix" give an empty list.
    const struct
    {
        const char* type;
        F fill;
        QDate today;
        QStringList rows;
    } cases[] = {
        {"TERVIX",
         F::All,
         march5,
         {"ana@exemplo.com|ANA D'ÁVILA|1703", "ana@exemplo.com|ana d'ávila|0104",
          "carla@exemplo.com|Carla|2902", "dora@exemplo.com|DORA|05/03", "zelia@exemplo.com|zélia|0503"}},
        {"TERVIX", F::BornToday, march5, {"zelia@exemplo.com|zélia|0503"}},
        {"TERVIX",
         F::BornThisMonth,
         march5,
         {"ana@exemplo.com|ANA D'ÁVILA|1703", "zelia@exemplo.com|zélia|0503"}},
        {"TERVIX", F::BornToday, leapDay, {"carla@exemplo.com|Carla|2902"}},
        {"TERVIX", F::BornToday, QDate(2027, 3, 1), {}},
        {"KESTRANIA",
         F::All,
         march5,
         {"lia@exemplo.com|Lia|29/02", "maria@exemplo.com|MARIA|05/03", "noemi@exemplo.com|NOEMI|0503"}},
        {"VOLDERIS", F::BornToday, march5, {"maria@exemplo.com|MARIA|05/03"}},
        {"VOLDERIS", F::BornThisMonth, QDate(2027, 2, 10), {"lia@exemplo.com|Lia|29/02"}},
        {"MORPHALE", F::All, march5, {}},
        {"", F::All, march5, {}},
        {"tervix", F::All, march5, {}},
    };
    MailRecipients list;
    for (const auto& c : cases) {
        // The list carries over from case to case and gets a typed row first, so a fill must
        // replace what was there, also when it finds nobody.
        list.append(QStringLiteral("digitado@exemplo.com"));
        list.fill(temp.folder(), QString::fromLatin1(c.type), c.fill, c.today);
        EXPECT_EQ(emails(list), c.rows)
            << c.type << " " << int(c.fill) << " " << c.today.toString().toStdString();
        for (const auto& r : list.rows())
            EXPECT_TRUE(r.status.isEmpty());
    }
}

TEST(MailRecipients, TypedRowsRemovalsAndMarks)
{
    MailRecipients list;
    EXPECT_EQ(list.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("E-mail"));
    EXPECT_EQ(list.headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("PS"));
    list.append(QStringLiteral("a@exemplo.com"));
    list.append(QStringLiteral("   "));
    list.append(QStringLiteral("c@exemplo.com"));
    list.markSent(0);
    list.markFailed(2, QStringLiteral("O servidor SMTP recusou o usuário ou a senha."));
    EXPECT_EQ(list.data(list.index(0, MailRecipients::Status), Qt::DisplayRole).toString(),
              QStringLiteral("OK"));
    EXPECT_EQ(list.data(list.index(2, MailRecipients::Status), Qt::DisplayRole).toString(),
              QStringLiteral("ERRO"));
    EXPECT_EQ(list.data(list.index(2, MailRecipients::Status), Qt::ToolTipRole).toString(),
              QStringLiteral("O servidor SMTP recusou o usuário ou a senha."));
    list.removeRow(1);
    EXPECT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.row(1).email, QStringLiteral("c@exemplo.com"));
    list.removeRow(5);
    EXPECT_EQ(list.rowCount(), 2);
}

TEST(ClientMail, TheMessageGoesIntoThePageAsTyped)
{
    // Only the lower-case places are filled in. The italic part spells them in another case and
    // must come through untouched, so it is appended to the expected bodies below.
    const QString page = QStringLiteral("<h1>empresazzz</h1><p>textokkk</p><i>EMPRESAZZZ Textokkk</i>");
    const struct
    {
        const char* message;
        const char* body;
    } cases[] = {
        {"Linha 1\nLinha 2\nLinha 3", "<h1>Salão &amp; Cia</h1><p>Linha 1<br><br>Linha 2<br><br>Linha 3</p>"},
        {"Linha 1\r\nLinha 2\r\n", "<h1>Salão &amp; Cia</h1><p>Linha 1<br><br>Linha 2<br><br></p>"},
        {"", "<h1>Salão &amp; Cia</h1><p></p>"},
        {"<b>50%</b> & \"mais\"",
         "<h1>Salão &amp; Cia</h1><p>&lt;b&gt;50%&lt;/b&gt; &amp; &quot;mais&quot;</p>"},
        // A place typed into the message stays as typed.
        {"empresazzz textokkk", "<h1>Salão &amp; Cia</h1><p>empresazzz textokkk</p>"},
    };
    // Both the salon name and the message are escaped. Were the message put in before the salon
    // name was replaced, a typed "empresazzz" would turn into the name.
    for (const auto& c : cases)
        EXPECT_EQ(ClientMail::htmlBody(page, QStringLiteral("Salão & Cia"), QString::fromUtf8(c.message)),
                  QString::fromUtf8(c.body) + QStringLiteral("<i>EMPRESAZZZ Textokkk</i>"))
            << c.message;
}

TEST(ClientMail, ThePageIsReadWholeAsUtf8)
{
    test::TempFolder temp;
    EXPECT_EQ(ClientMail::readTemplate(temp.folder()), ClientMail::defaultTemplate());
    EXPECT_TRUE(ClientMail::defaultTemplate().contains(ClientMail::SalonPlaceholder));
    EXPECT_TRUE(ClientMail::defaultTemplate().contains(ClientMail::TextPlaceholder));

    // Mixed line ends, quotes, a comma and an accent: reading by lines, by fields or in another
    // encoding would alter the page.
    const QString page =
        QStringLiteral("<html>\n  <p style=\"a, b\">Olá, empresazzz,</p>\r\n  textokkk\n</html>\n");
    QFile f(temp.folder().filePath(QStringLiteral("email.html")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(page.toUtf8());
    f.close();
    EXPECT_EQ(ClientMail::readTemplate(temp.folder()), page);
}
