/*
 * Drives layout and turns touch phases or direct Pointer* calls into handler callbacks.
 * PointerDown raycasts once and stores the click and drag targets in `press_`; PointerMove and
 * EndPress then work from those stored targets, wherever the pointer has gone. Raycasts read the
 * rectangles and canvas order that UpdateLayout leaves behind, so layout has to run before input
 * is routed. Canvases, grids and fitters are held as plain pointers, so each must unregister
 * before it is destroyed.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input_system.h"
#include "platform/text/text_measure.h"
#include "platform/ui/canvas.h"
#include "platform/ui/component_lookup.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/graphic.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/ui_node.h"

namespace swell {
namespace {

// Climbs from `object` towards the root and returns the first active, enabled behaviour that
// implements Handler, so a press on a button's label reaches the button. A disabled handler is
// passed over and the search goes on above it. Whether a control is interactable is not looked at
// here. A null object gives null.
template <class Handler>
Behaviour* FindHandler(const GameObject* object) {
  for (const Transform* t = object != nullptr ? &object->transform() : nullptr; t != nullptr;
       t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (b != nullptr && dynamic_cast<Handler*>(b) != nullptr && b->isActiveAndEnabled()) return b;
    }
  }
  return nullptr;
}

template <class T>
void Remove(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

// Adding an item twice keeps one entry, so a single Remove is enough to drop it.
template <class T>
void Add(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

// A null `measure` is replaced here, so textMeasure() can dereference `measure_` without a check.
UiSystem::UiSystem(InputSystem* input, std::unique_ptr<TextMeasure> measure)
    : input_(input), measure_(measure ? std::move(measure) : std::make_unique<TextMeasure>()) {}

UiSystem::~UiSystem() = default;

void UiSystem::OnPhase(FramePhase phase) {
  if (phase == FramePhase::Input) {
    // Counted before routing, so moves and releases handled below are stamped with this frame;
    // EndPress compares those numbers.
    ++frame_;
    UpdateLayout();
    if (input_ != nullptr) RouteInput();
  } else if (phase == FramePhase::Render) {
    UpdateLayout();
  }
}

void UiSystem::RouteInput() {
  const Vec2 position = input_->GetTouchPosition();
  switch (input_->GetTouchPhase()) {
    case TouchPhase::Began:
      if (press_.active) PointerCancel(press_.lastPosition);
      PointerDown(position);
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      // A touch with no press yet starts one even if its Began was not seen. An unmoved touch
      // sends no move, so `lastMoveFrame` ages and a release after a pause carries no old speed.
      if (!press_.active) {
        PointerDown(position);
      } else if (position != press_.lastPosition) {
        PointerMove(position);
      }
      break;
    case TouchPhase::Ended:
      if (press_.active) PointerUp(position);
      break;
    case TouchPhase::Canceled:
      if (press_.active) PointerCancel(position);
      break;
    case TouchPhase::None:
      break;
  }
}

void UiSystem::OnScreenResized(Vec2Int size) {
  for (Canvas* c : canvases_) c->Refresh(Vec2(size), safeArea_);
}

void UiSystem::SetSafeArea(SafeArea safe) {
  if (safe == safeArea_) return;
  safeArea_ = safe;
  for (Canvas* c : canvases_) c->Refresh(UiScreenSize(), safeArea_);
}

void UiSystem::SortCanvases() {
  std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
    // std::sort is not stable; the instance id settles equal sorting orders so they don't swap
    // between frames.
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    return a->InstanceId() < b->InstanceId();
  });
}

void UiSystem::Register(Canvas& canvas) {
  Add(canvases_, &canvas);
  SortCanvases();
  // Fits the canvas at once, as otherwise it would wait for the next screen or safe area change.
  canvas.Refresh(UiScreenSize(), safeArea_);
}
void UiSystem::Unregister(Canvas& canvas) {
  Remove(canvases_, &canvas);
}
void UiSystem::Register(GridLayoutGroup& grid) {
  Add(grids_, &grid);
}
void UiSystem::Unregister(GridLayoutGroup& grid) {
  Remove(grids_, &grid);
}
void UiSystem::Register(ContentSizeFitter& fitter) {
  Add(fitters_, &fitter);
}
void UiSystem::Unregister(ContentSizeFitter& fitter) {
  Remove(fitters_, &fitter);
}

void UiSystem::UpdateLayout() {
  // Picks up sorting orders changed since the last pass, before a raycast relies on them.
  SortCanvases();
  // A fitter may resize a grid and a grid may resize the cells of another:
  // repeat until nothing moves (nesting is shallow, a few passes settle it).
  for (int pass = 0; pass < 4; ++pass) {
    bool changed = false;
    // `|=` does not short-circuit, so every fitter and grid runs in each pass. The limit of four
    // passes also ends the loop when two of them keep resizing each other.
    for (ContentSizeFitter* f : fitters_) changed |= f->Fit();
    for (GridLayoutGroup* g : grids_) changed |= g->LayoutIfChanged();
    if (!changed) break;
  }
}

namespace {
bool IsAncestorOf(const Transform& node, const Transform& of) {
  for (const Transform* t = of.parent(); t != nullptr; t = t->parent()) {
    if (t == &node) return true;
  }
  return false;
}
}  // namespace

// Walks in the reverse of draw order, last child first and children before their parent, so the
// first hit is the top-most. `insideRoot` may be false only while a pointer root is set, because
// the root is dereferenced below.
Graphic* UiSystem::RaycastNode(const Transform& node, const Rect& parentRect, Vec2 screen,
                               bool insideRoot) const {
  const GameObject& go = node.gameObject();
  if (!go.activeSelf()) return nullptr;
  if (!insideRoot) {
    // Outside the pointer root only the way down to it is walked.
    const Transform* root = pointerRoot_.Get();
    if (root == &node) {
      insideRoot = true;
    } else if (!IsAncestorOf(node, *root)) {
      return nullptr;
    }
  }
  const UiNode parts(go);
  const Rect local = parts.rect != nullptr ? parts.rect->RectWithin(parentRect) : Rect{};
  // A point outside a mask rules out the whole subtree, even children whose own rectangles contain
  // it.
  if (parts.rect != nullptr && parts.mask != nullptr &&
      !ScreenBounds(node, local).Contains(screen)) {
    return nullptr;
  }
  const auto& children = node.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (Graphic* hit = RaycastNode(**it, local, screen, insideRoot)) return hit;
  }
  // Ancestors of the pointer root are walked only to reach it and catch nothing themselves.
  if (!insideRoot) return nullptr;
  Graphic* g = parts.graphic;
  if (parts.rect == nullptr || g == nullptr || !g->enabled() || !g->raycastTarget()) return nullptr;
  return ScreenBounds(node, local).Contains(screen) ? g : nullptr;
}

Graphic* UiSystem::Raycast(Vec2 screen) const {
  const bool everywhere = !pointerRoot_;
  for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
    const Canvas* canvas = *it;
    // Nested canvases are reached through their parent's tree, as in drawing.
    if (!canvas->isActiveAndEnabled() || canvas->transform().parent() != nullptr) continue;
    if (Graphic* hit = RaycastNode(canvas->transform(), Rect{}, screen, everywhere)) return hit;
  }
  return nullptr;
}

void UiSystem::SetPointerRoot(Transform* root) {
  pointerRoot_ = root;
}

void UiSystem::PointerDown(Vec2 position) {
  if (press_.active) PointerCancel(press_.lastPosition);
  press_ = Press{};
  press_.active = true;
  press_.data.position = position;
  press_.data.pressPosition = position;
  press_.lastPosition = position;

  Graphic* hit = Raycast(position);
  const GameObject* target = hit != nullptr ? &hit->gameObject() : nullptr;
  press_.clickTarget = FindHandler<PointerClickHandler>(target);
  press_.dragTarget = FindHandler<DragHandler>(target);
  if (Behaviour* down = FindHandler<PointerDownHandler>(target)) {
    dynamic_cast<PointerDownHandler*>(down)->OnPointerDown(press_.data);
  }
  auto* drag = dynamic_cast<DragHandler*>(press_.dragTarget.Get());
  // A handler without a threshold, such as a slider, begins its drag on the press itself; OnDrag
  // follows only once the pointer moves.
  if (drag != nullptr && !drag->UsesDragThreshold()) {
    press_.dragging = true;
    press_.data.dragging = true;
    drag->OnBeginDrag(press_.data);
  }
}

void UiSystem::PointerMove(Vec2 position) {
  if (!press_.active) return;
  const Vec2 delta = position - press_.lastPosition;
  // Tracked even without a drag target, since IsPressed and the release delta use it.
  press_.lastPosition = position;
  press_.lastMoveDelta = delta;
  press_.lastMoveFrame = frame_;
  press_.data.position = position;
  press_.data.delta = delta;

  auto* drag = dynamic_cast<DragHandler*>(press_.dragTarget.Get());
  if (drag == nullptr) return;
  if (!press_.dragging) {
    const Vec2 moved = position - press_.data.pressPosition;
    // Compares squared lengths: with the default threshold of 10, a move of (6, 8) gives 100 <
    // 100, which is false, so the drag begins.
    if (glm::dot(moved, moved) < dragThreshold_ * dragThreshold_) return;
    press_.dragging = true;
    press_.data.dragging = true;
    // Dragging a scroll view cancels the click of a button on it, but a component that is both
    // targets keeps its click.
    if (press_.clickTarget.Get() != press_.dragTarget.Get()) press_.clickTarget = nullptr;
    drag->OnBeginDrag(press_.data);
  }
  drag->OnDrag(press_.data);
}

void UiSystem::EndPress(Vec2 position, bool released) {
  if (!press_.active) return;
  Vec2 delta = position - press_.lastPosition;
  // A move in frame 7 and a release in place in frame 8 reuse that move's delta; in frame 9 the
  // delta is zero. `lastMoveFrame` starts at -2, so a press that never moved doesn't qualify even
  // at frame 0.
  if (delta == Vec2(0, 0) && frame_ - press_.lastMoveFrame <= 1) delta = press_.lastMoveDelta;
  press_.data.position = position;
  press_.data.delta = delta;
  // The press is copied and cleared before any callback, so a handler that starts or cancels a
  // press doesn't disturb the one being finished.
  Press press = press_;
  press_ = Press{};

  if (press.dragging) {
    if (auto* drag = dynamic_cast<DragHandler*>(press.dragTarget.Get()))
      drag->OnEndDrag(press.data);
  }
  if (!released) return;
  Behaviour* clicked = press.clickTarget.Get();
  if (clicked == nullptr) return;
  Graphic* hit = Raycast(position);
  // The release may land on a different graphic from the press, as long as both lead to the same
  // click handler.
  if (FindHandler<PointerClickHandler>(hit != nullptr ? &hit->gameObject() : nullptr) != clicked) {
    return;
  }
  dynamic_cast<PointerClickHandler*>(clicked)->OnPointerClick(press.data);
}

bool UiSystem::IsPressed(const GameObject& go) const {
  // The cheap tests come first, so the raycast runs only for the object that holds the click
  // target. Sliding off it ends the pressed look and sliding back restores it.
  const Behaviour* target = press_.clickTarget.Get();
  if (!press_.active || press_.dragging || target == nullptr || &target->gameObject() != &go)
    return false;
  const Graphic* hit = Raycast(press_.lastPosition);
  return FindHandler<PointerClickHandler>(hit != nullptr ? &hit->gameObject() : nullptr) == target;
}

void UiSystem::PointerUp(Vec2 position) {
  EndPress(position, true);
}
void UiSystem::PointerCancel(Vec2 position) {
  EndPress(position, false);
}

Vec2 UiScreenSize() {
  return Engine::Exists() ? Vec2(Engine::Current().ScreenSize()) : Vec2(540, 960);
}

SafeArea UiSafeArea() {
  if (const UiSystem* ui = FindSystem<UiSystem>()) return ui->safeArea();
  return {};
}

const TextMeasure& UiTextMeasure() {
  if (const UiSystem* ui = FindSystem<UiSystem>()) return ui->textMeasure();
  // Built on the first call without a UI system and then kept, so the returned reference stays
  // valid.
  static const TextMeasure fallback{FontFiles{}};
  return fallback;
}

UiSystem& InstallUi(Engine& engine, InputSystem* input, std::unique_ptr<TextMeasure> measure) {
  return engine.AddSystem(std::make_unique<UiSystem>(input, std::move(measure)));
}

}  // namespace swell
