#pragma once
// std::bit_cast, which some C++ libraries the game is built with lack (the
// browser build's): the compiler's built-in does the same.
#include <type_traits>

namespace swell {

template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                std::is_trivially_copyable_v<From>);
  return __builtin_bit_cast(To, from);
}

}  // namespace swell
