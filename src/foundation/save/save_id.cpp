#include "foundation/save/save_id.h"

namespace swell {

std::string SaveIdKey(SaveID id) {
  switch (id) {
    case SaveID::None:
      return "None";
    case SaveID::Debug:
      return "Debug";
    case SaveID::Score:
      return "Score";
    case SaveID::Level:
      return "Level";
    case SaveID::CurrentLevel:
      return "CurrentLevel";
    case SaveID::SelectedLevel:
      return "SelectedLevel";
    case SaveID::Money:
      return "Money";
    case SaveID::Skin:
      return "Skin";
    case SaveID::HeadSkin:
      return "HeadSkin";
    case SaveID::BodySkin:
      return "BodySkin";
    case SaveID::FootSkin:
      return "FootSkin";
    case SaveID::HeadSkinFlags:
      return "HeadSkinFlags";
    case SaveID::BodySkinFlags:
      return "BodySkinFlags";
    case SaveID::FootSkinFlags:
      return "FootSkinFlags";
  }
  return std::to_string(static_cast<int32_t>(id));
}

}  // namespace swell
