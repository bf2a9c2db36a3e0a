/*
 * Maps keys to their script names and back through one table indexed by the enum value, so a key
 * added to the enumeration needs its name at the same position in the table.
 */
#include "platform/input/key.h"

#include <array>

namespace swell {
namespace {

// In the order of the Key enumeration.
// clang-format off
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "None",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "Space", "Return", "Escape", "Backspace", "Tab",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "PrintScreen",
    "Back"};
// clang-format on

}  // namespace

std::string_view KeyName(Key key) {
  const int index = static_cast<int>(key);
  // Key::Count, or an integer cast from outside the enumeration, would index past the table.
  if (index < 0 || index >= kKeyCount) return "None";
  return kKeyNames[index];
}

std::optional<Key> KeyFromName(std::string_view name) {
  // Starting at 1 makes "None" an unknown name instead of a valid key.
  for (int i = 1; i < kKeyCount; ++i) {
    if (kKeyNames[i] == name) return static_cast<Key>(i);
  }
  return std::nullopt;
}

}  // namespace swell
