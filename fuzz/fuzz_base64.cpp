// Base64: any text decodes to bytes or an error; what decodes encodes back to
// the same text (the decoder accepts only the canonical form), and any bytes
// round-trip through encode and decode.
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "platform/store/base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace swell;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto decoded = Base64Decode(text)) FUZZ_CHECK(Base64Encode(*decoded) == text);
  const auto again = Base64Decode(Base64Encode(std::span(data, size)));
  FUZZ_CHECK(again && again->size() == size && std::equal(again->begin(), again->end(), data));
  return 0;
}
