#pragma once
// The game's persistent keys. A key's text is the member's name; a value with
// no member uses its decimal digits ("5", "-12").
#include <cstdint>
#include <string>

namespace swell {

enum class SaveID : int32_t {
  None = 0,
  Debug = 1,
  Score = 1000,
  Level = 2000,
  CurrentLevel = 2001,
  SelectedLevel = 2002,
  Money = 3000,
  Skin = 4000,
  HeadSkin = 4100,
  BodySkin = 4101,
  FootSkin = 4102,
  HeadSkinFlags = 4200,
  BodySkinFlags = 4201,
  FootSkinFlags = 4202,
};

std::string SaveIdKey(SaveID id);

}  // namespace swell
