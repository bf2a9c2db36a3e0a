#pragma once
// The game's input for one frame: the current touch and the keyboard.
//
// Sources push events at any time: the SDL adapter (window), ScriptedInput
// (headless scripts), or a bot through the Touch*/Key* calls. BeginFrame(),
// called once per frame after the sources have pushed, turns the queued
// events into this frame's touch phase and key edges.
//
// Positions are screen pixels, origin bottom-left, y up, the same convention
// as WorldToScreen of the renderer.
#include "platform/input/input_event.h"
#include "platform/input/keyboard.h"
#include "platform/input/touch_reader.h"

namespace swell {

// Sees every event as it is pushed (the recorder uses it).
class InputObserver {
 public:
  virtual ~InputObserver() = default;
  virtual void OnInputEvent(const InputEvent& event) = 0;
};

class InputSystem {
 public:
  void Push(const InputEvent& event);
  void TouchDown(Vec2 position) { Push(TouchEvent{TouchAction::Down, position}); }
  void TouchMove(Vec2 position) { Push(TouchEvent{TouchAction::Move, position}); }
  void TouchUp(Vec2 position) { Push(TouchEvent{TouchAction::Up, position}); }
  void TouchCancel(Vec2 position) { Push(TouchEvent{TouchAction::Cancel, position}); }
  void KeyDown(Key key) { Push(KeyEvent{key, true}); }
  void KeyUp(Key key) { Push(KeyEvent{key, false}); }

  void BeginFrame();
  // Forgets every touch, key and queued event, with no edges.
  void Reset();

  const TouchReader& Touch() const { return touch_; }
  TouchPhase GetTouchPhase() const { return touch_.Phase(); }
  Vec2 GetTouchPosition() const { return touch_.Position(); }

  bool GetKey(Key key) const { return keyboard_.GetKey(key); }
  bool GetKeyDown(Key key) const { return keyboard_.GetKeyDown(key); }
  bool GetKeyUp(Key key) const { return keyboard_.GetKeyUp(key); }

  // Window focus as of this frame: whether the window has it, and whether it
  // was lost or regained since the last frame (both can be true in one frame).
  bool HasFocus() const { return hasFocus_; }
  bool FocusLost() const { return focusLost_; }
  bool FocusGained() const { return focusGained_; }

  // One observer at a time; pass nullptr to detach. Not owned.
  void SetObserver(InputObserver* observer) { observer_ = observer; }

 private:
  TouchReader touch_;
  Keyboard keyboard_;
  InputObserver* observer_ = nullptr;
  bool hasFocus_ = true;
  bool focusLost_ = false;
  bool focusGained_ = false;
  bool pendingFocusLost_ = false;
  bool pendingFocusGained_ = false;
  bool pendingHasFocus_ = true;
};

}  // namespace swell
