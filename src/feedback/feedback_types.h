#pragma once
namespace swell {
// Registers every component class of sound effects, haptics and options.
void RegisterFeedbackTypes();
}  // namespace swell
