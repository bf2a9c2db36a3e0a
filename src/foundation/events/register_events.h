#pragma once
namespace swell {
// Registers the event-trigger components.
void RegisterEventTypes();
}  // namespace swell
