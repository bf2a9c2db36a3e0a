#pragma once
// What the UI system tells the element under a pointer, and the roles an
// element can take. The UI system finds, from the element hit by a press, the
// nearest object up the hierarchy that takes each role.
#include "platform/core/math.h"

namespace swell {

struct PointerEventData {
  Vec2 position{0, 0};       // screen pixels, bottom-left origin
  Vec2 delta{0, 0};          // movement of the last pointer step
  Vec2 pressPosition{0, 0};  // where the pointer went down
  bool dragging = false;
};

// Press and release over the same element.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

// A drag starts once the pointer has moved past the system's drag threshold
// from where it went down (at once for handlers that do not use it); from then
// on the press no longer counts as a click on another element.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
  virtual void OnDrag(PointerEventData& eventData) = 0;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
  virtual bool UsesDragThreshold() const { return true; }
};

}  // namespace swell
