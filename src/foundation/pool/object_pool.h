#pragma once
// A pool of reusable scene objects copied from one template. Sleeping objects
// wait on a last-in-first-out stack; handed-out objects belong to the caller
// until Release. The pool needs no scene object of its own: it also works
// made with its constructor as a plain object.
//
// Entries whose object was destroyed by other means are treated as gone: they
// are never handed out, counted or destroyed again.
#include <vector>

#include "foundation/pool/poolable_behaviour.h"

namespace swell {

class ObjectPool : public Behaviour {
 public:
  void SetOriginal(PoolableBehaviour* original) { original_ = original; }
  PoolableBehaviour* original() const { return original_.Get(); }

  // The object released last, woken with Init(), or a new copy of the
  // template when none sleeps. nullptr when there is no template.
  Component* Create();
  template <class T>
  T* Create() {
    return dynamic_cast<T*>(Create());
  }
  // Sleep(), then onto the stack. Releasing an object twice stacks it twice.
  void Release(PoolableBehaviour* obj);
  int GetPoolCount() const;
  // Destroys up to `count` sleeping objects, most recently released first.
  void Destroy(int count);
  void DestroyAll();
  // Makes `count` sleeping objects: all within the call when `duration` is 0,
  // otherwise the first within the call and the rest one per real-time wait of
  // duration / count seconds (whole milliseconds; a wait of 0 ms is no wait).
  void Preload(int count, float duration);

 private:
  PoolableBehaviour* Copy();
  void PreloadOne();
  void PreloadRest(int remaining, int intervalMs);
  PoolableBehaviour* PopLive();

  Ref<PoolableBehaviour> original_;
  std::vector<Ref<PoolableBehaviour>> pool_;
};

}  // namespace swell
