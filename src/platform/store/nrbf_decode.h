#pragma once
// Turns a read object graph back into the values our writer produces, checking
// that the root is exactly the expected type.
#include <vector>

#include "platform/store/nrbf_reader.h"
#include "platform/store/nrbf_writer.h"

namespace swell {

Result<NrbfScalar> NrbfDecodeScalar(const NrbfGraph& graph, const NrbfElementType& type);
// The first `_size` items of a List<T>.
Result<std::vector<NrbfScalar>> NrbfDecodeList(const NrbfGraph& graph, const NrbfElementType& type);
// Entries in stored order; duplicate or null keys are rejected.
Result<std::vector<NrbfDictEntry>> NrbfDecodeDict(const NrbfGraph& graph,
                                                  const NrbfElementType& valueType);

}  // namespace swell
