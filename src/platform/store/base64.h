#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/result.h"

namespace swell {

std::string Base64Encode(std::span<const uint8_t> bytes);

// Rejects characters outside the alphabet, lengths that are not a multiple of 4,
// misplaced padding and non-zero bits left over in the last group.
Result<std::vector<uint8_t>> Base64Decode(std::string_view text);

}  // namespace swell
