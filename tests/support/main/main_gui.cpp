#include "foundation/widgets/LookAndLanguage.h"

#include <QApplication>
#include <gtest/gtest.h>

// Window tests run without a screen unless the caller chose a platform, with the program's
// look and Qt's Portuguese texts as the program sets them up at start.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tervix::setUpLookAndLanguage();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
