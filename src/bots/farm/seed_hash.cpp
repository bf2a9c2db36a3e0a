/*
 * Turns what identifies a race into a repeatable seed by hashing a text key.
 */
#include "bots/farm/seed_hash.h"

#include <string>

namespace swell {

uint64_t RaceSeed(int layout, std::string_view profile, int run) {
  // The slashes keep layout 1 with profile "2x" apart from layout 12 with "x".
  const std::string key =
      std::to_string(layout) + "/" + std::string(profile) + "/" + std::to_string(run);
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : key) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ull;
  h = (h ^ (h >> 27)) * 0x94d049bb133111ebull;
  h ^= h >> 31;
  return h & 0x7fffffffull;
}

}  // namespace swell
