#include "foundation/widgets/GuardedApplication.h"

#include "data/DataError.h"
#include "data/FixedPoint.h"
#include "data/OneAction.h"
#include "foundation/MessageService.h"

#include <QDebug>

namespace tervix {

namespace {

MessageService* g_messages = nullptr;
bool g_telling = false; // a failure while one is being told goes to the log only

const QString NotDone =
    QStringLiteral("A operação não foi concluída; as janelas e o que elas mostram continuam como estavam.");

} // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void GuardedApplication::setMessages(MessageService* messages)
{
    g_messages = messages;
}

MessageService* GuardedApplication::messages()
{
    return g_messages;
}

QString GuardedApplication::failureText(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const DataError& e) {
        if (!e.detail().isEmpty())
            qWarning("%s", qPrintable(e.detail()));
        return e.message() + u'\n' + NotDone;
    } catch (const FixedPointOverflow& e) {
        return QString::fromUtf8(e.what()) + u'\n' + NotDone;
    } catch (const std::exception& e) {
        qCritical("Falha inesperada: %s", e.what());
    } catch (...) {
        qCritical("Falha inesperada de tipo desconhecido.");
    }
    return QStringLiteral("Ocorreu uma falha inesperada.\n") + NotDone;
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    // Each event is one action of the person (or part of the one under way): a data file another
    // program holds costs it one wait, however many figures it reads from that file.
    const OneAction action;
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        tell(std::current_exception());
    }
    return false;
}

void GuardedApplication::tell(std::exception_ptr failure)
{
    const QString text = failureText(failure);
    if (!g_messages || g_telling) {
        qCritical("%s", qPrintable(text));
        return;
    }
    g_telling = true;
    try {
        g_messages->warn(text);
    } catch (...) {
        qCritical("%s", qPrintable(text));
    }
    g_telling = false;
}

} // namespace tervix
