#pragma once
// The engine: owns the loaded scenes, the asset database and the engine
// systems (tweens, physics, rendering, ...), and runs the frame:
//
//   1. Input          systems poll devices or the input script
//   2. Time           unscaled delta (real or fixed), scaled = unscaled x scale
//   3. Scene ops      background loads/unloads whose activation is allowed
//   4. Start          behaviours enabled since the last frame that never started
//   5. Update
//   6. Tweens         tweens, delayed calls, real-time timers; then routine waits
//   7. Physics        moves, transform sync, step, trigger enters
//   8. Animation      poses applied; then LateUpdate
//   9. Render         3D pass, then the UI canvas (windowed runs only)
//  10. Destroy        deferred destruction
#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/core/scratch_pool.h"

namespace swell {

class SceneManager;
class AssetDatabase;
class LifecycleDispatcher;

enum class FramePhase { Input, Tweens, Physics, Animation, Render, EndOfFrame };

// A subsystem the engine drives at fixed points of the frame.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnPhase(FramePhase phase) = 0;
  // A scene is about to be destroyed (its objects are still there).
  virtual void OnSceneUnloading(Scene& scene) { (void)scene; }
  // The game view has a new size (Engine::SetScreenSize).
  virtual void OnScreenResized(Vec2Int size) { (void)size; }
};

namespace detail {
// Every engine system class gets a small number on first use: its entry in
// each engine's table of systems, so finding a system is one indexed load.
size_t NextSystemSlot();
template <class T>
size_t SystemSlot() {
  static const size_t slot = NextSystemSlot();
  return slot;
}
}  // namespace detail

struct EngineConfig {
  std::string assetsDir = "assets";
  uint64_t seed = 1;
  float fixedDeltaTime = 1.0f / 60.0f;
  // Whether this run draws any frame. A run that draws none (headless, no
  // screenshot) skips the work only a picture shows: bone poses, particles
  // and trails. Nothing the race simulates reads them.
  bool drawsFrames = true;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this process (tests create and drop one per case).
  static Engine& Current() {
    assert(current_ != nullptr && "no engine");
    return *current_;
  }
  static bool Exists() { return current_ != nullptr; }
  // Whether the current run draws its frames (config().drawsFrames); true
  // outside any engine, where nothing is skipped.
  static bool DrawsFrames() { return current_ == nullptr || current_->config_.drawsFrames; }

  const EngineConfig& config() const { return config_; }
  SceneManager& scenes() { return *scenes_; }
  AssetDatabase& assets() { return *assets_; }
  LifecycleDispatcher& lifecycle() { return *lifecycle_; }

  // One frame with the given unscaled delta; Frame() uses the fixed step.
  void Frame(float unscaledDelta);
  void Frame() { Frame(config_.fixedDeltaTime); }
  void RunFrames(int count);
  // Frames at the fixed step until `seconds` of unscaled time have passed.
  void RunFor(double seconds);
  bool InFrame() const { return inFrame_; }

  // Systems are owned by the engine and run in the order they were added.
  template <class T>
  T& AddSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    const size_t slot = detail::SystemSlot<T>();
    if (bySlot_.size() <= slot) bySlot_.resize(slot + 1, nullptr);
    if (bySlot_[slot] == nullptr) bySlot_[slot] = &ref;
    systemSlots_.push_back(slot);
    systems_.push_back(std::move(system));
    return ref;
  }
  // The way to an engine system: the first one added as exactly T, or null.
  // Components reach their engine's through FindSystem<T>() below.
  template <class T>
  T* System() const {
    const size_t slot = detail::SystemSlot<T>();
    return slot < bySlot_.size() ? static_cast<T*>(bySlot_[slot]) : nullptr;
  }
  const std::vector<std::unique_ptr<EngineSystem>>& systems() const { return systems_; }

  // The size of the game view in pixels: the window's drawable size, or
  // 540 x 960 headless. The shell that runs the engine writes it (once a
  // frame for a window); the camera, the UI and the bots read it. A change
  // reaches every system at once (OnScreenResized).
  Vec2Int ScreenSize() const { return screenSize_; }
  void SetScreenSize(Vec2Int size);

  // Per-world state of the layers above (see WorldValue): made on first use,
  // gone with the engine, never shared with another one.
  template <class T>
  T& Service() {
    for (auto& s : services_) {
      if (s.type == typeid(T)) return *static_cast<T*>(s.object.get());
    }
    services_.push_back({typeid(T), {new T(), [](void* p) { delete static_cast<T*>(p); }}});
    return *static_cast<T*>(services_.back().object.get());
  }

  // Deferred to the end of the frame; immediate when no frame is running.
  void Destroy(Object* object);
  void DestroyImmediate(Object* object);
  // Destruction requested during lifecycle calls made outside a frame (a scene
  // loaded at start-up, say) happens here, once those calls are over.
  void FlushDestroyQueueOutsideFrame();

  // Routine waits (see Behaviour::StartWait).
  void AddWait(Behaviour& owner, float seconds, std::function<void()> then);

  // The scene new objects go to when nothing else is said.
  Scene* activeScene() const;

 private:
  friend class SceneManager;
  void RunSystems(FramePhase phase);
  void RunWaits();
  void FlushDestroyQueue();
  void DestroyNow(Object* object);
  // Every object of a scene at once (scene unload): one pass over the dispatch lists.
  void DestroySceneObjects(Scene& scene);
  void DestroyGameObjectTree(GameObject& object);

  struct Wait {
    Ref<Behaviour> owner;
    uint32_t epoch;
    int64_t startFrame;
    float remaining;
    std::function<void()> then;
  };

  struct ServiceSlot {
    std::type_index type;
    std::unique_ptr<void, void (*)(void*)> object;
  };

  static inline Engine* current_ = nullptr;
  EngineConfig config_;
  // Declared before the other owners, so the services outlive them.
  std::vector<ServiceSlot> services_;
  std::unique_ptr<LifecycleDispatcher> lifecycle_;
  std::unique_ptr<AssetDatabase> assets_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::vector<size_t> systemSlots_;  // each system's class slot, in the order of systems_
  std::vector<EngineSystem*> bySlot_;
  Vec2Int screenSize_{540, 960};
  static constexpr size_t kReservedDestroys = 256;
  std::vector<RefBase> destroyQueue_;
  ScratchPool<RefBase> destroyBatches_;
  ScratchPool<GameObject*> dyingObjects_;
  ScratchPool<Behaviour*> dyingBehaviours_;
  std::vector<Wait> waits_;
  std::vector<Wait> waitsScratch_;
  bool inFrame_ = false;
};

// The system of type T of the current engine; null outside any engine or
// when it has none.
template <class T>
T* FindSystem() {
  return Engine::Exists() ? Engine::Current().System<T>() : nullptr;
}

// Game-code helpers acting on the current engine.
void Destroy(Object* object);
void DestroyImmediate(Object* object);
// Deep copy of `original`'s object tree (components, fields, references inside
// the tree remapped). Without a parent the copy goes to the active scene at the
// original's world placement; with one it keeps the original's local placement.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                        Transform* parent = nullptr);
template <class T>
T& Instantiate(const T& original, Transform* parent = nullptr) {
  GameObject& copy = Instantiate(original.gameObject(), parent);
  return *copy.GetComponent<T>();
}

// First component of `type` (or derived) on an active object of a loaded scene.
// The typed form FindObjectOfType<T>() lives in scene_manager.h.
Component* FindObjectOfTypeInfo(const TypeInfo& type);

}  // namespace swell
