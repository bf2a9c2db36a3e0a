// Each enumeration is written once: the registry's member texts, the stored
// key texts and the enum's values all come from that one table.
#include <gtest/gtest.h>

#include "foundation/save/save_id.h"
#include "game/game_types.h"
#include "platform/core/type_registry.h"
#include "race/runner/player_body_parts.h"
#include "skins/records/skin_id.h"

namespace swell {
namespace {

template <class E>
void ExpectRegisteredAsWritten() {
  const EnumInfo* info = EnumInfoOf<E>();
  ASSERT_NE(info, nullptr);
  ASSERT_EQ(info->members.size(), kEnumMembers<E>.size());
  for (const auto& m : kEnumMembers<E>) {
    int64_t value = -1;
    EXPECT_TRUE(info->ValueOf(m.name, value)) << m.name;
    EXPECT_EQ(value, static_cast<int64_t>(m.value)) << m.name;
    EXPECT_EQ(EnumFromName<E>(m.name), m.value);
  }
}

TEST(EnumRegistration, EveryTableIsRegisteredAsWritten) {
  RegisterGameTypes();
  ExpectRegisteredAsWritten<SaveID>();
  ExpectRegisteredAsWritten<SkinID>();
  ExpectRegisteredAsWritten<PlayerBodyParts::PartsType>();
  EXPECT_EQ(SaveIdKey(SaveID::HeadSkinFlags), "HeadSkinFlags");
  EXPECT_EQ(SaveIdKey(static_cast<SaveID>(-12)), "-12");
  EXPECT_EQ(EnumName(SkinID::_4), "_4");
  EXPECT_EQ(EnumName(PlayerBodyParts::PartsType::Stomach), "Stomach");
  EXPECT_EQ(EnumName(static_cast<SkinID>(99)), std::nullopt);
}

}  // namespace
}  // namespace swell
