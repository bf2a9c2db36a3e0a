/*
 * Encodes integers, floats and strings as little-endian or length-prefixed bytes, all appended
 * through Write, which calls Grow when room runs out.
 */
#include "platform/store/growable_buffer.h"

#include <algorithm>

#include "platform/core/bit_cast.h"

namespace swell {

void GrowableBuffer::Grow(size_t needed) {
  // From 256 bytes, needing 300 gives 512, while needing 600 gives 600.
  const size_t grown = std::max({needed, size_t{256}, backing_.size() * 2});
  backing_.resize(grown, 0);
}

void GrowableBuffer::WriteByte(uint8_t value) {
  Write({&value, 1});
}

void GrowableBuffer::WriteInt32(int32_t value) {
  const auto u = static_cast<uint32_t>(value);
  const uint8_t bytes[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8),
                            static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 24)};
  Write(bytes);
}

void GrowableBuffer::WriteFloat(float value) {
  WriteInt32(static_cast<int32_t>(BitCast<uint32_t>(value)));
}

void GrowableBuffer::WriteString(std::string_view text) {
  uint8_t prefix[5];
  size_t n = 0;
  auto length = static_cast<uint32_t>(text.size());
  // Low seven bits go first, and the high bit means more follow: 300 becomes AC 02. Five groups
  // cover 32 bits.
  do {
    uint8_t group = length & 0x7f;
    length >>= 7;
    if (length != 0) group |= 0x80;
    prefix[n++] = group;
  } while (length != 0);
  Write({prefix, n});
  Write({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

}  // namespace swell
