/*
 * Checks Base64 in both directions against known pairs, over all byte values, and with malformed
 * text that the strict decoder must refuse with a message.
 */
#include "platform/store/base64.h"

#include <gtest/gtest.h>

namespace swell {
namespace {

std::vector<uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  const struct {
    const char* plain;
    const char* encoded;
  } cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Base64Encode(Bytes(c.plain)), c.encoded) << c.plain;
    const auto decoded = Base64Decode(c.encoded);
    ASSERT_TRUE(decoded) << c.encoded << ": " << decoded.Error();
    EXPECT_EQ(*decoded, Bytes(c.plain));
  }
}

TEST(Base64, RoundTripsEveryByteValueWithTheFullAlphabet) {
  // 256 bytes are 85 groups of three and one left over, so this also covers padding after a long
  // text.
  std::vector<uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
  const std::string text = Base64Encode(all);
  EXPECT_NE(text.find('+'), std::string::npos);
  EXPECT_NE(text.find('/'), std::string::npos);
  // The output is one unbroken line, without the wrapping some encoders add.
  EXPECT_EQ(text.find('\n'), std::string::npos);
  const auto back = Base64Decode(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, all);
}

TEST(Base64, RejectsMalformedText) {
  // Zh== and Zm9= have the right shape but set bits that belong to no byte: h is 33, binary
  // 100001, and its low four bits must be zero. Accepting them would give several texts for the
  // same bytes. The list also covers wrong lengths, misplaced padding, whitespace and the URL
  // alphabet.
  for (const char* bad : {"Zg=", "Zm9", "Z", "Zm9v!A==", "Zm 9v", "=Zm9",
                          "Zg==Zg==", "Z===", "Zh==", "Zm9=", "Zm-v", "Zm_v", "Zm9v\n"}) {
    const auto r = Base64Decode(bad);
    ASSERT_FALSE(r) << bad;
    EXPECT_FALSE(r.Error().empty());
  }
}

}  // namespace
}  // namespace swell
