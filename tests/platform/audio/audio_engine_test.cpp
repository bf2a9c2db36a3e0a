/*
 * Checks that the audio engine keeps time itself: a playing source has a number of seconds
 * remaining, Update counts it down, and the output is told what to do without being asked whether
 * a sound has ended. The same timing therefore holds with a null output, a recording one or
 * SDL_mixer. Voices are handles to sources held by the engine, so they must cope with a destroyed
 * engine. The last tests cover when the sound device is opened, who holds it and when it is
 * closed.
 */
#include "platform/audio/audio_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/trace.h"

namespace swell {
namespace {

// One channel of zero samples, so the length is the sample count over the rate. Zero seconds gives
// a clip without samples, which the empty-clip test uses.
AudioClipPtr ClipOfLength(const std::string& name, double seconds) {
  return std::make_shared<AudioClip>(
      name, 1, std::vector<int16_t>(static_cast<size_t>(seconds * kAudioSampleRate)));
}

// Records what the engine asks of its output.
class RecordingBackend final : public AudioBackend {
 public:
  // Holds a reference, so the log must be declared before the engine that owns this backend, as
  // the tests do.
  explicit RecordingBackend(std::vector<std::string>& log) : log_(log) {}
  const char* Name() const override { return "recording"; }
  void Start(int voice, const AudioClipPtr& clip, float volume) override {
    log_.push_back("start " + std::to_string(voice) + " " + clip->Name() + " " +
                   std::to_string(volume));
  }
  void Stop(int voice) override { log_.push_back("stop " + std::to_string(voice)); }
  void SetVolume(int voice, float volume) override {
    log_.push_back("volume " + std::to_string(voice) + " " + std::to_string(volume));
  }
  void SetMasterVolume(float volume) override {
    log_.push_back("master " + std::to_string(volume));
  }
  void SetPaused(bool paused) override { log_.push_back(paused ? "pause" : "resume"); }

