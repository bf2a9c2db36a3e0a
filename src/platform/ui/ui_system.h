#pragma once
// The UI system: lays out grids, routes the pointer to the elements under it,
// and lists what to draw.
//
// Each frame, in the Input phase (after the input system has read this
// frame's touch, so install it after the input system), it
//   1. lays out grids and content size fitters whose inputs changed;
//   2. turns the touch phase into pointer events: a press goes to the top-most
//      element under the pointer that catches it (draw order is hierarchy
//      order, later siblings and children on top; an Image with raycastTarget
//      blocks what lies below it; a RectMask2D hides what lies outside it);
//      release over the pressed element clicks it; moving further than
//      dragThreshold() pixels from the press hands the pointer to the nearest
//      drag handler above the pressed element (a scroll view) instead, and the
//      press no longer clicks.
// Scroll views step their inertia and elasticity in their own LateUpdate.
// In the Render phase layout runs again so the draw list is current.
//
// The pointer step's delta is its movement since the previous step; a release
// that does not move reports the movement of the step before it when that step
// came in the same or the previous frame (a flick that lifts in place still
// carries its speed), and zero otherwise.
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/ui_quad.h"

namespace swell {

class Canvas;
class ContentSizeFitter;
class Graphic;
class GridLayoutGroup;
class InputSystem;
class TextMeasure;
class Transform;

inline constexpr float kDefaultDragThreshold = 10.0f;
// Buttons and toggles: corner radius in canvas units, and how a held one looks.
inline constexpr float kControlCornerRadius = 18.0f;
inline constexpr float kPressedScale = 0.94f;
inline constexpr float kPressedShade = 0.8f;

class UiSystem final : public EngineSystem {
 public:
  // `input` may be null (tests then call the Pointer* operations); without a
  // `measure` the labels measure with the system's sans-serif font.
  UiSystem(InputSystem* input, std::unique_ptr<TextMeasure> measure);
  ~UiSystem() override;

  void OnPhase(FramePhase phase) override;
  // Refits every canvas to the engine's new screen size.
  void OnScreenResized(Vec2Int size) override;

  SafeArea safeArea() const { return safeArea_; }
  // Refits every canvas to keep out of these screen strips.
  void SetSafeArea(SafeArea safe);
  float dragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

  // Pointer events in screen pixels (bottom-left origin, y up).
  void PointerDown(Vec2 position);
  void PointerMove(Vec2 position);
  void PointerUp(Vec2 position);
  // The pointer is gone without a release: a drag ends, nothing is clicked.
  void PointerCancel(Vec2 position);
  bool isPointerDown() const { return press_.active; }

  // The top-most graphic under a screen point that catches the pointer.
  Graphic* Raycast(Vec2 screen) const;
  // While a root is set, only the root and what lies under it catch the
  // pointer (a modal panel); everything else lets it fall through to nothing.
  void SetPointerRoot(Transform* root);
  Transform* pointerRoot() const { return pointerRoot_.Get(); }
  void UpdateLayout();
  // Every visible graphic of every canvas, in draw order (canvases by sorting order).
  void BuildDrawList(std::vector<UiQuad>& out);
  const TextMeasure& textMeasure() const { return *measure_; }

  // Components register themselves while enabled.
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  void Register(GridLayoutGroup& grid);
  void Unregister(GridLayoutGroup& grid);
  void Register(ContentSizeFitter& fitter);
  void Unregister(ContentSizeFitter& fitter);

 private:
  struct Press {
    bool active = false;
    bool dragging = false;
    Ref<Behaviour> clickTarget;
    Ref<Behaviour> dragTarget;
    PointerEventData data;
    Vec2 lastPosition{0, 0};
    Vec2 lastMoveDelta{0, 0};
    int64_t lastMoveFrame = -2;
  };
  void RouteInput();
  void SortCanvases();
  Graphic* RaycastNode(const Transform& node, const Rect& parentRect, Vec2 screen,
                       bool insideRoot) const;
  void DrawNode(const Transform& node, const Rect& parentRect, Rect clip,
                std::vector<UiQuad>& out) const;
  void EndPress(Vec2 position, bool released);
  // Whether the pointer holds this object's button down and is still over it.
  bool IsPressed(const GameObject& go) const;
  static void PressLook(std::vector<UiQuad>& out, size_t first, const Rect& bounds);

  InputSystem* input_;
  std::unique_ptr<TextMeasure> measure_;
  SafeArea safeArea_;
  float dragThreshold_ = kDefaultDragThreshold;
  int64_t frame_ = 0;
  std::vector<Canvas*> canvases_;  // by sorting order, then registration
  std::vector<GridLayoutGroup*> grids_;
  std::vector<ContentSizeFitter*> fitters_;
  Press press_;
  Ref<Transform> pointerRoot_;
};

// The engine's screen size as the canvases fit it (540 x 960 outside any engine).
Vec2 UiScreenSize();
SafeArea UiSafeArea();
// The labels' measure: the UI system's, or fallback metrics without one.
const TextMeasure& UiTextMeasure();

UiSystem& InstallUi(Engine& engine, InputSystem* input,
                    std::unique_ptr<TextMeasure> measure = nullptr);

}  // namespace swell
