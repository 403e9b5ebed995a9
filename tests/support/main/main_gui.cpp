#include "foundation/widgets/GuardedApplication.h"
#include "foundation/widgets/LookAndLanguage.h"

#include <QApplication>
#include <gtest/gtest.h>

// Window tests run without a screen unless the caller chose a platform, with the program's
// look and Qt's Portuguese texts as the program sets them up at start. The offscreen screen is
// the front desk's: 1366 by 768, so a window that would run off it there fails here too.
int main(int argc, char** argv)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + TERVIX_SOURCE_DIR
                                       "/tests/support/front-desk-screen.json");
    tervix::GuardedApplication app(argc, argv);
    tervix::setUpLookAndLanguage();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
