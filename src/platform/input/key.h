#pragma once
// Keyboard keys as the game names them, independent of any device layer.
#include <optional>
#include <string_view>

namespace swell {

// clang-format off
enum class Key {
  None,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Space, Return, Escape, Backspace, Tab,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  PrintScreen,
  Back,  // the phone's back button
  Count
};
// clang-format on

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// The key's name as scripts write it ("Space", "Alpha1", "LeftShift").
std::string_view KeyName(Key key);
// The key with that name, or nothing for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace swell
