#include "support/TempFolder.h"

#include "clients/ClientPhotos.h"
#include "clients/ClientStore.h"
#include "data/DataError.h"
#include "data/DataFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

QString writePicture(const QString& path, QRgb colour)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

QByteArray bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ANA, code 00001, with a main photo picked from another folder; not saved yet.
struct ClientPhotosOfAna : ::testing::Test
{
    test::TempFolder temp;
    QTemporaryDir elsewhere;
    ClientPhotos photos{temp.folder()};
    ClientStore store{temp.folder()};
    ClientRecord ana;

    ClientPhotosOfAna()
    {
        ana.code = QStringLiteral("00001");
        ana.name = QStringLiteral("ANA");
        ana.photo1 =
            photos
                .store(ana.code, 1, writePicture(elsewhere.filePath(QStringLiteral("a.png")), qRgb(9, 9, 9)))
                .fileName;
    }
};

} // namespace

TEST(ClientPhotos, PickedPicturesAreCopiedUnderEachClientsOwnName)
{
    test::TempFolder temp;
    QTemporaryDir elsewhere;
    ClientPhotos photos(temp.folder());
    // Two clients' photos picked from different folders under the same file name.
    const QString ana = writePicture(elsewhere.filePath(QStringLiteral("ana/foto.png")), qRgb(255, 0, 0));
    const QString bia = writePicture(elsewhere.filePath(QStringLiteral("bia/foto.png")), qRgb(0, 0, 255));

    const auto first = photos.store(QStringLiteral("00001"), 1, ana);
    const auto second = photos.store(QStringLiteral("00002"), 1, bia);
    ASSERT_TRUE(first.ok && second.ok);
    EXPECT_NE(first.fileName, second.fileName);
    // Kept in their own format: byte for byte what was picked.
    EXPECT_EQ(bytes(photos.pathOf(first.fileName)), bytes(ana));
    EXPECT_EQ(bytes(photos.pathOf(second.fileName)), bytes(bia));
    // The same client's three slots are three files.
    const auto slot2 = photos.store(QStringLiteral("00001"), 2, ana);
    ASSERT_TRUE(slot2.ok);
    EXPECT_NE(slot2.fileName, first.fileName);
}

