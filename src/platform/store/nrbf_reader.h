#pragma once
// Reads one MS-NRBF object graph into a flat table of objects. Malformed input
// (bad lengths, truncated or unknown records, dangling references, a missing
// end record) gives an error, never a crash: every count is checked against
// the bytes left before anything is allocated. Reading stops at the end
// record; whatever follows it is ignored.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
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
  std::shared_ptr<const NrbfClassInfo> classInfo;  // Class
  std::vector<NrbfValue> values;                   // Class members or array elements
  std::string text;                                // String
};

class NrbfGraph {
 public:
  int32_t RootId() const { return rootId_; }
  const NrbfObject* Root() const { return Find(rootId_); }
  const NrbfObject* Find(int32_t id) const;
  const NrbfObject* Resolve(const NrbfValue& value) const;
  // The value of the member named `name` of a class object, or nullptr.
  static const NrbfValue* Member(const NrbfObject& object, std::string_view name);

 private:
  friend class NrbfGraphReader;
  int32_t rootId_ = 0;
  std::vector<NrbfObject> objects_;
  std::unordered_map<int32_t, size_t> index_;
};

Result<NrbfGraph> ReadNrbf(std::span<const uint8_t> bytes);

}  // namespace swell
