/*
 * Keeps the local placement as the source and derives the world matrix, rotation and scale from it
 * on demand. Setters store local values and call MarkDirty(), which tells watchers and spreads
 * down the children; world getters call UpdateCache(), which brings the parents up to date first.
 * World setters convert into the parent's space and then use the local setters. SetParent() also
 * carries the subtree into the new parent's scene and activates or deactivates it when its live
 * state changes.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/lifecycle.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace swell {

namespace {

// glm::normalize(q), bit for bit, without its division when q is already of
// length one (dividing by one would give the same bits): spins and poses hand
// over rotations that mostly are, and every set normalizes.
Quat Normalized(const Quat& q) {
  const float length = glm::length(q);
  if (length == 1.0f) return q;
  // A zero quaternion has no direction to keep, and dividing by its length would give NaN or
  // infinity.
  if (length <= 0.0f) return kQuatIdentity;
  const float oneOverLength = 1.0f / length;
  return Quat(q.w * oneOverLength, q.x * oneOverLength, q.y * oneOverLength, q.z * oneOverLength);
}

// glm::inverse(q), bit for bit: the conjugate over the squared length, which
// for a unit rotation (an unrotated parent, say) is the conjugate itself.
Quat Inverse(const Quat& q) {
  const float lengthSquared = glm::dot(q, q);
  const Quat conjugate = glm::conjugate(q);
  return lengthSquared == 1.0f ? conjugate : conjugate / lengthSquared;
}

}  // namespace

void Transform::MarkDirty(bool turnedInPlace) {
  if (dirty_) return;  // a dirty transform's whole subtree is already dirty (and told)
  dirty_ = true;
  ++version_;
  // Once one watcher hears turns, the whole list is called, including those that do not; the flag
  // passed lets them tell.
  if (!turnedInPlace || turnHearers_ > 0) {
    for (TransformWatcher* w = watchers_; w != nullptr; w = w->nextWatcher_) {
      w->TransformChanged(turnedInPlace);
    }
  }
  if (childrenDirty_) return;
  // The flag is not passed on: a turn in place here swings an offset child to a new position, so
  // for the child it is a full change.
  for (Transform* child : children_) child->MarkDirty();
  childrenDirty_ = true;
}

void Transform::AddWatcher(TransformWatcher& watcher) {
  // Only a clean transform hears of its parents' changes: start clean.
  UpdateCache();
  // Linked at the front, so the newest watcher is told first. This overwrites the watcher's link,
  // so it must not be in another list.
  watcher.nextWatcher_ = watchers_;
  watchers_ = &watcher;
  // The answer is stored so that RemoveWatcher() undoes exactly what was counted here, even if the
  // watcher would answer differently by then.
  watcher.hearsTurns_ = watcher.HearsTurnsInPlace();
  if (watcher.hearsTurns_) ++turnHearers_;
}

void Transform::RemoveWatcher(TransformWatcher& watcher) {
  // Walking the links and not the watchers lets the head be unlinked like any other; a watcher
  // that is not found changes nothing.
  for (TransformWatcher** link = &watchers_; *link != nullptr; link = &(*link)->nextWatcher_) {
    if (*link == &watcher) {
      *link = watcher.nextWatcher_;
      watcher.nextWatcher_ = nullptr;
      if (watcher.hearsTurns_) --turnHearers_;
      return;
    }
  }
}

void Transform::UpdateCache() const {
  if (!dirty_) return;
  // The rightmost factor acts first: scale, then rotate, then translate.
  const Mat4 local = glm::scale(
      glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_), localScale_);
  if (parent_ != nullptr) {
    parent_->UpdateCache();
    // This child is about to be clean, so the parent's shortcut no longer holds. Left set, it
    // would make the parent's next MarkDirty() skip this child, whose cache would then go stale.
    parent_->childrenDirty_ = false;
    // An unrotated parent at x 10 with scale 2 puts a child of local x 3 at 10 + 2 * 3 = 16.
    world_ = parent_->world_ * local;
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    worldScale_ = parent_->worldScale_ * localScale_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  dirty_ = false;
}

Vec3 Transform::position() const {
  UpdateCache();
  return Vec3(world_[3]);
}

void Transform::SetPosition(Vec3 world) {
  if (parent_ != nullptr) {
    SetLocalPosition(parent_->InverseTransformPoint(world));
  } else {
    SetLocalPosition(world);
  }
}

void Transform::SetLocalPosition(Vec3 local) {
  localPosition_ = local;
  dirty_ = false;  // force propagation even if a read has not cleaned us yet
  MarkDirty();
}

Quat Transform::rotation() const {
  UpdateCache();
  return worldRotation_;
}

Quat Transform::LocalRotationUnder(Quat parentWorld, Quat world) {
  // Under a parent turned 90 degrees about y, a wanted world turn of 120 about y is stored as 30.
  return Normalized(Inverse(parentWorld) * world);
}

void Transform::SetRotation(Quat world) {
  if (parent_ != nullptr) {
    SetLocalRotation(LocalRotationUnder(parent_->rotation(), world));
  } else {
    SetLocalRotation(world);
  }
}

void Transform::SetLocalRotation(Quat local) {
  localRotation_ = Normalized(local);
  // Cleared so that MarkDirty() does not return early: the version grows on every set, read or
  // not.
  dirty_ = false;
  // The world position is the parent's matrix times the local position, and
  // the scale the product of the scales: neither depends on this rotation.
  MarkDirty(/*turnedInPlace=*/true);
}

