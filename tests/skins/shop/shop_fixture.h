/*
 * Builds a complete skin shop from files it writes into a scratch folder, then lets tests press
 * its buttons and read back what it shows. SetUp writes the catalogue and templates and starts the
 * engine, but loads no scene. A test calls LoadShop first: it sets scene_, through which the
 * lookup helpers find their objects. A test that needs earlier saved state puts it into the
 * current store before LoadShop, and can call LoadShop again to start the shop over on whatever
 * the store then holds.
 */
#pragma once
// A small shop of its own: seven skins (A..G) with one-cube bodies, button,
// page and dot templates, and one scene wiring every shop component the way
// the game's shop does, with the default sizes (3 x 2 cells, pages 850 apart).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "foundation/foundation_types.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/store/current_store.h"
#include "platform/store/key_value_store.h"
#include "platform/text/text_measure.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_types.h"
#include "skins/shop/page_navigation.h"
#include "skins/shop/skin_previewer.h"
#include "skins/shop/skin_price_ladder.h"
#include "skins/shop/skin_unlocker.h"
#include "skins/skins_types.h"
#include "support/scene_find.h"
#include "support/test_support.h"

namespace swell::testing {

// The order here is the catalogue order and so the button order: A is button 0, G is button 6. The
// stored number of a skin is one higher than its index, as the tests expect 3 for C at index 2.
inline constexpr const char* kShopSkins[] = {"A", "B", "C", "D", "E", "F", "G"};

// GoogleTest makes a new fixture object for each test, so every test starts with an empty
// in-memory store and its own folder.
class ShopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The JSON files and the scene name their types as text ("Skin", "SkinButton",
    // "PageScroller"), so the types are registered before anything is loaded.
    RegisterFoundationTypes();
    RegisterUiTypes();
    RegisterSkinsTypes();
    namespace fs = std::filesystem;
    // Opening a file for writing does not create its folder, so both must exist before the first
    // Write. The second call also makes "templates", which holds the button, page and dot files.
    fs::create_directories(dir_.Path() / "skins");
    fs::create_directories(dir_.Path() / "templates" / "bodies");
    std::string catalogue;
    for (const char* id : kShopSkins) {
      // The root name matters: for A it is "BodyA", the text Previewed gives back once the model
      // stands on the stand.
      Write("templates/bodies/" + std::string(id) + ".json",
            R"({"root": {"name": "Body)" + std::string(id) +
                R"(", "children": [{"name": "visual"}]}})");
      // The pieces join up around the id. For A they give the id "A" and the template asset
      // "templates/bodies/A", the file written just above, named without its ".json".
      Write("skins/" + std::string(id) + ".json",
            R"({"type": "Skin", "fields": {"id": ")" + std::string(id) +
                R"(", "template": {"asset": "templates/bodies/)" + id + R"("}}})");
      // The separator goes in front of each entry but the first, so the joined text has no
      // trailing comma before the closing bracket.
      catalogue +=
          std::string(catalogue.empty() ? "" : ", ") + R"({"asset": "skins/)" + id + R"("})";
    }
    Write("skins/Catalogue.json", R"({"type": "Skins", "fields": {"data": [)" + catalogue + "]}}");
    Write("skins/Empty.json", R"({"type": "Skins", "fields": {"data": []}})");
    // "self" is simply the id given to the root further down, so the button's image is the Image
    // on its own object, while the lock and the label are children.
    Write("templates/SkinButton.json", R"({"root": {"name": "SkinButton", "components": [
        {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button", "fields": {"interactable": true}},
        {"type": "SkinButton", "fields": {"image": {"ref": "self"}, "lockImage": {"ref": "lock"},
          "text": {"ref": "label"}}}],
      "id": "self",
      "children": [
        {"name": "Lock", "id": "lock", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "Label", "id": "label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}})");
    Write("templates/Page.json", R"({"root": {"name": "Page", "components": [
        {"type": "RectTransform"}, {"type": "GridLayoutGroup"}]}})");
    Write("templates/Dot.json", R"({"root": {"name": "Dot", "id": "dot", "components": [
        {"type": "RectTransform"}, {"type": "DotNavigationView", "fields": {"enableImage": {"ref": "lit"}}}],
      "children": [{"name": "Lit", "id": "lit", "components": [
        {"type": "RectTransform"}, {"type": "Image", "enabled": false}]}]}})");
    // A step of 1/64 s is exact in binary, so adding up frames brings no rounding drift.
    engine_ = std::make_unique<Engine>(EngineConfig{dir_.Path().string(), 1, 1.0f / 64.0f});
    InstallUi(*engine_, nullptr);
    InstallTweens(*engine_);
  }
  // The engine goes while the store and the scratch folder still exist.
  void TearDown() override { engine_.reset(); }

  void Write(const std::string& relative, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and is complete before the engine reads it.
    std::ofstream(dir_.Path() / relative) << text;
  }

  // The shop scene; `managerFields` are added to the manager's own fields.
  Scene& LoadShop(const std::string& managerFields = R"("defaultUnlocks": ["A"])") {
    // The shop components share one object, so their "shop" references point back to that object;
    // only the vertical setter sits apart, with its own scroller. managerFields is pasted in after
    // a comma, so it must hold at least one field. It replaces the default text as a whole: a test
    // that adds another field must repeat "defaultUnlocks".
    const std::string json = R"({"objects": [
      {"name": "Canvas", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [1000, 1000]}},
                                         {"type": "Canvas"}],
       "children": [
        {"name": "Scroll", "id": "scroll", "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [1000, 500]}},
          {"type": "PageScroller", "fields": {"content": {"ref": "content"}, "vertical": false}}],
         "children": [{"name": "Content", "id": "content", "components": [
           {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5]}},
           {"type": "GridLayoutGroup", "fields": {"constraint": "FixedRowCount", "constraintCount": 1}},
           {"type": "ContentSizeFitter", "fields": {"horizontalFit": "PreferredSize"}}]}]},
        {"name": "Dots", "id": "dots", "components": [{"type": "RectTransform"}, {"type": "GridLayoutGroup"}],
         "children": [{"name": "Placeholder", "components": [{"type": "RectTransform"}]}]},
        {"name": "Frame", "id": "frame", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "TryOn", "id": "tryOn", "active": false, "components": [{"type": "RectTransform"}]},
        {"name": "Complete", "id": "complete", "active": false},
        {"name": "Price", "id": "price", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
      {"name": "VScroll", "id": "vscroll", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [100, 500]}},
        {"type": "PageScroller", "fields": {"content": {"ref": "vcontent"}, "horizontal": false}}],
       "children": [{"name": "VContent", "id": "vcontent", "components": [{"type": "RectTransform"},
         {"type": "GridLayoutGroup", "fields": {"cellSize": [100, 480], "spacing": [0, 20]}}]}]},
      {"name": "Vertical", "components": [{"type": "ScrollerVerticalContentPositionSetter", "fields": {
        "manager": {"ref": "shop"}, "creator": {"ref": "shop"}, "scroller": {"ref": "vscroll"}}}]},
      {"name": "Stand", "id": "stand"},
      {"name": "Shop", "id": "shop", "components": [
        {"type": "SkinManager", "fields": {"id": "HeadSkin", "flagId": "HeadSkinFlags",
          "skins": {"asset": "skins/Catalogue"}, "creator": {"ref": "shop"}, )" +
                             managerFields + R"(}},
        {"type": "SkinButtonCreatorOfScroller", "fields": {"content": {"ref": "content"},
          "scroller": {"ref": "scroll"}, "button": {"asset": "templates/SkinButton"},
          "page": {"asset": "templates/Page"}}},
        {"type": "SkinChangeSaver", "fields": {"manager": {"ref": "shop"}}},
        {"type": "SkinManagerCompleteEvent", "fields": {"manager": {"ref": "shop"},
          "Event": [{"target": "complete", "call": "SetActive", "arg": true}]}},
        {"type": "SkinUnlocker", "fields": {"manager": {"ref": "shop"}}},
        {"type": "ScrollerHorizontalContentPositionSetter", "fields": {"manager": {"ref": "shop"},
          "creator": {"ref": "shop"}, "scroller": {"ref": "scroll"}}},
        {"type": "DotNavigation", "fields": {"manager": {"ref": "shop"}, "scroller": {"ref": "scroll"},
          "contentGrid": {"ref": "content"}, "dotGrid": {"ref": "dots"}, "dot": {"asset": "templates/Dot"}}},
        {"type": "SkinButtonHighlighter", "fields": {"manager": {"ref": "shop"}, "rectTransform": {"ref": "frame"}}},
        {"type": "SkinPriceLadder", "fields": {"manager": {"ref": "shop"}, "prices": [100, 150, 200],
          "format": "UNLOCK {0}", "PriceTextChanged": [{"target": "price", "component": "Text",
          "call": "SetText", "dynamic": true}]}},
        {"type": "SkinPreviewer", "fields": {"manager": {"ref": "shop"}, "previewParent": {"ref": "stand"},
          "tryOnDisplay": {"ref": "tryOn"}}}]}]})";
    // The counter gives each load its own name ("Shop0", "Shop1"), which matters to tests that
    // load the shop several times.
    Scene* scene = engine_->scenes().LoadSceneFromText("Shop" + std::to_string(scenes_++), json,
                                                       LoadSceneMode::Single);
    if (scene == nullptr) {
      std::string all;
      for (const auto& e : engine_->scenes().lastErrors()) all += e.ToString() + "\n";
      ADD_FAILURE() << "shop did not load:\n" << all;
    }
    scene_ = scene;
    // One frame runs before the test looks, so the shop's first-frame work is done. Effects put
    // off to a later frame, such as the complete event after an unlock, need another Frame call in
    // the test.
    engine_->Frame();
    return *scene;
  }

  // Looks in the scene loaded last, and inactive objects are found too. With equal names the first
  // one wins, so names the tests ask for should stay unique.
  GameObject* Find(const std::string& name) const { return FindIn(*scene_, name); }
  template <class T>
  T& Get(const std::string& object) const {
    // Meant for objects and components known to be in the scene, as both lookups are dereferenced
    // at once. Use Find where absence is a possible result.
    return *Find(object)->GetComponent<T>();
  }
  SkinManager& Manager() const { return Get<SkinManager>("Shop"); }
  SkinUnlocker& Unlocker() const { return Get<SkinUnlocker>("Shop"); }
  RectTransform& Content() const { return Get<RectTransform>("Content"); }
  // The button the highlight frame sits on (its parent), or null.
  SkinButton* Highlighted() const {
    // The frame starts under the canvas, which has no SkinButton, so the result is null until the
    // highlighter moves the frame onto a button.
    Transform* parent = Find("Frame")->transform().parent();
    return parent == nullptr ? nullptr : parent->gameObject().GetComponent<SkinButton>();
  }
  // The template of the model on the preview stand (its last child: an old one goes at the frame's
  // end).
  std::string Previewed() const {
    // An empty stand gives an empty string. The suffix added to copies is cut off, so
    // "BodyC(Clone)" reads as "BodyC"; a name without the suffix comes back whole, since substr
    // then runs to the end.
    const Transform& stand = Find("Stand")->transform();
    if (stand.childCount() == 0) return "";
    const std::string& name = stand.GetChild(stand.childCount() - 1)->gameObject().name();
    return name.substr(0, name.find("(Clone)"));
  }
  // One character per button in catalogue order: with A and C unlocked it reads "U-U----".
  std::string UnlockedPattern() const {
    std::string out;
    for (SkinButton* b : Manager().Buttons) out += b->Unlocked() ? 'U' : '-';
    return out;
  }
  // Invokes the click event directly, with no pointer position or layout involved, so buttons on
  // the second page can be pressed without scrolling. The index must lie within Buttons, 0 to 6
  // here.
  void Press(int index) {
    Find("Shop")
        ->GetComponent<SkinManager>()
        ->Buttons[index]
        ->GetComponent<Button>()
        ->onClick.Invoke();
  }

  // Members are destroyed in reverse order, so the store, declared first, outlives both the folder
  // and the engine. Keep it above them.
  ScopedStore store_{KeyValueStore::InMemory()};
  TempDir dir_;
  std::unique_ptr<Engine> engine_;
  Scene* scene_ = nullptr;
  int scenes_ = 0;
};

}  // namespace swell::testing
