#pragma once

namespace tervix {

class WindowRegistry;

// Registers the service ticket "SER" and its line editor "bx".
void registerTicketWindows(WindowRegistry& registry);

} // namespace tervix
