// How code reaches an engine system, and the screen size the engine owns.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/screen.h"

namespace swell {
namespace {

// Ignores every frame phase and stores only resizes, so a test can compare exactly what reached
// it. With no list given it stays silent, which is enough for the lookup test. A list that is
// given must outlive the engine, because only a pointer to it is kept.
class Recorder : public EngineSystem {
 public:
  explicit Recorder(std::vector<Vec2Int>* sizes = nullptr) : sizes_(sizes) {}
  void OnPhase(FramePhase) override {}
  void OnScreenResized(Vec2Int size) override {
    if (sizes_ != nullptr) sizes_->push_back(size);
  }

 private:
  std::vector<Vec2Int>* sizes_;
};
// Adds nothing of its own, so only its class can set it apart from its base in a lookup.
class Other final : public Recorder {};

TEST(EngineSystems, OneLookupFindsTheFirstSystemOfExactlyThatClass) {
  EXPECT_EQ(FindSystem<Recorder>(), nullptr) << "no engine";
  {
    Engine engine;
    EXPECT_EQ(engine.System<Recorder>(), nullptr);
    Recorder& first = engine.AddSystem(std::make_unique<Recorder>());
    // A second system of the same class makes the next checks meaningful: the lookup must still
    // give the address of the first one added.
    engine.AddSystem(std::make_unique<Recorder>());
    EXPECT_EQ(engine.System<Recorder>(), &first);
    EXPECT_EQ(FindSystem<Recorder>(), &first);
    EXPECT_EQ(FindSystem<Other>(), nullptr) << "a derived class is a class of its own";
    Other& other = engine.AddSystem(std::make_unique<Other>());
    EXPECT_EQ(FindSystem<Other>(), &other);
    EXPECT_EQ(engine.systems().size(), 3u);
  }
  EXPECT_EQ(FindSystem<Recorder>(), nullptr) << "gone with its engine";
  Engine next;
  EXPECT_EQ(next.System<Recorder>(), nullptr) << "a new engine starts without systems";
}

TEST(EngineSystems, TheScreenSizeIsTheEnginesAndItsChangesReachEverySystem) {
  EXPECT_EQ(Screen::width(), 540) << "outside any engine";
  std::vector<Vec2Int> heard;
  {
    Engine engine;
    engine.AddSystem(std::make_unique<Recorder>(&heard));
    EXPECT_EQ(engine.ScreenSize(), Vec2Int(540, 960));
    engine.SetScreenSize({1080, 1920});
    // The repeated size must not be reported again: three calls up to the zero size leave two
    // entries in the list.
    engine.SetScreenSize({1080, 1920});
    // Systems hear the raw zero size, while Screen answers 1 for both sides.
    engine.SetScreenSize({0, 0});
    EXPECT_EQ((std::vector<Vec2Int>{{1080, 1920}, {0, 0}}), heard) << "once per change";
    EXPECT_EQ(Screen::width(), 1) << "a minimised window still divides by its size";
    EXPECT_EQ(Screen::height(), 1);
    engine.SetScreenSize({720, 1280});
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
  }
  Engine next;
  EXPECT_EQ(Screen::width(), 540) << "a new engine never sees the last one's screen";
  EXPECT_EQ(Screen::height(), 960);
}

}  // namespace
}  // namespace swell
