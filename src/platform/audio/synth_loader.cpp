/*
 * Turns JSON text into a checked SynthDescription and wraps it in a clip that renders its samples
 * on demand. Text goes through ParseSynthDescription, where a SynthReader walks the document from
 * the root through the layers to their sweeps and envelopes, checking each value before it is
 * stored. The reader's methods return false on the first problem and leave the message in the
 * reader, so a failure passes straight up the call chain. The clip's frame count is worked out at
 * load time, while the synthesis waits in a callback.
 */
#include "platform/audio/synth_loader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/text_file.h"

namespace swell {

namespace {

using nlohmann::json;

// Words a bad value for the "got ..." half of an error. Strings are dumped with their quotes and
// escapes, so 5 and "5" read differently; numbers take the default branch and appear as plain
// JSON.
std::string Describe(const json& value) {
  switch (value.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case json::value_t::string:
      return "the string " + value.dump();
    case json::value_t::array:
      return "an array";
    case json::value_t::object:
      return "an object";
    default:
      return value.dump();
  }
}

// Walks one description and keeps the first error it meets.
class SynthReader {
 public:
  explicit SynthReader(std::string file) : file_(std::move(file)) {}

  const std::string& Error() const { return error_; }

  // Returns false in each case so that a check can end with "return Fail(...)". Only the first
  // message is kept, and an empty path stands for the document root, printed as "/".
  bool Fail(const std::string& path, const std::string& expected, const std::string& got) {
    if (error_.empty())
      error_ =
          file_ + ": " + (path.empty() ? "/" : path) + ": expected " + expected + ", got " + got;
    return false;
  }

  // The inner loop runs to its end even after a match, because the same pass builds the list of
  // keys for the message. A key "volum" in the first layer is reported at /layers/0/volum.
  bool OnlyKeys(const json& object, const std::string& path,
                std::initializer_list<const char*> keys) {
    for (const auto& [key, unused] : object.items()) {
      bool known = false;
      std::string list;
      for (const char* k : keys) {
        known = known || key == k;
        list += list.empty() ? k : std::string(", ") + k;
      }
      if (!known)
        return Fail(path + "/" + key, "one of the keys " + list, "the unknown key \"" + key + "\"");
    }
    return true;
  }

  // An absent key is a success that leaves out untouched, so the defaults come from the
  // initialisers of the structs in synth.h. A caller that requires a key has to test for it
  // separately.
  bool Number(const json& object, const std::string& path, const char* key, float lo, float hi,
              float& out) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    const std::string where = path + "/" + key;
    std::ostringstream range;
    range << "a number from " << lo << " to " << hi;
    if (!it->is_number()) return Fail(where, range.str(), Describe(*it));
    const double v = it->get<double>();
    // Written as a negated range test so that a NaN, for which both comparisons are false, would
    // be refused as well.
    if (!(v >= lo && v <= hi)) return Fail(where, range.str(), it->dump());
    out = static_cast<float>(v);
    return true;
  }

  // Only integer literals pass: 2.0 is a floating-point value to the JSON library and is refused.
  // An absent key keeps out as it was.
  bool Integer(const json& object, const std::string& path, const char* key, int64_t lo, int64_t hi,
               int64_t& out) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    const std::string where = path + "/" + key;
    const std::string expected =
        "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    if (!it->is_number_integer()) return Fail(where, expected, Describe(*it));
    const int64_t v = it->get<int64_t>();
    // A literal of 2^63 or more turns negative in the conversion to int64_t; the callers' lower
    // bounds are 0 or 1, so it still fails here.
    if (v < lo || v > hi) return Fail(where, expected, it->dump());
    out = v;
    return true;
  }

