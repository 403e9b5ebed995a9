#pragma once

#include "foundation/ContextEvents.h"

namespace tervix {

class DataFolder;
class Clock;
class MessageService;
class ReportOutput;
class Staff;
class WindowRegistry;
struct UserSession;

// What every window is built with. The objects belong to the program's start-up (or to the
// test); windows only borrow them.
struct AppContext
{
    DataFolder& folder;
    UserSession& session;
    const Clock& clock;
    MessageService& messages;
    const Staff& staff;                // the professionals, who are the users
    WindowRegistry* windows = nullptr; // set once the registry exists
    ReportOutput* reports = nullptr;   // where reports go; none: the preview window and the printer
    ContextEvents events{};            // changes that other windows show
};

} // namespace tervix
