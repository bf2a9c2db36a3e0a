/*
 * Checks the .NET binary graph codec in both directions: the bytes NrbfCodec writes, and what
 * ReadNrbf and NrbfDecode accept or refuse. One hand-assembled byte string, a list of two enum
 * values, anchors the tests. The writer has to reproduce it exactly, and many reader tests patch,
 * cut, extend or mutate copies of it. Round trips through Written and NrbfDecode cover the other
 * value types. The offset constants depend on the fixture's layout, so a change to one means
 * recomputing the other.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "platform/store/nrbf_codec.h"

namespace swell {

enum class TestColor : int32_t { Red = 1, Green = 2, Blue = 77, Negative = -3 };
// Shares the value Red = 1 with TestColor, so a list of one could pass for a list of the other by
// its numbers. Only the type name tells them apart.
enum class OtherColor : int32_t { Red = 1 };

// These two strings have to match the ones spelled out in ColorListFixture to the letter, or the
// byte comparison fails.
template <>
struct NrbfEnumName<TestColor> {
  static constexpr const char* type = "MyGame.Color";
  static constexpr const char* library =
      "MyGame, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
};
template <>
struct NrbfEnumName<OtherColor> {
  static constexpr const char* type = "MyGame.OtherColor";
  static constexpr const char* library =
      "MyGame, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
};

namespace {

// Builds byte strings the way the format's listings read.
class Bytes {
 public:
  Bytes& U8(uint8_t v) {
    data.push_back(v);
    return *this;
  }
  // Low byte first, so -4 becomes fc ff ff ff. The cast to uint32_t makes the shift work on the
  // plain bit pattern of a negative number.
  Bytes& I32(int32_t v) {
    for (int i = 0; i < 4; ++i)
      data.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  // Writes a single length byte, which holds at most 127. The List of System.String name used
  // further down is exactly 127 bytes long; one more character would need a second length byte.
  Bytes& Str(std::string_view s) {
    data.push_back(static_cast<uint8_t>(s.size()));  // every string here is shorter than 128
    data.insert(data.end(), s.begin(), s.end());
    return *this;
  }
  std::vector<uint8_t> data;
};

const char* kLibrary = "MyGame, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// List<MyGame.Color> holding 1 and 2 after two Add calls, as .NET writes it.
std::vector<uint8_t> ColorListFixture() {
  Bytes b;
  // Header record of 17 bytes: root id 1, header id -1, format version 1.0. The root id names the
  // list object below, which carries the same id.
  b.U8(0x00).I32(1).I32(-1).I32(1).I32(0);
  // Declares the library as id 2. The _items member, the array and the enum class all refer to
  // that id, so this record comes first.
  b.U8(0x0c).I32(2).Str(kLibrary);
  b.U8(0x04).I32(1);
  b.Str(
      "System.Collections.Generic.List`1[[MyGame.Color, MyGame, Version=1.0.0.0, Culture=neutral, "
      "PublicKeyToken=null]]");
  b.I32(3).Str("_items").Str("_size").Str("_version");
  // The three type codes stand together, and the extra details follow in the same order: class
  // name and library for _items, then one primitive type code each for _size and _version.
  b.U8(0x04).U8(0x00).U8(0x00);
  b.Str("MyGame.Color[]").I32(2);
  b.U8(0x08).U8(0x08);
  // _items points forward to object 3, the array that follows. _size is 2, and _version is 2
  // because each Add raises it by one.
  b.U8(0x09).I32(3).I32(2).I32(2);
  // The length is 4, not 2, because the first Add grows an empty list to four slots.
  b.U8(0x07).I32(3).U8(0x00).I32(1).I32(4);
  b.U8(0x04).Str("MyGame.Color").I32(2);
  // The first element spells out the layout of the enum class and holds the value 1. The later
  // elements name object -4 for their layout and carry only their own id and value.
  b.U8(0x05).I32(-4).Str("MyGame.Color").I32(1).Str("value__").U8(0x00).U8(0x08).I32(2).I32(1);
  b.U8(0x01).I32(-5).I32(-4).I32(2);
  // The two spare slots are written as enum value 0, since the array record promises four
  // elements.
  b.U8(0x01).I32(-6).I32(-4).I32(0);
  b.U8(0x01).I32(-7).I32(-4).I32(0);
  b.U8(0x0b);
  return b.data;
}

template <class T>
std::vector<uint8_t> Written(const T& value) {
  // The result is a copy of the buffer's bytes, so callers can edit it after the buffer is gone.
  GrowableBuffer buffer;
  NrbfCodec<T>::Write(buffer, value);
  const auto w = buffer.Written();
  return {w.begin(), w.end()};
}

TEST(NrbfWriter, ReproducesTheDotNetListOfEnumByteForByte) {
  const auto fixture = ColorListFixture();
  // Checks the hand-built bytes first: the offsets further down, up to kLastRecord = 376, rely on
  // this total.
  ASSERT_EQ(fixture.size(), 377u);
  EXPECT_EQ(Written(std::vector<TestColor>{TestColor::Red, TestColor::Green}), fixture);

  const auto back = NrbfDecode<std::vector<TestColor>>(fixture);
  ASSERT_TRUE(back) << back.Error();
  EXPECT_EQ(*back, (std::vector<TestColor>{TestColor::Red, TestColor::Green}));
}

TEST(NrbfWriter, ListShapeFollowsAddGrowth) {
  // Capacity starts at 4 and doubles until the count fits: 5 gives 8, 9 gives 16, and 100 gives
  // 128 by way of 32 and 64. An empty list stays at 0. The version equals the number of Add calls.
  const struct {
    size_t count;
    int32_t capacity;
  } cases[] = {{0, 0}, {1, 4}, {4, 4}, {5, 8}, {9, 16}, {100, 128}};
  for (const auto& c : cases) {
    const auto shape = NrbfListShape::GrownByAdd(c.count);
    EXPECT_EQ(shape.capacity, c.capacity) << c.count;
    EXPECT_EQ(shape.version, static_cast<int32_t>(c.count));
  }
}

template <class T>
void ExpectRoundTrip(const T& value) {
  const auto bytes = Written(value);
  const auto back = NrbfDecode<T>(bytes);
  // This leaves only the helper, not the calling test, so one value that fails to decode doesn't
  // keep the later ones from being tried.
  ASSERT_TRUE(back) << back.Error();
  EXPECT_EQ(*back, value);
}

TEST(NrbfCodec, RoundTripsValuesListsAndDictionaries) {
  ExpectRoundTrip<int32_t>(0);
  // The lowest int32_t, written as a subtraction because 2147483648 itself does not fit an int.
  ExpectRoundTrip<int32_t>(-2147483647 - 1);
  ExpectRoundTrip<float>(0.1f);
  ExpectRoundTrip<float>(-3.5e20f);
  ExpectRoundTrip(true);
  ExpectRoundTrip(false);
  ExpectRoundTrip(std::string());
  ExpectRoundTrip(std::string("h\xc3\xa9llo, \"world\""));
  // 300 is 2 x 128 + 44, so the prefix is 0xac 0x02, low seven bits first.
  ExpectRoundTrip(std::string(300, 'x'));  // two-byte length prefix
  ExpectRoundTrip(TestColor::Blue);
  ExpectRoundTrip(TestColor::Negative);
  ExpectRoundTrip(std::vector<TestColor>{});
  // Five elements sit in an array of eight slots, so the reader has to stop at the list's size and
  // leave out the three spare ones.
  ExpectRoundTrip(std::vector<TestColor>{TestColor::Blue, TestColor::Red, TestColor::Blue,
                                         TestColor::Negative, TestColor::Green});
  ExpectRoundTrip(std::vector<int32_t>{1, -2, 3, 4, 5});
  ExpectRoundTrip(std::vector<float>{0.5f, -1.25f});
  ExpectRoundTrip(std::vector<bool>{true, false, true});
  ExpectRoundTrip(std::vector<std::string>{"a", "", "ccc", "a", "e", "f"});
  ExpectRoundTrip(std::map<std::string, int32_t>{});
  ExpectRoundTrip(std::map<std::string, int32_t>{{"one", 1}, {"", -1}});
  ExpectRoundTrip(std::map<std::string, std::string>{{"k", "v"}, {"x", ""}});
  ExpectRoundTrip(
      std::map<std::string, TestColor>{{"sky", TestColor::Blue}, {"leaf", TestColor::Green}});
  ExpectRoundTrip(std::map<std::string, float>{{"f", 2.5f}});
  ExpectRoundTrip(std::map<std::string, bool>{{"b", true}});
}

TEST(NrbfCodec, BoxedValuesCarryTheirSystemTypes) {
  const auto bytes = Written<int32_t>(7);
  // Built from iterators because the records contain zero bytes, which would end a C string early.
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find("System.Int32"), std::string::npos);
  EXPECT_NE(text.find("m_value"), std::string::npos);
  const auto strings = Written(std::vector<std::string>{"a"});
  const std::string stringsText(strings.begin(), strings.end());
  EXPECT_NE(stringsText.find("List`1[[System.String, mscorlib, Version=4.0.0.0"),
            std::string::npos);
}

TEST(NrbfCodec, RejectsARootOfAnotherType) {
  const auto colors = Written(std::vector<TestColor>{TestColor::Red});
  EXPECT_FALSE(NrbfDecode<std::vector<OtherColor>>(colors));
  EXPECT_FALSE(NrbfDecode<std::vector<int32_t>>(colors));
  EXPECT_FALSE(NrbfDecode<TestColor>(colors));
  EXPECT_FALSE((NrbfDecode<std::map<std::string, TestColor>>(colors)));
  // An int32_t and a float are both four bytes wide, so the refusal has to come from the recorded
  // type, not from the size.
  const auto number = Written<int32_t>(1);
  EXPECT_FALSE(NrbfDecode<float>(number));
  EXPECT_FALSE(NrbfDecode<bool>(number));
  EXPECT_FALSE(NrbfDecode<std::string>(number));
  EXPECT_FALSE(NrbfDecode<TestColor>(number));
  EXPECT_TRUE(NrbfDecode<int32_t>(number));
  // The text "1" would parse as a number, but the decoder converts nothing.
  const auto text = Written(std::string("1"));
  EXPECT_FALSE(NrbfDecode<int32_t>(text));
  EXPECT_FALSE(NrbfDecode<std::vector<std::string>>(text));
}

TEST(NrbfReader, IgnoresEverythingAfterTheEndRecord) {
  auto bytes = ColorListFixture();
  // These five bytes form no complete record, so success shows that reading stopped at the 0x0b
  // before them.
  bytes.insert(bytes.end(), {0x00, 0x00, 0xff, 0x07, 0x42});
  const auto back = NrbfDecode<std::vector<TestColor>>(bytes);
  ASSERT_TRUE(back) << back.Error();
  EXPECT_EQ(back->size(), 2u);
}

TEST(NrbfReader, RejectsEveryTruncation) {
  const auto fixture = ColorListFixture();
  // The last cut, n = 376, removes only the end record, and even that has to fail.
  for (size_t n = 0; n < fixture.size(); ++n) {
    const auto r = ReadNrbf(std::span(fixture).first(n));
    EXPECT_FALSE(r) << "accepted the first " << n << " bytes";
  }
}

// Offsets in the fixture: 377 bytes, laid out as in ColorListFixture().
constexpr size_t kLibraryRecord = 17;
// Each offset adds the encoded sizes of the fields in between. Here they are the record type, the
// library id, the length byte and the 61 characters of kLibrary: 17 + 67 = 84.
constexpr size_t kRootRecord = kLibraryRecord + 1 + 4 + 1 + 61;    // 84
constexpr size_t kListNameLength = kRootRecord + 1 + 4;            // 89
constexpr size_t kMemberCount = kListNameLength + 1 + 112;         // 202
// Skips the member count and the three names, each with its length byte: 4 + 7 + 6 + 9 = 26.
constexpr size_t kItemsBinaryType = kMemberCount + 4 + 7 + 6 + 9;  // 228
// Skips the three type codes, then the length byte and the 14 characters of "MyGame.Color[]".
constexpr size_t kItemsLibraryId = kItemsBinaryType + 3 + 15;      // 246
constexpr size_t kItemsReference = kItemsLibraryId + 4 + 2;        // 252
constexpr size_t kSize = kItemsReference + 5;                      // 257
constexpr size_t kArrayRecord = kSize + 8;                         // 265
constexpr size_t kArrayLength = kArrayRecord + 1 + 4 + 1 + 4;      // 275
constexpr size_t kLastRecord = 376;

// Overwrites bytes in place and never grows the data, so offset plus the number of bytes must stay
// within 377.
std::vector<uint8_t> Patched(size_t offset, std::initializer_list<uint8_t> bytes) {
  auto data = ColorListFixture();
  std::copy(bytes.begin(), bytes.end(), data.begin() + static_cast<std::ptrdiff_t>(offset));
  return data;
}

std::vector<uint8_t> WithoutLastByte() {
  auto data = ColorListFixture();
  data.pop_back();
  return data;
}

// If the layout shifts, this test names the field that moved; otherwise the malformed cases could
// go on failing for the wrong reason. Fields of several bytes are checked by their low byte.
TEST(NrbfReader, FixtureOffsetsPointAtTheirFields) {
  const auto f = ColorListFixture();
  EXPECT_EQ(f[kLibraryRecord], 0x0c);
  EXPECT_EQ(f[kRootRecord], 0x04);
  EXPECT_EQ(f[kListNameLength], 112);
  EXPECT_EQ(f[kMemberCount], 3);
  EXPECT_EQ(f[kItemsBinaryType], 0x04);
  EXPECT_EQ(f[kItemsLibraryId], 2);
  EXPECT_EQ(f[kItemsReference], 0x09);
  EXPECT_EQ(f[kSize], 2);
  EXPECT_EQ(f[kArrayRecord], 0x07);
  EXPECT_EQ(f[kArrayLength], 4);
  EXPECT_EQ(f[kLastRecord], 0x0b);
}

TEST(NrbfReader, RejectsMalformedGraphs) {
  // Each row spoils the input in one spot, so a refusal can be traced to it. Lengths carry seven
  // bits per byte: ff ff 03 means 127 + 127 x 128 + 3 x 16384 = 65535 characters, far more than
  // the 377 bytes present. Counts are plain little-endian, so ff ff ff 7f is 2147483647.
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty input", {}},
      {"no header record", Patched(0, {0x0c})},
      {"wrong format version", Patched(9, {0x02})},
      {"unknown record type", Patched(kRootRecord, {0x42})},
      {"method call record", Patched(kRootRecord, {0x15})},
      {"string length beyond the input", Patched(kListNameLength, {0xff, 0xff, 0x03})},
      {"string length over 31 bits", Patched(kListNameLength, {0xff, 0xff, 0xff, 0xff, 0x0f})},
      {"negative member count", Patched(kMemberCount, {0xff, 0xff, 0xff, 0xff})},
      {"member count beyond the input", Patched(kMemberCount, {0xff, 0xff, 0xff, 0x7f})},
      {"unknown binary type", Patched(kItemsBinaryType, {0x09})},
      {"undeclared library", Patched(kItemsLibraryId, {0x07})},
      {"dangling reference", Patched(kItemsReference + 1, {0x63})},
      {"array of a huge length", Patched(kArrayLength, {0xff, 0xff, 0xff, 0x7f})},
      {"negative array length", Patched(kArrayLength, {0xff, 0xff, 0xff, 0xff})},
      {"null record where the end belongs", Patched(kLastRecord, {0x0a})},
      {"missing end record", WithoutLastByte()},
      {"wrong root id", Patched(1, {0x05})},
  };
  for (const auto& c : cases) {
    const auto r = NrbfDecode<std::vector<TestColor>>(c.bytes);
    ASSERT_FALSE(r) << c.what;
    EXPECT_FALSE(r.Error().empty()) << c.what;
  }
}

TEST(NrbfReader, RejectsListsWhoseSizeDoesNotFitTheirArray) {
  // The array has four slots, so 5 is the smallest size that is too large.
  for (const int32_t size : {-1, 5, 0x7fffffff}) {
    auto bytes = ColorListFixture();
    for (int i = 0; i < 4; ++i)
      bytes[kSize + i] = static_cast<uint8_t>(static_cast<uint32_t>(size) >> (8 * i));
    EXPECT_FALSE(NrbfDecode<std::vector<TestColor>>(bytes)) << size;
  }
}

TEST(NrbfReader, BoundsHostileCountsWithoutAllocatingThem) {
  // An object array claiming 2^31-1 slots, all null in one run record.
  Bytes b;
  b.U8(0x00).I32(1).I32(-1).I32(1).I32(0);
  // The run covers exactly the claimed slots, so the 32 bytes agree with themselves, and the count
  // alone has to cause the refusal.
  b.U8(0x10).I32(1).I32(0x7fffffff).U8(0x0e).I32(0x7fffffff).U8(0x0b);
  EXPECT_FALSE(ReadNrbf(b.data));

  // A null run longer than its array.
  Bytes run;
  run.U8(0x00).I32(1).I32(-1).I32(1).I32(0);
  // Two slots, but a run of three nulls.
  run.U8(0x11).I32(1).I32(2).U8(0x0d).U8(3).U8(0x0b);
  EXPECT_FALSE(ReadNrbf(run.data));

  // Objects nested inside each other without end.
  Bytes deep;
  deep.U8(0x00).I32(1).I32(-1).I32(1).I32(0);
  // Builds 1999 one-slot arrays, each filling the slot of the one before. The reader has to refuse
  // this rather than run out of stack.
  for (int i = 1; i < 2000; ++i) deep.U8(0x10).I32(i).I32(1);
  EXPECT_FALSE(ReadNrbf(deep.data));
}

// Seeded byte flips, insertions and cuts of valid graphs: every mutant either
// decodes or fails with a message; none may crash or hang.
TEST(NrbfReader, SurvivesMutatedInput) {
  // The standard fixes the output of mt19937 for a given seed, so every run tries the same mutants
  // and a failure can be repeated.
  std::mt19937 random(1234);
  const std::vector<std::vector<uint8_t>> seeds = {
      ColorListFixture(),
      Written(std::vector<std::string>{"a", "bb", "", "ccc", "dd"}),
      Written(std::map<std::string, TestColor>{{"x", TestColor::Blue}, {"y", TestColor::Red}}),
      Written(std::vector<float>{1.5f, 2.5f}),
  };
  int decoded = 0;
  for (int round = 0; round < 4000; ++round) {
    auto bytes = seeds[static_cast<size_t>(round) % seeds.size()];
    const int edits = 1 + static_cast<int>(random() % 4);
    // A cut at 0 leaves nothing, and the next remainder by bytes.size() would then divide by zero,
    // so editing stops there.
    for (int e = 0; e < edits && !bytes.empty(); ++e) {
      const size_t at = random() % bytes.size();
      switch (random() % 3) {
        case 0:
          bytes[at] = static_cast<uint8_t>(random());
          break;
        case 1:
          bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       static_cast<uint8_t>(random()));
          break;
        default:
          bytes.resize(at);
          break;
      }
    }
    const auto graph = ReadNrbf(bytes);
    if (!graph) {
      EXPECT_FALSE(graph.Error().empty());
      continue;
    }
    // The typed results are dropped on purpose: a type mismatch is a fine outcome here, and only a
    // crash or a hang counts.
    ++decoded;
    (void)NrbfDecode<std::vector<TestColor>>(bytes);
    (void)NrbfDecode<std::vector<std::string>>(bytes);
    (void)NrbfDecode<std::map<std::string, TestColor>>(bytes);
    (void)NrbfDecode<std::vector<float>>(bytes);
  }
  // Without one readable mutant the typed decoders above would never have run.
  EXPECT_GT(decoded, 0);
}

TEST(NrbfReader, RejectsNullElementsAndDuplicateKeys) {
  Bytes nulls;  // List<string> whose first slot is null
  nulls.U8(0x00).I32(1).I32(-1).I32(1).I32(0);
  nulls.U8(0x04)
      .I32(1)
      .Str(
          "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, "
          "Culture=neutral, PublicKeyToken=b77a5c561934e089]]")
      .I32(3)
      .Str("_items")
      .Str("_size")
      .Str("_version")
      .U8(0x06)
      .U8(0x00)
      .U8(0x00)
      .U8(0x08)
      .U8(0x08);
  nulls.U8(0x09).I32(2).I32(1).I32(1);
  nulls.U8(0x11).I32(2).I32(1).U8(0x0a).U8(0x0b);
  // The graph itself is well formed. The null is refused only when it has to become a std::string,
  // which has no null state.
  EXPECT_TRUE(ReadNrbf(nulls.data));
  EXPECT_FALSE(NrbfDecode<std::vector<std::string>>(nulls.data));

  auto dict = Written(std::map<std::string, int32_t>{{"a", 1}, {"b", 2}});
  const std::string text(dict.begin(), dict.end());
  // Looks for the key "b" behind its length byte 1. The literal is split because "\x01b" would be
  // read as the single character 0x1b.
  const size_t b =
      text.find(std::string("\x01"
                            "b",
                            2));
  ASSERT_NE(b, std::string::npos);
  // Renames the second key to "a" without changing any length, so the repeated key is the only
  // thing wrong.
  dict[b + 1] = 'a';
  EXPECT_FALSE((NrbfDecode<std::map<std::string, int32_t>>(dict)));
}

}  // namespace
}  // namespace swell