  // Accepts a constant or a moving value. A plain 880 gives from = 880 and to = 880, with the
  // curve left at its default. The lower bound of 1 used by the callers keeps both ends above
  // zero.
  bool Sweep(const json& object, const std::string& path, const char* key, float lo, float hi,
             SynthSweep& out) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    const std::string where = path + "/" + key;
    if (it->is_number()) {
      if (!Number(object, path, key, lo, hi, out.from)) return false;
      out.to = out.from;
      return true;
    }
    if (!it->is_object())
      return Fail(where, "a number or an object {from, to, curve}", Describe(*it));
    if (!OnlyKeys(*it, where, {"from", "to", "curve"})) return false;
    // Number lets an absent key pass, so without this test a sweep with only one end would
    // silently take the other from the caller's default, such as 440 Hz.
    if (!it->contains("from") || !it->contains("to")) {
      return Fail(where, "both \"from\" and \"to\"", "an object without them");
    }
    if (!Number(*it, where, "from", lo, hi, out.from) || !Number(*it, where, "to", lo, hi, out.to))
      return false;
    auto curve = it->find("curve");
    if (curve != it->end()) {
      if (*curve == "linear") {
        out.curve = SweepCurve::Linear;
      } else if (*curve == "exponential") {
        out.curve = SweepCurve::Exponential;
      } else {
        return Fail(where + "/curve", "\"linear\" or \"exponential\"", Describe(*curve));
      }
    }
    return true;
  }

  // The wave is required although SynthLayer has a default for it. A value that is not a string
  // equals none of the names and ends in the same error as an unknown name.
  bool Wave(const json& layer, const std::string& path, SynthWave& out) {
    auto it = layer.find("wave");
    if (it == layer.end())
      return Fail(path + "/wave", "a wave (sine, square, triangle, saw or noise)", "nothing");
    static const std::pair<const char*, SynthWave> kWaves[] = {{"sine", SynthWave::Sine},
                                                               {"square", SynthWave::Square},
                                                               {"triangle", SynthWave::Triangle},
                                                               {"saw", SynthWave::Saw},
                                                               {"noise", SynthWave::Noise}};
    for (const auto& [name, wave] : kWaves) {
      if (*it == name) {
        out = wave;
        return true;
      }
    }
    return Fail(path + "/wave", "sine, square, triangle, saw or noise", Describe(*it));
  }

  // The && chain stops at the first failing field. Both the envelope and each field in it are
  // optional, so {"decay": 0.05} changes the decay alone.
  bool Envelope(const json& layer, const std::string& path, SynthEnvelope& out) {
    auto it = layer.find("envelope");
    if (it == layer.end()) return true;
    const std::string where = path + "/envelope";
    if (!it->is_object())
      return Fail(where, "an object {attack, decay, sustain, release}", Describe(*it));
    return OnlyKeys(*it, where, {"attack", "decay", "sustain", "release"}) &&
           Number(*it, where, "attack", 0, kMaxSynthLength, out.attack) &&
           Number(*it, where, "decay", 0, kMaxSynthLength, out.decay) &&
           Number(*it, where, "sustain", 0, 1, out.sustain) &&
           Number(*it, where, "release", 0, kMaxSynthLength, out.release);
  }

  // Fills out in place and may leave it half written on failure; Description then drops the layer
  // without adding it to the list.
  bool Layer(const json& value, const std::string& path, SynthLayer& out) {
    if (!value.is_object()) return Fail(path, "a layer object", Describe(value));
    if (!OnlyKeys(value, path,
                  {"wave", "start", "duration", "frequency", "volume", "pan", "duty", "envelope",
                   "lowpass", "repeat", "interval", "jitter", "seed"})) {
      return false;
    }
    if (!value.contains("duration"))
      return Fail(path + "/duration", "a duration in seconds", "nothing");
    // Integer writes 64-bit values, so repeat and seed are read into locals first. Their limits of
    // 256 and 0xffffffff make the narrowing casts at the end lossless.
    int64_t repeat = 1;
    int64_t seed = 1;
    const float maxLength = static_cast<float>(kMaxSynthLength);
    if (!Wave(value, path, out.wave) || !Number(value, path, "start", 0, maxLength, out.start) ||
        !Number(value, path, "duration", 0.001f, maxLength, out.duration) ||
        !Sweep(value, path, "frequency", 1, 20000, out.frequency) ||
        !Number(value, path, "volume", 0, 1, out.volume) ||
        !Number(value, path, "pan", -1, 1, out.pan) ||
        !Number(value, path, "duty", 0.01f, 0.99f, out.duty) ||
        !Envelope(value, path, out.envelope) || !Integer(value, path, "repeat", 1, 256, repeat) ||
        !Number(value, path, "interval", 0, maxLength, out.interval) ||
        !Number(value, path, "jitter", 0, 1, out.jitter) ||
        !Integer(value, path, "seed", 0, 0xffffffffll, seed)) {
      return false;
    }
    if (value.contains("lowpass")) {
      // Any successful Sweep overwrites both 1000s; only the exponential curve can survive as a
      // default. Without the key, out.lowpass stays empty and the layer has no filter.
      SynthSweep cutoff{1000, 1000, SweepCurve::Exponential};
      if (!Sweep(value, path, "lowpass", 1, 22050, cutoff)) return false;
      out.lowpass = cutoff;
    }
    // Noise ignores its frequency, so only tones must give one. A frequency given for noise has
    // still been range-checked above.
    if (out.wave != SynthWave::Noise && !value.contains("frequency")) {
      return Fail(path + "/frequency", "a frequency in Hz for a tone", "nothing");
    }
    out.repeat = static_cast<int>(repeat);
    out.seed = static_cast<uint32_t>(seed);
    return true;
  }

  // Checks the whole document, including the total length, which needs all layers to be read
  // first.
  bool Description(const json& root, SynthDescription& out) {
    if (!root.is_object()) return Fail("", "an object with \"layers\"", Describe(root));
    if (!OnlyKeys(root, "", {"channels", "volume", "layers"})) return false;
    int64_t channels = 1;
    if (!Integer(root, "", "channels", 1, 2, channels) ||
        !Number(root, "", "volume", 0, 1, out.volume))
      return false;
    out.channels = static_cast<int>(channels);
    auto layers = root.find("layers");
    if (layers == root.end() || !layers->is_array() || layers->empty()) {
      return Fail("/layers", "a non-empty array of layers",
                  layers == root.end() ? "nothing" : Describe(*layers));
    }
    out.layers.clear();
    for (size_t i = 0; i < layers->size(); ++i) {
      SynthLayer layer;
      if (!Layer((*layers)[i], "/layers/" + std::to_string(i), layer)) return false;
      out.layers.push_back(layer);
    }
    // The limits on single fields do not bound the sum: a start of 8 and a duration of 4 each
    // pass, yet the layer ends at 12 seconds. The starts come from SynthLayerStarts, so repeats
    // and jitter count towards the limit too.
    double raw = 0;
    for (const SynthLayer& layer : out.layers) {
      for (double start : SynthLayerStarts(layer)) raw = std::max(raw, start + layer.duration);
    }
    if (raw > kMaxSynthLength) {
      std::ostringstream got;
      got << raw << " seconds";
      return Fail("/layers", "a sound at most 10 seconds long", got.str());
    }
    return true;
  }

 private:
  std::string file_;
  std::string error_;
};

}  // namespace

