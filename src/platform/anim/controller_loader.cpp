/*
 * Turns animator controller JSON into AnimatorController objects and keeps loaded ones for
 * sharing. LoadControllerByName checks its cache and then the name, and passes a path to
 * LoadAnimatorControllerFile, which reads the text and hands it to ParseAnimatorController. There
 * the JSON library builds a tree, and one ControllerReader descends through it from controller to
 * state, clip, curve and key, filling the output in place and passing a growing JSON path down for
 * error messages. Each reading step returns false on a problem, which unwinds the whole descent,
 * so a half-filled controller never reaches the caller.
 */
#include "platform/anim/controller_loader.h"

#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/text_file.h"

namespace swell {

namespace {

using Json = nlohmann::json;

// Walks the document and stops at the first problem, remembering where it was.
class ControllerReader {
 public:
  // Always returns false, so a check can record its problem and leave in one statement. A
  // non-empty errorPath_ marks that a problem is already held, which is why the root's empty path
  // is stored as "/".
  bool Fail(const std::string& path, const std::string& expected) {
    if (errorPath_.empty()) {
      errorPath_ = path.empty() ? "/" : path;
      errorExpected_ = expected;
    }
    return false;
  }
  const std::string& ErrorPath() const { return errorPath_; }
  const std::string& ErrorExpected() const { return errorExpected_; }

  bool ReadController(const Json& root, AnimatorController& out) {
    if (!root.is_object()) return Fail("", "expected an object with \"states\"");
    if (!OnlyKeys(root, "", {"defaultState", "states"})) return false;
    const auto states = root.find("states");
    if (states == root.end() || !states->is_array() || states->empty()) {
      return Fail("/states", "expected a non-empty array of states");
    }
    // Names must be unique because defaultState refers to a state by name alone.
    std::set<std::string, std::less<>> names;
    for (size_t i = 0; i < states->size(); ++i) {
      const std::string path = "/states/" + std::to_string(i);
      // The reference is used only within this pass, since the next emplace_back may move the
      // elements.
      ControllerState& state = out.states.emplace_back();
      if (!ReadState((*states)[i], path, state)) return false;
      if (!names.insert(state.name).second) {
        return Fail(path + "/name",
                    "expected a state name not used before, got \"" + state.name + "\" again");
      }
    }
    // Resolved after the loop so that FindState can see every state, wherever the key stands in
    // the file. Without the key, out.defaultState keeps the value it was constructed with.
    const auto def = root.find("defaultState");
    if (def != root.end()) {
      if (!def->is_string()) return Fail("/defaultState", "expected the name of a state");
      out.defaultState = out.FindState(def->get<std::string>());
      if (out.defaultState < 0) {
        return Fail("/defaultState",
                    "expected the name of a state, got \"" + def->get<std::string>() + "\"");
      }
    }
    return true;
  }

 private:
  // Expects an object. The offending key is added to the path, so a stray "sped" in the first
  // state is reported at "/states/0/sped".
  bool OnlyKeys(const Json& object, const std::string& path,
                std::initializer_list<std::string_view> allowed) {
    for (const auto& item : object.items()) {
      bool known = false;
      for (std::string_view key : allowed) known = known || item.key() == key;
      if (!known) return Fail(path + "/" + item.key(), "unknown key");
    }
    return true;
  }

  // Writes `out` only once the value has passed every check; a missing optional key leaves the
  // default already there. `valid` is a plain function pointer, so the lambdas passed in can't
  // capture anything.
  bool ReadNumber(const Json& object, const std::string& path, const char* key, float& out,
                  bool required, bool (*valid)(float), const char* expected) {
    const auto it = object.find(key);
    const std::string where = path + "/" + key;
    if (it == object.end()) return required ? Fail(where, expected) : true;
    if (!it->is_number()) return Fail(where, expected);
    const float value = it->get<float>();
    // A number such as 1e300 fits JSON's double but becomes infinite as a float, so finiteness is
    // tested after the conversion.
    if (!std::isfinite(value) || !valid(value)) return Fail(where, expected);
    out = value;
    return true;
  }

  bool ReadName(const Json& object, const std::string& path, const char* key, std::string& out,
                bool required) {
    const auto it = object.find(key);
    const std::string where = path + "/" + key;
    if (it == object.end()) return required ? Fail(where, "expected a non-empty name") : true;
    if (!it->is_string() || it->get<std::string>().empty()) {
      return Fail(where, "expected a non-empty name");
    }
    out = it->get<std::string>();
    return true;
  }

