/*
 * Checks the object graphs that SaveUtilT keeps in the store and the failures it reports when they
 * cannot be read. A value is written as a binary graph into a zero-padded buffer, encoded as
 * Base64 and stored as a string; a load runs the same path backwards. The tests either decode the
 * stored text to inspect its bytes or put altered text back under the key and load it.
 * PrefsUtility reads the same texts and serves as a second reader, differing for absent keys.
 * Stores are swapped through ScopedStore, so entries do not pass from one test to another.
 */
#include "foundation/save/save_util_t.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/store/base64.h"
#include "platform/store/current_store.h"
#include "test_skin.h"

namespace swell {

enum class TestColor : int32_t { Red = 1, Green = 2 };
template <>
struct NrbfEnumName<TestColor> {
  // These names, not the C++ ones, go into the stored graph. The byte test below expects both
  // inside the list's type name, so changing either also changes the graph's length.
  static constexpr const char* type = "MyGame.Color";
  static constexpr const char* library =
      "MyGame, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
};

namespace {

using SkinList = std::vector<TestSkin>;

// A failed decode is recorded as a test failure and gives an empty vector, so callers can go on.
// The message is evaluated only when the check fails, so Error() is not called on a good result.
std::vector<uint8_t> Decoded(const std::string& text) {
  auto bytes = Base64Decode(text);
  EXPECT_TRUE(bytes) << bytes.Error();
  return bytes ? *bytes : std::vector<uint8_t>{};
}

TEST(SaveUtilT, DefaultListIsStoredAndAFreshCopyReturned) {
  ScopedStore scoped;
  SkinList defaults{TestSkin::A, TestSkin::B};
  auto loaded = SaveUtilT<TestSkin>::LoadList(SaveID::HeadSkinFlags, defaults);
  ASSERT_TRUE(loaded) << loaded.Error();
  EXPECT_EQ(*loaded, defaults);
  // Equal contents at a different address show that the result has its own buffer, so the
  // push_back below cannot reach the defaults.
  EXPECT_NE(loaded->data(), defaults.data());
  loaded->push_back(TestSkin::_4);
  EXPECT_EQ(defaults.size(), 2u);
  EXPECT_EQ(Store::Current().TypeOf("HeadSkinFlags"), StoreValueType::String);

  // Each load decodes anew: changing one result never shows in the next.
  auto again = SaveUtilT<TestSkin>::LoadList(SaveID::HeadSkinFlags);
  // Without defaults the result wraps an optional, because an absent key is not an error. Both
  // layers must be checked before the double dereference.
  ASSERT_TRUE(again && again->has_value());
  EXPECT_EQ(**again, defaults);
}

// Lists, dictionaries and strings come back as an empty optional when the key is absent, while
// numbers and enums come back as zero. An enum may thus hold a value that none of its members has.
TEST(SaveUtilT, AbsentKeysGiveNoObjectButPrefsUtilityGivesAnEmptyList) {
  ScopedStore scoped;
  const auto list = SaveUtilT<TestSkin>::LoadList("nothing");
  ASSERT_TRUE(list);
  EXPECT_FALSE(list->has_value());
  const auto dict = SaveUtilT<int32_t>::LoadDict("nothing");
  ASSERT_TRUE(dict);
  EXPECT_FALSE(dict->has_value());
  const auto text = SaveUtilT<std::string>::Load("nothing");
  ASSERT_TRUE(text);
  EXPECT_FALSE(text->has_value());
  const auto number = SaveUtilT<int32_t>::Load("nothing");
  ASSERT_TRUE(number && number->has_value());
  EXPECT_EQ(**number, 0);
  const auto skin = SaveUtilT<TestSkin>::Load("nothing");
  ASSERT_TRUE(skin && skin->has_value());
  EXPECT_EQ(static_cast<int32_t>(**skin), 0);

  const auto empty = PrefsUtility::LoadList<TestSkin>("nothing");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
  // None of the loads above may create an entry, since no default was passed.
  EXPECT_TRUE(Store::Current().Entries().empty());
}

TEST(SaveUtilT, StoredListCoversTheWholeGrownBuffer) {
  ScopedStore scoped;
  for (const size_t count : {0u, 2u, 11u, 100u, 400u}) {
    SkinList list;
    // Two values alternate unevenly, with _1 at indexes 0, 3, 6 and so on, so that lost or
    // reordered elements show in the comparison.
    for (size_t i = 0; i < count; ++i) list.push_back(i % 3 == 0 ? TestSkin::_1 : TestSkin::G);
    SaveUtilT<TestSkin>::SaveList("k", list);
    const std::string text = Store::Current().GetString("k");
    const auto bytes = Decoded(text);
    EXPECT_GE(bytes.size(), 256u) << count;
    EXPECT_TRUE(std::has_single_bit(bytes.size())) << bytes.size();

    // The end record is the last non-zero byte; zeros follow it to the end.
    const auto last = std::find_if(bytes.rbegin(), bytes.rend(), [](uint8_t b) { return b != 0; });
    ASSERT_NE(last, bytes.rend());
    EXPECT_EQ(*last, 0x0b);
    // The iterator runs backwards, so its distance to rend() counts the bytes up to and including
    // the end record. A record at index 376 gives 377.
    const auto used = static_cast<size_t>(bytes.rend() - last);
    EXPECT_LT(used, bytes.size()) << "no zero bytes after the end record";
    // The buffer starts at 256 bytes and doubles. Once it has grown, the graph must fill more than
    // half of it, or the previous size would have been enough. At 256 there is no smaller size to
    // compare with.
    if (bytes.size() > 256) {
      EXPECT_GT(used, bytes.size() / 2) << "buffer grew more than twice";
    }

    const auto full = PrefsUtility::LoadList<TestSkin>("k");
    ASSERT_TRUE(full) << full.Error();
    EXPECT_EQ(*full, list);
    // The padding is not needed for reading: a text cut right after the end record must load the
    // same list.
    Store::Current().SetString("trimmed", Base64Encode(std::span(bytes).first(used)));
    const auto trimmed = PrefsUtility::LoadList<TestSkin>("trimmed");
    ASSERT_TRUE(trimmed) << trimmed.Error();
    EXPECT_EQ(*trimmed, list);
  }
}

TEST(SaveUtilT, StoredListMatchesTheDotNetBytes) {
  ScopedStore scoped;
  SaveUtilT<TestColor>::SaveList("colors", {TestColor::Red, TestColor::Green});
  const auto bytes = Decoded(Store::Current().GetString("colors"));
  ASSERT_EQ(bytes.size(), 512u);  // 377 bytes of graph grow the buffer 256 -> 512
  EXPECT_EQ(bytes[0], 0x00);
  // Index 376 is the last of the 377 graph bytes, which leaves 135 zeros up to 512.
  EXPECT_EQ(bytes[376], 0x0b);
  EXPECT_TRUE(std::all_of(bytes.begin() + 377, bytes.end(), [](uint8_t b) { return b == 0; }));
  const std::string graph(bytes.begin(), bytes.begin() + 377);
  EXPECT_NE(graph.find("System.Collections.Generic.List`1[[MyGame.Color, MyGame, Version=1.0.0.0, "
                       "Culture=neutral, PublicKeyToken=null]]"),
            std::string::npos);
}

TEST(SaveUtilT, SkinListsAreWrittenUnderTheGameNames) {
  ScopedStore scoped;
  SaveUtilT<TestSkin>::SaveList("k", {TestSkin::A});
  const auto bytes = Decoded(Store::Current().GetString("k"));
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find("List`1[[SwellSprint.SkinID, SwellSprint, Version=1.0.0.0, Culture=neutral, "
                      "PublicKeyToken=null]]"),
            std::string::npos);
}

TEST(SaveUtilT, MalformedStoredTextsFailAndStayAsTheyWere) {
  // Each sample text is produced inside a lambda with its own ScopedStore, so the saves that
  // create it leave nothing in the stores used by the cases below.
  const auto fixtureText = [] {
    ScopedStore scoped;
    SaveUtilT<TestSkin>::SaveList("k", {TestSkin::A, TestSkin::B});
    return Store::Current().GetString("k");
  }();
  const auto truncatedText = [&] {
    auto bytes = Decoded(fixtureText);
    // The shortened bytes are encoded again, so the Base64 itself is valid and the load has to
    // fail on the incomplete graph.
    bytes.resize(100);
    return Base64Encode(bytes);
  }();
  const auto otherTypeText = [] {
    ScopedStore scoped;
    SaveUtilT<int32_t>::SaveList("k", {1, 2});
    return Store::Current().GetString("k");
  }();
  const auto stringRootText = [] {
    ScopedStore scoped;
    SaveUtilT<std::string>::Save("k", "A");
    return Store::Current().GetString("k");
  }();
  const struct {
    const char* what;
    std::string stored;
  } cases[] = {
      {"empty text", ""},
      {"not Base64", "this is *not* base64"},
      {"bad Base64 length", fixtureText.substr(0, fixtureText.size() - 1)},
      {"Base64 of garbage", "AAAAAAAAAAAAAAAA"},
      {"Base64 of no header", Base64Encode(std::vector<uint8_t>{0x0b})},
      {"truncated graph", truncatedText},
      {"list of another element type", otherTypeText},
      {"root of another type", stringRootText},
  };
  for (const auto& c : cases) {
    ScopedStore scoped;
    Store::Current().SetString("k", c.stored);
    const auto list = SaveUtilT<TestSkin>::LoadList("k");
    EXPECT_FALSE(list) << c.what;
    // A default stands in only for an absent key. With an unreadable text present the load must
    // fail, neither returning the default nor storing it over the old text, which the last check
    // of the loop confirms.
    const auto defaulted = SaveUtilT<TestSkin>::LoadList("k", {TestSkin::C});
    EXPECT_FALSE(defaulted) << c.what;
    EXPECT_FALSE(PrefsUtility::LoadList<TestSkin>("k")) << c.what;
    EXPECT_FALSE(SaveUtilT<TestSkin>::Load("k")) << c.what;
    EXPECT_FALSE(SaveUtilT<TestSkin>::LoadDict("k")) << c.what;
    EXPECT_EQ(Store::Current().GetString("k"), c.stored) << c.what;
  }

  ScopedStore scoped;
  Store::Current().SetInt("k", 3);  // an integer where a text belongs
  EXPECT_FALSE(SaveUtilT<TestSkin>::LoadList("k"));
  EXPECT_EQ(Store::Current().GetInt("k"), 3);
}

TEST(SaveUtilT, ValuesAndDictionariesRoundTrip) {
  ScopedStore scoped;
  SaveUtilT<float>::Save(SaveID::Score, 0.625f);
  // 0.625 is 5/8 and has an exact binary form, so comparing with == is sound.
  EXPECT_EQ(**SaveUtilT<float>::Load(SaveID::Score), 0.625f);
  EXPECT_FALSE(SaveUtilT<int32_t>::Load(SaveID::Score));  // a Single is not an Int32

  const std::map<std::string, TestSkin> defaults{{"head", TestSkin::A}, {"feet", TestSkin::_4}};
  auto dict = SaveUtilT<TestSkin>::LoadDict("dict", defaults);
  ASSERT_TRUE(dict) << dict.Error();
  EXPECT_EQ(*dict, defaults);
  // A save replaces the whole dictionary and does not merge: "head" and "feet" must be gone
  // afterwards.
  SaveUtilT<TestSkin>::SaveDict("dict", {{"body", TestSkin::G}});
  const auto loaded = SaveUtilT<TestSkin>::LoadDict("dict");
  ASSERT_TRUE(loaded && loaded->has_value());
  EXPECT_EQ(**loaded, (std::map<std::string, TestSkin>{{"body", TestSkin::G}}));

  auto text = SaveUtilT<std::string>::Load("name", std::string("runner"));
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "runner");
  // Loading again without a default shows that the earlier call stored "runner" and did not merely
  // return it.
  EXPECT_EQ(**SaveUtilT<std::string>::Load("name"), "runner");
}

}  // namespace
}  // namespace swell
