#pragma once

namespace tervix {

class WindowRegistry;

// Registers the service ticket "SER" and the windows it opens.
void registerTicketWindows(WindowRegistry& registry);

} // namespace tervix
