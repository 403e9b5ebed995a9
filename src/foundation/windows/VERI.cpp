#include "foundation/windows/VERI.h"

#include "data/DataError.h"
#include "data/DataFolder.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/StartUp.h"
#include "foundation/UserPermissions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "foundation/widgets/WindowRegistry.h"
#include "foundation/windows/FirstUser.h"
#include "foundation/windows/SENHA.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace tervix {

VERI::VERI(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("VERI"));
    setWindowTitle(QString());
    setFixedSize(278, 135);
    auto* layout = new QVBoxLayout(this);
    auto* support = new QPushButton(QStringLiteral("Suporte On-Line"), this);
    support->setObjectName(QStringLiteral("Command1"));
    support->setToolTip(QStringLiteral("Suporte On-Line"));
    layout->addWidget(support);
    connect(support, &QPushButton::clicked, this, [this] {
        if (m_context.windows && m_context.windows->contains(QStringLiteral("msn")))
            m_context.windows->openModal(QStringLiteral("msn"));
    });
    CenterForm(this);
}

VERI::Outcome VERI::load(SingleInstance& instance)
{
    if (!instance.acquire()) {
        m_context.messages.show(
            QStringLiteral("O software já está aberto. Se não conseguir entrar reinicie o computador."),
            MessageService::Buttons::Ok);
        return Outcome::Ended;
    }
    // Every date of the program is shown and read as day/month/year with four digits, whatever
    // the system's own locale says; the system's setting is left alone.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    QString layout;
    try {
        // A damaged file is told, and the salon goes on with the others (the users file is
        // read right after: without it nobody can log in). So are data files made again and
        // values the files' guards refuse: all before the main screen, so the salon knows them
        // before the day is written, each apart from the next.
        const QStringList damaged = prepareProgramFolder(m_context.folder);
        if (!damaged.isEmpty())
            m_context.messages.show(damaged.join(QStringLiteral("\n\n")), MessageService::Buttons::Ok,
                                    MessageService::Icon::Warning);
        if (UserPermissions(m_context.folder).empty()) {
            FirstUser first(m_context);
            if (first.exec() != QDialog::Accepted)
                return Outcome::Ended;
        }
        layout = readLayoutChoice(m_context.folder);
    } catch (const DataError& e) {
        m_context.messages.show(e.message(), MessageService::Buttons::Ok, MessageService::Icon::Critical);
        return Outcome::Ended;
    }

    // "2" names a second layout of the main screen; this program has one main screen, which
    // serves both choices.
    if (layout != QLatin1String("1") && layout != QLatin1String("2"))
        return Outcome::StartWindow;
    WindowRegistry* windows = m_context.windows;
    if (!windows)
        return Outcome::StartWindow;
    auto* main = windows->get<SENHA>(QStringLiteral("SENHA"));
    if (!main)
        return Outcome::StartWindow;
    connect(main, &SENHA::programEnded, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    windows->setMainWindow(main);
    windows->open(QStringLiteral("SENHA"));
    // The notices of the day greet the salon at every start, over the main screen.
    if (windows->contains(QStringLiteral("veraviso")))
        windows->open(QStringLiteral("veraviso"));
    return Outcome::MainScreen;
}

} // namespace tervix
