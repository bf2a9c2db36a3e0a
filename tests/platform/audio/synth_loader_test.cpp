/*
 * Tests the path from JSON text to a synth clip: parsing errors, clip length, the moment of
 * rendering and the samples themselves. The error table feeds malformed texts to
 * LoadSynthClipFromText and checks the file, JSON path and expectation in each message. The
 * SynthLoader tests go through a clip, which knows its length before it has samples. The
 * SynthRender tests skip JSON and hand a SynthDescription straight to RenderSynth, so they depend
 * on the defaults of the fields they leave unset.
 */
#include "platform/audio/synth_loader.h"

#include <gtest/gtest.h>

#include <cmath>

namespace swell {
namespace {

struct BadSynthCase {
  const char* json;
  const char* path;      // JSON path the message must name
  const char* expected;  // part of what the message says was expected
};

class SynthLoaderErrors : public ::testing::TestWithParam<BadSynthCase> {};

TEST_P(SynthLoaderErrors, NameFilePathAndExpectation) {
  const BadSynthCase& c = GetParam();
  const ClipLoadResult result = LoadSynthClipFromText(c.json, "sounds/bad.json", "bad");
  EXPECT_FALSE(result);
  EXPECT_NE(result.error.find("sounds/bad.json: "), std::string::npos) << result.error;
  // The separators on both sides make the path match as a whole: "/layers" is not found in a
  // message about "/layers/0", and "/" matches only the root. The leading separator may be the one
  // that ends the file name.
  EXPECT_NE(result.error.find(std::string(": ") + c.path + ": "), std::string::npos)
      << result.error;
  EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
}

// Some rows fix which fault is reported. 1e9999 does not fit a double, so it is a JSON error at
// the root and not a range error at the duration. The row with 3 channels also has an empty layer
// list, yet the message must name the channels. In the last row each value is plausible alone, but
// the third repeat starts at 2 * 4 = 8 seconds and ends at 13, past the limit of 10, so the error
// sits on the whole list.
INSTANTIATE_TEST_SUITE_P(
    Table, SynthLoaderErrors,
    ::testing::Values(
        BadSynthCase{"{ \"layers\": [ ", "/", "valid JSON"},
        BadSynthCase{"{\"layers\": [{\"wave\": \"noise\", \"duration\": 1e9999}]}", "/",
                     "valid JSON"},
        BadSynthCase{"[1, 2]", "/", "an object"}, BadSynthCase{"{}", "/layers", "non-empty array"},
        BadSynthCase{"{\"layers\": []}", "/layers", "non-empty array"},
        BadSynthCase{"{\"channels\": 3, \"layers\": []}", "/channels", "whole number from 1 to 2"},
        BadSynthCase{"{\"layers\": [7]}", "/layers/0", "a layer object"},
        BadSynthCase{"{\"layers\": [{\"duration\": 0.1, \"frequency\": 440}]}", "/layers/0/wave",
                     "sine"},
        BadSynthCase{"{\"layers\": [{\"wave\": \"organ\", \"duration\": 0.1}]}", "/layers/0/wave",
                     "sine, square, triangle, saw or noise"},
        BadSynthCase{"{\"layers\": [{\"wave\": \"sine\", \"frequency\": 440}]}",
                     "/layers/0/duration", "a duration"},
        BadSynthCase{"{\"layers\": [{\"wave\": \"sine\", \"duration\": 0.1}]}",
                     "/layers/0/frequency", "frequency in Hz"},
        BadSynthCase{"{\"layers\": [{\"wave\": \"noise\", \"duration\": \"long\"}]}",
                     "/layers/0/duration", "a number from"},
        BadSynthCase{"{\"layers\": [{\"wave\": \"sine\", \"duration\": 0.1, \"frequency\": "
                     "{\"from\": 200}}]}",
                     "/layers/0/frequency", "both \"from\" and \"to\""},
        BadSynthCase{"{\"layers\": [{\"wave\": \"sine\", \"duration\": 0.1, \"frequency\": "
                     "{\"from\": 200, \"to\": 400, \"curve\": \"cubic\"}}]}",
                     "/layers/0/frequency/curve", "\"linear\" or \"exponential\""},
        BadSynthCase{"{\"layers\": [{\"wave\": \"noise\", \"duration\": 0.1},"
                     " {\"wave\": \"noise\", \"duration\": 0.1, \"envelope\": {\"sustain\": 2}}]}",
                     "/layers/1/envelope/sustain", "a number from 0 to 1"},
        BadSynthCase{"{\"layers\": [{\"wave\": \"noise\", \"duration\": 0.1, \"volme\": 0.5}]}",
                     "/layers/0/volme", "one of the keys"},
        BadSynthCase{"{\"layers\": [{\"wave\": \"noise\", \"duration\": 0.1, \"repeat\": 1.5}]}",
                     "/layers/0/repeat", "whole number"},
        BadSynthCase{"{\"layers\": [{\"wave\": \"noise\", \"duration\": 5, \"repeat\": 3, "
                     "\"interval\": 4}]}",
                     "/layers", "at most 10 seconds"}));

TEST(SynthLoader, MissingFileIsAnErrorNamingIt) {
  const ClipLoadResult result = LoadSynthClip("/nonexistent/sounds/ghost.json");
  EXPECT_FALSE(result);
  EXPECT_NE(result.error.find("/nonexistent/sounds/ghost.json"), std::string::npos);
}

TEST(SynthLoader, LengthCoversTheLastLayerAndItsRepeats) {
  const char* json = R"({
    // comments are allowed in sound files
    "channels": 2,
    "layers": [
      {"wave": "sine", "duration": 0.25, "frequency": 440},
      {"wave": "noise", "start": 0.1, "duration": 0.05, "repeat": 4, "interval": 0.2}
    ]})";
  const ClipLoadResult result = LoadSynthClipFromText(json, "two.json", "two");
  ASSERT_TRUE(result) << result.error;
  EXPECT_EQ(result.clip->Channels(), 2);
  // Four repeats have three intervals between their starts, so the noise ends at 0.1 + 0.6 + 0.05
  // = 0.75 seconds, well after the sine ends at 0.25. One frame of rounding is allowed.
  EXPECT_NEAR(result.clip->Length(), 0.1 + 3 * 0.2 + 0.05, 1.0 / kAudioSampleRate);
  // Samples holds one value per channel for every frame, so a stereo clip has twice as many
  // samples as frames.
  EXPECT_EQ(result.clip->Samples().size(), static_cast<size_t>(result.clip->FrameCount() * 2));
}

