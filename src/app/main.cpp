#include "data/Clock.h"
#include "data/DataError.h"
#include "data/DataFolder.h"
#include "foundation/AppContext.h"
#include "foundation/UserSession.h"
#include "foundation/widgets/QtMessageService.h"
#include "foundation/widgets/WindowRegistry.h"
#include "foundation/windows/AllWindows.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>

#include <cstdio>

namespace {

// The one option: --folder DIR, the salon's data folder.
QString folderFromArguments(const QStringList& args)
{
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--folder") && i + 1 < args.size())
            return args[i + 1];
        if (args[i].startsWith(QLatin1String("--folder=")))
            return args[i].mid(9);
    }
    return tervix::DataFolder::defaultPath();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tervix"));
    QApplication::setOrganizationName(QStringLiteral("Tervix"));
    // The program's own dates are day/month/year whatever the system's locale says.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    tervix::QtMessageService messages;
    tervix::DataFolder folder(folderFromArguments(QApplication::arguments()));
    try {
        folder.prepare();
    } catch (const tervix::DataError& e) {
        messages.show(e.message(), tervix::MessageService::Buttons::Ok, tervix::MessageService::Icon::Critical);
        std::fprintf(stderr, "%s\n", qPrintable(e.detail()));
        return 1;
    }
    tervix::SystemClock clock;
    tervix::UserSession session;
    tervix::AppContext context{folder, session, clock, messages};
    tervix::WindowRegistry windows(context);
    context.windows = &windows;
    tervix::registerAllWindows(windows);

    QMainWindow main;
    main.setWindowTitle(QStringLiteral("Tervix"));
    main.setCentralWidget(new QLabel(QStringLiteral("Pasta de dados: %1").arg(folder.path())));
    main.resize(800, 600);
    windows.setMainWindow(&main);
    main.show();
    return app.exec();
}
