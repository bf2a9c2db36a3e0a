#include "platform/input/keyboard.h"

namespace swell {

bool Keyboard::Test(const KeySet& set, Key key) {
  const int index = static_cast<int>(key);
  return index > 0 && index < kKeyCount && set.test(index);
}

void Keyboard::Reset() {
  pending_.clear();
  held_.reset();
  wentDown_.reset();
  wentUp_.reset();
}

void Keyboard::BeginFrame() {
  wentDown_.reset();
  wentUp_.reset();
  // A key that already changed this frame keeps its later events, in order,
  // for the next frame.
  KeySet changed;
  later_.clear();
  for (const KeyEvent& event : pending_) {
    const int index = static_cast<int>(event.key);
    if (index <= 0 || index >= kKeyCount) continue;
    if (changed.test(index)) {
      later_.push_back(event);
      continue;
    }
    if (event.down == held_.test(index)) continue;
    held_.set(index, event.down);
    (event.down ? wentDown_ : wentUp_).set(index);
    changed.set(index);
  }
  pending_.swap(later_);
}

}  // namespace swell
