/*
 * Edits a model template as text: the JSON is parsed, changed in memory and returned as a new
 * string with a list of the changes. Both edits start with Parse, which refuses a file without an
 * object as its root, and end in Finish or Failed. RunSkinCommand adds the file work: it reads
 * FILE, edits the text, copies FILE to its backup and only then overwrites it. A failure up to the
 * backup leaves FILE untouched.
 */
#include "authoring/skin_editor.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "authoring/skin_icons.h"
#include "game/game_systems.h"
#include "game/game_types.h"
#include "platform/anim/animator_controller_asset.h"
#include "platform/core/asset_database.h"
#include "platform/core/engine.h"
#include "platform/core/json_file.h"
#include "platform/core/load_error.h"
#include "platform/core/text_file.h"

namespace swell {

namespace {

using nlohmann::json;

// Bone names of the runner's body and the markers they get.
constexpr struct {
  const char* bone;
  const char* marker;
} kBodyBones[] = {
    {"upperLeg.L", "FootL"}, {"upperLeg.R", "FootR"}, {"hip", "Hip"},
    {"stomach", "Stomach"},  {"chest", "Chest"},      {"head", "Head"},
};

// The leading "//" lines of a file: kept on top of the edited file.
std::string LeadingComments(const std::string& text) {
  std::istringstream in(text);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    // Only an unbroken run of lines with // in the first column is kept; a blank or indented line
    // ends it. Comments further down are ignored by the parser and do not reach the output.
    if (line.rfind("//", 0) != 0) break;
    out += line + "\n";
  }
  return out;
}

// A parsed template and its comment header. The edits go on only while error is empty, since then
// root is known to be an object.
struct Model {
  json file;
  std::string comments;
  std::string error;
};

Model Parse(const std::string& text) {
  Model m;
  m.comments = LeadingComments(text);
  m.file = json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (m.file.is_discarded()) {
    m.error = "not JSON";
  } else if (const std::string deep = JsonDepthProblem(m.file); !deep.empty()) {
    // The edits and the writer walk the tree by recursion.
    m.error = " " + deep;
  } else if (!m.file.is_object() || !m.file.contains("root") || !m.file["root"].is_object()) {
    m.error = "/root: expected a model template ({\"root\": {...}})";
  }
  return m;
}

// An absent or non-string name gives an empty string, which matches no bone and shows as an empty
// step in a reported path.
std::string NameOf(const json& node) {
  return node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "";
}

// Returns a reference into the tree, creating the array when it is absent and replacing a value of
// another type. A later push_back can move the array's elements, so pointers to them do not
// survive it.
json& ComponentsOf(json& node) {
  if (!node.contains("components") || !node["components"].is_array())
    node["components"] = json::array();
  return node["components"];
}

SkinEdit Finish(Model& m, std::vector<std::string> changes) {
  SkinEdit edit;
  edit.ok = true;
  edit.changes = std::move(changes);
  // The default json type sorts object keys, so the output has alphabetical keys and one-space
  // indentation whatever the input's layout was.
  edit.text = m.comments + m.file.dump(1) + "\n";
  return edit;
}

SkinEdit Failed(std::string error) {
  SkinEdit edit;
  edit.error = std::move(error);
  return edit;
}

// Tests the descendants, not the node it is given. The path grows by one name per level:
// upperLeg.L inside a hip directly under the root is reported as "marker FootL on
// /hip/upperLeg.L".
void Search(json& node, const std::string& path, std::vector<std::string>& changes) {
  if (!node.contains("children") || !node["children"].is_array()) return;
  json& children = node["children"];
  for (size_t i = 0; i < children.size(); ++i) {
    json& child = children[i];
    if (!child.is_object()) continue;
    const std::string name = NameOf(child);
    const std::string at = path + "/" + name;
    for (const auto& b : kBodyBones) {
      if (name != b.bone) continue;
      ComponentsOf(child).push_back(
          {{"type", "PlayerBodyParts"}, {"fields", {{"type", b.marker}}}});
      changes.push_back("marker " + std::string(b.marker) + " on " + at);
      break;
    }
    Search(child, at, changes);
  }
}

}  // namespace

SkinEdit SkinEditor::MakeItUsable(const std::string& text) {
  Model m = Parse(text);
  if (!m.error.empty()) return Failed(m.error);
  json& root = m.file["root"];
  std::vector<std::string> changes;
  json* animator = nullptr;
  for (json& c : ComponentsOf(root)) {
    // With several Animators the last one is used; the others stay as they are.
    if (c.is_object() && c.value("type", "") == "Animator") animator = &c;
  }
  if (animator == nullptr) {
    ComponentsOf(root).push_back({{"type", "Animator"}});
    // Taken after the push_back, which may reallocate the array.
    animator = &ComponentsOf(root).back();
    changes.push_back("Animator added to the root");
  }
  (*animator)["fields"]["controller"] = {{"asset", CONTROLLER}};
  // Reported on each run, as is the scale, even when the file already held the value.
  changes.push_back(std::string("controller set to \"") + CONTROLLER + "\"");
  root["scale"] = json::array({2, 2, 2});
  changes.push_back("root scale set to (2, 2, 2)");
  Search(root, "", changes);
  return Finish(m, std::move(changes));
}