  // Expects `out` freshly constructed, because an absent "speed" keeps whatever value it holds.
  bool ReadState(const Json& json, const std::string& path, ControllerState& out) {
    if (!json.is_object()) return Fail(path, "expected an object with \"name\" and \"clip\"");
    if (!OnlyKeys(json, path, {"name", "speed", "clip"})) return false;
    if (!ReadName(json, path, "name", out.name, true)) return false;
    if (!ReadNumber(
            json, path, "speed", out.speed, false, [](float v) { return v >= 0; },
            "expected a speed of 0 or more")) {
      return false;
    }
    const auto clip = json.find("clip");
    if (clip == json.end() || !clip->is_object()) {
      return Fail(path + "/clip", "expected a clip object");
    }
    // Set before ReadClip, whose name is optional: a clip without one keeps the state's name, and
    // a clip with one overwrites it.
    out.clip.name = out.name;
    return ReadClip(*clip, path + "/clip", out.clip);
  }

  // The duration is read before the curves because ReadCurve checks each key time against it.
  bool ReadClip(const Json& json, const std::string& path, AnimationClip& out) {
    if (!OnlyKeys(json, path, {"name", "duration", "loop", "curves"})) return false;
    if (!ReadName(json, path, "name", out.name, false)) return false;
    if (!ReadNumber(
            json, path, "duration", out.duration, true, [](float v) { return v > 0; },
            "expected a duration in seconds greater than 0")) {
      return false;
    }
    const auto loop = json.find("loop");
    if (loop != json.end()) {
      if (!loop->is_boolean()) return Fail(path + "/loop", "expected true or false");
      out.loop = loop->get<bool>();
    }
    const auto curves = json.find("curves");
    if (curves == json.end() || !curves->is_array()) {
      return Fail(path + "/curves", "expected an array of curves");
    }
    // The pair is the identity of a curve: "head" may have one position and one rotation curve,
    // but a second rotation curve for "head" is refused.
    std::set<std::pair<std::string, CurveChannel>> seen;
    for (size_t i = 0; i < curves->size(); ++i) {
      const std::string curvePath = path + "/curves/" + std::to_string(i);
      BoneCurve& curve = out.curves.emplace_back();
      if (!ReadCurve((*curves)[i], curvePath, out.duration, curve)) return false;
      if (!seen.emplace(curve.bone, curve.channel).second) {
        return Fail(curvePath, std::string("expected one ") + CurveChannelName(curve.channel) +
                                   " curve per bone, \"" + curve.bone + "\" has two");
      }
    }
    // Runs last, when all curves and their keys are in place.
    out.PrepareRotationSpans();
    return true;
  }

  // Compares against CurveChannelName, the same function that words the duplicate-curve error, so
  // accepted spellings and messages stay in step.
  bool ReadChannel(const Json& json, const std::string& path, CurveChannel& out) {
    const auto it = json.find("channel");
    const char* expected = "expected \"position\", \"rotation\" or \"scale\"";
    if (it == json.end() || !it->is_string()) return Fail(path + "/channel", expected);
    const std::string text = it->get<std::string>();
    for (CurveChannel c : {CurveChannel::Position, CurveChannel::Rotation, CurveChannel::Scale}) {
      if (text == CurveChannelName(c)) {
        out = c;
        return true;
      }
    }
    return Fail(path + "/channel", std::string(expected) + ", got \"" + text + "\"");
  }

  // Needs the clip's final duration. A curve fills either rotationKeys or vectorKeys, never both,
  // depending on its channel, so the channel has to be known before the first key is stored.
  bool ReadCurve(const Json& json, const std::string& path, float duration, BoneCurve& out) {
    if (!json.is_object()) {
      return Fail(path, "expected an object with \"bone\", \"channel\" and \"keys\"");
    }
    if (!OnlyKeys(json, path, {"bone", "channel", "keys"})) return false;
    if (!ReadName(json, path, "bone", out.bone, true)) return false;
    if (!ReadChannel(json, path, out.channel)) return false;
    const auto keys = json.find("keys");
    const std::string keysPath = path + "/keys";
    if (keys == json.end() || !keys->is_array() || keys->empty()) {
      return Fail(keysPath, "expected an array of [t, x, y, z]");
    }
    // Below the smallest allowed time, so a first key at 0 passes the "later than the one before"
    // test.
    float previous = -1;
    for (size_t i = 0; i < keys->size(); ++i) {
      const std::string keyPath = keysPath + "/" + std::to_string(i);
      const Json& key = (*keys)[i];
      float v[4] = {};
      bool ok = key.is_array() && key.size() == 4;
      // `ok` is part of the loop condition, so the first bad element ends the loop and nothing is
      // read from a key that isn't a four-element array.
      for (size_t k = 0; ok && k < 4; ++k) {
        ok = key[k].is_number() && std::isfinite(key[k].get<float>());
        if (ok) v[k] = key[k].get<float>();
      }
      if (!ok) return Fail(keyPath, "expected [t, x, y, z] of four numbers");
      if (v[0] < 0 || v[0] > duration) {
        return Fail(keyPath, "expected a key time between 0 and the clip duration " +
                                 FormatNumber(duration));
      }
      // Times must strictly increase: 0, 0.25, 0.25 fails at "/keys/2".
      if (v[0] <= previous) return Fail(keyPath, "expected a key time later than the one before");
      previous = v[0];
      const Vec3 value{v[1], v[2], v[3]};
      // Angles are converted once here, so the stored rotation keys are already quaternions.
      if (out.channel == CurveChannel::Rotation) {
        out.rotationKeys.push_back({v[0], EulerToQuat(value)});
      } else {
        out.vectorKeys.push_back({v[0], value});
      }
    }
    return true;
  }