TEST(ClientPhotos, APictureThatCannotBeReadChangesNothing)
{
    test::TempFolder temp;
    QTemporaryDir elsewhere;
    ClientPhotos photos(temp.folder());
    const QString good = writePicture(elsewhere.filePath(QStringLiteral("boa.png")), qRgb(1, 2, 3));
    const auto kept = photos.store(QStringLiteral("00001"), 1, good);
    ASSERT_TRUE(kept.ok);

    QFile text(elsewhere.filePath(QStringLiteral("00001-1.png")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("não sou uma foto");
    text.close();
    const auto refused = photos.store(QStringLiteral("00001"), 1, text.fileName());
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.message.isEmpty());
    EXPECT_EQ(bytes(photos.pathOf(kept.fileName)), bytes(good));
    EXPECT_FALSE(photos.store(QStringLiteral("00001"), 1, elsewhere.filePath(QStringLiteral("nada.png"))).ok);
}

TEST_F(ClientPhotosOfAna, ARecordSavedUnderANewCodeGetsItsOwnCopyOfThePhotos)
{
    ASSERT_TRUE(store.save(ana, {}).ok);

    // The window shows ANA, the user types another code and a name, and saves.
    ClientRecord copy = ana;
    copy.code = QStringLiteral("00002");
    copy.name = QStringLiteral("BIA");
    const auto saved = store.save(copy, ana.code);
    ASSERT_TRUE(saved.ok);
    EXPECT_NE(saved.saved.photo1, ana.photo1);
    EXPECT_EQ(store.load(QStringLiteral("00002"))->photo1, saved.saved.photo1);
    EXPECT_EQ(bytes(photos.pathOf(saved.saved.photo1)), bytes(photos.pathOf(ana.photo1)));

    // BIA picks a new main photo: ANA's file stays as it was.
    const QByteArray before = bytes(photos.pathOf(ana.photo1));
    ASSERT_TRUE(photos
                    .store(QStringLiteral("00002"), 1,
                           writePicture(elsewhere.filePath(QStringLiteral("b.png")), qRgb(200, 0, 0)))
                    .ok);
    EXPECT_EQ(bytes(photos.pathOf(ana.photo1)), before);
}

TEST_F(ClientPhotosOfAna, ASaveThatFailsLeavesNoCopyBehind)
{
    ana.photo3 = ana.photo1;
    ASSERT_TRUE(store.save(ana, {}).ok);
    {
        DataFile file(temp.folder(), QStringLiteral("CLIENTE.Mdb"));
        file.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON CLIENTE WHEN NEW.CD = '00002' "
                                 "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    }

    // ANA's record under a new code: the save copies her photos for BIA, then the file refuses
    // the row. The copies go with the save.
    ClientRecord copy = ana;
    copy.code = QStringLiteral("00002");
    copy.name = QStringLiteral("BIA");
    EXPECT_THROW(store.save(copy, ana.code), DataError);
    EXPECT_FALSE(store.load(QStringLiteral("00002")));
    EXPECT_EQ(QDir(photos.folderPath()).entryList(QDir::Files), QStringList{ana.photo1});
}

TEST(ClientPhotos, TheEnlargedViewFindsThePhotoOrARelativePathInsideTheFolder)
{
    test::TempFolder temp;
    ClientPhotos photos(temp.folder());
    writePicture(QDir(temp.path()).filePath(QStringLiteral("fotos/00001-1.png")), qRgb(1, 1, 1));
    writePicture(QDir(temp.path()).filePath(QStringLiteral("antigas/maria.png")), qRgb(1, 1, 1));
    writePicture(QDir(temp.path()).filePath(QStringLiteral("../fora.png")), qRgb(1, 1, 1));

    EXPECT_FALSE(photos.viewerPath(QStringLiteral("00001-1.PNG")).isEmpty());
    EXPECT_FALSE(photos.viewerPath(QStringLiteral("antigas\\maria.png")).isEmpty());
    EXPECT_TRUE(photos.viewerPath(QStringLiteral("..\\fora.png")).isEmpty());
    QFile::remove(QDir(temp.path()).filePath(QStringLiteral("../fora.png")));
    EXPECT_TRUE(photos.viewerPath(QStringLiteral("sumiu.png")).isEmpty());
    EXPECT_TRUE(photos.viewerPath(QString()).isEmpty());
}

TEST_F(ClientPhotosOfAna, APickNeverReplacesAPhotoThatAStoredRecordNames)
{
    ASSERT_TRUE(store.save(ana, {}).ok);
    const QByteArray saved = bytes(photos.pathOf(ana.photo1));

    const QString other = writePicture(elsewhere.filePath(QStringLiteral("b.png")), qRgb(200, 0, 0));
    // ANA shown and a new main photo picked but not saved; then a pick made while another
    // window's record carries ANA's code: her stored photo keeps its picture both times.
    for (int pick = 0; pick < 2; ++pick) {
        const auto picked = photos.store(ana.code, 1, other);
        ASSERT_TRUE(picked.ok);
        EXPECT_NE(picked.fileName.compare(ana.photo1, Qt::CaseInsensitive), 0);
        EXPECT_EQ(bytes(photos.pathOf(picked.fileName)), bytes(other));
        EXPECT_EQ(bytes(photos.pathOf(ana.photo1)), saved);
    }

    // Her own photo picked again from `fotos` stays in place under its name.
    const auto again = photos.store(ana.code, 1, photos.pathOf(ana.photo1));
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(again.fileName, ana.photo1);
    EXPECT_EQ(bytes(photos.pathOf(ana.photo1)), saved);
    // Another client picking ANA's file from `fotos` gets a copy of its own.
    const auto bia = photos.store(QStringLiteral("00002"), 1, photos.pathOf(ana.photo1));
    ASSERT_TRUE(bia.ok);
    EXPECT_NE(bia.fileName, ana.photo1);
    EXPECT_EQ(bytes(photos.pathOf(bia.fileName)), saved);
}

TEST(ClientPhotos, ANameDifferingOnlyInTheCaseOfAnAccentedLetterIsStillTheSameFile)
{
    test::TempFolder temp;
    ClientPhotos photos(temp.folder());
    ClientStore store(temp.folder());
    const QString stored = QStringLiteral("SALÃO.png");
    writePicture(QDir(photos.folderPath()).filePath(stored), qRgb(1, 1, 1));
    ClientRecord ana;
    ana.code = QStringLiteral("00001");
    ana.name = QStringLiteral("ANA");
    ana.photo1 = stored;
    ASSERT_TRUE(store.save(ana, {}).ok);

    // Another client's record names the file as "salão.png": the folder finds ANA's picture, so
    // the save gives the new client a copy of its own.
    ClientRecord bia;
    bia.code = QStringLiteral("00002");
    bia.name = QStringLiteral("BIA");
    bia.photo1 = QStringLiteral("salão.png");
    const auto saved = store.save(bia, {});
    ASSERT_TRUE(saved.ok);
    EXPECT_NE(saved.saved.photo1.compare(stored, Qt::CaseInsensitive), 0);
    EXPECT_FALSE(photos.pathOf(saved.saved.photo1).isEmpty());
}
