/*
 * Checks the typed loads and saves of SaveUtil and what they leave in the store. A load given a
 * fallback writes it when the key is absent, while a load with only a key writes nothing. Keys are
 * given as text or as a SaveID, which SaveIdKey turns into text, so both ways reach the same
 * entry. Two tests use a file store in a temporary directory and reopen it after the ScopedStore
 * has ended, to prove that the writes reached the disk.
 */
#include "foundation/save/save_util.h"

#include <gtest/gtest.h>

#include "foundation/save/save_util_t.h"
#include "platform/store/current_store.h"
#include "support/test_support.h"
#include "test_skin.h"

namespace swell {
namespace {

// An id without a named member becomes its decimal digits, with the sign kept: -12 gives "-12".
// Entries are found by these texts, so renaming a member would cut it off from values already
// saved.
TEST(SaveID, KeyTextIsTheMemberNameOrTheDigits) {
  const struct {
    SaveID id;
    const char* key;
  } cases[] = {
      {SaveID::None, "None"},
      {SaveID::Debug, "Debug"},
      {SaveID::Score, "Score"},
      {SaveID::Level, "Level"},
      {SaveID::CurrentLevel, "CurrentLevel"},
      {SaveID::SelectedLevel, "SelectedLevel"},
      {SaveID::Money, "Money"},
      {SaveID::Skin, "Skin"},
      {SaveID::HeadSkin, "HeadSkin"},
      {SaveID::BodySkin, "BodySkin"},
      {SaveID::FootSkin, "FootSkin"},
      {SaveID::HeadSkinFlags, "HeadSkinFlags"},
      {SaveID::BodySkinFlags, "BodySkinFlags"},
      {SaveID::FootSkinFlags, "FootSkinFlags"},
      {static_cast<SaveID>(5), "5"},
      {static_cast<SaveID>(-12), "-12"},
      {static_cast<SaveID>(4103), "4103"},
  };
  for (const auto& c : cases) EXPECT_EQ(SaveIdKey(c.id), c.key);
  EXPECT_EQ(static_cast<int32_t>(SaveID::FootSkinFlags), 4202);
  EXPECT_EQ(static_cast<int32_t>(SaveID::Money), 3000);
}

// Each key of the game read for the first time on a fresh file: the fallback
// comes back, is in the store, and is on disk (a reopened file holds it).
TEST(SaveUtil, FirstReadsOfTheKeyTableWriteAndFlushTheirFallbacks) {
  // Declared outside the inner block so that the directory outlives the first store and is still
  // there when the file is reopened.
  testing::TempDir dir;
  const std::vector<TestSkin> defaults{TestSkin::A, TestSkin::C};
  {
    ScopedStore scoped(KeyValueStore::OpenFile(dir.Path().string()));
    EXPECT_EQ(SaveUtil::LoadInt("Money", 10), 10);
    EXPECT_EQ(SaveUtil::LoadInt(SaveID::Level, 0), 0);
    EXPECT_EQ(SaveUtil::LoadFloat(SaveID::Score, 0.0f), 0.0f);
    EXPECT_EQ(SaveUtil::LoadInt(SaveID::HeadSkin, static_cast<int32_t>(defaults[0])), 1);
    const auto flags = SaveUtilT<TestSkin>::LoadList(SaveID::HeadSkinFlags, defaults);
    ASSERT_TRUE(flags) << flags.Error();
    EXPECT_EQ(*flags, defaults);
    EXPECT_TRUE(SaveUtil::LoadBool("AudioOption", true));
    // Nothing is pending even though no save was called: the first reads flushed the fallbacks
    // they wrote.
    EXPECT_EQ(Store::Current().PendingChangeCount(), 0u);

    // Second reads with other defaults return the stored values.
    EXPECT_EQ(SaveUtil::LoadInt(SaveID::Level, 5), 0);
    EXPECT_EQ(SaveUtil::LoadInt("Money", 99), 10);
    EXPECT_TRUE(SaveUtil::LoadBool("AudioOption", false));
    EXPECT_EQ(*SaveUtilT<TestSkin>::LoadList(SaveID::HeadSkinFlags, {TestSkin::G}), defaults);
  }
  auto file = KeyValueStore::OpenFile(dir.Path().string());
  // The types are checked as well as the values, because integers, floats and strings are distinct
  // in the store. The boolean further down is read as the integer 1.
  EXPECT_EQ(file->TypeOf("Money"), StoreValueType::Int);
  EXPECT_EQ(file->GetInt("Money"), 10);
  EXPECT_EQ(file->TypeOf("Level"), StoreValueType::Int);
  EXPECT_EQ(file->TypeOf("Score"), StoreValueType::Float);
  EXPECT_EQ(file->GetInt("HeadSkin"), 1);
  EXPECT_EQ(file->TypeOf("HeadSkinFlags"), StoreValueType::String);
  EXPECT_EQ(file->GetInt("AudioOption"), 1);
}

TEST(SaveUtil, BooleansAreTheIntegerOneOrZero) {
  ScopedStore scoped;
  KeyValueStore& store = Store::Current();
  SaveUtil::SaveBool("on", true);
  SaveUtil::SaveBool("off", false);
  EXPECT_EQ(store.TypeOf("on"), StoreValueType::Int);
  EXPECT_EQ(store.GetInt("on"), 1);
  EXPECT_EQ(store.GetInt("off"), 0);
  const struct {
    int32_t stored;
    bool loads;
  } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
  // Only exactly 1 loads as true, so 2 and -1 give false. A fallback of true changes nothing
  // because the key is present, and loading must not rewrite a 2 as 0 or 1.
  for (const auto& c : cases) {
    store.SetInt("flag", c.stored);
    EXPECT_EQ(SaveUtil::LoadBool("flag"), c.loads) << c.stored;
    EXPECT_EQ(SaveUtil::LoadBool("flag", true), c.loads) << c.stored;
    EXPECT_EQ(store.GetInt("flag"), c.stored);
  }
  EXPECT_FALSE(SaveUtil::LoadBool("absent"));
}

TEST(SaveUtil, KeysWithoutAMemberUseTheirDigits) {
  ScopedStore scoped;
  EXPECT_EQ(SaveUtil::LoadInt(static_cast<SaveID>(5), 3), 3);
  EXPECT_EQ(Store::Current().GetInt("5"), 3);
  SaveUtil::SaveInt(static_cast<SaveID>(5), 8);
  // The text key "5" reads what was saved through the id 5, so both name one entry.
  EXPECT_EQ(SaveUtil::LoadInt("5"), 8);
}

TEST(SaveUtil, AbsentTextIsNotTheEmptyText) {
  ScopedStore scoped;
  // A load without a fallback returns an optional, which keeps "never saved" apart from "saved as
  // empty". A stored empty text also wins over a fallback, as checked below.
  EXPECT_EQ(SaveUtil::LoadString("name"), std::nullopt);
  EXPECT_FALSE(Store::Current().HasKey("name"));
  SaveUtil::SaveString("name", "");
  ASSERT_TRUE(SaveUtil::LoadString("name").has_value());
  EXPECT_EQ(*SaveUtil::LoadString("name"), "");
  EXPECT_EQ(SaveUtil::LoadString("name", "fallback"), "");
  EXPECT_EQ(SaveUtil::LoadString("other", "fallback"), "fallback");
  EXPECT_EQ(Store::Current().GetString("other"), "fallback");
}

TEST(SaveUtil, KeyOnlyLoadsOfAbsentKeysWriteNothing) {
  ScopedStore scoped;
  EXPECT_EQ(SaveUtil::LoadInt("i"), 0);
  EXPECT_EQ(SaveUtil::LoadFloat("f"), 0.0f);
  EXPECT_FALSE(SaveUtil::LoadBool("b"));
  EXPECT_TRUE(Store::Current().Entries().empty());
}

TEST(SaveUtil, PresentKeyOfAnotherTypeIsNotOverwrittenByTheDefault) {
  ScopedStore scoped;
  Store::Current().SetString("Level", "text");
  // The key exists but holds text, so the result is 0 and not the fallback 4. Fallbacks are
  // written for absent keys only, which keeps the old text intact.
  EXPECT_EQ(SaveUtil::LoadInt("Level", 4), 0);
  EXPECT_EQ(Store::Current().GetString("Level"), "text");
}

TEST(SaveUtil, EveryWriteFlushes) {
  testing::TempDir dir;
  {
    ScopedStore scoped(KeyValueStore::OpenFile(dir.Path().string()));
    SaveUtil::SaveInt(SaveID::Level, 4);
    SaveUtil::SaveFloat(SaveID::Score, 0.5f);
    SaveUtil::SaveString("s", "t");
    SaveUtil::SaveBool("b", true);
    SaveUtilT<TestSkin>::Save("skin", TestSkin::G);
    SaveUtilT<int32_t>::SaveList("ints", {1, 2});
    SaveUtilT<float>::SaveDict("dict", {{"x", 1.5f}});
    EXPECT_EQ(Store::Current().PendingChangeCount(), 0u);
  }
  auto file = KeyValueStore::OpenFile(dir.Path().string());
  // Four saves through SaveUtil and three through SaveUtilT, each under its own key, make seven
  // entries.
  EXPECT_EQ(file->Entries().size(), 7u);
  EXPECT_EQ(file->GetInt("Level"), 4);
  EXPECT_EQ(file->GetFloat("Score"), 0.5f);
}

}  // namespace
}  // namespace swell
