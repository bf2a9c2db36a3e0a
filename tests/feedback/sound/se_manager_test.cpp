/*
 * Checks how the sound effect manager picks one of its audio sources for a clip, and what it does
 * to that source and to the others. Build makes a scene with one source per given priority and a
 * manager that lists them in the same order, so an index in sources_ is also the place in the
 * manager's list. Tests then keep sources busy with one silent clip and play another, and tell
 * from the clip on each source which was taken. Audio must be installed before the clips are
 * adopted and the scenes are built.
 */
#include "feedback/sound/se_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feedback/feedback_types.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "support/engine_fixture.h"

namespace swell {
namespace {

// Silence is enough, since the tests look only at play state, clip and volume. The clip is mono,
// so its sample count is simply seconds times the sample rate. The asset store owns the clip and
// the caller gets a plain pointer.
SoundClip* AdoptSilence(Engine& engine, const std::string& path, double seconds) {
  const auto frames = static_cast<size_t>(seconds * kAudioSampleRate);
  auto clip = std::make_shared<AudioClip>(path, 1, std::vector<int16_t>(frames, 0));
  return static_cast<SoundClip*>(engine.assets().Adopt(path, std::make_unique<SoundClip>(clip)));
}

class SEManagerTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterFeedbackTypes();
    InstallAudio(engine(), /*headless=*/true);
    busy_ = AdoptSilence(engine(), "sounds/busy", 1.0);
    effect_ = AdoptSilence(engine(), "sounds/effect", 0.5);
  }

