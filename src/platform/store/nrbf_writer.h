#pragma once
// Writes object graphs in MS-NRBF exactly as the classic .NET BinaryFormatter
// lays them out: a boxed value, a string, an enumeration value, a
// System.Collections.Generic.List<T>, or a text-keyed dictionary (our own
// layout, see docs/store.md).
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "platform/store/growable_buffer.h"
#include "platform/store/nrbf_format.h"

namespace swell {

// The private state of a .NET List<T> that the stream records.
struct NrbfListShape {
  int32_t capacity = 0;
  int32_t version = 0;

  // A list filled by Add calls from empty: capacity 0, 4, 8, 16, ...; one version step per Add.
  static NrbfListShape GrownByAdd(size_t count);
  // A list built from a collection: capacity = count, version 0.
  static NrbfListShape FromCollection(size_t count);
};

using NrbfDictEntry = std::pair<std::string, NrbfScalar>;

void NrbfWriteScalar(GrowableBuffer& out, const NrbfElementType& type, const NrbfScalar& value);
// `shape.capacity` is raised to the item count when it is smaller.
void NrbfWriteList(GrowableBuffer& out, const NrbfElementType& type,
                   std::span<const NrbfScalar> items, NrbfListShape shape);
void NrbfWriteList(GrowableBuffer& out, const NrbfElementType& type,
                   std::span<const NrbfScalar> items);
void NrbfWriteDict(GrowableBuffer& out, const NrbfElementType& valueType,
                   std::span<const NrbfDictEntry> entries);

}  // namespace swell
