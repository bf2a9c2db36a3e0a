/*
 * SDL events are pushed onto SDL's queue, drained by Frame through SdlInputAdapter into an
 * InputSystem, and checked through that system's touch, key and focus getters. The adapter turns
 * mouse points and finger fractions, both measured from the top left, into pixels measured from
 * the bottom left. Adapter and input system are fixture members, so a touch, a held key or lost
 * focus carries over from one Frame call to the next within a test. Whatever is pushed between two
 * Frame calls counts as one frame's input.
 */
#include "platform/input/sdl_input_adapter.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace swell {
namespace {

// Events go through SDL's own queue (SDL_PushEvent, SDL_PollEvent), which
// needs only the events subsystem, not a display.
class SdlInput : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

  // SDL_PushEvent copies the event, so the address of a parameter is enough. It returns 1 when the
  // event was queued and 0 when a filter dropped it, so comparing with 1 also catches a dropped
  // event.
  void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  void PushMouseButton(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }
  // The state mask says which buttons are held during the motion. It defaults to the left button,
  // and a test passes 0 to simulate movement after a release that was never delivered.
  void PushMouseMotion(int x, int y, Uint32 which = 0, Uint32 buttons = SDL_BUTTON_LMASK) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.state = buttons;
    e.motion.x = x;
    e.motion.y = y;
    Push(e);
  }
  // Finger positions are fractions of the window from 0 to 1, unlike the mouse helpers, which take
  // points.
  void PushFinger(Uint32 type, float x, float y, SDL_FingerID finger = 1, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
  }
  void PushKey(bool down, SDL_Scancode scancode, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = scancode;
    e.key.repeat = repeat;
    Push(e);
  }
  // Drains SDL's queue into the input system and starts a frame.
  void Frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) adapter.Feed(e, metrics, input);
    // This follows the drain because phases and edges are worked out from the events already
    // queued. Called earlier, it would show them one frame late.
    input.BeginFrame();
  }

  SdlInputAdapter adapter;
  InputSystem input;
  // A HiDPI window: 540 x 960 points, 1080 x 1920 pixels.
  ScreenMetrics metrics{{540, 960}, {1080, 1920}};
};

TEST_F(SdlInput, LeftMouseDragIsTheTouchInPixelsFromTheBottomLeft) {
  // The default mask even reports the left button as held here, yet without a button press first
  // no touch begins.
  PushMouseMotion(10, 10);  // hovering is not a touch
  Frame();
  EXPECT_EQ(input.GetTouchPhase(), TouchPhase::None);
  PushMouseButton(true, 100, 0);
  Frame();
  EXPECT_EQ(input.GetTouchPhase(), TouchPhase::Began);
  // Two pixels per point give x = 100 * 2 = 200. The y axis is flipped, so the top row, y = 0,
  // becomes 1920 - 0 = 1920.
  EXPECT_EQ(input.GetTouchPosition(), Vec2(200, 1920));
  Frame();
  EXPECT_EQ(input.GetTouchPhase(), TouchPhase::Stationary);
  PushMouseMotion(150, 960);
  Frame();
  EXPECT_EQ(input.GetTouchPhase(), TouchPhase::Moved);
  EXPECT_EQ(input.GetTouchPosition(), Vec2(300, 0));
  PushMouseButton(false, 150, 480);
  Frame();
  EXPECT_EQ(input.GetTouchPhase(), TouchPhase::Ended);
  // The release carries its own position, and Ended reports that one and not the last motion's:
  // 1920 - 480 * 2 = 960.
  EXPECT_EQ(input.GetTouchPosition(), Vec2(300, 960));
  Frame();
  EXPECT_EQ(input.GetTouchPhase(), TouchPhase::None);
}

TEST_F(SdlInput, MotionWithTheButtonUpEndsAMissedDrag) {
  PushMouseButton(true, 10, 10);
  Frame();
  PushMouseMotion(40, 10, 0, 0);  // released outside the window
  Frame();
  EXPECT_EQ(input.GetTouchPhase(), TouchPhase::Ended);
  // The touch ends where the motion without a button was seen: x = 40 * 2 = 80 and y = 1920 - 10 *
  // 2 = 1900.
  EXPECT_EQ(input.GetTouchPosition(), Vec2(80, 1900));
  PushMouseMotion(50, 10, 0, 0);
  Frame();
  EXPECT_EQ(input.GetTouchPhase(), TouchPhase::None);
}

// SDL can report one physical press twice, as a mouse event and as a finger event, and marks the
// made-up one with a special id. Accepting both would feed the same press in twice.
TEST_F(SdlInput, SynthesisedEventsAndOtherButtonsAreIgnored) {
  PushMouseButton(true, 5, 5, SDL_TOUCH_MOUSEID);                // mouse made from a finger
  PushFinger(SDL_FINGERDOWN, 0.5f, 0.5f, 1, SDL_MOUSE_TOUCHID);  // finger made from the mouse
  PushMouseButton(true, 5, 5, 0, SDL_BUTTON_RIGHT);
  Frame();
  EXPECT_EQ(input.GetTouchPhase(), TouchPhase::None);
}

