// The shop's catalogue, selection, unlocking and preview, on the small shop of shop_fixture.h.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/save/save_util_t.h"
#include "platform/core/log.h"
#include "skins/records/skin_id_storage.h"
#include "skins/shop/shop_fixture.h"

namespace swell {
namespace {

using testing::ShopTest;

// A failed load and a load without a value both come back as an empty list, so an empty result
// alone does not tell which one happened.
std::vector<SkinID> StoredFlags() {
  auto list = SaveUtilT<SkinID>::LoadList("HeadSkinFlags");
  return list.Ok() && list.Value().has_value() ? *list.Value() : std::vector<SkinID>{};
}
// Returns the stored skin number, not the button index: A is 1 while its button is 0. A missing
// key gives -1, which matches none of the skins.
int32_t StoredSelection() {
  return Store::Current().GetInt("HeadSkin", -1);
}

// The defaults are listed as C, A on purpose: the stored list must keep that order, and the first
// entry, not the first button, becomes the selection. C is therefore stored as 3 and highlighted
// at index 2, while the pattern still follows the button order.
TEST_F(ShopTest, FirstRunWritesBothKeysAndShowsTheFirstDefault) {
  LoadShop(R"("defaultUnlocks": ["C", "A"])");
  EXPECT_EQ(StoredFlags(), (std::vector<SkinID>{SkinID::C, SkinID::A}));
  EXPECT_EQ(StoredSelection(), 3);
  EXPECT_EQ(UnlockedPattern(), "U-U----");
  ASSERT_NE(Highlighted(), nullptr);
  EXPECT_EQ(Highlighted()->Index(), 2);
  EXPECT_EQ(Previewed(), "BodyC");
  EXPECT_FALSE(Find("TryOn")->activeSelf());
  // Seven skins at six per page: two pages, the second holding one button.
  const Transform& content = Content().transform();
  ASSERT_EQ(content.childCount(), 2);
  EXPECT_EQ(content.GetChild(1)->childCount(), 1);
  EXPECT_EQ(Get<DotNavigation>("Shop").Dots().size(), 2u);
  EXPECT_FLOAT_EQ(Get<PageScroller>("Scroll").PageWidth(), 850);
  EXPECT_EQ(Manager().Buttons[0]->gameObject().GetComponentInChildren<Text>()->text(), "A");
}

// What the shop makes of the list stored under the flags key.
TEST_F(ShopTest, StoredListsCountAsStoredAndDamagedOnesFallBackToTheDefaults) {
  // A case fills either list or rawText. unlocks is the length of the manager's list, repeats and
  // foreign ids included, so it can exceed the number of U's in pattern.
  struct Case {
    const char* what;
    std::optional<std::vector<SkinID>> list;  // stored through the list encoding
    const char* rawText;                      // or stored as this text
    const char* pattern;
    size_t unlocks;
    bool complete;
    bool warned;
  };
  // In the first two rows the list has seven entries but only six different skins of the
  // catalogue, so comparing its length with the number of buttons would wrongly report a complete
  // shop. The damaged rows end with the one default, A.
  const std::vector<Case> cases = {
      // Seven entries for seven skins, one locked: the shop must not look complete.
      {"a foreign id does not count",
       std::vector<SkinID>{SkinID::A, SkinID::B, SkinID::C, SkinID::D, SkinID::E, SkinID::F,
                           static_cast<SkinID>(55)},
       nullptr, "UUUUUU-", 7, false, true},
      {"a repeated id does not count",
       std::vector<SkinID>{SkinID::A, SkinID::A, SkinID::B, SkinID::C, SkinID::D, SkinID::E,
                           SkinID::F},
       nullptr, "UUUUUU-", 7, false, true},
      {"duplicates are said", std::vector<SkinID>{SkinID::A, SkinID::A, SkinID::B}, nullptr,
       "UU-----", 3, false, true},
      {"all unlocked",
       std::vector<SkinID>{SkinID::G, SkinID::F, SkinID::E, SkinID::D, SkinID::C, SkinID::B,
                           SkinID::A},
       nullptr, "UUUUUUU", 7, true, false},
      {"bad Base64", std::nullopt, "not*base64!", "U------", 1, false, true},
      {"Base64 of no graph", std::nullopt, "AAAAAAAA", "U------", 1, false, true},
      {"empty text", std::nullopt, "", "U------", 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the flags and the selection left by the case before, which would otherwise decide
    // what this shop starts with.
    Store::Current().DeleteAll();
    if (c.list) SaveUtilT<SkinID>::SaveList("HeadSkinFlags", *c.list);
    if (c.rawText) Store::Current().SetString("HeadSkinFlags", c.rawText);
    // The capture starts after the list is stored and before the shop loads, so it covers the
    // shop's own reading of the key.
    LogCapture log;
    LoadShop();
    // The second frame gives the complete event time to fire, so a false result means that it was
    // not raised rather than that it was still waiting.
    engine_->Frame();
    EXPECT_EQ(UnlockedPattern(), c.pattern);
    EXPECT_EQ(Manager().Unlocks.size(), c.unlocks);
    EXPECT_EQ(Find("Complete")->activeSelf(), c.complete);
    int warnings = 0;
    // Counts the warnings that name the key in quotes. The count must be exactly one, so repeating
    // the same warning fails as well.
    for (const LogLine& line : log.Lines()) {
      warnings += line.level == LogLevel::Warning &&
                  line.text.find("\"HeadSkinFlags\"") != std::string::npos;
    }
    EXPECT_EQ(warnings, c.warned ? 1 : 0);
    // Falling back to the defaults must leave the damaged text in the store as it was, not write
    // the defaults over it.
    if (c.rawText) {
      EXPECT_EQ(Store::Current().GetString("HeadSkinFlags", "?"), c.rawText);
    }
  }
}

// The buttons are built before the missing default is noticed, so all seven exist and stay locked,
// while selection, highlight and preview never happen and no selection is stored.
TEST_F(ShopTest, EmptyDefaultUnlocksBuildsTheButtonsAndGoesNoFurther) {
  LogCapture log;
  LoadShop(R"("defaultUnlocks": [])");
  EXPECT_EQ(Manager().Buttons.size(), 7u);
  EXPECT_EQ(UnlockedPattern(), "-------");
  EXPECT_FALSE(Store::Current().HasKey("HeadSkin"));
  EXPECT_EQ(Highlighted(), nullptr);
  EXPECT_EQ(Previewed(), "");
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "Shop: SkinManager needs at least one default unlock."));
}

// A press on a locked skin moves only the preview: E (index 4) is shown, while the frame and the
// stored number stay with A. Unlocking then acts on the tried-on skin and appends it to the stored
// list, giving A, E and the selection 5.
TEST_F(ShopTest, PressingALockedSkinTriesItOnWithoutStoringIt) {
  LoadShop();
  Press(4);
  EXPECT_EQ(Previewed(), "BodyE");
  EXPECT_TRUE(Find("TryOn")->activeSelf());
  EXPECT_EQ(Highlighted()->Index(), 0) << "the frame stays on the last unlocked selection";
  EXPECT_EQ(StoredSelection(), 1);
  // Unlocking the tried-on skin keeps it selected and stores it.
  EXPECT_TRUE(Unlocker().UnlockSelectButton());
  EXPECT_EQ(UnlockedPattern(), "U---U--");
  EXPECT_EQ(StoredFlags(), (std::vector<SkinID>{SkinID::A, SkinID::E}));
  EXPECT_EQ(StoredSelection(), 5);
  EXPECT_EQ(Highlighted()->Index(), 4);
  EXPECT_FALSE(Find("TryOn")->activeSelf());
  // Pressing an unlocked skin stores it.
  Press(0);
  EXPECT_EQ(StoredSelection(), 1);
}

// Covers two refusals: no button selected since the load, and a button that is already unlocked.
// The listener is added after loading, so the selection made at start is not counted.
TEST_F(ShopTest, UnlockRefusalsChangeNothing) {
  LoadShop();
  EXPECT_FALSE(Unlocker().UnlockSelectButton()) << "nothing was selected yet";
  int announced = 0;
  Manager().SelectEvent.Add([&](SkinButton*) { ++announced; });
  EXPECT_FALSE(Unlocker().Unlock(Manager().Buttons[0]));
  EXPECT_EQ(announced, 0);
  EXPECT_EQ(StoredFlags(), std::vector<SkinID>{SkinID::A});
}

// With F as the only locked skin the random choice has one possible result. F is appended behind G
// in the stored list, although it comes before G in the catalogue. Its index 5 is within the first
// six, so the content stays at 0.
TEST_F(ShopTest, UnlockRandomTakesTheLastLockedSkinThenRefuses) {
  SaveUtilT<SkinID>::SaveList("HeadSkinFlags",
                              {SkinID::A, SkinID::B, SkinID::C, SkinID::D, SkinID::E, SkinID::G});
  LoadShop();
  EXPECT_TRUE(Unlocker().UnlockRandom());
  EXPECT_EQ(UnlockedPattern(), "UUUUUUU");
  EXPECT_EQ(StoredFlags().back(), SkinID::F);
  EXPECT_EQ(StoredSelection(), 6);
  EXPECT_FLOAT_EQ(Content().anchoredPosition().x, 0) << "F is on the first page";
  EXPECT_FALSE(Find("Complete")->activeSelf()) << "the complete event waits for the next frame";
  engine_->Frame();
  EXPECT_TRUE(Find("Complete")->activeSelf());
  // The encoded text is compared as a whole, so the refused call may not add, drop or reorder an
  // entry.
  const std::string before = Store::Current().GetString("HeadSkinFlags", "");
  EXPECT_FALSE(Unlocker().UnlockRandom());
  EXPECT_EQ(Store::Current().GetString("HeadSkinFlags", ""), before);
}

// The loop ends when UnlockRandom refuses. A is unlocked from the start, so six calls succeed and
// A never appears among the letters, whatever order the random choice takes.
TEST_F(ShopTest, UnlockRandomReachesEveryLockedSkin) {
  LoadShop();
  std::string order;
  while (Unlocker().UnlockRandom())
    order += static_cast<char>('A' + Unlocker().Selected()->Index());
  EXPECT_EQ(order.size(), 6u);
  EXPECT_EQ(order.find('A'), std::string::npos);
  EXPECT_EQ(Manager().Unlocks.size(), 7u);
}

// The step is the number of unlocks beyond the first: one unlock costs 100, two 150, three 200.
// The fourth would run past the list of three prices, so it stays at 200.
TEST_F(ShopTest, ThePriceRisesWithEachUnlockUpToTheLastStep) {
  LoadShop();
  const SkinPriceLadder& ladder = Get<SkinPriceLadder>("Shop");
  const Text& label = Get<Text>("Price");
  std::vector<std::string> shown{label.text()};
  std::vector<int32_t> prices{ladder.Price()};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(Unlocker().UnlockRandom());
    shown.push_back(label.text());
    prices.push_back(ladder.Price());
  }
  EXPECT_EQ(prices, (std::vector<int32_t>{100, 150, 200, 200}));
  EXPECT_EQ(shown.front(), "UNLOCK 100");
  Press(0);
  EXPECT_EQ(ladder.Price(), 200) << "a plain selection keeps the price";
}