// out is assigned only after everything has passed; on an error the caller's description keeps its
// former value.
std::string ParseSynthDescription(std::string_view jsonText, const std::string& fileName,
                                  SynthDescription& out) {
  // The last two arguments turn exceptions off, so bad text gives a discarded value, and let the
  // parser skip comments.
  json root = json::parse(jsonText.begin(), jsonText.end(), nullptr, false, true);
  if (root.is_discarded()) {
    // Parse again with exceptions only to learn where the text went wrong.
    try {
      root = json::parse(jsonText.begin(), jsonText.end(), nullptr, true, true);
    } catch (const json::parse_error& e) {
      return fileName + ": /: expected valid JSON, got a syntax error at byte " +
             std::to_string(e.byte);
    } catch (const json::exception& e) {
      return fileName + ": /: expected valid JSON, got " + e.what();
    }
  }
  SynthReader reader(fileName);
  SynthDescription parsed;
  try {
    if (!reader.Description(root, parsed)) return reader.Error();
  } catch (const std::exception& e) {
    // A value the checks above did not foresee: still an error, never a crash.
    return fileName + ": /: expected a sound description, got " + e.what();
  }
  out = std::move(parsed);
  return {};
}

ClipLoadResult LoadSynthClipFromText(std::string_view jsonText, const std::string& fileName,
                                     const std::string& clipName) {
  SynthDescription description;
  std::string error = ParseSynthDescription(jsonText, fileName, description);
  if (!error.empty()) return {nullptr, std::move(error)};
  // Rendered on first play: a headless run, or a sound never played, costs no synthesis.
  const int channels = description.channels == 2 ? 2 : 1;
  // Fixes the clip's length without rendering: half a second at 44.1 kHz is 22050 frames, counted
  // per channel. This must come before the lambda below, which moves the description away.
  const auto frames =
      static_cast<int64_t>(std::llround(SynthLength(description) * kAudioSampleRate));
  // The callback owns the description, so it can run long after this function has returned.
  return {std::make_shared<AudioClip>(
              clipName, channels, frames,
              [description = std::move(description)] { return RenderSynth(description); }),
          {}};
}

// The clip is named after the file without folder or extension, so "sounds/coin.json" becomes
// "coin", while errors carry the full path.
ClipLoadResult LoadSynthClip(const std::string& path) {
  std::string text;
  if (const TextFileStatus status = ReadTextFile(path, text); status != TextFileStatus::Read)
    return {nullptr, path + ": " + TextFileProblem(status, "sound")};
  return LoadSynthClipFromText(text, path, std::filesystem::path(path).stem().string());
}

}  // namespace swell