TEST_F(SdlInput, FirstFingerOwnsTheTouchUntilItLifts) {
  PushFinger(SDL_FINGERDOWN, 0.25f, 0.25f, 1);
  Frame();
  EXPECT_EQ(input.GetTouchPhase(), TouchPhase::Began);
  // Fractions scale by the pixel size: x = 0.25 * 1080 = 270, and y = 1920 - 0.25 * 1920 = 1440.
  EXPECT_EQ(input.GetTouchPosition(), Vec2(270, 1440));
  PushFinger(SDL_FINGERDOWN, 0.9f, 0.9f, 2);  // a second finger
  PushFinger(SDL_FINGERMOTION, 0.9f, 0.1f, 2);
  PushMouseButton(true, 1, 1);  // and the mouse meanwhile
  Frame();
  // Stationary shows that neither the second finger's motion nor the mouse press moved or
  // restarted the first finger's touch.
  EXPECT_EQ(input.GetTouchPhase(), TouchPhase::Stationary);
  PushFinger(SDL_FINGERMOTION, 0.5f, 0.25f, 1);
  Frame();
  EXPECT_EQ(input.GetTouchPhase(), TouchPhase::Moved);
  EXPECT_EQ(input.GetTouchPosition(), Vec2(540, 1440));
  PushFinger(SDL_FINGERUP, 0.5f, 0.5f, 1);
  Frame();
  EXPECT_EQ(input.GetTouchPhase(), TouchPhase::Ended);
}

TEST_F(SdlInput, KeysMapFromScancodesAndRepeatsAreIgnored) {
  PushKey(true, SDL_SCANCODE_1);
  PushKey(true, SDL_SCANCODE_LSHIFT);
  Frame();
  EXPECT_TRUE(input.GetKeyDown(Key::Alpha1));
  EXPECT_TRUE(input.GetKeyDown(Key::LeftShift));
  // The last argument sets SDL's repeat flag, as when the system repeats a held key. The key must
  // stay held without a second down edge.
  PushKey(true, SDL_SCANCODE_1, 1);
  Frame();
  EXPECT_FALSE(input.GetKeyDown(Key::Alpha1));
  EXPECT_TRUE(input.GetKey(Key::Alpha1));
  PushKey(false, SDL_SCANCODE_1);
  Frame();
  EXPECT_TRUE(input.GetKeyUp(Key::Alpha1));
}

TEST_F(SdlInput, LosingFocusLiftsTheTouchAndHeldKeys) {
  PushMouseButton(true, 10, 10);
  PushKey(true, SDL_SCANCODE_SPACE);
  // This frame makes the touch and the key active first, so that the focus loss has something to
  // lift.
  Frame();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(focus);
  Frame();
  // A touch cut off by focus loss reads Canceled, not Ended, so a game can tell it from a real
  // lift. The held key gets an ordinary up edge in the same frame.
  EXPECT_EQ(input.GetTouchPhase(), TouchPhase::Canceled);
  EXPECT_TRUE(input.GetKeyUp(Key::Space));
  PushMouseMotion(20, 20);  // the button is no longer held as far as the game knows
  Frame();
  EXPECT_EQ(input.GetTouchPhase(), TouchPhase::None);
}

TEST_F(SdlInput, FocusLostMinimisedAndGainedReachTheGameAsWindowEvents) {
  // The rows run in order against one input system, so reordering them changes the expected
  // values: a row's hasFocus depends on the rows before it.
  const struct {
    SDL_WindowEventID sdl;
    bool lost, gained, hasFocus;
  } cases[] = {
      {SDL_WINDOWEVENT_FOCUS_LOST, true, false, false},
      {SDL_WINDOWEVENT_FOCUS_GAINED, false, true, true},
      {SDL_WINDOWEVENT_MINIMIZED, true, false, false},
      {SDL_WINDOWEVENT_MOVED, false, false, false},  // unchanged since the minimise
  };
  for (const auto& c : cases) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(c.sdl);
    Push(e);
    Frame();
    EXPECT_EQ(input.FocusLost(), c.lost) << c.sdl;
    EXPECT_EQ(input.FocusGained(), c.gained) << c.sdl;
    EXPECT_EQ(input.HasFocus(), c.hasFocus) << c.sdl;
  }
  Frame();
  EXPECT_FALSE(input.FocusLost());  // an edge lasts one frame
}

TEST(SdlKeys, ScancodeTable) {
  // The rows sample both ends of the digit, letter and function key ranges. SDL numbers its 0
  // scancode after 9, so 0 can't be reached by counting down from 1. The keypad's 1 must give None
  // and not Alpha1.
  const std::pair<SDL_Scancode, Key> cases[] = {
      {SDL_SCANCODE_0, Key::Alpha0},
      {SDL_SCANCODE_9, Key::Alpha9},
      {SDL_SCANCODE_A, Key::A},
      {SDL_SCANCODE_Z, Key::Z},
      {SDL_SCANCODE_F1, Key::F1},
      {SDL_SCANCODE_F12, Key::F12},
      {SDL_SCANCODE_RSHIFT, Key::RightShift},
      {SDL_SCANCODE_RETURN, Key::Return},
      {SDL_SCANCODE_ESCAPE, Key::Escape},
      {SDL_SCANCODE_LEFT, Key::LeftArrow},
      {SDL_SCANCODE_PRINTSCREEN, Key::PrintScreen},
      {SDL_SCANCODE_AC_BACK, Key::Back},
      {SDL_SCANCODE_KP_1, Key::None},
  };
  for (auto [scancode, key] : cases) {
    EXPECT_EQ(KeyFromSdlScancode(scancode), key) << SDL_GetScancodeName(scancode);
  }
}

}  // namespace
}  // namespace swell