void Transform::SetLocalScale(Vec3 scale) {
  localScale_ = scale;
  dirty_ = false;
  MarkDirty();
}

Vec3 Transform::lossyScale() const {
  UpdateCache();
  return worldScale_;
}

const Mat4& Transform::localToWorldMatrix() const {
  UpdateCache();
  return world_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  UpdateCache();
  return Vec3(world_ * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  UpdateCache();
  return Vec3(glm::inverse(world_) * Vec4(world, 1.0f));
}

Vec3 Transform::TransformVector(Vec3 local) const {
  UpdateCache();
  // A w of 0 leaves out the translation but keeps rotation and scale; TransformPoint() uses 1 to
  // include it.
  return Vec3(world_ * Vec4(local, 0.0f));
}

int Transform::GetSiblingIndex() const {
  if (parent_ == nullptr) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  // An empty path returns this transform. For "a/b" the first pass finds child "a" and leaves "b"
  // for the second.
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->gameObject().name() == part) {
        next = child;
        // The first child of that name wins; a later sibling with the same name is not tried if
        // the rest of the path fails.
        break;
      }
    }
    if (next == nullptr) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // Starts at the transform itself, which therefore counts as its own child; SetParent() relies on
  // this to refuse a transform as its own parent.
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

namespace {
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.transform().children()) CollectSubtree(child->gameObject(), out);
}
}  // namespace

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent != nullptr && newParent->IsChildOf(*this)) {
    Log::Error("Cannot parent '" + gameObject().name() + "' under its own descendant '" +
               newParent->gameObject().name() + "'.");
    return;
  }
  // Read before the links change, since all three are derived through the old parent.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  GameObject& go = gameObject();
  const bool wasLive = go.IsLive();

  if (parent_ != nullptr) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  }
  parent_ = newParent;
  if (newParent != nullptr) {
    newParent->children_.push_back(this);
    Scene* target = newParent->gameObject().scene();
    // Moving to no parent, or under a parent without a scene, leaves the object in its present
    // scene.
    if (target != nullptr && target != go.scene()) {
      std::vector<GameObject*> subtree;
      CollectSubtree(go, subtree);
      for (GameObject* o : subtree) {
        if (o->scene() != nullptr) target->Adopt(o->scene()->Release(*o));
      }
    }
  }

  // Otherwise the local values stay as they are and the object takes a new world placement under
  // the new parent.
  if (worldPositionStays) {
    if (newParent != nullptr) {
      localPosition_ = newParent->InverseTransformPoint(worldPos);
      localRotation_ = glm::normalize(glm::inverse(newParent->rotation()) * worldRot);
      const Vec3 ps = newParent->lossyScale();
      // World scale 6 under a parent scale of 2 becomes 3. A zero parent axis cannot be divided
      // by, so that axis gets 0.
      localScale_ = Vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                         ps.z != 0 ? worldScale.z / ps.z : 0);
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  // The fields were written directly, so this single pass announces position, rotation and scale
  // together.
  dirty_ = false;
  MarkDirty();

  // Must follow the relinking and come before nowLive is read, since the active state depends on
  // the new parent.
  go.RefreshActiveInHierarchy();
  const bool nowLive = go.IsLive();
  if (Engine::Exists()) {
    if (!wasLive && nowLive) Engine::Current().lifecycle().ActivateTree(go);
    if (wasLive && !nowLive) Engine::Current().lifecycle().DeactivateTree(go, true);
  }
}

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
  const Vec3 dir = worldTarget - position();
  // Too close to give a direction, so the rotation is kept.
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(LookRotation(dir, worldUp));
}

void Transform::Rotate(Vec3 eulerDegrees, Space relativeTo) {
  const Quat r = EulerToQuat(eulerDegrees);
  if (relativeTo == Space::Self) {
    // Multiplied on the right, the turn is about the transform's own axes; on the left, as below,
    // about the world's.
    SetLocalRotation(localRotation_ * r);
  } else {
    SetRotation(r * rotation());
  }
}

void Transform::Translate(Vec3 delta, Space relativeTo) {
  if (relativeTo == Space::Self) {
    // TransformDirection() only rotates, so the distance moved is the length of delta whatever the
    // scale.
    SetPosition(position() + TransformDirection(delta));
  } else {
    SetPosition(position() + delta);
  }
}

}  // namespace swell
