/*
 * Tests how scene JSON becomes objects and how mistakes in it are reported. Configured offers a
 * field of each kind under test, and the Loader fixture registers it and its enum by name so that
 * the JSON can refer to them. The error table loads one broken text per row and checks the first
 * recorded error for file, path and wording. The last two tests build an engine on a temporary
 * project, because they need real template and scene files that they can write and edit.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/core/registration.h"
#include "platform/core/scene_manager.h"
#include "support/engine_fixture.h"
#include "support/temp_project.h"

namespace swell {
namespace {

// Files write these by name, and the pairs given to AddEnum in the fixture tie each name to its
// number, so both places have to agree.
enum class Mode { None = 0, OnAwake = 1 };

class Configured : public Behaviour {
 public:
  float delay = 0;
  Mode mode = Mode::None;
  Ref<Transform> target;
  std::vector<int32_t> numbers;
  int32_t split = 1;
  static void Describe(TypeBuilder<Configured>& t) {
    t.Field("delay", &Configured::delay)
        .Field("mode", &Configured::mode)
        .Field("target", &Configured::target)
        .Field("numbers", &Configured::numbers)
        .Field("split", &Configured::split)
        .Check("split", &Configured::split, [](const int32_t& v) {
          return v >= 1 ? std::string() : "expected 1 or more, found " + std::to_string(v);
        });
  }
};

class Loader : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TypeRegistry::Get().Add<Configured, Behaviour>("Configured");
    TypeRegistry::Get().AddEnum<Mode>({{"None", 0}, {"OnAwake", 1}});
  }
};

TEST_F(Loader, ReadsFieldsEnumsByNameAndReferences) {
  Scene& scene = LoadScene(R"({"objects": [
    // comments are allowed in asset files
    {"name": "T", "id": "t", "layer": "Terrain", "tag": "Coin"},
    {"name": "C", "components": [{"type": "Configured", "fields": {
      "delay": 0.5, "mode": "OnAwake", "target": {"ref": "t"}, "numbers": [4, 5]}}]}
  ]})");
  auto* c = Find(scene, "C")->GetComponent<Configured>();
  EXPECT_FLOAT_EQ(c->delay, 0.5f);
  EXPECT_EQ(c->mode, Mode::OnAwake);
  // The JSON names an object by its id, but the field is a Ref to a Transform, so the loader has
  // to hand over that object's transform.
  EXPECT_EQ(c->target.Get(), &Find(scene, "T")->transform());
  EXPECT_EQ(c->numbers, (std::vector<int32_t>{4, 5}));
  EXPECT_EQ(Find(scene, "T")->layer(), LayerMask::NameToLayer("Terrain"));
  EXPECT_TRUE(Find(scene, "T")->CompareTag("Coin"));
}

struct BadCase {
  const char* label;
  const char* json;
  const char* path;      // JSON path the message must name
  const char* expected;  // words the message must contain
};

// Loader already derives from the test base class, so only the parameter interface is added.
// TestWithParam would bring in that base a second time.
class LoaderErrors : public Loader, public ::testing::WithParamInterface<BadCase> {};

TEST_P(LoaderErrors, NameFilePathAndExpectation) {
  const BadCase& c = GetParam();
  LogCapture quiet;
  Scene* scene = engine().scenes().LoadSceneFromText("Broken", c.json);
  EXPECT_EQ(scene, nullptr) << c.label;
  const auto& errors = engine().scenes().lastErrors();
  ASSERT_FALSE(errors.empty()) << c.label;
  const std::string text = errors.front().ToString();
  // Text loaded without a file is reported under its scene name in angle brackets.
  EXPECT_NE(text.find("<Broken>"), std::string::npos) << text;
  EXPECT_NE(text.find(c.path), std::string::npos) << text;
  EXPECT_NE(text.find(c.expected), std::string::npos) << text;
  // A failed load must leave no half-built scene behind.
  EXPECT_EQ(engine().scenes().sceneCount(), 0);
}

// Path indices count from 0, so "numbers/1" points at the 2.5 in [1, 2.5], which is refused
// because the list holds whole numbers. An error names the innermost place it can: a dangling
// reference ends in "ref", while a misspelled field is named by its wrong spelling. 1e999 is past
// the largest double, about 1.8e308, so it counts as invalid JSON and not as a bad position. The
// last row names the template it could not find.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderErrors,
    ::testing::Values(
        BadCase{"json", R"({"objects": [)", "", "not valid JSON"},
        BadCase{"override not an object", R"({"objects": [{"overrides": [5]}]})",
                "/objects/0/overrides/0", "expected {\"type\": class name"},
        BadCase{"override type not a text", R"({"objects": [{"overrides": [{"type": {"a": 1}}]}]})",
                "/objects/0/overrides/0", "expected {\"type\": class name"},
        BadCase{"number too large", R"({"objects": [{"position": [1e999, 0, 0]}]})", "",
                "a number is too large"},
        BadCase{"unknown class", R"({"objects": [{"components": [{"type": "Nope"}]}]})",
                "/objects/0/components/0/type", "unknown component class 'Nope'"},
        BadCase{
            "unknown field",
            R"({"objects": [{"components": [{"type": "Configured", "fields": {"dealy": 1}}]}]})",
            "/objects/0/components/0/fields/dealy", "has no field 'dealy'"},
        BadCase{
            "wrong type",
            R"({"objects": [{"components": [{"type": "Configured", "fields": {"delay": "soon"}}]}]})",
            "/objects/0/components/0/fields/delay", "expected a number, found a text"},
        BadCase{
            "bad enum",
            R"({"objects": [{"components": [{"type": "Configured", "fields": {"mode": "Often"}}]}]})",
            "/objects/0/components/0/fields/mode", "one of None, OnAwake"},
        BadCase{
            "dangling ref",
            R"({"objects": [{"components": [{"type": "Configured", "fields": {"target": {"ref": "ghost"}}}]}]})",
            "/objects/0/components/0/fields/target/ref", "no object with id 'ghost'"},
        BadCase{
            "list element",
            R"({"objects": [{"components": [{"type": "Configured", "fields": {"numbers": [1, 2.5]}}]}]})",
            "/objects/0/components/0/fields/numbers/1", "expected a whole number"},
        BadCase{
            "field rule",
            R"({"objects": [{"components": [{"type": "Configured", "fields": {"split": 0}}]}]})",
            "/objects/0/components/0/fields/split", "expected 1 or more, found 0"},
        BadCase{"unknown layer", R"({"objects": [{"layer": "Lava"}]})", "/objects/0/layer",
                "layer name"},
        BadCase{"missing template", R"({"objects": [{"template": "templates/none"}]})",
                "templates/none", "no such template file"}),
    [](const ::testing::TestParamInfo<BadCase>& info) {
      std::string n = info.param.label;
      // Test names allow only letters, digits and underscores, so "bad enum" becomes "bad_enum".
      // Labels must stay distinct after this replacement. The cast is needed because isalnum is
      // undefined for negative char values.
      for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return n;
    });

// A number past a double's range is a JSON error of the file that holds it,
// a template's as well as a scene's, never an exception out of the loader.
TEST(LoaderNumbers, ATemplateWithANumberTooLargeNamesItsFile) {
  testing::TempProject project({});
  std::filesystem::create_directories(project.Root() + "/templates");
  // 400 nines make a number near 1e400, too large for a double even without an exponent. The
  // temporary stream closes at the end of the statement, so the file is complete before the engine
  // reads it.
  std::ofstream(project.Root() + "/templates/huge.json")
      << R"({"name": "huge", "position": [)" << std::string(400, '9') << R"(, 0, 0]})";
  Engine engine(EngineConfig{project.Root()});
  LogCapture quiet;
  EXPECT_EQ(
      engine.scenes().LoadSceneFromText("S", R"({"objects": [{"template": "templates/huge"}]})"),
      nullptr);
  const auto& errors = engine.scenes().lastErrors();
  ASSERT_FALSE(errors.empty());
  // The scene text itself is valid, so the error has to name the template file and not the scene
  // that uses it.
  EXPECT_NE(errors.front().ToString().find("huge.json"), std::string::npos)
      << errors.front().ToString();
  EXPECT_NE(errors.front().ToString().find("a number is too large"), std::string::npos);
}

// A scene file is kept parsed between loads; an edited file is read afresh.
TEST(LoaderSceneFiles, ASceneFileEditedBetweenLoadsBuildsItsNewText) {
  testing::TempProject project(
      {{std::string("S"), std::string(R"({"objects": [{"name": "first"}]})")}});
  Engine engine(EngineConfig{project.Root()});
  ASSERT_NE(engine.scenes().LoadSceneNow("S", LoadSceneMode::Single), nullptr);
  // The second load finds the file unchanged and must build the scene again just as the first did.
  ASSERT_NE(engine.scenes().LoadSceneNow("S", LoadSceneMode::Single), nullptr);
  EXPECT_EQ(engine.scenes().GetActiveScene()->objects().front()->name(), "first");
  // Opening the stream replaces the old text, and the stream closes at the end of the statement,
  // so the next load sees the whole new file.
  std::ofstream(project.Root() + "/scenes/S.json") << R"({"objects": [{"name": "second"}]})";
  Scene* edited = engine.scenes().LoadSceneNow("S", LoadSceneMode::Single);
  ASSERT_NE(edited, nullptr);
  // Loading in Single mode from the edited file must give just the new object, with nothing left
  // from the earlier text.
  ASSERT_EQ(edited->ObjectCount(), 1);
  EXPECT_EQ(edited->objects().front()->name(), "second");
  std::ofstream(project.Root() + "/scenes/S.json") << R"({"objects": [)";
  LogCapture quiet;
  // An edit that breaks the file must fail the load, and not fall back on the text that parsed
  // before.
  EXPECT_EQ(engine.scenes().LoadSceneNow("S", LoadSceneMode::Single), nullptr);
}

}  // namespace
}  // namespace swell
