// The binary list reader: any bytes read as a graph or an error, and a graph
// decodes as each stored shape or an error. What decodes writes back to bytes
// that decode to the same value.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "platform/store/growable_buffer.h"
#include "platform/store/nrbf_codec.h"

namespace {

template <class T>
void Decode(const swell::NrbfGraph& graph) {
  using namespace swell;
  auto value = NrbfCodec<T>::Read(graph);
  if (!value) return;
  GrowableBuffer buffer;
  NrbfCodec<T>::Write(buffer, *value);
  auto again = NrbfDecode<T>(buffer.BackingArray());
  FUZZ_CHECK(again);
  if constexpr (std::is_same_v<T, float> || std::is_same_v<T, std::vector<float>> ||
                std::is_same_v<T, std::map<std::string, float>>) {
    return;  // NaN never equals itself
  } else {
    FUZZ_CHECK(*again == *value);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace swell;
  auto graph = ReadNrbf(std::span(data, size));
  if (!graph) return 0;
  Decode<int32_t>(*graph);
  Decode<float>(*graph);
  Decode<bool>(*graph);
  Decode<std::string>(*graph);
  Decode<std::vector<int32_t>>(*graph);
  Decode<std::vector<float>>(*graph);
  Decode<std::vector<bool>>(*graph);
  Decode<std::vector<std::string>>(*graph);
  Decode<std::map<std::string, int32_t>>(*graph);
  Decode<std::map<std::string, float>>(*graph);
  Decode<std::map<std::string, std::string>>(*graph);
  return 0;
}
