/*
 * Checks how values become text in the current store and how that text is read back. Plain saves
 * write readable text, while calls with an explicit element type go through an encoded object
 * form, and the two treat empty text differently. Number and object loads return a result that may
 * hold an error, so the tests dereference it or test it first. Every test opens its own
 * ScopedStore before it touches Store::Current().
 */
#include "foundation/save/prefs_utility.h"

#include <gtest/gtest.h>

#include <locale>

#include "platform/store/current_store.h"

namespace swell {
namespace {

TEST(PrefsUtility, StoresEverythingAsTextAndNeverFlushes) {
  ScopedStore scoped;
  KeyValueStore& store = Store::Current();
  PrefsUtility::Save("int", -42);
  PrefsUtility::Save("float", 0.1f);
  PrefsUtility::Save("text", "hello");
  PrefsUtility::Save("yes", true);
  PrefsUtility::Save("no", false);
  for (const char* key : {"int", "float", "text", "yes", "no"}) {
    EXPECT_EQ(store.TypeOf(key), StoreValueType::String) << key;
  }
  EXPECT_EQ(store.GetString("int"), "-42");
  EXPECT_EQ(store.GetString("float"), "0.1");
  EXPECT_EQ(store.GetString("text"), "hello");
  // True is stored as the word "yes", which here happens to equal the key, and false as empty
  // text.
  EXPECT_EQ(store.GetString("yes"), "yes");
  EXPECT_EQ(store.GetString("no"), "");
  // Five saves leave five pending changes, so none of them flushed the store.
  EXPECT_EQ(store.PendingChangeCount(), 5u);

  EXPECT_EQ(*PrefsUtility::Load("int", 0), -42);
  EXPECT_EQ(*PrefsUtility::Load("float", 0.0f), 0.1f);
  EXPECT_EQ(PrefsUtility::Load("text", "x"), "hello");
  // The false saved above is empty text, which a number load treats like an absent key: it gives
  // 7, not 0 and not an error.
  EXPECT_EQ(*PrefsUtility::Load("no", 7), 7);
  EXPECT_EQ(*PrefsUtility::Load("absent", 7), 7);
  EXPECT_EQ(*PrefsUtility::Load("no", 2.5f), 2.5f);
  EXPECT_EQ(PrefsUtility::Load("no", "fallback"), "fallback");
}

TEST(PrefsUtility, NumbersThatDoNotParseAreFormatErrors) {
  ScopedStore scoped;
  // Each text breaks the integer form in its own way: trailing letters, no digits, a fraction, a
  // leading space, and a value above the int32_t maximum of 2147483647. The error must quote the
  // text, and the stored text must survive the failed load.
  for (const char* text : {"12abc", "abc", "1.5", " 3", "99999999999"}) {
    Store::Current().SetString("n", text);
    const auto r = PrefsUtility::Load("n", 0);
    ASSERT_FALSE(r) << text;
    EXPECT_NE(r.Error().find(text), std::string::npos) << r.Error();
    EXPECT_EQ(Store::Current().GetString("n"), text);
  }
  Store::Current().SetString("f", "one");
  EXPECT_FALSE(PrefsUtility::Load("f", 0.0f));
  Store::Current().SetString("f", "1e3");
  EXPECT_EQ(*PrefsUtility::Load("f", 0.0f), 1000.0f);
}

struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST(PrefsUtility, FloatsFollowTheCurrentLocale) {
  ScopedStore scoped;
  // The global locale is shared by the whole process, so it is restored before the checks. An
  // ASSERT that returned earlier would leave the comma in force for later tests. The new locale
  // owns the facet and deletes it.
  const std::locale previous =
      std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  PrefsUtility::Save("f", 1.5f);
  const std::string stored = Store::Current().GetString("f");
  const auto back = PrefsUtility::Load("f", 0.0f);
  Store::Current().SetString("dot", "1.5");
  const auto dot = PrefsUtility::Load("dot", 0.0f);
  std::locale::global(previous);

  EXPECT_EQ(stored, "1,5");
  ASSERT_TRUE(back) << back.Error();
  EXPECT_EQ(*back, 1.5f);
  EXPECT_FALSE(dot);
}

TEST(PrefsUtility, EmptyTextIsTheFallbackForNumbersButNotAnObject) {
  ScopedStore scoped;
  Store::Current().SetString("k", "");
  EXPECT_EQ(*PrefsUtility::Load("k", 3), 3);
  EXPECT_EQ(PrefsUtility::Load("k", "dflt"), "dflt");
  // Naming the type selects the object form, which has no fallback here and reports empty text as
  // an error.
  EXPECT_FALSE(PrefsUtility::Load<int32_t>("k"));
  EXPECT_FALSE(PrefsUtility::LoadList<int32_t>("k"));
}

TEST(PrefsUtility, ObjectSavesAreNotThePlainForms) {
  ScopedStore scoped;
  PrefsUtility::Save<int32_t>("boxed", 5);
  EXPECT_NE(Store::Current().GetString("boxed"), "5");
  // The first dereference opens the result, the second the optional inside it. The overload with a
  // fallback needs only one.
  EXPECT_EQ(**PrefsUtility::Load<int32_t>("boxed"), 5);
  EXPECT_EQ(*PrefsUtility::Load<int32_t>("boxed", 9), 5);
  EXPECT_EQ(*PrefsUtility::Load<int32_t>("absent", 9), 9);
  PrefsUtility::SaveDict<std::string, int32_t>("d", {{"a", 1}});
  EXPECT_EQ((*PrefsUtility::LoadDict<std::string, int32_t>("d")).at("a"), 1);
  EXPECT_TRUE((*PrefsUtility::LoadDict<std::string, int32_t>("absent")).empty());
}

}  // namespace
}  // namespace swell
