/*
 * Plays sounds through components in a scene rather than by direct calls to the audio engine, and
 * measures them in whole frames of 1/64 s. A source passes its clip and settings on to the
 * engine's audio system, which advances once a frame, so a sound's length can be counted in
 * frames. The main fixture adopts a quarter-second clip under an asset path and loads one source
 * that has no clip yet. Other tests let scenes name their sounds, with synthesised files, a WAV
 * file and bad paths, or put a recorder in place of the output.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/registration.h"
#include "platform/core/time.h"
#include "support/engine_fixture.h"
#include "support/temp_project.h"

namespace swell {
namespace {

// A mono clip of `seconds` of silence (seconds * 64 whole frames at the test step).
AudioClipPtr Silence(double seconds) {
  const auto frames = static_cast<size_t>(seconds * kAudioSampleRate);
  return std::make_shared<AudioClip>("silence", 1, std::vector<int16_t>(frames, 0));
}

class AudioSourceTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    InstallAudio(engine(), /*headless=*/true);
    // Adopting the clip under a path lets a scene refer to sounds/quarter with no such file on
    // disk. The engine owns the clip; the member is a plain pointer to it.
    quarter_ = static_cast<SoundClip*>(
        engine().assets().Adopt("sounds/quarter", std::make_unique<SoundClip>(Silence(0.25))));
    scene_ = &LoadScene(
        R"({"objects": [{"name": "Speaker", "components": [{"type": "AudioSource"}]}]})");
    source_ = Find(*scene_, "Speaker")->GetComponent<AudioSource>();
  }
  // Frames run until the source stops (at most `limit`).
  int FramesUntilStopped(int limit = 1000) {
    // The limit ends the loop if the sound never stops; the count returned is then the limit and
    // fails the comparison.
    int frames = 0;
    while (source_->isPlaying() && frames < limit) {
      engine().Frame();
      ++frames;
    }
    return frames;
  }

  SoundClip* quarter_ = nullptr;
  Scene* scene_ = nullptr;
  AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceTest, PlaysForItsClipLengthInFramesThenStops) {
  ASSERT_NE(source_, nullptr);
  source_->SetClip(quarter_);
  EXPECT_FALSE(source_->isPlaying());
  source_->Play();
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_EQ(FramesUntilStopped(), 16);  // 0.25 s at 1/64 s
  engine().RunFrames(3);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginningWhetherPlayingOrFinished) {
  source_->SetClip(quarter_);
  source_->Play();
  // Leaves 6 of the 16 frames, so a Play that did not restart would give 6 below.
  engine().RunFrames(10);
  ASSERT_TRUE(source_->isPlaying());
  source_->Play();  // cuts the sound and starts it over
  EXPECT_EQ(FramesUntilStopped(), 16);
  source_->Play();
  EXPECT_EQ(FramesUntilStopped(), 16);
}

// Starts a source from Update or from LateUpdate of the next frame.
class FramePlayer : public Behaviour {
 public:
  AudioSource* target = nullptr;
  bool inUpdate = false;
  bool inLateUpdate = false;
  void Update() override {
    // std::exchange reads the flag and clears it in one step, so setting it once gives one Play
    // and not one per frame.
    if (std::exchange(inUpdate, false)) target->Play();
  }
  void LateUpdate() override {
    if (std::exchange(inLateUpdate, false)) target->Play();
  }
};

TEST_F(AudioSourceTest, TheStartingFrameCountsWhicheverPhaseStartedTheSound) {
  TypeRegistry::Get().Add<FramePlayer, Behaviour>("FramePlayer");
  auto* player = source_->gameObject().AddComponent<FramePlayer>();
  player->target = source_;
  source_->SetClip(quarter_);
  engine().Frame();
  for (bool late : {false, true}) {
    SCOPED_TRACE(late ? "LateUpdate" : "Update");
    (late ? player->inLateUpdate : player->inUpdate) = true;
    engine().Frame();
    ASSERT_TRUE(source_->isPlaying());
    // The frame that started the sound has used one of its 16 steps already, and this holds for
    // LateUpdate too. So the audio must advance after LateUpdate; otherwise a late start would
    // leave 16.
    EXPECT_EQ(FramesUntilStopped(), 15);
  }
}