  // Stream formatting drops trailing zeros: 0.5 prints as "0.5", where std::to_string would give
  // "0.500000".
  static std::string FormatNumber(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
  }

  std::string errorPath_;
  std::string errorExpected_;
};

// The joined message is built from the result's own fields because the parameters have been moved
// from by then. An example is "Run.json: /states/0/clip/duration: expected a duration in seconds
// greater than 0".
void SetError(ControllerLoadResult& result, std::string_view file, std::string path,
              std::string expected) {
  result.errorFile = std::string(file);
  result.errorPath = std::move(path);
  result.errorExpected = std::move(expected);
  result.error = result.errorFile + ": " + result.errorPath + ": " + result.errorExpected;
}

}  // namespace

// Reports malformed text through the result instead of letting the JSON exceptions escape. The
// parse_error handler stands before the one for its base class, as it alone can give a byte
// position.
ControllerLoadResult ParseAnimatorController(std::string_view text, std::string_view fileLabel,
                                             std::string name) {
  ControllerLoadResult result;
  Json root;
  try {
    root = Json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
  } catch (const Json::parse_error& e) {
    SetError(result, fileLabel, "/",
             "expected valid JSON (comments allowed), error at byte " + std::to_string(e.byte));
  } catch (const Json::exception&) {
    // Numbers too large for a double end up here.
    SetError(result, fileLabel, "/", "expected valid JSON with numbers in range");
  }
  // SetError always leaves a non-empty message, because it adds separators, so this test is enough
  // to tell that parsing failed.
  if (!result.error.empty()) {
    return result;
  }
  auto controller = std::make_shared<AnimatorController>();
  controller->name = std::move(name);
  ControllerReader reader;
  if (!reader.ReadController(root, *controller)) {
    SetError(result, fileLabel, reader.ErrorPath(), reader.ErrorExpected());
    return result;
  }
  // Assigned only after the whole document was accepted; from here on it is shared as const.
  result.controller = std::move(controller);
  return result;
}

ControllerLoadResult LoadAnimatorControllerFile(const std::filesystem::path& file) {
  std::string text;
  if (const TextFileStatus status = ReadTextFile(file.string(), text);
      status != TextFileStatus::Read) {
    ControllerLoadResult result;
    SetError(result, file.string(), "/", TextFileProblem(status, "animator controller"));
    return result;
  }
  // The full path labels errors while the stem names the controller: "animations/Player.json"
  // gives "Player".
  return ParseAnimatorController(text, file.string(), file.stem().string());
}

// The limit of 200 counts bytes, not characters, so names with multi-byte UTF-8 letters reach it
// sooner.
bool IsResourceName(std::string_view name) {
  if (name.empty() || name.size() > 200 || name.front() == '.') return false;
  for (char c : name) {
    // Where char is signed, UTF-8 bytes of 0x80 and above are negative and would count as control
    // characters without this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7f) return false;
  }
  return true;
}

ControllerLibrary::ControllerLibrary(std::filesystem::path assetsRoot)
    : folder_(std::move(assetsRoot) / "animations") {}

// Only successes are stored, so a name that failed is tried again from disk on the next call, for
// example after its file was corrected.
std::shared_ptr<const AnimatorController> ControllerLibrary::LoadControllerByName(
    std::string_view name) {
  // The map's transparent comparator lets the string_view be looked up without building a string.
  if (const auto it = loaded_.find(name); it != loaded_.end()) return it->second;
  if (!IsResourceName(name)) {
    lastError_ = "animator controller \"" + std::string(name) +
                 "\": expected a resource name without path separators or a leading dot";
    Log::Error(lastError_);
    return nullptr;
  }
  ControllerLoadResult result = LoadAnimatorControllerFile(folder_ / (std::string(name) + ".json"));
  if (!result) {
    lastError_ = result.error;
    Log::Error(lastError_);
    return nullptr;
  }
  lastError_.clear();
  loaded_.emplace(std::string(name), result.controller);
  return result.controller;
}

}  // namespace swell
