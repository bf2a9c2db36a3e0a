/*
 * Enters the pool classes in the shared TypeRegistry, with PoolableBehaviour ahead of
 * SimplePoolableBehaviour, which names it as its base.
 */
#include "foundation/pool/register_pool.h"

#include "foundation/pool/object_pool.h"
#include "platform/core/registration.h"

namespace swell {

void RegisterPoolTypes() {
  auto& r = TypeRegistry::Get();
  r.Add<ObjectPool, Behaviour>("ObjectPool");
  r.Add<PoolableBehaviour, Behaviour>("PoolableBehaviour");
  r.Add<SimplePoolableBehaviour, PoolableBehaviour>("SimplePoolableBehaviour");
}

}  // namespace swell
