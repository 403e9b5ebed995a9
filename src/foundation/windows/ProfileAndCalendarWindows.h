#pragma once

namespace tervix {

class WindowRegistry;

// The salon's data "CADEMPE" and the date picker "Cale".
void registerProfileAndCalendarWindows(WindowRegistry& registry);

} // namespace tervix