TEST_F(AudioSourceTest, TimeScaleDoesNotStretchASound) {
  Time::SetTimeScale(0.25f);
  source_->SetClip(quarter_);
  source_->Play();
  // In scaled time a frame would count for 1/256 s and the sound would last 64 frames.
  EXPECT_EQ(FramesUntilStopped(), 16);
  // The scale is static state and would slow down the tests that follow.
  Time::SetTimeScale(1);
}

TEST_F(AudioSourceTest, StopAndANewClipEndTheSound) {
  source_->SetClip(quarter_);
  source_->Play();
  engine().Frame();
  source_->Stop();
  EXPECT_FALSE(source_->isPlaying());

  source_->Play();
  auto* other = static_cast<SoundClip*>(
      engine().assets().Adopt("sounds/other", std::make_unique<SoundClip>(Silence(1))));
  source_->SetClip(other);
  EXPECT_FALSE(source_->isPlaying());
  source_->Play();
  EXPECT_EQ(FramesUntilStopped(), 64);
}

TEST_F(AudioSourceTest, ACopyHasItsOwnEngineSource) {
  source_->SetClip(quarter_);
  source_->SetVolume(0.3f);
  AudioSource& copy = Instantiate(*source_);
  EXPECT_EQ(copy.clip(), quarter_);
  EXPECT_FLOAT_EQ(copy.volume(), 0.3f);
  source_->Play();
  EXPECT_FALSE(copy.isPlaying());
  copy.Play();
  // Half of the copy's 16 frames, so it is still within its clip when the original is stopped.
  engine().RunFrames(8);
  source_->Stop();
  EXPECT_TRUE(copy.isPlaying());
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, WithoutAClipOrWhileDisabledNothingPlays) {
  source_->Play();
  EXPECT_FALSE(source_->isPlaying());

  source_->SetClip(quarter_);
  source_->Play();
  source_->SetEnabled(false);
  EXPECT_FALSE(source_->isPlaying()) << "disabling stops the sound";
  LogCapture log;
  source_->Play();
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "AudioSource on 'Speaker': cannot play while disabled or inactive."));
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysAtEveryEnabling) {
  Scene& scene = LoadScene(R"({"objects": [
    {"name": "Auto", "components": [{"type": "AudioSource", "fields":
      {"clip": {"asset": "sounds/quarter"}, "playOnAwake": true}}]},
    {"name": "Quiet", "components": [{"type": "AudioSource", "fields":
      {"clip": {"asset": "sounds/quarter"}}}]}
  ]})",
                           "Auto");
  auto* autoSource = Find(scene, "Auto")->GetComponent<AudioSource>();
  auto* quiet = Find(scene, "Quiet")->GetComponent<AudioSource>();
  EXPECT_TRUE(autoSource->isPlaying());
  EXPECT_FALSE(quiet->isPlaying());
  // 20 frames outlast the 16-frame clip, so the later playing can come only from the new
  // activation.
  engine().RunFrames(20);
  EXPECT_FALSE(autoSource->isPlaying());
  autoSource->gameObject().SetActive(false);
  autoSource->gameObject().SetActive(true);
  EXPECT_TRUE(autoSource->isPlaying());
}

