#pragma once
// An in-memory byte buffer that grows like a .NET MemoryStream: capacity starts
// at 0 and becomes max(needed, 256, 2 * old) when a write needs more room. The
// stored form of serialised objects covers the whole backing array, so the
// growth rule is part of the format's observable bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace swell {

class GrowableBuffer {
 public:
  void Write(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return;
    if (size_ + bytes.size() > backing_.size()) Grow(size_ + bytes.size());
    std::memcpy(backing_.data() + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
  }
  void WriteByte(uint8_t value);
  void WriteInt32(int32_t value);
  void WriteFloat(float value);
  // A .NET length-prefixed string: 7-bit groups of the UTF-8 byte count, then the bytes.
  void WriteString(std::string_view text);

  size_t Size() const { return size_; }
  size_t Capacity() const { return backing_.size(); }
  // The bytes written so far.
  std::span<const uint8_t> Written() const { return {backing_.data(), size_}; }
  // The whole backing array: the written bytes followed by zeros up to the capacity.
  std::span<const uint8_t> BackingArray() const { return backing_; }

 private:
  void Grow(size_t needed);

  std::vector<uint8_t> backing_;
  size_t size_ = 0;
};

}  // namespace swell
