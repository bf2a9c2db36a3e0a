// What a course object is, read from its tag in one place, and the power-up
// items of every grown body part.
#include "race/course/course_object_kind.h"

#include <gtest/gtest.h>

#include <cctype>

#include "race/course/course_fixture.h"
#include "race/course/power_up_item.h"

namespace swell {
namespace {

// Both tests build their scenes from JSON snippets and check what the loaded objects do. The first
// puts one object per tag in a bare scene and asks for its kind through the object and through its
// collider. The second runs a short race per body part, comparing the runner's size before and
// after one pickup.
class CourseObjectKinds : public testing::CourseTest {};

TEST_F(CourseObjectKinds, EachTagReadsAsItsKindAndEveryOtherAsNothing) {
  const struct {
    const char* tag;
    CourseObjectKind kind;
  } cases[] = {
      {"Obstacle", CourseObjectKind::Obstacle}, {"Coin", CourseObjectKind::Coin},
      {"Item", CourseObjectKind::Item},         {"Water", CourseObjectKind::Water},
      {"Untagged", CourseObjectKind::Nothing},  {"Player", CourseObjectKind::Nothing},
      {"Goal", CourseObjectKind::Nothing},
  };
  std::string objects;
  for (const auto& c : cases) {
    // The tag doubles as the object's name, so the lookup below needs the tags to be distinct.
    objects += std::string(objects.empty() ? "" : ",") + R"({"name": ")" + c.tag +
               R"(", "tag": ")" + c.tag + R"(", "components": [{"type": "BoxCollider"}]})";
  }
  Scene& scene = LoadScene(R"({"objects": [)" + objects + "]}");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    const GameObject* object = Find(scene, c.tag);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(CourseObjectKindOf(*object), c.kind);
    EXPECT_EQ(CourseObjectKindOf(object->GetComponent<Collider>()), c.kind);
  }
  EXPECT_EQ(CourseObjectKindOf(static_cast<const Collider*>(nullptr)), CourseObjectKind::Nothing);
}

TEST_F(CourseObjectKinds, AnItemOfEveryBodyPartGrowsItAndTracesItsName) {
  for (const auto& member : kEnumMembers<BodyPart>) {
    const std::string name(member.name);
    SCOPED_TRACE(name);
    Restart();
    Player* runner = LoadCourse("Player", testing::ItemAt("Item", name, "[0, 1, 3]"));
    ASSERT_NE(runner, nullptr);
    // The head's visible size is its own scale on top of the chest's.
    const auto visible = [runner] {
      return runner->HeadScale() * runner->ChestScale() + runner->ChestScale() +
             runner->FootScale();
    };
    const float before = visible();
    StartRace();
    ClearEvents();
    RunUntil([&] { return !Events("pickup").empty(); }, 2.0);
    // Polling drained the trace, but Events keeps drained lines in lines_, so the pickup is found
    // again here.
    const auto pickups = Events("pickup");
    ASSERT_EQ(pickups.size(), 1u);
    std::string lower = name;
    // tolower is undefined for negative values, hence the unsigned char.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_TRUE(Has(pickups[0], "\"kind\":\"" + lower + "\"")) << pickups[0];
    // With all scales at 1 the sum is 3. A chest raised to 1.5 alone would give 1.5 + 1.5 + 1 = 4,
    // so a chest item passes only if HeadScale shrinks to offset it.
    EXPECT_FLOAT_EQ(visible(), before + PowerUpItem::EFFECT) << "one part grew by the effect";
  }
}

}  // namespace
}  // namespace swell
