/*
 * Start turns the stored level, or debugLevel when it is 0 or more, into a layout index, checks
 * that layout, and hands the index to Build, which instantiates the courses and runners. The
 * checks must come first, because Build uses the layout and the runner template without testing
 * them. ListProblems holds the checks that need no layout loaded; Start and AuthoringProblems
 * share it, and SizeProblem too. The layout count is published for the whole world, where other
 * code reads it through LevelCount().
 */
#include "flow/level/level_loader.h"

#include <algorithm>

#include "foundation/save/save_util.h"
#include "platform/core/asset_database.h"
#include "platform/core/asset_limits.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"

namespace swell {

namespace {

// Objects in the layout's tree, counted without recursion.
int64_t ObjectsOf(const GameObject& root) {
  int64_t count = 0;
  std::vector<const Transform*> open = {&root.transform()};
  while (!open.empty()) {
    const Transform* t = open.back();
    open.pop_back();
    ++count;
    open.insert(open.end(), t->children().begin(), t->children().end());
  }
  return count;
}

// "" when the layout, once per course, stays within what a level may hold.
std::string SizeProblem(const LevelInfo& layout) {
  // The player's course is the 1, and a negative extra count adds nothing. With 2 extra courses, a
  // layout of 400 objects counts as 1200; the runners are not included.
  const int64_t courses = 1 + std::max(0, layout.addCourceNumber);
  const int64_t objects = ObjectsOf(layout.gameObject()) * courses;
  if (objects <= asset_limits::kMaxLevelObjects) return {};
  return "the layout's " + std::to_string(objects / courses) + " objects on " +
         std::to_string(courses) + " courses make " + std::to_string(objects) +
         " objects; a level holds at most " + std::to_string(asset_limits::kMaxLevelObjects);
}

}  // namespace

void LevelLoader::Start() {
  const int count = MaxLevelNumber();
  // Published before any check, so LevelCount() is right even when no course gets built.
  SetLevelCount(count);
  level = SaveUtil::LoadInt(id, 0);
  // The scene plays on without a course rather than building a wrong one.
  const auto refuse = [this](const std::string& problem) {
    const std::string message =
        "LevelLoader on '" + gameObject().name() + "': " + problem + "; no course is built.";
    Log::Error(message);
    Engine::Current().assets().RefuseToPlay({"", "", message});
  };
  // Must precede the index work: an empty list would give the clamp below an upper bound of -1,
  // and Layout does not check its index.
  if (const std::vector<std::string> problems = ListProblems(); !problems.empty()) {
    return refuse(problems.front());
  }
  // A debug level of 0 or more is used as the index directly, and the stored level is neither
  // corrected nor rewritten.
  int index = debugLevel;
  if (debugLevel < 0) {
    // The stored level equals the count once the last layout is won. With 5 layouts a stored 5 is
    // written back as 4, so index 4 plays again and winning it stores 5 once more.
    if (level == count) {
      level = count - 1;
      SaveUtil::SaveInt(id, level);
    }
    // A negative stored level can only come from outside the game: play the
    // first layout and leave the stored value as it is, saying so.
    if (level < 0) {
      Log::Warning("LevelLoader: the stored level is " + std::to_string(level) +
                   ", below 0; the first level is played");
    }
    // A stored level beyond the count is clamped too, for instance when the list has become
    // shorter: 9 with 5 layouts plays index 4, and the store keeps 9.
    index = std::clamp(level, 0, count - 1);
  }
  const LevelInfo* layout = Layout(index);
  if (layout == nullptr) return refuse("levels/" + std::to_string(index) + ": no layout template");
  // The runner template is required only by a layout with extra courses.
  if (layout->addCourceNumber > 0 && !cpu) return refuse("cpu: no computer runner template");
  if (const std::string problem = SizeProblem(*layout); !problem.empty()) {
    return refuse("levels/" + std::to_string(index) + ": " + problem);
  }
  Build(index);
}

LevelInfo* LevelLoader::Layout(int index) const {
  return levels[static_cast<size_t>(index)].GetComponent<LevelInfo>();
}

void LevelLoader::Build(int index) {
  const GameObject& layout = Layout(index)->gameObject();
  GameObject& course = Instantiate(layout);
  course.SetName(layout.name());
  info = course.GetComponent<LevelInfo>();
  const int extra = info ? info->addCourceNumber : 0;
  int courses = 1;
  for (int i = 1; i <= extra; ++i) {
    // The second extra course stands at x = -16. Its runner is placed at the same point, with no
    // rotation.
    const Vec3 place(-COURCE_INTERVAL * static_cast<float>(i), 0, 0);
    // Made in place rather than moved there: a moved course would make the
    // physics world treat every one of its colliders as a moving one.
    GameObject& copy = Instantiate(layout, place, layout.transform().rotation());
    copy.SetName(layout.name() + " " + std::to_string(i));
    tempInfo = copy.GetComponent<LevelInfo>();
    GameObject& runner = Instantiate(*cpu, place, kQuatIdentity);
    runner.SetName(cpu->name() + " " + std::to_string(i));
    ++courses;
  }
  // Set only here, so a refused start leaves it at -1.
  builtLayout_ = index;
  TraceEvent("level.build")
      .Int("layout", index)
      .Int("stored", level)
      .Int("count", MaxLevelNumber())
      .Int("courses", courses);
}

std::vector<std::string> LevelLoader::ListProblems() const {
  std::vector<std::string> problems;
  const int count = MaxLevelNumber();
  if (count == 0) problems.push_back("levels: the list of layouts is empty");
  if (debugLevel >= count && count > 0) {
    problems.push_back("debugLevel: " + std::to_string(debugLevel) + " is past the last of the " +
                       std::to_string(count) + " layouts (0 to " + std::to_string(count - 1) + ")");
  }
  return problems;
}

// Gathers every problem instead of stopping at the first as Start does, so one pass shows all that
// needs correcting in the list.
std::vector<std::string> LevelLoader::AuthoringProblems() const {
  std::vector<std::string> problems = ListProblems();
  const int count = MaxLevelNumber();
  bool needsRunner = false;
  for (int i = 0; i < count; ++i) {
    const LevelInfo* layout = Layout(i);
    if (layout == nullptr) {
      problems.push_back("levels/" + std::to_string(i) + ": no layout template");
    } else {
      if (layout->addCourceNumber > 0) needsRunner = true;
      if (const std::string problem = SizeProblem(*layout); !problem.empty()) {
        problems.push_back("levels/" + std::to_string(i) + ": " + problem);
      }
    }
  }
  // Reported once, however many layouts need a runner.
  if (needsRunner && !cpu) problems.push_back("cpu: no computer runner template");
  return problems;
}

void LevelLoader::Describe(TypeBuilder<LevelLoader>& t) {
  t.Field("debugLevel", &LevelLoader::debugLevel)
      .Field("id", &LevelLoader::id)
      .Field("cpu", &LevelLoader::cpu)
      .Field("levels", &LevelLoader::levels);
}

}  // namespace swell
