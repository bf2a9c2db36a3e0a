/*
 * The tests queue key events on an InputSystem with KeyDown and KeyUp, then call BeginFrame, which
 * applies them and fixes what the getters report until the next call. Read gathers the three
 * getters into one KeyRead, so a single comparison checks the held state and both edges together.
 */
#include <gtest/gtest.h>

#include "platform/input/input_system.h"

namespace swell {
namespace {

struct KeyRead {
  bool held, down, up;
  bool operator==(const KeyRead&) const = default;
};

KeyRead Read(const InputSystem& input, Key key) {
  return {input.GetKey(key), input.GetKeyDown(key), input.GetKeyUp(key)};
}

TEST(Keyboard, EdgesLastOneFrameAndHoldingReadsHeldOnly) {
  InputSystem input;
  input.KeyDown(Key::LeftShift);
  input.BeginFrame();
  EXPECT_EQ(Read(input, Key::LeftShift), (KeyRead{true, true, false}));
  input.KeyDown(Key::LeftShift);  // a repeat while held changes nothing
  input.BeginFrame();
  EXPECT_EQ(Read(input, Key::LeftShift), (KeyRead{true, false, false}));
  input.KeyUp(Key::LeftShift);
  input.BeginFrame();
  EXPECT_EQ(Read(input, Key::LeftShift), (KeyRead{false, false, true}));
  input.BeginFrame();
  EXPECT_EQ(Read(input, Key::LeftShift), (KeyRead{false, false, false}));
}

TEST(Keyboard, TapInsideOneFrameReadsDownThenUpWithoutDelayingOtherKeys) {
  InputSystem input;
  input.KeyDown(Key::Space);
  input.KeyUp(Key::Space);
  input.KeyDown(Key::Alpha1);
  // Space goes down in this frame and its release waits for the next BeginFrame, so the tap stays
  // visible. Alpha1, queued after that release, still goes down now.
  input.BeginFrame();
  EXPECT_EQ(Read(input, Key::Space), (KeyRead{true, true, false}));
  EXPECT_EQ(Read(input, Key::Alpha1), (KeyRead{true, true, false}));
  input.BeginFrame();
  EXPECT_EQ(Read(input, Key::Space), (KeyRead{false, false, true}));
  EXPECT_EQ(Read(input, Key::Alpha1), (KeyRead{true, false, false}));
}

TEST(Keyboard, UpWithoutDownAndUnnamedKeysAreIgnored) {
  InputSystem input;
  input.KeyUp(Key::Return);
  input.KeyDown(Key::None);
  // Values from kKeyCount upward lie past the last key, so both the event and the lookup must
  // tolerate them.
  input.KeyDown(static_cast<Key>(kKeyCount + 3));
  input.BeginFrame();
  EXPECT_EQ(Read(input, Key::Return), (KeyRead{false, false, false}));
  EXPECT_FALSE(input.GetKey(Key::None));
  EXPECT_FALSE(input.GetKey(static_cast<Key>(kKeyCount + 3)));
}

TEST(Keyboard, EveryKeyNameRoundTrips) {
  for (int i = 1; i < kKeyCount; ++i) {
    const Key key = static_cast<Key>(i);
    ASSERT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
  }
  // Name lookup is case-sensitive.
  EXPECT_FALSE(KeyFromName("space").has_value());
  EXPECT_FALSE(KeyFromName("None").has_value());
}

}  // namespace
}  // namespace swell
