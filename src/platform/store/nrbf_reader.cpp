/*
 * Parses an MS-NRBF byte stream into a graph of objects and answers lookups by id and by member
 * name. A reader object walks the bytes once, front to back, and appends to flat arrays of objects
 * and values that refer to each other by position or by object id. Records nest, so reading an
 * object reads its values, and a value may in turn read another object. References may point
 * forward, so ids and references are checked after the whole stream has been read. Failures pass
 * up as false, with the message kept in the reader.
 */
#include "platform/store/nrbf_reader.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/core/bit_cast.h"

namespace swell {

// Works only after CheckIds has either filled dense_ or sorted index_; before that, index_ is in
// reading order and the binary search would miss entries.
const NrbfObject* NrbfGraph::Find(int32_t id) const {
  if (!dense_.empty()) {
    // The subtraction is done in 64 bits because a caller's id can be far enough from denseBase_
    // to overflow 32 bits. With a base of 5, id 7 gives slot 2 and id 3 gives -2, which is
    // rejected.
    const int64_t slot = int64_t{id} - denseBase_;
    if (slot < 0 || slot >= static_cast<int64_t>(dense_.size())) return nullptr;
    const uint32_t object = dense_[static_cast<size_t>(slot)];
    return object == kNoObject ? nullptr : &objects_[object];
  }
  // Pairs compare by id first, and 0 is the smallest object position, so the search lands on the
  // entry for this id if there is one.
  const auto it =
      std::lower_bound(index_.begin(), index_.end(), std::pair<int32_t, uint32_t>(id, 0));
  return it == index_.end() || it->first != id ? nullptr : &objects_[it->second];
}

// Null, primitive and other non-reference values give nullptr, so a caller can't tell them from a
// missing object by this result alone.
const NrbfObject* NrbfGraph::Resolve(const NrbfValue& value) const {
  return value.kind == NrbfValue::Kind::Reference ? Find(value.objectId) : nullptr;
}

// Scans the names in declaration order and returns the value at the same position, so the first
// match wins if a class repeats a name. Returns nullptr for strings and arrays as well as for
// unknown names.
const NrbfValue* NrbfGraph::Member(const NrbfObject& object, std::string_view name) const {
  if (object.kind != NrbfObject::Kind::Class || object.classInfo == nullptr) return nullptr;
  const auto& names = object.classInfo->memberNames;
  const auto values = Values(object);
  for (size_t i = 0; i < names.size() && i < values.size(); ++i) {
    if (names[i] == name) return &values[i];
  }
  return nullptr;
}

namespace {

// Nested inline records (a struct inside a struct inside ...) recurse; keep the stack bounded.
constexpr int kMaxDepth = 32;

// Says how a member or element is stored: a Primitive is raw bytes with no record code in front,
// while the other kinds are complete records. The defaults therefore mean "read a record", which
// object and string arrays rely on.
struct MemberType {
  NrbfBinaryType binary = NrbfBinaryType::Object;
  NrbfPrimitiveType primitive = NrbfPrimitiveType::Null;
};

// Layout of a class, kept so that later ClassWithId records can reuse it. The info pointer refers
// to an element of graph_.classes_, so that container must keep its element addresses while it
// grows and when the graph is moved out.
struct ClassMetadata {
  const NrbfClassInfo* info = nullptr;
  std::vector<MemberType> types;  // empty for records written without member types
  bool typed = false;
};

// Byte size of a fixed-size primitive, 0 for those we do not read.
size_t PrimitiveSize(NrbfPrimitiveType type) {
  switch (type) {
    case NrbfPrimitiveType::Boolean:
    case NrbfPrimitiveType::Byte:
    case NrbfPrimitiveType::SByte:
      return 1;
    case NrbfPrimitiveType::Int16:
    case NrbfPrimitiveType::UInt16:
      return 2;
    case NrbfPrimitiveType::Int32:
    case NrbfPrimitiveType::UInt32:
    case NrbfPrimitiveType::Single:
      return 4;
    case NrbfPrimitiveType::Int64:
    case NrbfPrimitiveType::UInt64:
    case NrbfPrimitiveType::Double:
    case NrbfPrimitiveType::TimeSpan:
    case NrbfPrimitiveType::DateTime:
      return 8;
    // Char, Decimal, Null, String and undefined codes end here. PrimitiveType turns the 0 into an
    // error, which also keeps the division in Elements from dividing by zero.
    default:
      return 0;
  }
}

}  // namespace

// Single-use parser: its position, budget, tables and error all belong to one input, and Run moves
// the graph out at the end.
class NrbfGraphReader {
 public:
  explicit NrbfGraphReader(std::span<const uint8_t> bytes)
      : data_(bytes), slotBudget_(bytes.size() * 64 + 4096) {
    // These reservations are estimates that cut down on reallocation; the arrays may still outgrow
    // them.
    graph_.objects_.reserve(bytes.size() / 16);
    graph_.index_.reserve(bytes.size() / 16);
    graph_.values_.reserve(bytes.size() / 8);
  }

