#pragma once
// A value or an error message: what the store's decoders return instead of throwing.
//
//   Result<int32_t> r = ParseInt(text);
//   if (!r) Log::Error(r.Error());
#include <string>
#include <utility>
#include <variant>

namespace swell {

struct Failure {
  std::string message;
};

inline Failure Fail(std::string message) {
  return Failure{std::move(message)};
}

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

  bool Ok() const { return state_.index() == 0; }
  explicit operator bool() const { return Ok(); }

  // Only valid when Ok().
  T& Value() & { return std::get<0>(state_); }
  const T& Value() const& { return std::get<0>(state_); }
  T&& Value() && { return std::get<0>(std::move(state_)); }
  T& operator*() & { return Value(); }
  const T& operator*() const& { return Value(); }
  T* operator->() { return &Value(); }
  const T* operator->() const { return &Value(); }

  // Only valid when !Ok().
  const std::string& Error() const { return std::get<1>(state_).message; }

  T ValueOr(T fallback) const& { return Ok() ? Value() : std::move(fallback); }

 private:
  std::variant<T, Failure> state_;
};

}  // namespace swell
