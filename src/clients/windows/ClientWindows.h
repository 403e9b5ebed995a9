#pragma once

namespace tervix {

class WindowRegistry;

// Registers the client registry "CLIENTE", the enlarged photo "FrmImg", the client pick "clipes",
// the loyalty programme "PONTOS" and the return search "PESCADA".
void registerClientWindows(WindowRegistry& registry);

} // namespace tervix