TEST(AudioSourceOutput, SettingsAreClampedAndReachTheSoundAlreadyPlaying) {
  struct Started {
    int voice;
    float volume;
  };
  // Records what reaches the output.
  class Recorder final : public AudioBackend {
   public:
    const char* Name() const override { return "recorder"; }
    void Start(int voice, const AudioClipPtr&, float volume) override {
      starts.push_back({voice, volume});
    }
    void Stop(int) override {}
    void SetVolume(int, float volume) override { lastVolume = volume; }
    void SetMasterVolume(float volume) override { master = volume; }
    std::vector<Started> starts;
    float lastVolume = -1;
    float master = -1;
  };
  auto recorder = std::make_unique<Recorder>();
  // Taken before the recorder is moved into the system, which owns it from then on; valid while
  // the engine lives.
  Recorder& out = *recorder;
  Engine own(EngineConfig{testing::AssetsDir(), 1, testing::kTestStep});
  own.AddSystem(std::make_unique<AudioSystem>(std::move(recorder)));
  auto* clip = static_cast<SoundClip*>(
      own.assets().Adopt("sounds/quarter", std::make_unique<SoundClip>(Silence(0.25))));
  Scene* scene = own.scenes().LoadSceneFromText(
      "Own", R"({"objects": [{"name": "S", "components": [{"type": "AudioSource"}]}]})");
  ASSERT_NE(scene, nullptr);
  auto* source = scene->objects().front()->GetComponent<AudioSource>();

  source->SetClip(clip);
  // Volume is held to 0..1 and priority to 0..255, so 3 becomes 1, -5 becomes 0 and 999 becomes
  // 255.
  source->SetVolume(3);
  source->SetPriority(-5);
  EXPECT_EQ(source->volume(), 1);
  EXPECT_EQ(source->priority(), 0);
  source->SetPriority(999);
  EXPECT_EQ(source->priority(), 255);
  source->SetVolume(0.4f);
  source->Play();
  ASSERT_EQ(out.starts.size(), 1u);
  EXPECT_FLOAT_EQ(out.starts[0].volume, 0.4f);
  source->SetVolume(0.1f);
  EXPECT_FLOAT_EQ(out.lastVolume, 0.1f);

  // The listener's functions are static and act on the current engine, here the one made in this
  // test.
  AudioListener::SetVolume(0);
  EXPECT_EQ(out.master, 0);
  EXPECT_EQ(AudioListener::volume(), 0);
  AudioListener::SetVolume(7);
  EXPECT_EQ(AudioListener::volume(), 1);
}

TEST_F(AudioSourceTest, ListenerVolumeBelongsToTheEnginesAudioSystem) {
  AudioListener::SetVolume(0.5f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);
  EXPECT_FLOAT_EQ(FindSystem<AudioSystem>()->audio().ListenerVolume(), 0.5f);
  EXPECT_EQ(&InstallAudio(engine(), true), FindSystem<AudioSystem>()) << "installed once";
}

// Scenes that name sounds by asset path.
class SoundAssetScene : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    InstallAudio(engine(), /*headless=*/true);
  }
};

TEST_F(SoundAssetScene, AReferencedSoundIsSynthesisedOnceAndShared) {
  Scene& scene = LoadScene(R"({"objects": [
    {"name": "A", "components": [{"type": "AudioSource", "fields":
      {"clip": {"asset": "sounds/coin"}, "volume": 0.3, "priority": 300}}]},
    {"name": "B", "components": [{"type": "AudioSource", "fields": {"clip": {"asset": "sounds/coin"}}}]}
  ]})");
  auto* a = Find(scene, "A")->GetComponent<AudioSource>();
  auto* b = Find(scene, "B")->GetComponent<AudioSource>();
  ASSERT_NE(a->clip(), nullptr);
  EXPECT_EQ(a->clip(), b->clip());
  EXPECT_EQ(a->clip()->assetName(), "coin");
  EXPECT_NEAR(a->clip()->length(), 0.35, 0.01);
  EXPECT_FLOAT_EQ(a->volume(), 0.3f);
  EXPECT_EQ(a->priority(), 255) << "an authored priority is clamped too";

  a->Play();
  // About 0.35 s is no whole number of steps, 22.4 of them, so the end is bracketed: one step
  // before the length it still plays, one step after it is silent.
  engine().RunFor(a->clip()->length() - testing::kTestStep);
  EXPECT_TRUE(a->isPlaying());
  engine().RunFor(2 * testing::kTestStep);
  EXPECT_FALSE(a->isPlaying());
}

