#pragma once

namespace tervix {

class WindowRegistry;

// The appointment book: agenda.
void registerAppointmentWindows(WindowRegistry& registry);

} // namespace tervix
