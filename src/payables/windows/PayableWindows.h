#pragma once

namespace tervix {

class WindowRegistry;

// The payables windows: the entry window `Pagar`, the search `pagbus` and the reports `PAGIMPE`.
void registerPayableWindows(WindowRegistry& registry);

} // namespace tervix
