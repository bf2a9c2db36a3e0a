#pragma once
#include "app/command_line.h"

namespace swell {
// Plays: a window, or headless at a fixed step. Returns the process exit status.
int RunGame(const AppOptions& options);
int RunPrefs(const AppOptions& options);
}  // namespace swell
