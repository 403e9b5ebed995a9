#pragma once

namespace tervix {

class WindowRegistry;

// The start-up, main screen, sub-menus, users and layout windows.
void registerFoundationWindows(WindowRegistry& registry);

} // namespace tervix
