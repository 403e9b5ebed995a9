#pragma once

namespace tervix {

class WindowRegistry;

// Registers the client registry "CLIENTE" and the enlarged photo "FrmImg".
void registerClientWindows(WindowRegistry& registry);

} // namespace tervix
