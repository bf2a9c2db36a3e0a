/*
 * Loads skin records and a catalogue from small JSON files and checks ids, prices, order, the late
 * loading of a body template and a list of ids kept in the store. The setup registers the types,
 * writes the files into a temporary folder and builds an engine over that folder, so a test needs
 * just an asset path without its extension. The store test leaves the engine alone and works on a
 * store in memory.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "foundation/save/save_util_t.h"
#include "platform/core/log.h"
#include "platform/store/current_store.h"
#include "platform/store/key_value_store.h"
#include "skins/records/skin.h"
#include "skins/records/skin_id_storage.h"
#include "skins/skins_types.h"
#include "support/engine_fixture.h"

namespace swell {
namespace {

// Skin records of their own, without bodies: the records layer needs no race components.
class SkinRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSkinsTypes();
    namespace fs = std::filesystem;
    fs::create_directories(dir_.Path() / "skins");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the engine reads it. The id may be a name, as here, or a number: Amy's 2 reads as
    // SkinID::B.
    std::ofstream(dir_.Path() / "skins" / "Zed.json")
        << R"({"type": "Skin", "fields": {"id": "_3", "name": "Zed", "price": 5}})";
    std::ofstream(dir_.Path() / "skins" / "Amy.json") << R"({"type": "Skin", "fields": {"id": 2}})";
    fs::create_directories(dir_.Path() / "templates");
    std::ofstream(dir_.Path() / "templates" / "Body.json") << R"({"root": {"name": "Body"}})";
    std::ofstream(dir_.Path() / "skins" / "Dressed.json")
        << R"({"type": "Skin", "fields": {"id": 4, "template": {"asset": "templates/Body"}}})";
    // No file is written for templates/Gone; the record still loads, and the failure shows when
    // its template is asked for.
    std::ofstream(dir_.Path() / "skins" / "Broken.json")
        << R"({"type": "Skin", "fields": {"id": 5, "template": {"asset": "templates/Gone"}}})";
    std::ofstream(dir_.Path() / "skins" / "All.json")
        << R"({"type": "Skins", "fields": {"data": [{"asset": "skins/Zed"}, {"asset": "skins/Amy"}]}})";
    engine_ = std::make_unique<Engine>(EngineConfig{dir_.Path().string()});
  }
  // Declared before engine_, so it is destroyed after it and the folder outlives the engine.
  testing::TempDir dir_;
  std::unique_ptr<Engine> engine_;
};

TEST_F(SkinRecords, CatalogueKeepsOrderAndAssetNames) {
  auto* catalogue = engine_->assets().Load<Skins>("skins/All");
  ASSERT_NE(catalogue, nullptr);
  ASSERT_GE(catalogue->Data().size(), 2u);
  const Skin* first = catalogue->Data().front().Get();
  EXPECT_EQ(first->assetName(), "Zed");
  EXPECT_EQ(first->ID(), SkinID::_3);
  EXPECT_EQ(first->Price(), 5);
  EXPECT_EQ(catalogue->Data()[1]->assetName(), "Amy");
  EXPECT_EQ(catalogue->Data()[1]->ID(), SkinID::B);
  EXPECT_EQ(catalogue->Data()[1]->Template(), nullptr);
}

// A skin's body loads when it is first asked for, so a catalogue costs only the bodies used.
TEST_F(SkinRecords, TheBodyTemplateLoadsOnFirstUse) {
  const Skin* skin = engine_->assets().Load<Skin>("skins/Dressed");
  ASSERT_NE(skin, nullptr);
  EXPECT_TRUE(engine_->assets().templateScene().GetRootGameObjects().empty());
  ASSERT_NE(skin->Template(), nullptr);
  EXPECT_EQ(skin->Template()->name(), "Body");
  EXPECT_EQ(engine_->assets().templateScene().GetRootGameObjects().size(), 1u);

  const Skin* broken = engine_->assets().Load<Skin>("skins/Broken");
  ASSERT_NE(broken, nullptr);
  // The capture starts before the first call, so the single error covers both: the second returns
  // null again without logging again.
  LogCapture log;
  EXPECT_EQ(broken->Template(), nullptr);
  EXPECT_EQ(broken->Template(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << "a broken body is reported once";
  LoadErrors errors;
  EXPECT_EQ(broken->TemplateReference().Load(engine_->assets(), errors), nullptr);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().ToString().find("Gone"), std::string::npos) << errors.front().ToString();
}

TEST_F(SkinRecords, AStoredListOfIdsRoundTrips) {
  ScopedStore store(KeyValueStore::InMemory());
  const std::vector<SkinID> defaults{SkinID::A, SkinID::_3};
  // The key is absent, so the defaults come back and are also written, as the HasKey check shows.
  auto loaded = SaveUtilT<SkinID>::LoadList("HeadSkinFlags", defaults);
  ASSERT_TRUE(loaded.Ok());
  EXPECT_EQ(loaded.Value(), defaults);
  EXPECT_TRUE(Store::Current().HasKey("HeadSkinFlags"));
}

}  // namespace
}  // namespace swell
