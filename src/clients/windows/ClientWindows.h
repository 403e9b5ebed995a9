#pragma once

namespace tervix {

class WindowRegistry;

// Registers the client registry "CLIENTE", the enlarged photo "FrmImg" and the client pick "clipes".
void registerClientWindows(WindowRegistry& registry);

} // namespace tervix
