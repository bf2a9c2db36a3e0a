#pragma once
// Reads one MS-NRBF object graph into a flat table of objects. Malformed input
// (bad lengths, truncated or unknown records, dangling references, a missing
// end record) gives an error, never a crash: every count is checked against
// the bytes left before anything is allocated. Reading stops at the end
// record; whatever follows it is ignored.
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/nrbf_format.h"
#include "platform/store/result.h"

namespace swell {

// A member value or array element: null, an inline primitive, or a reference
// to an object of the graph (inline object records are referenced the same way).
struct NrbfValue {
  enum class Kind : uint8_t { Null, Primitive, Reference };
  Kind kind = Kind::Null;
  NrbfPrimitiveType primitive = NrbfPrimitiveType::Null;
  int64_t integer = 0;   // Boolean (0/1), integer types, DateTime and TimeSpan ticks
  double real = 0;       // Single and Double
  int32_t objectId = 0;  // Reference
};

struct NrbfClassInfo {
  std::string name;
  std::string library;  // empty for system classes
  std::vector<std::string> memberNames;
};

struct NrbfObject {
  enum class Kind : uint8_t { Class, Array, String };
  Kind kind = Kind::Class;
  int32_t id = 0;
  const NrbfClassInfo* classInfo = nullptr;  // Class; owned by the graph
  // Class members or array elements, as a range of the graph's value table.
  uint32_t firstValue = 0;
  uint32_t valueCount = 0;
  std::string text;  // String
};

class NrbfGraph {
 public:
  int32_t RootId() const { return rootId_; }
  const NrbfObject* Root() const { return Find(rootId_); }
  const NrbfObject* Find(int32_t id) const;
  const NrbfObject* Resolve(const NrbfValue& value) const;
  std::span<const NrbfValue> Values(const NrbfObject& object) const {
    return std::span(values_).subspan(object.firstValue, object.valueCount);
  }
  // The value of the member named `name` of a class object, or nullptr.
  const NrbfValue* Member(const NrbfObject& object, std::string_view name) const;

 private:
  friend class NrbfGraphReader;
  static constexpr uint32_t kNoObject = 0xffffffffu;
  int32_t rootId_ = 0;
  // One table each, so a graph of many small objects costs few allocations.
  std::vector<NrbfObject> objects_;
  std::vector<NrbfValue> values_;
  std::deque<NrbfClassInfo> classes_;  // stable addresses for classInfo
  // Id look-up: a dense table over [denseBase_, denseBase_ + size) when the ids
  // are compact (as writers number them), else (id, object) pairs sorted by id.
  std::vector<std::pair<int32_t, uint32_t>> index_;
  std::vector<uint32_t> dense_;
  int64_t denseBase_ = 0;
};

Result<NrbfGraph> ReadNrbf(std::span<const uint8_t> bytes);

}  // namespace swell