TEST_F(SoundAssetScene, BadSoundPathsFailTheSceneWithTheReason) {
  struct Case {
    const char* path;
    const char* reason;
  };
  // The first path is well formed and fails for want of a file. The others are refused by their
  // form: wrong folder, a step upwards, a subfolder.
  const Case cases[] = {
      {"sounds/nothing_here", "expected a sound file"},
      {"templates/coin", "under sounds/"},
      {"sounds/../project", "expected a plain sound name"},
      {"sounds/sub/coin", "expected a plain sound name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    LogCapture quiet;
    const std::string json = std::string(R"({"objects": [{"name": "A", "components": [
      {"type": "AudioSource", "fields": {"clip": {"asset": ")") +
                             c.path + R"("}}}]}]})";
    EXPECT_EQ(engine().scenes().LoadSceneFromText("Bad", json), nullptr);
    std::string all;
    for (const auto& e : engine().scenes().lastErrors()) all += e.ToString() + "\n";
    EXPECT_NE(all.find(c.reason), std::string::npos) << all;
  }
}

void Put(std::ofstream& out, uint32_t value, int bytes) {
  // Writes the lowest byte first, as WAV needs on all machines: 44100 is 0xAC44 and comes out as
  // 44 AC 00 00.
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// 16-bit mono PCM at 44.1 kHz.
void WriteWav(const std::filesystem::path& path, uint32_t frames) {
  std::ofstream out(path, std::ios::binary);
  out << "RIFF";
  // Size of all that follows this field: 36 bytes of headers plus two bytes a sample. 22050 frames
  // give 44136.
  Put(out, 36 + frames * 2, 4);
  out << "WAVEfmt ";
  Put(out, 16, 4);
  // Format 1 is uncompressed PCM; the next 1 is the channel count.
  Put(out, 1, 2);
  Put(out, 1, 2);
  Put(out, 44100, 4);
  // Bytes a second: 44100 frames of 2 bytes.
  Put(out, 88200, 4);
  Put(out, 2, 2);
  Put(out, 16, 2);
  out << "data";
  Put(out, frames * 2, 4);
  // Alternates between -1000 and 1000; 0xfc18 is -1000 as a 16-bit two's complement number.
  for (uint32_t i = 0; i < frames; ++i) Put(out, i % 2 ? 1000 : 0xfc18, 2);
}

TEST(SoundAssetFiles, WavAndBrokenSynthFilesInAnAssetsFolder) {
  testing::TempProject project({});
  const std::filesystem::path sounds = std::filesystem::path(project.Root()) / "sounds";
  std::filesystem::create_directories(sounds);
  WriteWav(sounds / "beep.wav", 22050);
  std::ofstream(sounds / "broken.json") << R"({"layers": [{"wave": "sine", "duraton": 1}]})";

  Engine engine(EngineConfig{project.Root(), 1, testing::kTestStep});
  InstallAudio(engine, true);
  Scene* scene = engine.scenes().LoadSceneFromText("Wav", R"({"objects": [{"name": "A",
    "components": [{"type": "AudioSource", "fields": {"clip": {"asset": "sounds/beep"}}}]}]})");
  ASSERT_NE(scene, nullptr);
  auto* source = scene->objects().front()->GetComponent<AudioSource>();
  ASSERT_NE(source->clip(), nullptr);
  // 22050 frames at 44100 a second are 0.5 s. The tolerance is far below one frame, about 0.000023
  // s, so not a single frame may be missing.
  EXPECT_NEAR(source->clip()->length(), 0.5, 1e-6);

  LogCapture quiet;
  EXPECT_EQ(engine.scenes().LoadSceneFromText("Broken", R"({"objects": [{"name": "A",
    "components": [{"type": "AudioSource", "fields": {"clip": {"asset": "sounds/broken"}}}]}]})"),
            nullptr);
  // An empty list ends the test here, because front() on it would be undefined.
  ASSERT_FALSE(engine.scenes().lastErrors().empty());
  const LoadError& error = engine.scenes().lastErrors().front();
  // The scene named the sound without an extension; the error names the file that was found for
  // it.
  EXPECT_NE(error.file.find("broken.json"), std::string::npos) << error.ToString();
  EXPECT_NE(error.ToString().find("duraton"), std::string::npos) << error.ToString();
}

}  // namespace
}  // namespace swell
