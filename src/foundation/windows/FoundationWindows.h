#pragma once

namespace tervix {

class WindowRegistry;

// The start-up, main screen, sub-menus, users, layout, support, tip and module-password windows.
void registerFoundationWindows(WindowRegistry& registry);

} // namespace tervix
