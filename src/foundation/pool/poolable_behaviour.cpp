/*
 * Ties a pooled object to its pool through an untyped reference, which Pool() casts back here,
 * where ObjectPool is a complete type.
 */
#include "foundation/pool/poolable_behaviour.h"

#include "foundation/pool/object_pool.h"
#include "platform/core/game_object.h"

namespace swell {

ObjectPool* PoolableBehaviour::Pool() const {
  return dynamic_cast<ObjectPool*>(pool_.GetObject());
}
void PoolableBehaviour::SetPool(ObjectPool* pool) {
  pool_.SetObject(pool);
}

void SimplePoolableBehaviour::Init() {
  gameObject().SetActive(true);
}
void SimplePoolableBehaviour::Sleep() {
  gameObject().SetActive(false);
}

}  // namespace swell