TEST(SynthLoader, RendersOnFirstUseOnlyAndTheSameAsAnEagerRender) {
  const char* json = R"({"layers": [{"wave": "square", "duration": 0.1, "frequency": 300}]})";
  const ClipLoadResult result = LoadSynthClipFromText(json, "sq.json", "sq");
  ASSERT_TRUE(result) << result.error;
  EXPECT_FALSE(result.clip->Rendered());
  EXPECT_NEAR(result.clip->Length(), 0.1, 1.0 / kAudioSampleRate);
  // Asking for the length must not trigger rendering, which is why the flag is checked both before
  // and after it. The call to Samples further down is what renders the clip.
  EXPECT_FALSE(result.clip->Rendered());
  SynthDescription description;
  // Parsing reports its error as text, and an empty text means success. The same JSON rendered
  // directly gives the reference samples.
  ASSERT_EQ(ParseSynthDescription(json, "sq.json", description), "");
  EXPECT_EQ(result.clip->Samples(), RenderSynth(description));
  EXPECT_TRUE(result.clip->Rendered());
}

TEST(SynthRender, SameDescriptionRendersTheSameSamples) {
  SynthDescription d;
  SynthLayer noise;
  noise.wave = SynthWave::Noise;
  noise.duration = 0.2f;
  noise.repeat = 5;
  noise.interval = 0.05f;
  noise.jitter = 0.02f;
  noise.seed = 42;
  d.layers.push_back(noise);
  EXPECT_EQ(RenderSynth(d), RenderSynth(d));
  // Only the seed changes, so a difference in the samples can come from nothing else. It is set
  // back to 42 before the last comparison, which would otherwise compare seed 43 with itself.
  d.layers[0].seed = 43;
  const std::vector<int16_t> other = RenderSynth(d);
  d.layers[0].seed = 42;
  EXPECT_NE(other, RenderSynth(d));
}

TEST(SynthRender, SineHasItsFrequencyAndEnvelopeSilencesTheEnds) {
  SynthDescription d;
  SynthLayer tone;
  tone.duration = 0.5f;
  tone.frequency = {1000, 1000, SweepCurve::Linear};
  tone.envelope = {0.01f, 0, 1, 0.01f};
  d.layers.push_back(tone);
  const std::vector<int16_t> s = RenderSynth(d);
  // Half a second gives half the sample rate in frames, and the size equals that count only
  // because a description has one channel unless told otherwise.
  ASSERT_EQ(s.size(), static_cast<size_t>(kAudioSampleRate / 2));
  int crossings = 0;
  // Zero counts as not negative, so a sample that lands exactly on zero cannot be counted as two
  // crossings. At 1000 Hz, half a second holds 500 periods and so about 1000 sign changes.
  for (size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
  EXPECT_NEAR(crossings, 1000, 4);  // two crossings per period over half a second
  EXPECT_EQ(s.front(), 0);
  EXPECT_LT(std::abs(s.back()), 200);
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  // The tone has to come close to the full scale of 32767 between its faded ends, so an envelope
  // that damped the whole tone would fail here.
  EXPECT_GT(peak, 32000);
}

}  // namespace
}  // namespace swell
