#pragma once

namespace tervix {

class WindowRegistry;

// Registers the services catalogue "SERVI" and the service price picker "tabser".
void registerServiceWindows(WindowRegistry& registry);

} // namespace tervix
