/*
 * Checks the e-mail draft both as bytes in memory and as a file on disk. The expected draft is
 * kept as a list of lines, encoded to Windows-1252 and joined with CRLF, then compared whole with
 * what ClientMailDraft gives. The moment is passed in, so the Date header does not depend on the
 * clock. The file tests cover replacing an earlier draft, refusals when something stands in the
 * way, and a folder whose name has another case.
 */
#include "support/TempFolder.h"

#include "clients/ClientMailDraft.h"
#include "data/DataFolder.h"
#include "foundation/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// The seconds are set so that the tests show them left out: the header ends in 09:05, with the
// hour padded to two digits.
const QDateTime Thursday(QDate(2026, 12, 17), QTime(9, 5, 42));

// The draft as the mail programs expect it, line by line.
QStringList expectedLines(const QString& from, const QString& to)
{
    // Only the two addresses vary; the date is the one of Thursday, so the list fits only drafts
    // made for that moment. Spacing and spelling are part of the comparison. Neighbouring literals
    // with no comma between them are joined into one line, as in the two long style rules.
    return {
        "From: " + from,
        "To: \"" + to + "\"",
        "Subject:Contato",
        QStringLiteral("Date: quinta-feira, 17 de dezembro de 2026 09:05"),
        "MIME-Version: 1.0",
        "Content-Type: multipart/alternative;",
        "          boundary=\"----=_NextPart_000_0008_01C02C02.AC122180\"",
        "X-Priority: 3",
        "X-MSMail-Priority: Normal",
        "X-Unsent: 1",
        "X-MimeOLE: Produced By Qarvellon",
        "",
        "This is a multi-part message in MIME format.",
        "",
        "------=_NextPart_000_0008_01C02C02.AC122180",
        "Content-Type: text/plain;",
        "          charset=\"iso-8859-1\"",
        "Content-Transfer-Encoding: quoted-printable",
        "",
        QStringLiteral("Este documento só poderá ser visualizado com a opção de HTML ativada."),
        "",
        "------=_NextPart_000_0008_01C02C02.AC122180",
        "Content-Type: text/html",
        "          charset=\"iso-8859-1\"",
        "Content-Transfer-Encoding: quote printable",
        "",
        "<!DOCTYPE HTML PUBLIC \"-//W3C/DTD HTML 4.0 Transitional//EN\">",
        "<HTML><HEAD>",
        "<META Content=\"text/html; charset=3Diso-8859-1\" = http-equiv=Content-Type>",
        "<META content=\"MSHTML 5.00.2614.3500\"name=GENERATOR>",
        "<STYLE>",
        ".AY {COLOR: #000000; FONT-FAMILY: TAHOMA, ARIAL, HELVETIVA; FONT-SIZE: 08px; TEXT-DECORATION:NONE}",
        "td {COLOR: #000000; FONT-FAMILY: Tahoma, Arial, Helvetica; FONT-SIZE: 11px; TEXT-DECORATION: none}",
        ".AY2 {COLOR: #000000; FONT-FAMILY: Tahoma, Arial, Helvetica; FONT-SIZE: 13px; TEXT-DECORATION: "
        "none}",
        ".AY3 {COLOR: #000000; FONT-FAMILY: Tahoma, Arial, Helvetica; FONT-SIZE: 14px; TEXT-DECORATION: "
        "none}",
        "a:hover {COLOR:#FF0000}",
        "</STYLE>",
        "</HEAD>",
        "<BR>",
        "<BR>",
        "<BR>",
        "</body></html>",
        "",
        "------=_NextPart_000_0008_01C02C02.AC122180--",
    };
}

// Every line gets a CRLF, the last one too, so the 44 lines give 44 line ends.
QByteArray expectedBytes(const QString& from, const QString& to)
{
    QByteArray out;
    for (const QString& line : expectedLines(from, to))
        out += cp1252::encode(line) + "\r\n";
    return out;
}

// A file that cannot be opened reads as empty, so a missing draft shows up as a failed comparison
// with the expected bytes.
QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(ClientMailDraft, WritesTheDraftByteForByte)
{
    const QByteArray text = ClientMailDraft::text(QStringLiteral("contato@salao.com.br"),
                                                  QStringLiteral("maria@gmail.com"), Thursday);
    // Pins the length of the expected list, which the count of line ends in the next test also
    // relies on.
    EXPECT_EQ(expectedLines({}, {}).size(), 44);
    EXPECT_EQ(text, expectedBytes(QStringLiteral("contato@salao.com.br"), QStringLiteral("maria@gmail.com")));
    // 8-bit text, no encoding applied: "só" is one Latin-1 byte.
    EXPECT_TRUE(text.contains(
        "Este documento s\xf3 poder\xe1 ser visualizado com a op\xe7\xe3o de HTML ativada.\r\n"));
    // The closing boundary line has its own CRLF, with nothing after it.
    EXPECT_TRUE(text.endsWith("AC122180--\r\n"));

    // An empty salon e-mail leaves "From: " with nothing after the blank.
    EXPECT_TRUE(ClientMailDraft::text({}, QStringLiteral("a@b.com"), Thursday)
                    .startsWith("From: \r\nTo: \"a@b.com\"\r\n"));
}

