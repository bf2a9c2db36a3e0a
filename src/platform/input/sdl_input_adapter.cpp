/*
 * Translates SDL events into one touch stream plus key and focus events, pushed into the
 * InputSystem as they arrive. Feed remembers which source owns the touch: a press claims it only
 * when it is free, and moves and releases count only from the owner. It also tracks held keys, so
 * that losing focus can release everything through ReleaseAll, since the real releases may never
 * reach an unfocused window.
 */
#include "platform/input/sdl_input_adapter.h"

#include "platform/sdl/sdl_library.h"

namespace swell {

Key KeyFromSdlScancode(int scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    // Letters are contiguous in both enumerations, so the offset carries over: the scancode for C
    // is two past A and gives Key::C. Reordering Key would break this.
    return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
  }
  // SDL places 0 after 9, whereas Key places Alpha0 before Alpha1, so zero is left to the switch.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return static_cast<Key>(static_cast<int>(Key::Alpha1) + (scancode - SDL_SCANCODE_1));
  }
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
    return static_cast<Key>(static_cast<int>(Key::F1) + (scancode - SDL_SCANCODE_F1));
  }
  switch (scancode) {
    case SDL_SCANCODE_0:
      return Key::Alpha0;
    case SDL_SCANCODE_LSHIFT:
      return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
      return Key::LeftControl;
    case SDL_SCANCODE_RCTRL:
      return Key::RightControl;
    case SDL_SCANCODE_LALT:
      return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
      return Key::RightAlt;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_RETURN:
      return Key::Return;
    case SDL_SCANCODE_ESCAPE:
      return Key::Escape;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_UP:
      return Key::UpArrow;
    case SDL_SCANCODE_DOWN:
      return Key::DownArrow;
    case SDL_SCANCODE_LEFT:
      return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT:
      return Key::RightArrow;
    case SDL_SCANCODE_PRINTSCREEN:
      return Key::PrintScreen;
    case SDL_SCANCODE_AC_BACK:
      return Key::Back;
    default:
      return Key::None;
  }
}

void SdlInputAdapter::ConfigureHints() {
  const SdlLibrary* sdl = LoadSdlLibrary();
  if (sdl == nullptr) return;
  // "0" turns off the synthesised events in both directions; Feed still checks the device ids in
  // case some arrive anyway.
  sdl->SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  sdl->SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

namespace {

Vec2 FromWindowPoint(float x, float y, const ScreenMetrics& m) {
  // With a 400x300 window and an 800x600 drawable both scales are 2, so point (100, 50) becomes
  // (200, 500). A window size of zero falls back to scale 1 instead of dividing by zero.
  const float sx = m.windowSize.x > 0 ? m.drawableSize.x / m.windowSize.x : 1;
  const float sy = m.windowSize.y > 0 ? m.drawableSize.y / m.windowSize.y : 1;
  return {x * sx, m.drawableSize.y - y * sy};
}

// SDL gives finger positions as fractions of the window, so only the drawable size matters; y is
// flipped before scaling.
Vec2 FromNormalised(float x, float y, const ScreenMetrics& m) {
  return {x * m.drawableSize.x, (1 - y) * m.drawableSize.y};
}

}  // namespace

void SdlInputAdapter::ReleaseAll(InputSystem& input) {
  // Cancel rather than up, so the game reads Canceled and can tell an interrupted touch from a
  // deliberate lift.
  if (source_ != Source::None) input.TouchCancel(lastPosition_);
  source_ = Source::None;
  for (int i = 1; i < kKeyCount; ++i) {
    if (heldKeys_.test(i)) input.KeyUp(static_cast<Key>(i));
  }
  heldKeys_.reset();
}

bool SdlInputAdapter::Feed(const SDL_Event& event, const ScreenMetrics& metrics,
                           InputSystem& input) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& b = event.button;
      if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return true;
      const Vec2 p = FromWindowPoint(static_cast<float>(b.x), static_cast<float>(b.y), metrics);
      if (event.type == SDL_MOUSEBUTTONDOWN && source_ == Source::None) {
        source_ = Source::Mouse;
        lastPosition_ = p;
        input.TouchDown(p);
      } else if (event.type == SDL_MOUSEBUTTONUP && source_ == Source::Mouse) {
        source_ = Source::None;
        input.TouchUp(p);
      }
      return true;
    }
    case SDL_MOUSEMOTION: {
      const SDL_MouseMotionEvent& m = event.motion;
      if (m.which == SDL_TOUCH_MOUSEID || source_ != Source::Mouse) return true;
      lastPosition_ = FromWindowPoint(static_cast<float>(m.x), static_cast<float>(m.y), metrics);
      if ((m.state & SDL_BUTTON_LMASK) == 0) {
        // The release happened where we could not see it (outside the window).
        source_ = Source::None;
        input.TouchUp(lastPosition_);
      } else {
        input.TouchMove(lastPosition_);
      }
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& f = event.tfinger;
      if (f.touchId == SDL_MOUSE_TOUCHID) return true;
      const Vec2 p = FromNormalised(f.x, f.y, metrics);
      if (event.type == SDL_FINGERDOWN) {
        // A second finger, or a finger while the mouse is held, never takes over the touch.
        if (source_ != Source::None) return true;
        source_ = Source::Finger;
        fingerId_ = f.fingerId;
        lastPosition_ = p;
        input.TouchDown(p);
        return true;
      }
      // Fingers that did not claim the touch are dropped here, so lifting one of them cannot end
      // it.
      if (source_ != Source::Finger || f.fingerId != fingerId_) return true;
      lastPosition_ = p;
      if (event.type == SDL_FINGERMOTION) {
        input.TouchMove(p);
      } else {
        source_ = Source::None;
        input.TouchUp(p);
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const Key key = KeyFromSdlScancode(event.key.keysym.scancode);
      // Auto-repeat is dropped before it reaches the queue, so an observer of the InputSystem does
      // not see it either.
      if (key == Key::None || event.key.repeat != 0) return true;
      const bool down = event.type == SDL_KEYDOWN;
      heldKeys_.set(static_cast<int>(key), down);
      input.Push(KeyEvent{key, down});
      return true;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
          event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        // The releases are queued ahead of the focus event. If minimising and focus loss both
        // arrive, the second finds nothing held and pushes only another FocusLost.
        ReleaseAll(input);
        input.Push(WindowEvent{WindowAction::FocusLost});
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        input.Push(WindowEvent{WindowAction::FocusGained});
      }
      return false;
    default:
      return false;
  }
}

}  // namespace swell
