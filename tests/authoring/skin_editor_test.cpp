// Skin preparation: `swellsprint skin make-usable` and `skin remove-colliders`
// on a small model, and the shipped skin bodies being exactly their raw models prepared.
#include "authoring/skin_editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/test_support.h"

namespace swell {
namespace {

using nlohmann::json;

// A root with the runner's bones (one named "Hip", which is not a bone name),
// a mesh collider on a child and two on a grandchild.
constexpr const char* kModel = R"(// a raw model
{"root": {"name": "Model", "children": [
  {"name": "hip", "components": [{"type": "MeshCollider"}, {"type": "MeshCollider"}], "children": [
    {"name": "upperLeg.L", "children": [{"name": "visual", "components": [{"type": "MeshCollider"}]}]},
    {"name": "upperLeg.R"},
    {"name": "stomach", "children": [{"name": "chest", "children": [{"name": "head"}]}]}]},
  {"name": "Hip", "components": [{"type": "MeshRenderer"}]}]}})";

// The edited text still opens with the model's // line, which plain JSON forbids, so the parser is
// told to skip comments. Text that is not JSON throws here and fails the test.
json Root(const SkinEdit& edit) {
  return json::parse(edit.text, nullptr, true, /*ignore_comments=*/true)["root"];
}

// Marker types by node path ("hip/stomach/chest": ["Chest"]), walking the whole tree.
void Markers(const json& node, const std::string& path,
             std::map<std::string, std::vector<std::string>>& out) {
  // A node without components or children counts as having empty lists, so leaves need no special
  // case.
  for (const json& c : node.value("components", json::array())) {
    // A marker must carry a fields.type string, because this lookup has no fallback.
    if (c.value("type", "") == "PlayerBodyParts") out[path].push_back(c["fields"]["type"]);
  }
  for (const json& child : node.value("children", json::array())) {
    // The root's own name stays out of the paths: its child is plain "hip", and the next level
    // down becomes "hip/stomach". A marker on the root itself would be filed under the empty path.
    Markers(child, path.empty() ? child.value("name", "") : path + "/" + child.value("name", ""),
            out);
  }
}

// The second run is fed the first run's output, which separates what piles up from what is set
// once. Markers are added again on each run, so a bone ends with two of the same type, while the
// root keeps a scale of 2 and a single Animator.
TEST(SkinEditor, MakeItUsableAddsTheControllerScaleAndOneMarkerPerBoneEachRun) {
  const SkinEdit once = SkinEditor::MakeItUsable(kModel);
  ASSERT_TRUE(once.ok) << once.error;
  const SkinEdit twice = SkinEditor::MakeItUsable(once.text);
  ASSERT_TRUE(twice.ok) << twice.error;
  const struct {
    const char* path;
    std::vector<std::string> once, twice;
  } bones[] = {
      {"hip", {"Hip"}, {"Hip", "Hip"}},
      {"hip/upperLeg.L", {"FootL"}, {"FootL", "FootL"}},
      {"hip/upperLeg.R", {"FootR"}, {"FootR", "FootR"}},
      {"hip/stomach", {"Stomach"}, {"Stomach", "Stomach"}},
      {"hip/stomach/chest", {"Chest"}, {"Chest", "Chest"}},
      {"hip/stomach/chest/head", {"Head"}, {"Head", "Head"}},
  };
  std::map<std::string, std::vector<std::string>> first, second;
  Markers(Root(once), "", first);
  Markers(Root(twice), "", second);
  // The size is checked before the loop below, because indexing a map with a missing path inserts
  // an empty entry and would change the count. Six paths also means that neither the root nor any
  // other node got a marker.
  EXPECT_EQ(first.size(), 6u) << "\"Hip\" and \"visual\" get none";
  for (const auto& b : bones) {
    EXPECT_EQ(first[b.path], b.once) << b.path;
    EXPECT_EQ(second[b.path], b.twice) << b.path;
  }
  // Checking both results shows that the scale is set, not multiplied: doubling on each run would
  // give 4 after the second.
  for (const SkinEdit* edit : {&once, &twice}) {
    const json root = Root(*edit);
    EXPECT_EQ(root["scale"], json::array({2, 2, 2}));
    int animators = 0;
    for (const json& c : root["components"]) {
      if (c["type"] == "Animator") {
        ++animators;
        EXPECT_EQ(c["fields"]["controller"]["asset"], "animations/Animator Controller");
      }
    }
    EXPECT_EQ(animators, 1);
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" test.
    EXPECT_EQ(edit->text.rfind("// a raw model\n", 0), 0u) << "the file's comment stays on top";
  }
  EXPECT_EQ(once.changes.size(), 9u);
}

// Each call removes at most one MeshCollider from a direct child of the root, so a child with two
// needs two calls. The hip goes from 2 to 1 to 0, and a third call finds nothing and reports no
// change.
TEST(SkinEditor, RemoveColliderTakesOneMeshColliderPerDirectChild) {
  auto colliders = [](const json& node) {
    int n = 0;
    for (const json& c : node.value("components", json::array()))
      n += c.value("type", "") == "MeshCollider";
    return n;
  };
  const SkinEdit once = SkinEditor::RemoveCollider(kModel);
  ASSERT_TRUE(once.ok);
  const SkinEdit twice = SkinEditor::RemoveCollider(once.text);
  const SkinEdit thrice = SkinEditor::RemoveCollider(twice.text);
  const struct {
    const SkinEdit* edit;
    int hip, grandchild;
    size_t changes;
  } cases[] = {{&once, 1, 1, 1}, {&twice, 0, 1, 1}, {&thrice, 0, 1, 0}};
  for (const auto& c : cases) {
    // Child 0 of the root is "hip", and going down by first children twice more reaches "visual",
    // whose single collider has to survive all three runs.
    const json hip = Root(*c.edit)["children"][0];
    EXPECT_EQ(colliders(hip), c.hip);
    EXPECT_EQ(colliders(hip["children"][0]["children"][0]), c.grandchild)
        << "deeper colliders stay";
    EXPECT_EQ(c.edit->changes.size(), c.changes);
  }
}

TEST(SkinEditor, BadModelsAreRefusedWithTheReason) {
  // Bones nested 5,000 deep: more than a recursive walk may take.
  std::string deep = R"({"root": {"name": "hip")";
  // Each step opens one array and one object, so 5,000 steps nest 10,000 levels below the two
  // outer objects. The second loop closes them in reverse before the last two braces end the root
  // and the document.
  for (int i = 0; i < 5000; ++i) deep += R"(, "children": [{"name": "b")";
  for (int i = 0; i < 5000; ++i) deep += "}]";
  deep += "}}";
  // The table keeps a bare pointer into `deep`, so that string must stay alive and unchanged until
  // the loop is done. Errors are compared whole, including the leading space of the nesting
  // message.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {{"{not json", "not JSON"},
               {R"({"objects": []})", "/root: expected a model template ({\"root\": {...}})"},
               {R"({"root": 3})", "/root: expected a model template ({\"root\": {...}})"},
               {deep.c_str(),
                " arrays and objects nested more than 256 levels deep; at most 256 "
                "are allowed"}};
  for (const auto& c : cases) {
    EXPECT_EQ(SkinEditor::MakeItUsable(c.text).error, c.error) << c.text;
    EXPECT_EQ(SkinEditor::RemoveCollider(c.text).error, c.error) << c.text;
  }
}