TEST(ClientMailDraft, AddressesKeepAccentsAndApostrophesOnOneLine)
{
    // The apostrophe stays as typed, and ã and á become the single bytes E3 and E1.
    const QString client = QStringLiteral("joão.d'ávila@salão.com.br");
    const QByteArray text = ClientMailDraft::text(QStringLiteral("salão@bela.com"), client,
                                                  QDateTime(QDate(2027, 1, 1), QTime(23, 59)));
    // A hex escape runs on while hex digits follow; the o and v after these are not hex digits, so
    // the literals need no splitting.
    EXPECT_TRUE(text.startsWith("From: sal\xe3o@bela.com\r\nTo: \"jo\xe3o.d'\xe1vila@sal\xe3o.com.br\"\r\n"));
    // The day of the month is not padded: 1 January is written "1", not "01".
    EXPECT_TRUE(text.contains("\r\nDate: sexta-feira, 1 de janeiro de 2027 23:59\r\n"));

    // A line break inside an address cannot add a header of its own.
    const QByteArray forged = ClientMailDraft::text(QStringLiteral("a@b.com\r\nBcc: x@y.com"),
                                                    QStringLiteral("c@d.com\nX-Unsent: 0"), Thursday);
    // CR and LF each turn into one blank, so the CRLF in the sender leaves two blanks and the lone
    // LF in the recipient leaves one.
    EXPECT_TRUE(forged.startsWith(
        "From: a@b.com  Bcc: x@y.com\r\nTo: \"c@d.com X-Unsent: 0\"\r\nSubject:Contato\r\n"));
    // As many line ends as a draft with plain addresses has, so neither address added a line.
    EXPECT_EQ(forged.count("\r\n"), 44);
}

TEST(ClientMailDraft, EachDraftReplacesTheLast)
{
    test::TempFolder temp;
    // The test does not make the E-mail folder itself; the path checked below lies inside it.
    const auto first = ClientMailDraft::write(temp.folder(), QStringLiteral("contato@salao.com.br"),
                                              QStringLiteral("ana@gmail.com"), Thursday);
    ASSERT_TRUE(first.ok) << first.error.toStdString();
    EXPECT_EQ(first.path, QDir(temp.folder().path()).filePath(QStringLiteral("E-mail/E-mail 1.eml")));
    EXPECT_EQ(read(first.path),
              expectedBytes(QStringLiteral("contato@salao.com.br"), QStringLiteral("ana@gmail.com")));

    const auto second = ClientMailDraft::write(temp.folder(), QStringLiteral("contato@salao.com.br"),
                                               QStringLiteral("beatriz@gmail.com"), Thursday);
    ASSERT_TRUE(second.ok);
    EXPECT_EQ(second.path, first.path);
    // One file after two writes: no numbered second draft and no leftover working file.
    EXPECT_EQ(QDir(QFileInfo(first.path).path()).entryList(QDir::Files), QStringList{"E-mail 1.eml"});
    EXPECT_EQ(read(second.path),
              expectedBytes(QStringLiteral("contato@salao.com.br"), QStringLiteral("beatriz@gmail.com")));
}

TEST(ClientMailDraft, ADraftThatCannotBeWrittenIsReportedAsSuch)
{
    // A plain file stands where the folder should be.
    test::TempFolder temp;
    QFile blocker(QDir(temp.folder().path()).filePath(QStringLiteral("E-mail")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("not a folder");
    // Closing flushes the text to disk, so the read after the refused write sees all of it.
    blocker.close();
    EXPECT_FALSE(ClientMailDraft::write(temp.folder(), {}, QStringLiteral("ana@gmail.com"), Thursday).ok);
    // The refused write must leave the file in its way untouched.
    EXPECT_EQ(read(blocker.fileName()), QByteArray("not a folder"));

    // A folder stands where the draft should be: it cannot be replaced.
    test::TempFolder other;
    // mkpath makes both levels, so the draft's own name is taken by a folder.
    ASSERT_TRUE(QDir(other.folder().path()).mkpath(QStringLiteral("E-mail/E-mail 1.eml")));
    EXPECT_FALSE(ClientMailDraft::write(other.folder(), {}, QStringLiteral("ana@gmail.com"), Thursday).ok);
    EXPECT_TRUE(
        QFileInfo(QDir(other.folder().path()).filePath(QStringLiteral("E-mail/E-mail 1.eml"))).isDir());
}

TEST(ClientMailDraft, FindsTheFolderInAnySpelling)
{
    test::TempFolder temp;
    // Made beforehand in lower case, so the write has a folder to find under another spelling.
    ASSERT_TRUE(QDir(temp.folder().path()).mkdir(QStringLiteral("e-mail")));
    const auto written = ClientMailDraft::write(temp.folder(), {}, QStringLiteral("ana@gmail.com"), Thursday);
    ASSERT_TRUE(written.ok);
    // The path returned keeps the spelling found on disk.
    EXPECT_EQ(written.path, QDir(temp.folder().path()).filePath(QStringLiteral("e-mail/E-mail 1.eml")));
    // Where file names are case-sensitive, a second folder "E-mail" could appear beside this one;
    // the list shows that it did not.
    EXPECT_EQ(QDir(temp.folder().path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"e-mail"});
}
