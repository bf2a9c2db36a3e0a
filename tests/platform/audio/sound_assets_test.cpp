/*
 * Loads the sound assets named in a table from the assets folder and measures their samples, then
 * tests how bad names are refused and how SoundBank remembers results. Each table row carries a
 * name and a length range in seconds, and the parameterized test runs once per row. The bank test
 * counts logged errors to show that a failed load is remembered as well as a good one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/clip_loader.h"
#include "platform/audio/sound_bank.h"
#include "platform/core/log.h"
#include "support/test_support.h"

namespace swell {
namespace {

struct SoundAsset {
  const char* name;
  double minLength;
  double maxLength;
};

class AuthoredSounds : public ::testing::TestWithParam<SoundAsset> {};

TEST_P(AuthoredSounds, LoadWithALengthAndAudibleWithoutClipping) {
  const SoundAsset& a = GetParam();
  const ClipLoadResult result = LoadSoundAsset(testing::AssetsDir(), a.name);
  ASSERT_TRUE(result) << result.error;
  EXPECT_EQ(result.clip->Name(), a.name);
  EXPECT_GE(result.clip->Length(), a.minLength);
  EXPECT_LE(result.clip->Length(), a.maxLength);
  int peak = 0;
  int clipped = 0;
  for (int16_t v : result.clip->Samples()) {
    // Widening to int comes before abs because -32768 has no positive counterpart in int16_t. It
    // becomes 32768 here and counts as clipped, as do 32767 and -32767.
    peak = std::max(peak, std::abs(static_cast<int>(v)));
    clipped += std::abs(static_cast<int>(v)) >= 32767;
  }
  // Integer division makes the bound 4095, so the loudest sample must reach at least 4096.
  EXPECT_GT(peak, 32767 / 8) << "too quiet";
  EXPECT_EQ(clipped, 0) << "layers sum past full scale";
}

INSTANTIATE_TEST_SUITE_P(
    Table, AuthoredSounds,
    ::testing::Values(SoundAsset{"countdown", 0.05, 0.3}, SoundAsset{"go", 0.2, 0.8},
                      SoundAsset{"clap", 1.0, 3.0}, SoundAsset{"coin", 0.2, 0.6},
                      SoundAsset{"powerup", 0.3, 1.0}, SoundAsset{"hit", 0.1, 0.5},
                      SoundAsset{"splash", 0.3, 1.2}, SoundAsset{"button", 0.02, 0.15}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoundAssetNames, AreRefusedWhenTheyLeaveTheSoundsFolder) {
  for (const char* name : {"../project", "sub/coin", "", ".."}) {
    const ClipLoadResult result = LoadSoundAsset(testing::AssetsDir(), name);
    EXPECT_FALSE(result) << name;
    EXPECT_NE(result.error.find("plain sound name"), std::string::npos) << result.error;
  }
  // This name is well formed, so it passes the name check and has to fail at finding the sound.
  EXPECT_FALSE(LoadSoundAsset(testing::AssetsDir(), "no_such_sound"));
}

TEST(SoundBank, LoadsEachSoundOnceAndReportsABrokenOneOnce) {
  SoundBank bank(testing::AssetsDir());
  const AudioClipPtr coin = bank.Get("coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(bank.Get("coin"), coin);
  // The capture begins after the good loads, so the count of 1 below belongs to the two missing
  // lookups alone.
  LogCapture log;
  EXPECT_EQ(bank.Get("missing_sound"), nullptr);
  EXPECT_EQ(bank.Get("missing_sound"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_NE(bank.ErrorOf("missing_sound").find("missing_sound"), std::string::npos);
  EXPECT_EQ(bank.ErrorOf("coin"), "");
}

}  // namespace
}  // namespace swell
