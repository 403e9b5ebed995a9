#pragma once

namespace tervix {

class WindowRegistry;

// The appointment book agenda and its side windows: the client's purchases, the time slots, the
// printed agenda, the reminders and the notices of the day.
void registerAppointmentWindows(WindowRegistry& registry);

} // namespace tervix
