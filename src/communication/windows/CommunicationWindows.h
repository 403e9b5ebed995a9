#pragma once

namespace tervix {

class WindowRegistry;

// The backup window "AUTO", the backup reminder "avisabac", the maintenance "REPARA", the bulk
// e-mail "Server" with its subjects "cademail", and the e-mail to one client "enviaemail".
void registerCommunicationWindows(WindowRegistry& registry);

} // namespace tervix
