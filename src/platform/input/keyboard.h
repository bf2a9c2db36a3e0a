#pragma once
// Key states frame by frame: held, went down this frame, went up this frame.
//
// Events queue up between frames; BeginFrame() applies them. A key pressed
// and released inside one frame reads down (and held) on that frame and up
// on the next, so a quick tap is never lost. Repeated downs are ignored.
#include <bitset>
#include <vector>

#include "platform/input/input_event.h"

namespace swell {

class Keyboard {
 public:
  void Push(const KeyEvent& event) { pending_.push_back(event); }
  void BeginFrame();
  // Releases every key without edges and drops anything queued (focus lost).
  void Reset();

  bool GetKey(Key key) const { return Test(held_, key); }
  bool GetKeyDown(Key key) const { return Test(wentDown_, key); }
  bool GetKeyUp(Key key) const { return Test(wentUp_, key); }

 private:
  using KeySet = std::bitset<kKeyCount>;
  static bool Test(const KeySet& set, Key key);

  std::vector<KeyEvent> pending_;
  std::vector<KeyEvent> later_;  // kept for the next frame; reused to avoid allocating
  KeySet held_;
  KeySet wentDown_;
  KeySet wentUp_;
};

}  // namespace swell
