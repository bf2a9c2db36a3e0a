// The level counter: which layout a start builds, what it stores, what the
// labels say and what a won level stores, on three tiny inline layouts.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "flow/level/level_loader.h"
#include "flow/level/level_scene_loader.h"
#include "foundation/save/save_util.h"
#include "game/game_types.h"
#include "platform/core/scene_manager.h"
#include "platform/store/current_store.h"
#include "platform/ui/rich_text_label.h"
#include "platform/ui/text_label.h"
#include "support/engine_fixture.h"

namespace swell {
namespace {

// Loads tiny scenes from inline JSON and checks the level loader by what it leaves behind: object
// names, label texts and the stored "Level" number. SetUp registers the templates that the scenes
// name, so it has to come before a load. A test first writes the store if it needs a value, then
// calls Start, which fills scene_ and loader_; Win, Count and the label helpers need Start before
// them. Tables call TearDown and SetUp for each row, after which both pointers are stale until the
// next Start.
class LevelProgression : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterGameTypes();
    // Two extra courses make three objects per built layout, the player's and two copies, and two
    // runners from the Cpu template.
    for (const char* name : {"LayoutA", "LayoutB", "LayoutC"}) AddLayout(name, 2);
    AddLayout("Lonely", 0);
    AddTemplate("tests/Cpu", R"({"root": {"name": "Cpu"}})");
  }

