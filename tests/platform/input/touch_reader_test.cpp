/*
 * A table of gestures runs through an InputSystem frame by frame, checking the touch phase and
 * position after each BeginFrame. Events are queued with Push, and BeginFrame consumes as many as
 * one phase can express, leaving the rest for later frames. Two further tests cover Reset, which
 * drops both the active touch and the queue, and the static Input facade, which forwards to
 * whichever system was installed with SetCurrent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/input_system.h"

namespace swell {
namespace {

// The events are pushed before BeginFrame, while phase and position are what must be read after
// it. The position is not compared when the phase is None, so those rows leave it empty.
struct Frame {
  std::vector<TouchEvent> events;
  TouchPhase phase;
  Vec2 position;
};

struct TouchCase {
  // This becomes part of the GoogleTest test name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  std::string name;
  std::vector<Frame> frames;
};

constexpr TouchAction kDown = TouchAction::Down, kMove = TouchAction::Move, kUp = TouchAction::Up,
                      kCancel = TouchAction::Cancel;

class TouchPhases : public ::testing::TestWithParam<TouchCase> {};

TEST_P(TouchPhases, FollowTheEventsFrameByFrame) {
  InputSystem input;
  int frameIndex = 0;
  for (const Frame& frame : GetParam().frames) {
    for (const TouchEvent& e : frame.events) input.Push(e);
    input.BeginFrame();
    // Comparing names instead of enumerators makes a failure print readable phases.
    EXPECT_STREQ(TouchPhaseName(input.GetTouchPhase()), TouchPhaseName(frame.phase))
        << "frame " << frameIndex;
    if (frame.phase != TouchPhase::None) {
      EXPECT_EQ(input.GetTouchPosition(), frame.position) << "frame " << frameIndex;
    }
    ++frameIndex;
  }
}

// A lift that shares a frame with its landing waits: down and up at (10, 20) read Began, then
// Ended in the next frame though nothing new arrives. In the same way, a lift at (5, 5) followed
// by a down at (100, 100) reads Ended first and Began one frame later. Moves do fold into the
// landing frame, so a down at (1, 1) with moves to (2, 2) and (3, 4) reads Began at (3, 4).
INSTANTIATE_TEST_SUITE_P(
    Touch, TouchPhases,
    ::testing::Values(
        TouchCase{"FullGesture",
                  {{{{kDown, {270, 480}}}, TouchPhase::Began, {270, 480}},
                   {{}, TouchPhase::Stationary, {270, 480}},
                   {{{kMove, {300, 470}}}, TouchPhase::Moved, {300, 470}},
                   {{}, TouchPhase::Stationary, {300, 470}},
                   {{{kUp, {310, 470}}}, TouchPhase::Ended, {310, 470}},
                   {{}, TouchPhase::None, {}}}},
        TouchCase{"TapInsideOneFrameIsNotLost",
                  {{{{kDown, {10, 20}}, {kUp, {10, 20}}}, TouchPhase::Began, {10, 20}},
                   {{}, TouchPhase::Ended, {10, 20}},
                   {{}, TouchPhase::None, {}}}},
        TouchCase{"LiftAndRetouchInOneFrameEndsThenBegins",
                  {{{{kDown, {0, 0}}}, TouchPhase::Began, {0, 0}},
                   {{{kUp, {5, 5}}, {kDown, {100, 100}}}, TouchPhase::Ended, {5, 5}},
                   {{}, TouchPhase::Began, {100, 100}},
                   {{}, TouchPhase::Stationary, {100, 100}}}},
        TouchCase{"MoveToTheSamePixelIsStationary",
                  {{{{kDown, {50, 50}}}, TouchPhase::Began, {50, 50}},
                   {{{kMove, {50, 50}}}, TouchPhase::Stationary, {50, 50}}}},
        TouchCase{"MovesInTheLandingFrameKeepBeganWithTheLatestPosition",
                  {{{{kDown, {1, 1}}, {kMove, {2, 2}}, {kMove, {3, 4}}}, TouchPhase::Began, {3, 4}},
                   {{{kMove, {6, 4}}, {kUp, {7, 4}}}, TouchPhase::Ended, {7, 4}}}},
        TouchCase{"CancelReadsCanceledThenNone",
                  {{{{kDown, {1, 1}}}, TouchPhase::Began, {1, 1}},
                   {{{kCancel, {1, 1}}}, TouchPhase::Canceled, {1, 1}},
                   {{}, TouchPhase::None, {}}}},
        TouchCase{"StrayMovesAndLiftsWithoutATouchAreIgnored",
                  {{{{kMove, {9, 9}}, {kUp, {9, 9}}}, TouchPhase::None, {}},
                   {{{kDown, {4, 4}}}, TouchPhase::Began, {4, 4}}}},
        TouchCase{"SecondDownWhileHeldOnlyMoves",
                  {{{{kDown, {1, 1}}}, TouchPhase::Began, {1, 1}},
                   {{{kDown, {8, 1}}}, TouchPhase::Moved, {8, 1}}}}),
    [](const auto& info) { return info.param.name; });

TEST(TouchReader, ResetForgetsTheTouchAndQueuedEvents) {
  InputSystem input;
  input.TouchDown({1, 1});
  input.BeginFrame();
  // Left queued on purpose, with no BeginFrame, so that Reset has both an active touch and a
  // waiting event to drop.
  input.TouchMove({2, 2});
  input.Reset();
  input.BeginFrame();
  EXPECT_EQ(input.GetTouchPhase(), TouchPhase::None);
  // A move alone can't start a touch, so None here confirms that the old one is really gone.
  input.TouchMove({3, 3});
  input.BeginFrame();
  EXPECT_EQ(input.GetTouchPhase(), TouchPhase::None);
}

TEST(InputFacade, ReadsTheInstalledSystemAndNothingWithoutOne) {
  InputSystem system;
  system.TouchDown({12, 34});
  system.KeyDown(Key::Space);
  system.BeginFrame();
  Input::SetCurrent(nullptr);
  EXPECT_EQ(Input::GetTouchPhase(), TouchPhase::None);
  EXPECT_FALSE(Input::GetKey(Key::Space));
  // The system began its frame before being installed, and its state still reads through, so
  // installing it neither starts a frame nor clears anything.
  Input::SetCurrent(&system);
  EXPECT_EQ(Input::GetTouchPhase(), TouchPhase::Began);
  EXPECT_EQ(Input::GetTouchPosition(), Vec2(12, 34));
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
  EXPECT_FALSE(Input::GetKeyUp(Key::Space));
  // The facade would otherwise keep pointing at a local that is about to be destroyed.
  Input::SetCurrent(nullptr);
}

}  // namespace
}  // namespace swell
