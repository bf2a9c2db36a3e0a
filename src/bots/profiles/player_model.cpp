/*
 * Maps profile names to steering models; the name table and the factory's comparisons are
 * separate, so a new profile needs an entry in both.
 */
#include "bots/profiles/player_model.h"

#include <array>

#include "bots/profiles/casual.h"
#include "bots/profiles/hands_free.h"
#include "bots/profiles/sharp.h"

namespace swell {

namespace {
constexpr std::array<std::string_view, 3> kNames = {"hands-free", "casual", "sharp"};
}  // namespace

std::span<const std::string_view> PlayerModelNames() {
  return kNames;
}

// The seed reaches the casual model alone; the other two play without random draws. Names must
// match exactly, case included.
std::unique_ptr<PlayerModel> MakePlayerModel(std::string_view name, uint64_t seed) {
  if (name == "hands-free") return std::make_unique<HandsFreeModel>();
  if (name == "casual") return std::make_unique<CasualModel>(seed);
  if (name == "sharp") return std::make_unique<SharpModel>();
  return nullptr;
}

std::string PlayerModelList() {
  std::string list;
  for (std::string_view name : kNames) {
    if (!list.empty()) list += ", ";
    list += name;
  }
  return list;
}

}  // namespace swell