  void AddTemplate(const std::string& path, const std::string& json) {
    LoadErrors errors;
    ASSERT_NE(engine().assets().AddTemplateFromText(path, json, errors), nullptr);
    ASSERT_TRUE(errors.empty());
  }
  void AddLayout(const std::string& name, int extraCourses) {
    AddTemplate("tests/" + name,
                R"({"root": {"name": ")" + name +
                    R"(", "components": [{"type": "LevelInfo", "fields": {"addCourceNumber": )" +
                    std::to_string(extraCourses) + "}}]}}");
  }

  // A scene with a loader over `layouts`, both viewers, and a switched-off win panel.
  void Start(const std::string& layouts, int debugLevel = -1) {
    // Won starts switched off, so its saver stays idle until Win; a test can therefore read what
    // the start alone stored before it reads what the win stored.
    scene_ = &LoadScene(R"({"objects": [
      {"name": "Loader", "id": "loader", "components": [{"type": "LevelLoader", "fields": {
        "debugLevel": )" +
                        std::to_string(debugLevel) +
                        R"(, "cpu": {"asset": "tests/Cpu"}, "levels": [)" + layouts + R"(]}}]},
      {"name": "Plain", "components": [{"type": "Text"}, {"type": "LevelTextViewer"}]},
      {"name": "Rich", "components": [{"type": "RichText"},
        {"type": "RichLevelTextViewer", "fields": {"loader": {"ref": "loader"}}}]},
      {"name": "Won", "active": false, "components": [{"type": "CompletedLevelSaver"}]}
    ]})");
    engine().Frame();
    loader_ = Find(*scene_, "Loader")->GetComponent<LevelLoader>();
  }
  int Count(const std::string& name) {
    int n = 0;
    // rfind with position 0 matches only at the start of the name, so "LayoutA" counts "LayoutA",
    // "LayoutA 1" and "LayoutA 2" as 3, and "Layout" counts the courses of whichever layout was
    // built.
    for (const auto& o : scene_->objects()) n += o->name().rfind(name, 0) == 0 ? 1 : 0;
    return n;
  }
  std::string PlainLabel() { return Find(*scene_, "Plain")->GetComponent<Text>()->text(); }
  std::string RichLabel() { return Find(*scene_, "Rich")->GetComponent<RichText>()->text(); }
  int Stored() { return SaveUtil::LoadInt("Level"); }
  // Wins the level: the win panel comes on and stores the next level.
  int Win() {
    Find(*scene_, "Won")->SetActive(true);
    engine().Frame();
    return Stored();
  }

  static constexpr const char* kThree =
      R"({"asset": "tests/LayoutA"}, {"asset": "tests/LayoutB"}, {"asset": "tests/LayoutC"})";

  ScopedStore store_;
  Scene* scene_ = nullptr;
  LevelLoader* loader_ = nullptr;
};

struct CounterCase {
  const char* name;
  std::optional<int> stored;  // nothing: the key is absent
  // -1 leaves the choice to the stored number; the row with 1 builds layout 1 although 0 is
  // stored, and its labels still follow the 0.
  int debugLevel;
  int layout;  // the layout built
  int storedAfterStart;
  const char* plain;  // the plain viewer starts after the loader, so it sees its fix-up
  const char* rich;
  int storedAfterWin;
};

// With three layouts, 7 stored shows the limits: the plain label is stored plus one, LEVEL 8,
// while the rich label stops at the count, LEVEL 3, and the win stores min(7 + 1, 3) = 3. A stored
// -3 counts as 0, so both labels say 1 and the win stores 1.
TEST_F(LevelProgression, StartsTheStoredLevelAndStoresTheNextOnAWin) {
  const CounterCase cases[] = {
      {"first start ever", std::nullopt, -1, 0, 0, "LEVEL 1", "LEVEL 1", 1},
      {"the second layout", 1, -1, 1, 1, "LEVEL 2", "LEVEL 2", 2},
      {"stored == count: the last layout, stored one back", 3, -1, 2, 2, "LEVEL 3", "LEVEL 3", 3},
      {"stored > count: the last layout, stored untouched", 7, -1, 2, 7, "LEVEL 8", "LEVEL 3", 3},
      {"debugLevel: that layout, stored untouched", 0, 1, 1, 0, "LEVEL 1", "LEVEL 1", 1},
      {"negative stored: the first layout, stored untouched", -3, -1, 0, -3, "LEVEL 1", "LEVEL 1",
       1},
  };
  for (const CounterCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Closes the world of the framework's SetUp or of the row before; the last one is left to the
    // framework's TearDown. store_ is a member and is not rebuilt here, so the row without a key
    // has to come first, before another row has written "Level".
    TearDown();
    SetUp();
    if (c.stored) Store::Current().SetInt("Level", *c.stored);
    Start(kThree, c.debugLevel);
    EXPECT_EQ(LevelLoader::LevelCount(), 3);
    EXPECT_EQ(loader_->BuiltLayout(), c.layout);
    EXPECT_EQ(Count(std::string("Layout") + static_cast<char>('A' + c.layout)), 3)
        << "the player's course and two copies";
    EXPECT_EQ(Count("Cpu"), 2);
    EXPECT_EQ(Stored(), c.storedAfterStart);
    EXPECT_EQ(PlainLabel(), c.plain);
    EXPECT_EQ(RichLabel(), c.rich);
    EXPECT_EQ(Win(), c.storedAfterWin);
  }
}

TEST_F(LevelProgression, CopiesLieEightApartAlongMinusXEachWithItsRunner) {
  Start(kThree);
  for (int i = 1; i <= 2; ++i) {
    GameObject* course = Find(*scene_, "LayoutA " + std::to_string(i));
    GameObject* runner = Find(*scene_, "Cpu " + std::to_string(i));
    ASSERT_NE(course, nullptr);
    ASSERT_NE(runner, nullptr);
    // Copy 1 lies at x = -8 and copy 2 at -16; floats hold both exactly, so the comparison needs
    // no tolerance.
    EXPECT_EQ(course->transform().position(), Vec3(-8.0f * static_cast<float>(i), 0, 0));
    EXPECT_EQ(runner->transform().position(), Vec3(-8.0f * static_cast<float>(i), 0, 0));
  }
  EXPECT_EQ(Find(*scene_, "LayoutA")->transform().position(), Vec3(0, 0, 0));
}

TEST_F(LevelProgression, NoExtraCoursesBuildsThePlayersCourseAlone) {
  Start(R"({"asset": "tests/Lonely"})");
  EXPECT_EQ(Count("Lonely"), 1);
  EXPECT_EQ(Count("Cpu"), 0);
}

TEST_F(LevelProgression, BadListsBuildNoCourseAndTheSaverCapsAtZero) {
  Start(kThree);
  EXPECT_EQ(LevelLoader::LevelCount(), 3);
  struct Bad {
    const char* layouts;
    int debugLevel;
    const char* problem;
  };
  // The empty list has to stay last, because the checks after the loop read the world its Start
  // left behind.
  const Bad cases[] = {{kThree, 3, "debugLevel: 3 is past the last of the 3 layouts (0 to 2)"},
                       {"", -1, "levels: the list of layouts is empty"}};
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.problem);
    TearDown();
    SetUp();
    Start(c.layouts, c.debugLevel);
    ASSERT_EQ(loader_->AuthoringProblems().size(), 1u);
    EXPECT_EQ(loader_->AuthoringProblems().front(), c.problem);
    EXPECT_EQ(loader_->BuiltLayout(), -1);
    EXPECT_EQ(Count("Layout"), 0);
  }
  // The empty list left the level count at 0: a won level then stores 0.
  EXPECT_EQ(LevelLoader::LevelCount(), 0);
  EXPECT_EQ(Win(), 0);
}

// The scene loader's count, like the layout loader's, belongs to the world
// its loader started in.
TEST_F(LevelProgression, TheSceneLoadersCountIsItsWorldsAlone) {
  EXPECT_EQ(LevelSceneLoader::LevelCount(), 0);
  LoadScene(R"({"objects": [{"name": "Scenes", "components": [{"type": "LevelSceneLoader",
    "fields": {"levels": ["Demo", "CashTest"]}}]}]})");
  engine().Frame();
  EXPECT_EQ(LevelSceneLoader::LevelCount(), 2);
  EXPECT_EQ(LevelLoader::LevelCount(), 0) << "the two loaders count apart";
  // Replaces the world inside one test, so a count kept for the whole process would still read 2
  // below.
  TearDown();
  SetUp();
  EXPECT_EQ(LevelSceneLoader::LevelCount(), 0) << "a new world never sees the last one's count";
}

}  // namespace
}  // namespace swell
