#pragma once
// An enumeration written once, as a list of (member, value) pairs, gives the
// enum itself, the member texts (stored keys, file values) and the table the
// type registry reads, so the three can never disagree.
//
//   #define SWELL_FRUITS(X) X(Apple, 1) X(Pear, 2)
//   SWELL_ENUM(Fruit, int32_t, SWELL_FRUITS)          // at namespace scope
//   SWELL_NESTED_ENUM(Fruit, int32_t, SWELL_FRUITS)   // inside a class
//
//   EnumName(Fruit::Pear) == "Pear";  RegisterEnum<Fruit>();
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace swell {

template <class E>
struct EnumMember {
  std::string_view name;
  E value;
};

#define SWELL_ENUM_MEMBER_(member, number) member = number,
#define SWELL_ENUM_ENTRY_(member, number) \
  ::swell::EnumMember<EnumType_>{#member, EnumType_::member},
#define SWELL_ENUM_TABLE_(Enum, LIST, ...)         \
  __VA_ARGS__ constexpr auto EnumMembersOf(Enum) { \
    using EnumType_ = Enum;                        \
    return std::array{LIST(SWELL_ENUM_ENTRY_)};    \
  }

// An enumeration at namespace scope.
#define SWELL_ENUM(Enum, Underlying, LIST)                   \
  enum class Enum : Underlying { LIST(SWELL_ENUM_MEMBER_) }; \
  SWELL_ENUM_TABLE_(Enum, LIST, inline)

// An enumeration declared inside a class (its table is found through the class).
#define SWELL_NESTED_ENUM(Enum, Underlying, LIST)            \
  enum class Enum : Underlying { LIST(SWELL_ENUM_MEMBER_) }; \
  SWELL_ENUM_TABLE_(Enum, LIST, friend)

// Every member of `E`, in the order written.
template <class E>
inline constexpr auto kEnumMembers = EnumMembersOf(E{});

// The member's text, or nothing for a value without a member.
template <class E>
constexpr std::optional<std::string_view> EnumName(E value) {
  for (const auto& m : kEnumMembers<E>) {
    if (m.value == value) return m.name;
  }
  return std::nullopt;
}

// The member with that text, or nothing.
template <class E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& m : kEnumMembers<E>) {
    if (m.name == name) return m.value;
  }
  return std::nullopt;
}

// The (text, value) pairs the type registry keeps for `E`.
template <class E>
std::vector<std::pair<std::string, int64_t>> EnumRegistration() {
  std::vector<std::pair<std::string, int64_t>> members;
  members.reserve(kEnumMembers<E>.size());
  for (const auto& m : kEnumMembers<E>) {
    members.emplace_back(std::string(m.name), static_cast<int64_t>(m.value));
  }
  return members;
}

}  // namespace swell
