#pragma once

namespace tervix {

class WindowRegistry;

// The backup window "AUTO", the backup reminder "avisabac" and the maintenance "REPARA".
void registerCommunicationWindows(WindowRegistry& registry);

} // namespace tervix
