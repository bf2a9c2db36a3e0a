#pragma once
// The component every pooled object carries: the pool wakes it with Init()
// when handing it out and puts it to sleep with Sleep() when it comes back.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace swell {

class ObjectPool;

class PoolableBehaviour : public Behaviour {
 public:
  // The pool that made this object; set once, right after the copy is made.
  ObjectPool* Pool() const;
  void SetPool(ObjectPool* pool);

  virtual void Init() = 0;
  virtual void Sleep() = 0;

 private:
  RefBase pool_;
};

// Waking and sleeping are activating and deactivating the object.
class SimplePoolableBehaviour : public PoolableBehaviour {
 public:
  void Init() override;
  void Sleep() override;
};

}  // namespace swell