SkinEdit SkinEditor::RemoveCollider(const std::string& text) {
  Model m = Parse(text);
  if (!m.error.empty()) return Failed(m.error);
  std::vector<std::string> changes;
  json& root = m.file["root"];
  if (root.contains("children") && root["children"].is_array()) {
    for (json& child : root["children"]) {
      if (!child.is_object() || !child.contains("components") || !child["components"].is_array())
        continue;
      json& components = child["components"];
      for (size_t i = 0; i < components.size(); ++i) {
        if (components[i].is_object() && components[i].value("type", "") == "MeshCollider") {
          // Erasing moves the later components down one slot, so the loop stops at once: of two
          // MeshColliders the second stays.
          components.erase(i);
          changes.push_back("MeshCollider removed from /" + NameOf(child));
          break;
        }
      }
    }
  }
  return Finish(m, std::move(changes));
}

namespace {

constexpr const char* kSkinUsage = R"(Usage:
  swellsprint skin make-usable FILE [--assets DIR]
      Prepares a model template for a skin: an Animator playing "animations/Animator
      Controller" on the root (which must exist and be an animation controller),
      root scale (2, 2, 2), and a PlayerBodyParts marker on each bone named
      hip, stomach, chest, head, upperLeg.L (FootL) and upperLeg.R (FootR).
      Running it twice keeps the one Animator and scale but adds a second marker
      to each bone: prepare a raw model once.
  swellsprint skin remove-colliders FILE
      Removes the first MeshCollider of each direct child of the root (not
      deeper). Running it twice removes the next one of each child, if any.
  Both copy FILE to FILE.bak first, write FILE in place and print each change.
  swellsprint skin icons [--assets DIR]
      Renders the shop icon of every skin of skins/Catalogue from its body into
      sprites/skins/<name>.png (an offscreen window; needs OpenGL 3.3).
)";

// The runner's controller must be there and be an animation controller.
bool CheckController(const std::string& assetsDir, std::ostream& err) {
  RegisterGameTypes();
  Engine engine(EngineConfig{assetsDir});
  InstallAssetLoaders(engine);
  LoadErrors errors;
  if (engine.assets().Load(SkinEditor::CONTROLLER, TypeOf<AnimatorControllerAsset>(), errors) !=
      nullptr) {
    return true;
  }
  err << "swellsprint: skin make-usable: \"" << SkinEditor::CONTROLLER
      << "\" is not a usable animation controller\n";
  for (const auto& e : errors) err << "  " << e.ToString() << "\n";
  return false;
}

}  // namespace

int RunSkinCommand(const std::vector<std::string>& args, const std::string& assetsDir,
                   std::ostream& out, std::ostream& err) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << kSkinUsage;
    return 0;
  }
  if (args.size() == 1 && args[0] == "icons") return RenderSkinIcons(assetsDir, out, err);
  if (args.size() != 2 || (args[0] != "make-usable" && args[0] != "remove-colliders")) {
    err << kSkinUsage;
    return 2;
  }
  const std::string& path = args[1];
  std::string text;
  if (const TextFileStatus status = ReadTextFile(path, text); status != TextFileStatus::Read) {
    err << "swellsprint: " << path << ": " << TextFileProblem(status, "skin") << "\n";
    return 1;
  }
  const bool makeUsable = args[0] == "make-usable";
  // Checked before the edit and the backup, so a bad controller leaves neither a changed FILE nor
  // a new .bak.
  if (makeUsable && !CheckController(assetsDir, err)) return 1;
  const SkinEdit edit =
      makeUsable ? SkinEditor::MakeItUsable(text) : SkinEditor::RemoveCollider(text);
  if (!edit.ok) {
    err << "swellsprint: " << path << ":" << edit.error << "\n";
    return 1;
  }
  std::error_code ec;
  // Replaces an earlier .bak, so the backup holds FILE as it was just before this run, not before
  // the first one.
  std::filesystem::copy_file(path, path + ".bak", std::filesystem::copy_options::overwrite_existing,
                             ec);
  if (ec) {
    err << "swellsprint: cannot write " << path << ".bak: " << ec.message() << "\n";
    return 1;
  }
  // Opening with trunc empties FILE at once, which is why the backup must already be complete.
  // Binary mode writes the line feeds unchanged on every platform.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << edit.text;
  // The text may still sit in the stream's buffer; flushing brings out write errors such as a full
  // disk, and a failed open shows here too.
  if (!file.flush()) {
    err << "swellsprint: cannot write " << path << " (the original is in " << path << ".bak)\n";
    return 1;
  }
  for (const std::string& change : edit.changes) out << path << ": " << change << "\n";
  // FILE has been rewritten even then, in the layout that Finish gives it.
  if (edit.changes.empty()) out << path << ": nothing to change\n";
  return 0;
}

}  // namespace swell
