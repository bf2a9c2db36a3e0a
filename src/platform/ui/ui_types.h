#pragma once

namespace swell {

// Registers the UI components (and their enumerations) with the type registry.
void RegisterUiTypes();

}  // namespace swell
