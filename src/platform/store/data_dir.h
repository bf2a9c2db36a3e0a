#pragma once
// Where the game keeps its files: $XDG_DATA_HOME/swellsprint, else
// ~/.local/share/swellsprint. The app's --data-dir option overrides it.
#include <string>

namespace swell {

std::string DefaultDataDir();

}  // namespace swell
