/*
 * Writes small WAV files byte by byte into a temporary folder and loads them through LoadClip,
 * checking name, channels and length. The files are 8-bit and partly at another sample rate, so
 * loading has to convert them. Broken, absent and unsupported files must give an error that
 * contains their path.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "platform/audio/clip_loader.h"
#include "support/test_support.h"

namespace swell {
namespace {

// WAV numbers are little-endian, so the lowest byte goes first whatever the host's byte order:
// 44100 is 0xAC44 and is written as 44 AC 00 00.
void Put32(std::vector<char>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::vector<char>& b, uint16_t v) {
  b.push_back(static_cast<char>(v & 0xff));
  b.push_back(static_cast<char>(v >> 8));
}

// A PCM WAV of `frames` 8-bit samples at `rate`.
void WriteWav8(const std::string& path, int channels, int rate, int frames) {
  std::vector<char> b;
  const uint32_t dataBytes = static_cast<uint32_t>(frames * channels);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own 8-byte chunk header, so of the 44 header bytes 36 are
  // counted.
  Put32(b, 36 + dataBytes);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(b, 16);
  Put16(b, 1);
  Put16(b, static_cast<uint16_t>(channels));
  Put32(b, static_cast<uint32_t>(rate));
  // With one byte per sample, a frame is as many bytes as there are channels, which gives both
  // this byte rate and the frame size after it.
  Put32(b, static_cast<uint32_t>(rate * channels));
  Put16(b, static_cast<uint16_t>(channels));
  Put16(b, 8);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  Put32(b, dataBytes);
  // 8-bit WAV samples are unsigned around 128, so 56 and 200 lie 72 below and above silence.
  for (uint32_t i = 0; i < dataBytes; ++i) b.push_back(static_cast<char>(i % 2 ? 200 : 56));
  std::ofstream(path, std::ios::binary).write(b.data(), static_cast<std::streamsize>(b.size()));
}

TEST(WavLoader, ConvertsToSixteenBitAt44kKeepingTheLength) {
  testing::TempDir dir;
  const std::string mono = dir.File("half.wav");
  // 11025 frames at 22050 Hz last half a second, and resampling must keep that length.
  WriteWav8(mono, 1, 22050, 11025);
  const ClipLoadResult a = LoadClip(mono);
  ASSERT_TRUE(a) << a.error;
  EXPECT_EQ(a.clip->Name(), "half");
  EXPECT_EQ(a.clip->Channels(), 1);
  EXPECT_NEAR(a.clip->Length(), 0.5, 0.01);

  const std::string stereo = dir.File("stereo.wav");
  WriteWav8(stereo, 2, 44100, 4410);
  const ClipLoadResult b = LoadClip(stereo);
  ASSERT_TRUE(b) << b.error;
  EXPECT_EQ(b.clip->Channels(), 2);
  EXPECT_NEAR(b.clip->Length(), 0.1, 0.001);
}

TEST(WavLoader, BrokenOrUnknownFilesAreErrorsNamingTheFile) {
  testing::TempDir dir;
  const std::string junk = dir.File("junk.wav");
  std::ofstream(junk) << "not a wave file at all";
  for (const std::string& path : {junk, dir.File("missing.wav"), dir.File("tune.mp3")}) {
    const ClipLoadResult r = LoadClip(path);
    EXPECT_FALSE(r) << path;
    EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
  }
}

}  // namespace
}  // namespace swell
