#pragma once
// The seed of one farm race, from what the race is and nothing else: the
// same (layout, profile, run) gets the same seed in every run of the farm, on
// every machine, in any shard. FNV-1a (64 bits) over the text
// "LAYOUT/PROFILE/RUN" ("3/casual/17"), mixed by splitmix64's finaliser,
// keeping the low 31 bits so the seed is a small non-negative number that
// `--seed` takes as it is.
#include <cstdint>
#include <string_view>

namespace swell {

uint64_t RaceSeed(int layout, std::string_view profile, int run);

}  // namespace swell
