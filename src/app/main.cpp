/*
 * Starts the program: it builds the services the windows share, registers the windows, lets VERI
 * decide how the session begins and runs the event loop. The services are locals of main, declared
 * in the order they depend on each other and destroyed in reverse, so they outlive the loop.
 */
#include "app/AllWindows.h"
#include "app/StoredSecrets.h"
#include "catalogue/ProfessionalStaff.h"
#include "data/Clock.h"
#include "data/DataFolder.h"
#include "foundation/AppContext.h"
#include "foundation/SecretBox.h"
#include "foundation/StartUp.h"
#include "foundation/UserSession.h"
#include "foundation/widgets/GuardedApplication.h"
#include "foundation/widgets/LookAndLanguage.h"
#include "foundation/widgets/QtMessageService.h"
#include "foundation/widgets/WindowRegistry.h"
#include "foundation/windows/VERI.h"

#include <QApplication>

#include <memory>

namespace {

// The one option: --folder DIR, the salon's data folder.
QString folderFromArguments(const QStringList& args)
{
    // Starts at 1 because the first argument is the program itself. The first usable option wins.
    for (int i = 1; i < args.size(); ++i) {
        // A trailing --folder with nothing after it is passed over, and the default path is used.
        if (args[i] == QLatin1String("--folder") && i + 1 < args.size())
            return args[i + 1];
        // The prefix is nine characters long, so "--folder=D:\Dados" yields "D:\Dados".
        if (args[i].startsWith(QLatin1String("--folder=")))
            return args[i].mid(9);
    }
    return tervix::DataFolder::defaultPath();
}

} // namespace

int main(int argc, char** argv)
{
    tervix::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tervix"));
    QApplication::setOrganizationName(QStringLiteral("Tervix"));
    tervix::setUpLookAndLanguage();

    tervix::QtMessageService messages;
    tervix::GuardedApplication::setMessages(&messages);
    tervix::DataFolder folder(folderFromArguments(QApplication::arguments()));
    tervix::SystemClock clock;
    tervix::UserSession session;
    tervix::ProfessionalStaff staff;
    tervix::AppContext context{folder, session, clock, messages, staff};
    tervix::WindowRegistry windows(context);
    // Context and registry refer to each other: the registry is built on the context, so the
    // pointer back can only be set afterwards.
    context.windows = &windows;
    tervix::registerAllWindows(windows);

    tervix::SingleInstance instance(folder.path());
    auto start = std::make_unique<tervix::VERI>(context);
    switch (start->load(instance)) {
    case tervix::VERI::Outcome::Ended:
        return 0;
    case tervix::VERI::Outcome::MainScreen:
        // The start window is destroyed before the loop here; in the StartWindow case it must stay
        // alive through exec.
        start.reset();
        tervix::protectStoredSecrets(folder, tervix::SecretBox::forInstallation());
        break;
    case tervix::VERI::Outcome::StartWindow:
        start->show();
        break;
    }
    const int code = app.exec();
    // The message service is destroyed before app, which was built first, so the application must
    // let go of it.
    tervix::GuardedApplication::setMessages(nullptr);
    return code;
}