// A press does not reach a listener added after the shop has started, while a direct call to
// Select does. Code that joins late cannot count on SelectEvent to learn of presses.
TEST_F(ShopTest, ListenersAddedAfterStartHearSelectButNotPresses) {
  LoadShop();
  int heard = 0;
  Manager().SelectEvent.Add([&](SkinButton*) { ++heard; });
  Press(1);
  EXPECT_EQ(heard, 0);
  Manager().Select(Manager().Buttons[1]);
  EXPECT_EQ(heard, 1);
}

// The seven skins are stored as 1 to 7, so 42 belongs to no button. The shop must then leave the
// frame and the stand alone rather than fall back to the first default.
TEST_F(ShopTest, AStoredSelectionOutsideTheCatalogueAnnouncesNoButton) {
  Store::Current().SetInt("HeadSkin", 42);
  LoadShop();
  EXPECT_EQ(Highlighted(), nullptr);
  EXPECT_EQ(Previewed(), "");
}

// The shop is built during the load even though its object ends up inactive. Activating it later
// must not build again, which would show as 14 buttons or extra pages.
TEST_F(ShopTest, AManagerThatStaysHiddenKeepsItsState) {
  LoadShop(R"("defaultUnlocks": ["A"], "activateOnAwake": false)");
  EXPECT_FALSE(Find("Shop")->activeSelf());
  Find("Shop")->SetActive(true);
  engine_->Frame();
  EXPECT_EQ(Manager().Buttons.size(), 7u);
  EXPECT_EQ(Content().transform().childCount(), 2) << "no second build";
}

}  // namespace
}  // namespace swell