  // A manager over one source per priority, in that order.
  void Build(const std::vector<int>& priorities) {
    std::string objects, refs;
    for (size_t i = 0; i < priorities.size(); ++i) {
      const std::string id = "s" + std::to_string(i);
      // Each source object ends in a comma because the manager's object follows it, which keeps
      // the JSON valid for an empty priority list too. The references stand alone in their array,
      // so they get commas only in between.
      objects += R"({"name": ")" + id + R"(", "id": ")" + id +
                 R"(", "components": [{"type": "AudioSource", "fields": {"priority": )" +
                 std::to_string(priorities[i]) + "}}]},";
      refs += (i == 0 ? "" : ", ") + std::string(R"({"ref": ")") + id + R"("})";
    }
    Scene& scene = LoadScene(R"({"objects": [)" + objects +
                             R"({"name": "SE", "components": [{"type": "SEManager", "fields":
                               {"audioSources": [)" +
                             refs + "]}}]}]}");
    engine().Frame();
    manager_ = SEManager::Instance();
    // A test may build several scenes in turn, and pointers into the previous one must not stay in
    // the list.
    sources_.clear();
    for (size_t i = 0; i < priorities.size(); ++i) {
      sources_.push_back(Find(scene, "s" + std::to_string(i))->GetComponent<AudioSource>());
    }
  }
  void MakeBusy(AudioSource* source) {
    source->SetClip(busy_);
    // Full volume here makes the manager's own default of one half show up as a change.
    source->SetVolume(1);
    source->Play();
  }
  void MakeAllBusy() {
    for (AudioSource* s : sources_) MakeBusy(s);
  }
  // Which sources play the effect clip.
  std::vector<bool> PlayingEffect() const {
    std::vector<bool> out;
    for (AudioSource* s : sources_) out.push_back(s->isPlaying() && s->clip() == effect_);
    return out;
  }
  int FramesUntilStopped(AudioSource* source) {
    int frames = 0;
    // The limit ends the loop if a source never stops; a result of 1000 then means that it was
    // still playing.
    while (source->isPlaying() && frames < 1000) {
      engine().Frame();
      ++frames;
    }
    return frames;
  }

  SoundClip* busy_ = nullptr;
  SoundClip* effect_ = nullptr;
  SEManager* manager_ = nullptr;
  std::vector<AudioSource*> sources_;
};

TEST_F(SEManagerTest, AFreeSourceIsTakenBeforeABusyOne) {
  Build({128, 128, 128});
  ASSERT_NE(manager_, nullptr);
  MakeBusy(sources_[0]);
  manager_->Play(effect_);
  EXPECT_EQ(PlayingEffect(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(manager_->audioSource.Get(), sources_[1]);
  EXPECT_TRUE(sources_[0]->isPlaying()) << "the busy source is left alone";
  EXPECT_EQ(sources_[0]->clip(), busy_);
  EXPECT_FLOAT_EQ(sources_[1]->volume(), SEManager::DEFAULT_VOLUME);
}

TEST_F(SEManagerTest, AllBusyTheFirstSourceRestartsWithTheNewClipAtHalfVolume) {
  Build({128, 128, 128});
  MakeAllBusy();
  // The ten frames move the old clip on from its start. The effect lasts 0.5 s, which is 32 frames
  // of 1/64 s; had the old position been kept, only 22 would remain.
  engine().RunFrames(10);
  manager_->Play(effect_);
  EXPECT_EQ(PlayingEffect(), (std::vector<bool>{true, false, false}));
  EXPECT_FLOAT_EQ(sources_[0]->volume(), 0.5f);
  EXPECT_EQ(FramesUntilStopped(sources_[0]), 32) << "the new clip plays from its start";
}

TEST_F(SEManagerTest, ABusySourceIsTakenOverOnlyAtTheSameOrLesserImportance) {
  struct Case {
    std::vector<int> priorities;
    uint8_t effectPriority;
    int taken;  // -1: nothing plays
  };
  // A larger number means less important, and a busy source may be taken if its number is at least
  // that of the effect. The first such source in list order wins, not the least important: with
  // 250, 200, 255 and an effect of 200, index 0 is taken although 255 stands further on.
  const Case cases[] = {
      {{128, 128, 128}, 200, -1}, {{128, 200, 128}, 200, 1}, {{128, 128, 255}, 200, 2},
      {{250, 200, 255}, 200, 0},  {{128, 128, 128}, 128, 0}, {{0, 0, 0}, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.priorities) + " effect " +
                 std::to_string(c.effectPriority));
    Build(c.priorities);
    MakeAllBusy();
    manager_->Play(effect_, c.effectPriority);
    std::vector<bool> expected(c.priorities.size(), false);
    if (c.taken >= 0) expected[static_cast<size_t>(c.taken)] = true;
    EXPECT_EQ(PlayingEffect(), expected);
    EXPECT_EQ(manager_->audioSource.Get(),
              c.taken >= 0 ? sources_[static_cast<size_t>(c.taken)] : nullptr);
    // Sources that were not chosen must keep their clip, so a take-over touches one source at
    // most.
    for (size_t i = 0; i < sources_.size(); ++i) {
      if (static_cast<int>(i) != c.taken) {
        EXPECT_EQ(sources_[i]->clip(), busy_) << i;
      }
    }
    engine().scenes().UnloadAllNow();
  }
}

TEST_F(SEManagerTest, AnExplicitVolumeStaysUntilTheNextPlaySetsAnother) {
  Build({128});
  manager_->Play(effect_, 0.25f);
  AudioSource* source = sources_[0];
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->volume(), 0.25f);
  FramesUntilStopped(source);
  // Playing the source directly, without the manager, shows that the volume belongs to the source
  // and is not reset when a clip ends.
  source->Play();
  EXPECT_FLOAT_EQ(source->volume(), 0.25f);
  manager_->Play(effect_);
  EXPECT_FLOAT_EQ(source->volume(), 0.5f);
}

TEST_F(SEManagerTest, AnEmptyListPlaysNothing) {
  Build({});
  ASSERT_NE(manager_, nullptr);
  manager_->Play(effect_);
  // The type of the second argument decides its meaning: uint8_t is a priority and float is a
  // volume, so the literals have to be typed exactly.
  manager_->Play(effect_, uint8_t{255});
  manager_->Play(effect_, 1.0f);
  EXPECT_FALSE(manager_->audioSource);
}

TEST_F(SEManagerTest, MissingSourcesAndClipsArePassedOver) {
  Build({128, 128});
  // The list now holds an empty reference, then one whose object is destroyed on the next line,
  // then a live source. The manager has to step over the first two.
  manager_->audioSources.insert(manager_->audioSources.begin(), Ref<AudioSource>());
  DestroyImmediate(&sources_[0]->gameObject());
  manager_->Play(effect_);
  EXPECT_EQ(manager_->audioSource.Get(), sources_[1]);
  EXPECT_TRUE(sources_[1]->isPlaying());

  LogCapture log;
  manager_->Play(nullptr);
  EXPECT_TRUE(sources_[1]->isPlaying()) << "no clip cuts nothing off";
  EXPECT_EQ(sources_[1]->clip(), effect_);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "SEManager: no clip to play."));
}

TEST_F(SEManagerTest, TheListenerVolumeDoesNotChangeWhichSourceIsFree) {
  Build({128, 128});
  // A muted listener must not make a playing source look free, or the second Play would land on
  // the first source again.
  AudioListener::SetVolume(0);
  manager_->Play(effect_);
  manager_->Play(effect_);
  EXPECT_EQ(PlayingEffect(), (std::vector<bool>{true, true}));
}

}  // namespace
}  // namespace swell