// A file that cannot be opened reads as an empty string, so a missing backup shows up as a
// mismatch with the model.
std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(SkinCommand, WritesABackupThenTheFileAndSaysWhatChanged) {
  testing::TempDir dir;
  const std::string file = dir.File("Model.json");
  // The temporary stream closes at the end of this statement, so the model is fully on disk before
  // the command reads it.
  std::ofstream(file) << kModel;
  std::string assetsDir = testing::AssetsDir();
  const std::vector<std::string> args = {"make-usable", file};
  std::ostringstream out, err;
  ASSERT_EQ(RunSkinCommand(args, assetsDir, out, err), 0) << err.str();
  EXPECT_EQ(Read(file + ".bak"), kModel);
  EXPECT_EQ(Read(file), SkinEditor::MakeItUsable(kModel).text);
  EXPECT_NE(out.str().find(file + ": marker Head on /hip/stomach/chest/head\n"), std::string::npos)
      << out.str();

  // Without the runner's controller the command stops before touching the file.
  testing::TempDir empty;
  assetsDir = empty.Path().string();
  // The first run left a prepared model and a backup behind. Both are reset, or the checks below
  // would be looking at that run's files instead of this one's.
  std::ofstream(file) << kModel;
  std::filesystem::remove(file + ".bak");
  EXPECT_EQ(RunSkinCommand(args, assetsDir, out, err), 1);
  EXPECT_EQ(Read(file), kModel);
  EXPECT_FALSE(std::filesystem::exists(file + ".bak"));

  // A malformed command line returns 2: no verb, no file, an unknown verb or one file too many. A
  // well-formed line whose file is missing returns 1.
  const std::vector<std::vector<std::string>> badLines = {
      {}, {"make-usable"}, {"paint", file}, {"remove-colliders", file, file}};
  for (const auto& bad : badLines) EXPECT_EQ(RunSkinCommand(bad, assetsDir, out, err), 2);
  EXPECT_EQ(RunSkinCommand({"remove-colliders", dir.File("missing.json")}, assetsDir, out, err), 1);
}

TEST(SkinCommand, TheShippedSkinBodiesAreTheirRawModelsPrepared) {
  namespace fs = std::filesystem;
  // The raw models sit in a folder beside the assets. This relies on the assets path having no
  // trailing slash, since parent_path would then strip only the slash.
  const fs::path raws = fs::path(testing::AssetsDir()).parent_path() / "tools" / "skin_models";
  int count = 0;
  for (const auto& entry : fs::directory_iterator(raws)) {
    SCOPED_TRACE(entry.path().filename().string());
    const fs::path body =
        fs::path(testing::AssetsDir()) / "templates" / "skins" / entry.path().filename();
    ASSERT_TRUE(fs::exists(body));
    // Preparation is one collider pass followed by one make-usable pass. Running either a
    // different number of times can give another tree, since colliders go one at a time and
    // markers add up.
    const SkinEdit stripped = SkinEditor::RemoveCollider(Read(entry.path()));
    const SkinEdit prepared = SkinEditor::MakeItUsable(stripped.text);
    ASSERT_TRUE(prepared.ok);
    // Parsed trees are compared, so spacing, key order and comments may differ between the two
    // files.
    EXPECT_EQ(Root(prepared), json::parse(Read(body), nullptr, true, true)["root"]);
    ++count;
  }
  // An empty folder would pass the loop without checking anything, so the count is fixed. Adding a
  // raw model means raising it.
  EXPECT_EQ(count, 11);
}

}  // namespace
}  // namespace swell
