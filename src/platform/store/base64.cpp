/*
 * Converts bytes to Base64 text and back, three bytes to four characters at a time. Both
 * directions run a plain loop over full groups and treat the last group apart, since only that one
 * may carry padding. Decoding is strict: it fails on the first fault and returns no partial
 * output.
 */
#include "platform/store/base64.h"

#include <array>

namespace swell {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverts kAlphabet at compile time: 'A' gives 0, '/' gives 63, and every other byte, '='
// included, gives -1.
constexpr std::array<int8_t, 256> MakeDecodeTable() {
  std::array<int8_t, 256> table{};
  for (auto& v : table) v = -1;
  for (int i = 0; i < 64; ++i)
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
  return table;
}
constexpr std::array<int8_t, 256> kDecode = MakeDecodeTable();
}  // namespace

std::string Base64Encode(std::span<const uint8_t> bytes) {
  // Rounds up to whole groups: 0 bytes give 0 characters, 3 give 4, 4 give 8. Filling with '='
  // means the tail code below only overwrites what it needs and the padding is already there.
  std::string out((bytes.size() + 2) / 3 * 4, '=');
  char* o = out.data();
  const uint8_t* p = bytes.data();
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // The bytes 4D 61 6E make n = 0x4D616E, which splits into 19, 22, 5, 46: "TWFu".
    const uint32_t n = (uint32_t{p[i]} << 16) | (uint32_t{p[i + 1]} << 8) | p[i + 2];
    o[0] = kAlphabet[(n >> 18) & 63];
    o[1] = kAlphabet[(n >> 12) & 63];
    o[2] = kAlphabet[(n >> 6) & 63];
    o[3] = kAlphabet[n & 63];
    o += 4;
  }
  const size_t rest = bytes.size() - i;
  if (rest > 0) {
    // Missing bytes count as zero bits. A lone 4D gives 19 and 16, so "TQ==".
    uint32_t n = uint32_t{p[i]} << 16;
    if (rest == 2) n |= uint32_t{p[i + 1]} << 8;
    o[0] = kAlphabet[(n >> 18) & 63];
    o[1] = kAlphabet[(n >> 12) & 63];
    if (rest == 2) o[2] = kAlphabet[(n >> 6) & 63];
  }
  return out;
}

Result<std::vector<uint8_t>> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) {
    return Fail("Base64 text length " + std::to_string(text.size()) + " is not a multiple of 4");
  }
  std::vector<uint8_t> out(text.size() / 4 * 3);
  uint8_t* o = out.data();
  const auto at = [&](size_t i) { return kDecode[static_cast<unsigned char>(text[i])]; };
  // Every group but the last has no padding: decode four characters at once and
  // test them together (an invalid character has the sign bit set).
  const size_t body = text.empty() ? 0 : text.size() - 4;
  for (size_t i = 0; i < body; i += 4) {
    const int8_t a = at(i), b = at(i + 1), c = at(i + 2), d = at(i + 3);
    if ((a | b | c | d) < 0) {
      return Fail("Base64 text has an invalid character near offset " + std::to_string(i));
    }
    const uint32_t n = (uint32_t(a) << 18) | (uint32_t(b) << 12) | (uint32_t(c) << 6) | uint32_t(d);
    *o++ = static_cast<uint8_t>(n >> 16);
    *o++ = static_cast<uint8_t>(n >> 8);
    *o++ = static_cast<uint8_t>(n);
  }
  if (text.empty()) return out;
  int padding = 0;
  uint32_t n = 0;
  for (size_t j = 0; j < 4; ++j) {
    const size_t i = body + j;
    int8_t v = at(i);
    // Padding counts only in the last two places; an earlier '=' falls to the branch below, as
    // does any character after a '=', such as the A in "TQ=A".
    if (text[i] == '=' && j >= 2) {
      ++padding;
      v = 0;
    } else if (v < 0 || padding > 0) {
      return Fail("Base64 text has an invalid character at offset " + std::to_string(i));
    }
    n = (n << 6) | static_cast<uint32_t>(v);
  }
  // Bits that no output byte would hold must be zero, so each byte sequence has one accepted
  // spelling: "TQ==" passes, "TR==" leaves 0x1000 and fails.
  if ((padding == 1 && (n & 0xff) != 0) || (padding == 2 && (n & 0xffff) != 0)) {
    return Fail("Base64 text has stray bits before its padding");
  }
  *o++ = static_cast<uint8_t>(n >> 16);
  if (padding < 2) *o++ = static_cast<uint8_t>(n >> 8);
  if (padding < 1) *o++ = static_cast<uint8_t>(n);
  out.resize(static_cast<size_t>(o - out.data()));
  return out;
}

}  // namespace swell