  Result<NrbfGraph> Run() {
    // The order matters: CheckReferences uses Find, which needs the lookup table that CheckIds
    // prepares. The first step to fail stops the chain.
    if (!Header() || !Records() || !CheckIds() || !CheckReferences()) return Fail(error_);
    return std::move(graph_);
  }

 private:
  // Keeps the first message and returns false, so a caller can write "return Error(...)". The
  // position is where reading stopped, which is after the offending field if that was already
  // consumed.
  bool Error(const std::string& what) {
    if (error_.empty()) error_ = what + " at byte " + std::to_string(pos_);
    return false;
  }
  size_t Remaining() const { return data_.size() - pos_; }

  bool Bytes(size_t n, const uint8_t*& out) {
    // Comparing against what remains, rather than adding n to pos_, can't overflow. A failed read
    // leaves pos_ where it was, so pos_ stays within the input.
    if (Remaining() < n) return Error("truncated input");
    out = data_.data() + pos_;
    pos_ += n;
    return true;
  }
  bool U8(uint8_t& out) {
    const uint8_t* p = nullptr;
    if (!Bytes(1, p)) return false;
    out = *p;
    return true;
  }
  bool I32(int32_t& out) {
    const uint8_t* p = nullptr;
    if (!Bytes(4, p)) return false;
    // Assembles little-endian bytes whatever the host's byte order: 01 02 00 00 becomes 1 + 2 *
    // 256 = 513.
    out = static_cast<int32_t>(uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) |
                               (uint32_t{p[3]} << 24));
    return true;
  }
  // Reads a length and refuses one the input can't hold, given the fewest bytes an item can take,
  // before anything is allocated for it. Passing 0 skips that bound, for arrays in which a short
  // record can stand for many nulls.
  bool Count(int32_t& out, size_t minBytesEach) {
    if (!I32(out)) return false;
    if (out < 0) return Error("negative count " + std::to_string(out));
    if (minBytesEach > 0 && static_cast<size_t>(out) > Remaining() / minBytesEach) {
      return Error("count " + std::to_string(out) + " exceeds the remaining input");
    }
    return true;
  }
  // The length comes in groups of 7 bits, lowest first, with the top bit set when another group
  // follows. Bytes AC 02 give 44 + (2 << 7) = 300.
  bool String(std::string& out) {
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      uint8_t group = 0;
      if (!U8(group)) return false;
      // The fifth group may use just its low 3 bits, which caps the length at 2^31 - 1. The mask
      // also covers the continuation bit, so the loop ends here at the latest.
      if (shift == 28 && (group & 0xf8) != 0) return Error("string length out of range");
      length |= uint32_t{group & 0x7fu} << shift;
      if ((group & 0x80) == 0) break;
    }
    const uint8_t* p = nullptr;
    if (!Bytes(length, p)) return false;
    out.assign(reinterpret_cast<const char*>(p), length);
    return true;
  }
  // Negative ids are accepted; only 0 is refused.
  bool Id(int32_t& out) {
    if (!I32(out)) return false;
    if (out == 0) return Error("object id 0");
    return true;
  }

  // Every primitive type code from the stream passes through here, so code that later uses the
  // type can count on a nonzero size.
  bool PrimitiveType(NrbfPrimitiveType& out) {
    uint8_t code = 0;
    if (!U8(code)) return false;
    out = static_cast<NrbfPrimitiveType>(code);
    if (PrimitiveSize(out) == 0) return Error("unsupported primitive type " + std::to_string(code));
    return true;
  }

  bool Primitive(NrbfPrimitiveType type, NrbfValue& out) {
    const size_t size = PrimitiveSize(type);
    const uint8_t* p = nullptr;
    if (!Bytes(size, p)) return false;
    uint64_t raw = 0;
    // Collects the bytes zero-extended. The signed cases below narrow to their own width first to
    // restore the sign: an SByte of FF is 255 here and becomes -1.
    for (size_t i = 0; i < size; ++i) raw |= uint64_t{p[i]} << (8 * i);
    out = NrbfValue{};
    out.kind = NrbfValue::Kind::Primitive;
    out.primitive = type;
    switch (type) {
      case NrbfPrimitiveType::Boolean:
        out.integer = raw != 0 ? 1 : 0;
        break;
      case NrbfPrimitiveType::SByte:
        out.integer = static_cast<int8_t>(raw);
        break;
      case NrbfPrimitiveType::Int16:
        out.integer = static_cast<int16_t>(raw);
        break;
      case NrbfPrimitiveType::Int32:
        out.integer = static_cast<int32_t>(raw);
        break;
      case NrbfPrimitiveType::Single:
        out.real = BitCast<float>(static_cast<uint32_t>(raw));
        break;
      case NrbfPrimitiveType::Double:
        out.real = BitCast<double>(raw);
        break;
      default:
        // Byte, UInt16 and UInt32 keep their unsigned value. The 8-byte integer kinds keep their
        // bit pattern, so a UInt64 above the signed maximum comes out negative.
        out.integer = static_cast<int64_t>(raw);
        break;
    }
    return true;
  }

  bool Header() {
    uint8_t type = 0;
    if (!U8(type)) return false;
    if (type != static_cast<uint8_t>(NrbfRecordType::SerializedStreamHeader)) {
      return Error("missing stream header");
    }
    int32_t headerId = 0, major = 0, minor = 0;
    // The root id is stored unchecked, since its object has not been read yet; CheckReferences
    // looks it up at the end. The header id is read to move past it and is not used.
    if (!I32(graph_.rootId_) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
    if (major != 1 || minor != 0) return Error("unsupported format version");
    return true;
  }

  // Handles the top level until the end record; bytes after that record are not looked at. Nulls
  // and references are not valid here and fail in ObjectRecord as unexpected types.
  bool Records() {
    for (;;) {
      uint8_t code = 0;
      if (Remaining() == 0) return Error("missing message end record");
      if (!U8(code)) return false;
      const auto type = static_cast<NrbfRecordType>(code);
      if (type == NrbfRecordType::MessageEnd) return true;
      if (type == NrbfRecordType::BinaryLibrary) {
        if (!Library()) return false;
        continue;
      }
      int32_t id = 0;
      if (!ObjectRecord(type, 0, id)) return false;
    }
  }

  bool Library() {
    int32_t id = 0;
    std::string name;
    if (!Id(id) || !String(name)) return false;
    // Library ids have a table of their own, so a library and an object may share a number without
    // clashing.
    if (!libraries_.emplace(id, std::move(name)).second) {
      return Error("duplicate library id " + std::to_string(id));
    }
    return true;
  }

  // The library record has to come before the class that names it, because the lookup happens as
  // the class is read.
  bool LibraryName(int32_t id, std::string& out) {
    const auto it = libraries_.find(id);
    if (it == libraries_.end()) return Error("unknown library id " + std::to_string(id));
    out = it->second;
    return true;
  }

  // Must list the same types as the switch in ObjectRecord: Value asks here before it treats a
  // record as an inline object.
  bool IsObjectRecord(NrbfRecordType type) const {
    switch (type) {
      case NrbfRecordType::ClassWithId:
      case NrbfRecordType::SystemClassWithMembers:
      case NrbfRecordType::ClassWithMembers:
      case NrbfRecordType::SystemClassWithMembersAndTypes:
      case NrbfRecordType::ClassWithMembersAndTypes:
      case NrbfRecordType::BinaryObjectString:
      case NrbfRecordType::BinaryArray:
      case NrbfRecordType::ArraySinglePrimitive:
      case NrbfRecordType::ArraySingleObject:
      case NrbfRecordType::ArraySingleString:
        return true;
      default:
        return false;
    }
  }

  // Reads one object with everything nested in it and sets id on success. Value passes a depth one
  // higher for each level, so depths 0 to 32 are read and 33 is refused.
  bool ObjectRecord(NrbfRecordType type, int depth, int32_t& id) {
    if (depth > kMaxDepth) return Error("objects nested too deeply");
    NrbfObject object;
    bool ok = false;
    switch (type) {
      case NrbfRecordType::ClassWithId:
      case NrbfRecordType::SystemClassWithMembers:
      case NrbfRecordType::ClassWithMembers:
      case NrbfRecordType::SystemClassWithMembersAndTypes:
      case NrbfRecordType::ClassWithMembersAndTypes:
        ok = Class(type, depth, object);
        break;
      case NrbfRecordType::BinaryObjectString:
        object.kind = NrbfObject::Kind::String;
        ok = Id(object.id) && String(object.text);
        break;
      case NrbfRecordType::BinaryArray:
        ok = BinaryArray(depth, object);
        break;
      case NrbfRecordType::ArraySinglePrimitive: {
        object.kind = NrbfObject::Kind::Array;
        int32_t length = 0;
        // At least one byte per element is a first bound, as the element type follows the length.
        // Elements repeats the check with the real size.
        NrbfPrimitiveType element{};
        ok = Id(object.id) && Count(length, 1) && PrimitiveType(element) &&
             Elements(length, MemberType{NrbfBinaryType::Primitive, element}, depth, object);
        break;
      }
      case NrbfRecordType::ArraySingleObject:
      case NrbfRecordType::ArraySingleString: {
        object.kind = NrbfObject::Kind::Array;
        int32_t length = 0;
        ok = Id(object.id) && Count(length, 0) && Elements(length, MemberType{}, depth, object);
        break;
      }
      default:
        return Error("unexpected record type " + std::to_string(static_cast<int>(type)));
    }
    if (!ok) return false;
    id = object.id;
    // Registration comes after the contents, so nested objects are stored ahead of the object that
    // holds them.
    return Register(std::move(object));
  }

  // Records the object's position rather than its address, since objects_ may reallocate as it
  // grows. Repeated ids are accepted here and caught in CheckIds.
  bool Register(NrbfObject&& object) {
    graph_.index_.emplace_back(object.id, static_cast<uint32_t>(graph_.objects_.size()));
    graph_.objects_.push_back(std::move(object));
    return true;
  }

  // Claims `count` value slots for one object; they are filled by index, since
  // nested records read meanwhile append slots of their own.
  uint32_t ClaimValues(size_t count, NrbfObject& object) {
    // Each object's slots stay contiguous. If a class with 2 members starts at slot 0 and its
    // first member is an inline class with 3, the inner one gets slots 2 to 4 and the outer keeps
    // 0 and 1.
    const auto first = static_cast<uint32_t>(graph_.values_.size());
    graph_.values_.resize(graph_.values_.size() + count);
    object.firstValue = first;
    object.valueCount = static_cast<uint32_t>(count);
    return first;
  }

  // Rejects duplicate ids and picks the lookup form Find will use: a direct table when ids lie
  // close together, otherwise a sorted list.
  bool CheckIds() {
    auto& index = graph_.index_;
    if (index.empty()) return true;
    int64_t low = index[0].first, high = index[0].first;
    for (const auto& [id, object] : index) {
      low = std::min<int64_t>(low, id);
      high = std::max<int64_t>(high, id);
    }
    // The table may span about four slots per object plus 64. Ten objects with ids 1 to 10 span 9,
    // below 104, and get a table of 10 slots; two objects with ids 1 and 1000 span 999, above 72,
    // and are sorted instead.
    if (high - low < static_cast<int64_t>(index.size()) * 4 + 64) {
      graph_.denseBase_ = low;
      graph_.dense_.assign(static_cast<size_t>(high - low + 1), NrbfGraph::kNoObject);
      for (const auto& [id, object] : index) {
        uint32_t& slot = graph_.dense_[static_cast<size_t>(id - low)];
        if (slot != NrbfGraph::kNoObject) return Error("duplicate object id " + std::to_string(id));
        slot = object;
      }
      index.clear();
      return true;
    }
    std::sort(index.begin(), index.end());
    // After sorting, equal ids are neighbours, so one pass over adjacent pairs finds a repeat.
    const auto dup =
        std::adjacent_find(index.begin(), index.end(),
                           [](const auto& a, const auto& b) { return a.first == b.first; });
    if (dup != index.end()) return Error("duplicate object id " + std::to_string(dup->first));
    return true;
  }

  bool MemberTypes(int32_t count, std::vector<MemberType>& types) {
    if (static_cast<size_t>(count) > Remaining()) return Error("truncated member types");
    types.resize(static_cast<size_t>(count));
    for (auto& t : types) {
      uint8_t code = 0;
      if (!U8(code)) return false;
      if (code > static_cast<uint8_t>(NrbfBinaryType::PrimitiveArray)) {
        return Error("unknown binary type " + std::to_string(code));
      }
      t.binary = static_cast<NrbfBinaryType>(code);
    }
    // A second pass is needed because the stream holds all the type codes first and then the extra
    // details, in the same member order.
    for (auto& t : types) {
      if (!TypeExtraInfo(t)) return false;
    }
    return true;
  }

  // Class and library names are read to move past them and are then dropped; what is kept is the
  // primitive code. The library id still has to be known.
  bool TypeExtraInfo(MemberType& t) {
    switch (t.binary) {
      case NrbfBinaryType::Primitive:
      case NrbfBinaryType::PrimitiveArray:
        return PrimitiveType(t.primitive);
      case NrbfBinaryType::SystemClass: {
        std::string name;
        return String(name);
      }
      case NrbfBinaryType::Class: {
        std::string name, library;
        int32_t libraryId = 0;
        return String(name) && I32(libraryId) && LibraryName(libraryId, library);
      }
      default:
        return true;
    }
  }

  bool Class(NrbfRecordType type, int depth, NrbfObject& object) {
    object.kind = NrbfObject::Kind::Class;
    const ClassMetadata* metadata = nullptr;
    if (type == NrbfRecordType::ClassWithId) {
      int32_t metadataId = 0;
      if (!Id(object.id) || !I32(metadataId)) return false;
      // The metadata id is the object id of an earlier object that carried the full class
      // description.
      const auto it = metadata_.find(metadataId);
      if (it == metadata_.end())
        return Error("unknown class metadata id " + std::to_string(metadataId));
      metadata = &it->second;
    } else {
      NrbfClassInfo* info = &graph_.classes_.emplace_back();
      ClassMetadata meta;
      int32_t count = 0;
      if (!Id(object.id) || !String(info->name) || !Count(count, 1)) return false;
      info->memberNames.resize(static_cast<size_t>(count));
      for (auto& name : info->memberNames) {
        if (!String(name)) return false;
      }
      meta.typed = type == NrbfRecordType::SystemClassWithMembersAndTypes ||
                   type == NrbfRecordType::ClassWithMembersAndTypes;
      if (meta.typed && !MemberTypes(count, meta.types)) return false;
      if (type == NrbfRecordType::ClassWithMembers ||
          type == NrbfRecordType::ClassWithMembersAndTypes) {
        int32_t libraryId = 0;
        if (!I32(libraryId) || !LibraryName(libraryId, info->library)) return false;
      }
      meta.info = info;
      // The layout is stored before the members are read, so a member of the same class, such as
      // the next node of a linked list, can already refer to it by id.
      const auto [it, added] = metadata_.emplace(object.id, std::move(meta));
      if (!added) return Error("duplicate object id " + std::to_string(object.id));
      metadata = &it->second;  // element addresses survive rehashing
    }
    object.classInfo = metadata->info;
    const size_t count = metadata->info->memberNames.size();
    const uint32_t first = ClaimValues(count, object);
    for (size_t i = 0; i < count; ++i) {
      // Without member types the types vector is empty, so typed has to be tested before indexing
      // it. Such members are read as full records.
      const bool primitive =
          metadata->typed && metadata->types[i].binary == NrbfBinaryType::Primitive;
      NrbfValue v;
      const bool ok =
          primitive ? Primitive(metadata->types[i].primitive, v) : Value(depth + 1, v, nullptr);
      if (!ok) return false;
      graph_.values_[first + i] = v;
    }
    return true;
  }

  bool BinaryArray(int depth, NrbfObject& object) {
    object.kind = NrbfObject::Kind::Array;
    uint8_t arrayType = 0;
    int32_t rank = 0, length = 0;
    uint8_t binary = 0;
    if (!Id(object.id) || !U8(arrayType) || !I32(rank)) return false;
    // One length is read below, so shapes that can carry several lengths or lower bounds are
    // refused before their fields are misread.
    if (arrayType != 0 || rank != 1) return Error("unsupported array shape");
    if (!Count(length, 0) || !U8(binary)) return false;
    if (binary > static_cast<uint8_t>(NrbfBinaryType::PrimitiveArray)) {
      return Error("unknown binary type " + std::to_string(binary));
    }
    MemberType element{static_cast<NrbfBinaryType>(binary), NrbfPrimitiveType::Null};
    return TypeExtraInfo(element) && Elements(length, element, depth, object);
  }

  bool Elements(int32_t length, MemberType element, int depth, NrbfObject& object) {
    const auto count = static_cast<size_t>(length);
    // The budget is shared by all arrays in the stream, because a null run of a few bytes can fill
    // a huge array and the input size alone doesn't limit it. A 100-byte input allows 100 * 64 +
    // 4096 = 10496 slots in total.
    if (count > slotBudget_)
      return Error("array of " + std::to_string(length) + " slots is too large");
    slotBudget_ -= count;
    if (element.binary == NrbfBinaryType::Primitive &&
        count > Remaining() / PrimitiveSize(element.primitive)) {
      return Error("truncated array");
    }
    const uint32_t first = ClaimValues(count, object);
    size_t filled = 0;
    // Advances by one slot per value or by a whole null run. With 5 slots, a value, a run of 3
    // nulls and a value move filled to 1, 4 and 5.
    while (filled < count) {
      NrbfValue v;
      size_t run = 1;
      if (element.binary == NrbfBinaryType::Primitive) {
        if (!Primitive(element.primitive, v)) return false;
      } else {
        size_t nulls = 0;
        if (!Value(depth + 1, v, &nulls)) return false;
        // Checked before filled moves on, so it can't pass count and the subtraction can't wrap.
        if (nulls > count - filled) return Error("null run overflows its array");
        if (nulls > 0) run = nulls;  // the slots are already null
      }
      graph_.values_[first + filled] = v;
      filled += run;
    }
    return true;
  }

  // One value record; `nullRun` is set for the multiple-null records allowed in arrays.
  bool Value(int depth, NrbfValue& out, size_t* nullRun) {
    for (;;) {
      uint8_t code = 0;
      if (!U8(code)) return false;
      const auto type = static_cast<NrbfRecordType>(code);
      out = NrbfValue{};
      switch (type) {
        case NrbfRecordType::BinaryLibrary:
          if (!Library()) return false;
          // A library record may come just before a value; it is stored and the loop goes on to
          // the value itself.
          continue;
        case NrbfRecordType::ObjectNull:
          return true;
        case NrbfRecordType::ObjectNullMultiple256:
        case NrbfRecordType::ObjectNullMultiple: {
          if (nullRun == nullptr) return Error("multiple nulls outside an array");
          int32_t count = 0;
          if (type == NrbfRecordType::ObjectNullMultiple256) {
            uint8_t small = 0;
            if (!U8(small)) return false;
            count = small;
          } else if (!I32(count)) {
            return false;
          }
          // Elements takes a run of 0 to mean an ordinary value, so a zero count let through would
          // use up a slot.
          if (count < 1) return Error("empty null run");
          *nullRun = static_cast<size_t>(count);
          return true;
        }
        case NrbfRecordType::MemberReference:
          out.kind = NrbfValue::Kind::Reference;
          if (!Id(out.objectId)) return false;
          // The target may come later in the stream, so the id is noted here and looked up once
          // all objects are known.
          references_.push_back(out.objectId);
          return true;
        case NrbfRecordType::MemberPrimitiveTyped: {
          NrbfPrimitiveType primitive{};
          return PrimitiveType(primitive) && Primitive(primitive, out);
        }
        default:
          if (!IsObjectRecord(type)) {
            return Error("unexpected record type " + std::to_string(code));
          }
          // An inline object becomes an object of its own, and the slot holds a reference to its
          // id, just as if it had been stored elsewhere. It is registered on success, so it needs
          // no entry in references_.
          out.kind = NrbfValue::Kind::Reference;
          return ObjectRecord(type, depth, out.objectId);
      }
    }
  }

  bool CheckReferences() {
    for (const int32_t id : references_) {
      if (graph_.Find(id) == nullptr)
        return Error("reference to missing object " + std::to_string(id));
    }
    if (graph_.Root() == nullptr)
      return Error("root object " + std::to_string(graph_.rootId_) + " missing");
    return true;
  }

  // A view of the caller's bytes, which must stay alive until Run returns.
  std::span<const uint8_t> data_;
  size_t pos_ = 0;
  size_t slotBudget_;
  std::string error_;
  NrbfGraph graph_;
  std::unordered_map<int32_t, std::string> libraries_;
  // Keyed by the id of the object that defined the class. Class holds a pointer to an entry while
  // nested records add more, so a replacement container must also keep element addresses stable.
  std::unordered_map<int32_t, ClassMetadata> metadata_;
  std::vector<int32_t> references_;
};

// Strings are copied and numbers decoded while reading, so the resulting graph doesn't depend on
// the input bytes afterwards.
Result<NrbfGraph> ReadNrbf(std::span<const uint8_t> bytes) {
  return NrbfGraphReader(bytes).Run();
}

}  // namespace swell
