#pragma once

#include "data/HeldFile.h"

#include <QString>

#include <cstddef>
#include <utility>
#include <vector>

namespace tervix {

class DataFile;

// One thing the staff asked for, with all it reads and writes: a click, a window's refresh. A data
// file another program holds costs the action one wait: once a statement has waited for it in vain,
// every later opening of that file, attaching of it or statement over it in the same action fails at
// once with the same FileHeld. A window whose figures come from that file tells it after one wait
// instead of one wait per figure, every figure left empty with that reason. The next action tries
// the file again.
//
// Actions nest: one begun inside another (the refresh a click asks for) is part of it. One begun by
// an event loop running inside an action (a message box, a window opened with exec()) is the
// person's next action and tries the file again: the other program may have let go meanwhile.
//
// The application's event dispatch begins one for every event, the windows' figures (ShownFigures)
// one for each refresh. What runs outside any (the start, a test of the core) waits at each
// statement, as before.
class OneAction
{
public:
    enum class Waiting {
        // A held file is waited for as the program waits (five seconds), once.
        AsProgram,
        // Not at all: a refresh nobody asked for (a window coming back to the front) must not
        // freeze the screen; the file is told held at once, and the next action waits for it.
        None,
    };

    explicit OneAction(Waiting waiting = Waiting::AsProgram);
    ~OneAction();
    OneAction(const OneAction&) = delete;
    OneAction& operator=(const OneAction&) = delete;
    // A scope: it lives on the stack, inside the action that encloses it, and ends before it.
    static void* operator new(std::size_t) = delete;
    static void* operator new[](std::size_t) = delete;

    // What the data layer asks. Throws the FileHeld the current action met at the file at `path`
    // (or at any file `file`'s connection reaches), if any.
    static void throwIfHeld(const QString& path);
    static void throwIfHeld(const DataFile& file);
    // A statement found the file at `path` held: the rest of the action is told so at once. One
    // that did not wait (a refresh nobody asked for) tells only the rest of that refresh: the
    // person's action it runs in still waits for the file, once.
    static void remember(const QString& path, const FileHeld& held);
    // Whether a connection opened now waits for a held file (see Waiting).
    static bool waits();

private:
    // The actions this one is part of, itself first, up to the one that began the person's action.
    template <class F> static void eachOfCurrent(F&& f);

    OneAction* m_outer;
    int m_loopLevel;
    bool m_begins; // the person's action begins here, not inside the enclosing one
    Waiting m_waiting;
    std::vector<std::pair<QString, FileHeld>> m_held; // by the file's canonical path
};

} // namespace tervix
