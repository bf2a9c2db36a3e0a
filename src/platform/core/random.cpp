/*
 * Draws pseudo-random numbers from one global state that all calls share. InitState fills it from
 * a seed, NextUInt yields 32 bits and steps it, and the ranged functions build on NextUInt, so the
 * order of calls decides which value each caller gets.
 */
#include "platform/core/random.h"

namespace swell {

namespace {
// xoshiro128** seeded through splitmix64.
struct State {
  uint32_t s[4];
};
State g_state;

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}

// Seeds at start-up, because this generator would give only zeros from the zeroed state a global
// begins with.
struct Init {
  Init() { Random::InitState(1); }
} g_init;
}  // namespace

void Random::InitState(uint64_t seed) {
  uint64_t x = seed;
  const uint64_t a = SplitMix(x), b = SplitMix(x);
  g_state.s[0] = static_cast<uint32_t>(a);
  g_state.s[1] = static_cast<uint32_t>(a >> 32);
  g_state.s[2] = static_cast<uint32_t>(b);
  g_state.s[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t Random::NextUInt() {
  uint32_t* s = g_state.s;
  const uint32_t result = Rotl(s[1] * 5, 7) * 9;
  const uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened to 64 bits since the span can exceed an int. From -2 to 3 the span is 5, and a draw of
  // 2^31 gives r = 2, so the result is 0.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Multiply-shift keeps the bias below 2^-32 for any span a game uses.
  const uint64_t r = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
  return static_cast<int>(minInclusive + static_cast<int64_t>(r));
}

float Random::value() {
  // 2^24 + 1 evenly spaced values including both 0 and 1.
  const uint32_t r = NextUInt() % ((1u << 24) + 1);
  return static_cast<float>(r) / static_cast<float>(1u << 24);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace swell
