#pragma once
// The current touch, frame by frame: its phase and where it is.
//
// Events queue up between frames; BeginFrame() turns them into this frame's
// phase. A touch reports Began on the frame it lands, Moved or Stationary
// while held, Ended or Canceled on the frame it lifts, and None the frame
// after. A press and release inside one frame is not lost: it reads Began,
// then Ended on the next frame (events that would need a second phase change
// in one frame wait for the next frame, in order).
#include <vector>

#include "platform/input/input_event.h"

namespace swell {

enum class TouchPhase { None, Began, Moved, Stationary, Ended, Canceled };

const char* TouchPhaseName(TouchPhase phase);

class TouchReader {
 public:
  void Push(const TouchEvent& event) { pending_.push_back(event); }
  void BeginFrame();
  // Drops the touch and anything queued (focus lost, scene reset).
  void Reset();

  TouchPhase Phase() const { return phase_; }
  // Position of the touch this frame; after it ends, where it was lifted.
  Vec2 Position() const { return position_; }
  bool IsTouching() const;

 private:
  std::vector<TouchEvent> pending_;
  TouchPhase phase_ = TouchPhase::None;
  Vec2 position_{0, 0};
};

}  // namespace swell
