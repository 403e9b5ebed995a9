#include "data/OneAction.h"

#include "data/DataFile.h"

#include <QThread>

namespace tervix {

namespace {

// The innermost action of this thread, or none.
thread_local OneAction* t_current = nullptr;

int loopLevel()
{
    return QThread::currentThread()->loopLevel();
}

} // namespace

OneAction::OneAction(Waiting waiting)
    : m_outer(t_current), m_loopLevel(loopLevel()), m_begins(!m_outer || m_loopLevel > m_outer->m_loopLevel),
      m_waiting(waiting)
{
    t_current = this;
}

OneAction::~OneAction()
{
    // Actions live on the stack, each inside the one before it.
    Q_ASSERT(t_current == this);
    t_current = m_outer;
}

template <class F> void OneAction::eachOfCurrent(F&& f)
{
    for (OneAction* a = t_current; a; a = a->m_outer) {
        if (!f(*a))
            return;
        if (a->m_begins)
            return;
    }
}

void OneAction::throwIfHeld(const QString& path)
{
    // Most actions meet no held file: nothing to look up, and no path to resolve.
    bool any = false;
    eachOfCurrent([&any](OneAction& a) {
        any = !a.m_held.empty();
        return !any;
    });
    if (!any)
        return;
    const QString key = DataFile::pathKey(path);
    const FileHeld* found = nullptr;
    eachOfCurrent([&](OneAction& a) {
        for (const auto& [held, error] : a.m_held)
            if (held == key) {
                found = &error;
                return false;
            }
        return true;
    });
    if (found)
        throw FileHeld(*found);
}

void OneAction::throwIfHeld(const DataFile& file)
{
    if (!t_current)
        return;
    for (const DataFile::OpenFile& f : file.files())
        throwIfHeld(f.path);
}

void OneAction::remember(const QString& path, const FileHeld& held)
{
    if (!t_current)
        return;
    // Kept by the action that began the person's action, so that all of it knows; when the
    // statement did not wait, by the outermost of the actions that do not wait.
    OneAction* beginning = nullptr;
    OneAction* notWaiting = nullptr;
    eachOfCurrent([&beginning, &notWaiting](OneAction& a) {
        beginning = &a;
        if (a.m_waiting == Waiting::None)
            notWaiting = &a;
        return true;
    });
    if (notWaiting)
        beginning = notWaiting;
    const QString key = DataFile::pathKey(path);
    for (auto& [kept, error] : beginning->m_held)
        if (kept == key) {
            error = held;
            return;
        }
    beginning->m_held.emplace_back(key, held);
}

bool OneAction::waits()
{
    bool waits = true;
    eachOfCurrent([&waits](OneAction& a) {
        waits = a.m_waiting != Waiting::None;
        return waits;
    });
    return waits;
}

} // namespace tervix
