// The collider listing for a wireframe overlay.
#include "platform/physics/detail/bullet_convert.h"
#include "platform/physics/detail/physics_world_impl.h"
#include "platform/physics/physics_world.h"

namespace swell {

// Visits colliders that are alive and in the world, in slot order. The pose is the world object's
// own, so a transform change not yet synced does not show. Each DebugShape is a local, so visit
// must copy whatever it keeps.
void PhysicsWorld::VisitDebugShapes(const std::function<void(const DebugShape&)>& visit) const {
  Impl& m = *impl_;
  for (uint32_t slot = 0; slot < m.colliders.size(); ++slot) {
    physics_detail::ColliderSlot& c = m.colliders[slot];
    if (!c.alive || !c.inWorld) continue;
    DebugShape shape;
    shape.collider = m.IdOf(slot);
    shape.isTrigger = c.isTrigger;
    shape.hasBody = c.body != physics_detail::kNoSlot;
    shape.layer = c.layer;
    const btTransform& t = m.ObjectOf(c)->getWorldTransform();
    shape.pose = {physics_detail::FromBt(t.getOrigin()), physics_detail::FromBt(t.getRotation())};
    physics_detail::DescribeShape(c.shape, c.scale, shape);
    visit(shape);
  }
}

}  // namespace swell
