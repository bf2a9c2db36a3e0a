// Which skin the player's runner wears: "FancyBoy", unless its scene names
// the shop's selection key and the store holds a skin of the catalogue there.
#include <gtest/gtest.h>

#include <string>

#include "race/race_fixture.h"

namespace swell {
namespace {

class MyPlayerSkin : public testing::RaceTest {};

TEST_F(MyPlayerSkin, WearsTheSelectionOnlyWhenItsSceneAsksAndTheSkinExists) {
  const struct {
    const char* what;
    const char* selectionField;  // extra field of MyPlayer, or ""
    int32_t stored;              // under "HeadSkin"; -1: absent
    const char* worn;
  } cases[] = {
      {"no field: the fixed skin", "", 2, "FancyBoy"},
      {"None: the fixed skin", R"("skinSelectionID": "None", )", 2, "FancyBoy"},
      {"the selection", R"("skinSelectionID": "HeadSkin", )", 2, "Sporty"},
      {"no selection stored yet", R"("skinSelectionID": "HeadSkin", )", -1, "FancyBoy"},
      {"a selection outside the catalogue", R"("skinSelectionID": "HeadSkin", )", 77, "FancyBoy"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    Store::Current().DeleteAll();
    if (c.stored >= 0) Store::Current().SetInt("HeadSkin", c.stored);
    std::string json = testing::RunnerScene("MyPlayer");
    const std::string anchor = R"("skins": {"asset": "skins/Catalogue"}, )";
    json.replace(json.find(anchor), anchor.size(), anchor + c.selectionField);
    Player* runner = LoadRunner(json);
    ASSERT_NE(runner, nullptr);
    const Transform* model = runner->transform().Find("Model");
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->childCount(), 1);
    const std::string& body = model->GetChild(0)->gameObject().name();
    EXPECT_EQ(body.substr(0, body.find("(Clone)")), c.worn);
    EXPECT_EQ(Store::Current().HasKey("HeadSkin"), c.stored >= 0)
        << "the race never writes the key";
  }
}

}  // namespace
}  // namespace swell
