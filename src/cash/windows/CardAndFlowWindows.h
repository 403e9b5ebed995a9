#pragma once

namespace tervix {

class WindowRegistry;

// The card-sale search `CARTOES` and the cash-flow projection `fluxo`.
void registerCardAndFlowWindows(WindowRegistry& registry);

} // namespace tervix