 private:
  std::vector<std::string>& log_;
};

constexpr double kFrame = 1.0 / 60.0;

TEST(AudioEngine, ASourcePlaysForItsClipLengthInEngineTime) {
  AudioEngine audio({.headless = true});
  EXPECT_STREQ(audio.BackendName(), "null");
  AudioVoice voice = audio.CreateVoice();
  voice.SetClip(ClipOfLength("tick", 0.5));
  EXPECT_FALSE(voice.IsPlaying());
  voice.Play();
  int framesPlaying = 0;
  // The bound of 60 turns a source that never ends into a failed count instead of a hang. Rounding
  // in thirty subtractions of 1/60 from 0.5 must not cost an extra frame.
  for (int i = 0; i < 60 && voice.IsPlaying(); ++i) {
    audio.Update(kFrame);
    ++framesPlaying;
  }
  EXPECT_EQ(framesPlaying, 30);  // 0.5 s at 60 fps
  EXPECT_FALSE(voice.IsPlaying());
}

TEST(AudioEngine, PlayRestartsFromTheStartAndStopEndsAtOnce) {
  AudioEngine audio({.headless = true});
  AudioVoice voice = audio.CreateVoice();
  voice.SetClip(ClipOfLength("clap", 1.0));
  voice.Play();
  audio.Update(0.75);
  voice.Play();  // cuts and restarts: a full second again
  // Without the restart 0.25 s would be left and this step would end the sound; after it 0.25 s of
  // the new second remains.
  audio.Update(0.75);
  EXPECT_TRUE(voice.IsPlaying());
  audio.Update(0.25);
  EXPECT_FALSE(voice.IsPlaying());

  voice.Play();
  voice.Stop();
  EXPECT_FALSE(voice.IsPlaying());
  voice.Play();
  EXPECT_TRUE(voice.IsPlaying());
  audio.Update(0);  // zero and negative steps do not advance
  audio.Update(-1);
  EXPECT_DOUBLE_EQ(audio.State(voice.Id())->remaining, 1.0);
}

TEST(AudioEngine, APausedEngineHoldsEverySourceWhereItIs) {
  std::vector<std::string> log;
  AudioEngine audio(std::make_unique<RecordingBackend>(log));
  AudioVoice voice = audio.CreateVoice();
  voice.SetClip(ClipOfLength("go", 1.0));
  voice.Play();
  audio.Update(0.25);
  audio.SetPaused(true);
  audio.SetPaused(true);  // a second pause changes nothing
  audio.Update(5.0);
  EXPECT_TRUE(voice.IsPlaying());
  EXPECT_DOUBLE_EQ(audio.State(voice.Id())->remaining, 0.75);
  audio.SetPaused(false);
  audio.Update(0.75);
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_EQ(std::count(log.begin(), log.end(), "pause"), 1);
  // The sound ran out after the resume, yet no stop was sent: the engine tells the output to stop
  // when a sound is cut, not when it ends by itself.
  EXPECT_EQ(log.back(), "resume");
}

TEST(AudioEngine, SettingsStayWithTheSourceAndAreClamped) {
  AudioEngine audio({.headless = true});
  AudioVoice a = audio.CreateVoice();
  AudioVoice b = audio.CreateVoice();
  // The priority range ends at 255 and the volume range starts at 0, so 300 becomes 255 and -2
  // becomes 0. The settings are made before a clip is set and must outlast SetClip, Play and
  // Update.
  a.SetPriority(200);
  b.SetPriority(300);
  a.SetVolume(0.25f);
  b.SetVolume(-2);
  a.SetClip(ClipOfLength("coin", 0.2));
  a.Play();
  audio.Update(0.1);
  EXPECT_EQ(a.Priority(), 200);
  EXPECT_EQ(b.Priority(), 255);
  EXPECT_FLOAT_EQ(a.Volume(), 0.25f);
  EXPECT_FLOAT_EQ(b.Volume(), 0.0f);
  EXPECT_TRUE(a.IsPlaying());
  EXPECT_FALSE(b.IsPlaying());
}

TEST(AudioEngine, NoClipOrAnEmptyClipNeverPlays) {
  AudioEngine audio({.headless = true});
  AudioVoice voice = audio.CreateVoice();
  voice.Play();
  EXPECT_FALSE(voice.IsPlaying());
  voice.SetClip(ClipOfLength("empty", 0));
  voice.Play();
  EXPECT_FALSE(voice.IsPlaying());
}

TEST(AudioEngine, ReleasedIdsGoStaleEvenWhenTheSlotIsReused) {
  AudioEngine audio({.headless = true});
  const AudioSourceId first = audio.CreateSource();
  audio.SetClip(first, ClipOfLength("hit", 1));
  audio.Play(first);
  audio.ReleaseSource(first);
  const AudioSourceId second = audio.CreateSource();
  // The slot is reused, so the index alone cannot tell the two sources apart. Calls with the first
  // id must not reach the second: its priority stays at the default 128 rather than 3.
  EXPECT_EQ(second.index, first.index);
  EXPECT_FALSE(audio.IsValid(first));
  audio.SetPriority(first, 3);
  audio.Play(first);
  EXPECT_EQ(audio.State(second)->priority, 128);
  EXPECT_FALSE(audio.IsPlaying(second));
  EXPECT_EQ(audio.State(first), nullptr);
}

TEST(AudioEngine, VoicesOutlivingTheEngineDoNothing) {
  AudioVoice voice;
  {
    AudioEngine audio({.headless = true});
    voice = audio.CreateVoice();
    voice.SetClip(ClipOfLength("go", 1));
    voice.Play();
    EXPECT_TRUE(voice);
  }
  EXPECT_FALSE(voice);
  voice.Play();
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_EQ(voice.Clip(), nullptr);
}

TEST(AudioEngine, TellsItsBackendWhatToPlayAndTheListenerVolume) {
  std::vector<std::string> log;
  AudioEngine audio(std::make_unique<RecordingBackend>(log));
  AudioVoice a = audio.CreateVoice();
  AudioVoice b = audio.CreateVoice();
  a.SetClip(ClipOfLength("coin", 0.2));
  b.SetClip(ClipOfLength("hit", 0.2));
  a.SetVolume(0.5f);
  a.Play();
  a.SetVolume(0.25f);
  b.Play();
  b.SetClip(ClipOfLength("splash", 0.2));  // a new clip stops the old one
  audio.SetListenerVolume(0);
  audio.SetListenerVolume(3);
  a.Release();
  // The whole log is compared, so extra calls fail as well. The first entry comes from
  // constructing the engine; the volume of 0.5 set before playing shows up in the start line and
  // has no line of its own; the listener volume 3 is clamped to 1.
  const std::vector<std::string> expected = {
      "master 1.000000", "start 0 coin 0.500000", "volume 0 0.250000", "start 1 hit 1.000000",
      "stop 1",          "master 0.000000",       "master 1.000000",   "stop 0"};
  EXPECT_EQ(log, expected);
  EXPECT_FLOAT_EQ(audio.ListenerVolume(), 1.0f);
}

TEST(AudioEngine, PlaysAreTraced) {
  Trace::OpenMemory();
  {
    AudioEngine audio({.headless = true});
    AudioVoice voice = audio.CreateVoice();
    voice.SetClip(ClipOfLength("coin", 0.2));
    voice.SetPriority(7);
    voice.Play();
    audio.SetListenerVolume(0);
  }
  const std::vector<std::string> lines = Trace::TakeLines();
  // Closed before the checks, because a failing ASSERT returns and would leave tracing on for
  // later tests.
  Trace::Close();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find(R"("ev":"audio.play","source":0,"clip":"coin","volume":1,"priority":7)"),
            std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find(R"("ev":"audio.listener","volume":0)"), std::string::npos) << lines[1];
}

// The test runner sets SDL_AUDIODRIVER=dummy, so this opens SDL_mixer without a sound card.
TEST(AudioEngine, MixerBackendOpensWithoutASoundCardAndKeepsEngineTime) {
  AudioEngine audio;
  EXPECT_STREQ(audio.BackendName(), "sdl_mixer");  // opened at run time, on first need
  AudioVoice voice = audio.CreateVoice();
  voice.SetClip(ClipOfLength("tick", 0.1));
  voice.SetVolume(0.5f);
  voice.Play();
  audio.SetListenerVolume(0.5f);
  EXPECT_TRUE(voice.IsPlaying());
  audio.Update(0.1);
  EXPECT_FALSE(voice.IsPlaying());
  AudioEngine second;  // the mixer is taken: the second engine stays silent
  EXPECT_STREQ(second.BackendName(), "null");
}

// A window's run starts silent and opens the device after its first frame;
// what was set before (volume, pause) carries over to the device.
TEST(AudioEngine, DeviceOpenedLaterTakesTheEngineState) {
  AudioEngine audio({.deviceLater = true});
  EXPECT_STREQ(audio.BackendName(), "null");
  audio.SetListenerVolume(0.25f);
  audio.SetPaused(true);
  audio.OpenDevice();
  EXPECT_STREQ(audio.BackendName(), "sdl_mixer");
  EXPECT_FLOAT_EQ(audio.ListenerVolume(), 0.25f);
  EXPECT_TRUE(audio.Paused());
  audio.OpenDevice();  // once only
  EXPECT_STREQ(audio.BackendName(), "sdl_mixer");
  // headless wins over deviceLater, so OpenDevice leaves the output silent.
  AudioEngine headless({.headless = true, .deviceLater = true});
  headless.OpenDevice();
  EXPECT_STREQ(headless.BackendName(), "null");
}

// An engine's end closes the device for the next engine; at the process's end
// the device is left open (sound still queued) for the exit to close, which
// ends cleanly, and nothing takes the mixer again.
TEST(AudioEngine, TheDeviceClosesWithItsEngineUnlessTheProcessIsEnding) {
  { AudioEngine first; }
  {
    AudioEngine next;
    EXPECT_STREQ(next.BackendName(), "sdl_mixer");
  }
  // This style runs the test binary anew for the child instead of going on from a fork, which
  // matters when audio threads have been started.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The exit happens in a child process, so leaving the device open does not affect other tests.
  // Exit code 2 means the mixer did not open, 1 that the later engine took it again, 0 that it
  // stayed silent.
  EXPECT_EXIT(
      {
        {
          AudioEngine audio;
          AudioVoice voice = audio.CreateVoice();
          voice.SetClip(ClipOfLength("tick", 1));
          voice.Play();
          if (std::string(audio.BackendName()) != "sdl_mixer") std::exit(2);
          LeaveSoundDeviceToProcessExit();
        }
        AudioEngine later;
        std::exit(std::string(later.BackendName()) == "null" ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace swell
