/*
 * Turns queued touch events into one phase per frame. BeginFrame consumes events in order until
 * one would need a second phase change, and leaves the rest queued for later frames. The phase it
 * stores is also its memory, since the next call derives from it whether a touch is held.
 */
#include "platform/input/touch_reader.h"

namespace swell {

const char* TouchActionName(TouchAction action) {
  switch (action) {
    case TouchAction::Down:
      return "down";
    case TouchAction::Move:
      return "move";
    case TouchAction::Up:
      return "up";
    case TouchAction::Cancel:
      return "cancel";
  }
  return "down";
}

const char* TouchPhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::None:
      return "None";
    case TouchPhase::Began:
      return "Began";
    case TouchPhase::Moved:
      return "Moved";
    case TouchPhase::Stationary:
      return "Stationary";
    case TouchPhase::Ended:
      return "Ended";
    case TouchPhase::Canceled:
      return "Canceled";
  }
  return "None";
}

bool TouchReader::IsTouching() const {
  return phase_ == TouchPhase::Began || phase_ == TouchPhase::Moved ||
         phase_ == TouchPhase::Stationary;
}

// The position is kept, so Position() still answers with the last known point.
void TouchReader::Reset() {
  pending_.clear();
  phase_ = TouchPhase::None;
}

void TouchReader::BeginFrame() {
  bool touching = IsTouching();
  bool began = false;
  bool moved = false;
  TouchPhase lifted = TouchPhase::None;

  // At most one phase change per frame: once the touch has begun or lifted in
  // this frame, a further down or lift waits for the next frame.
  size_t used = 0;
  while (used < pending_.size() && lifted == TouchPhase::None) {
    const TouchEvent event = pending_[used];
    const bool lift = event.action == TouchAction::Up || event.action == TouchAction::Cancel;
    // The lift stays queued because this frame must report Began. Down, up, down pushed together
    // thus read Began, Ended, Began over three frames.
    if (lift && touching && began) break;
    ++used;
    if (event.action == TouchAction::Down && !touching) {
      touching = true;
      began = true;
      position_ = event.position;
    } else if (lift) {
      // A lift with no touch held is consumed without effect, so it cannot block the queue.
      if (!touching) continue;
      position_ = event.position;
      lifted = event.action == TouchAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
      touching = false;
    } else if (touching && event.position != position_) {
      // A move, or a repeated down while held, which only moves the touch.
      position_ = event.position;
      moved = true;
    }
  }
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(used));

  // Began outranks movement: a down followed by moves in one frame reads Began, already at the
  // last moved position.
  if (began) {
    phase_ = TouchPhase::Began;
  } else if (lifted != TouchPhase::None) {
    phase_ = lifted;
  } else if (touching) {
    phase_ = moved ? TouchPhase::Moved : TouchPhase::Stationary;
  } else {
    phase_ = TouchPhase::None;
  }
}

}  // namespace swell
