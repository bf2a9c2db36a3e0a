#pragma once
// Placement of a GameObject: local position, rotation and scale relative to
// its parent, the ordered children, and conversions between local and world.
// World values are cached and recomputed on demand after a change above.
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace swell {

enum class Space { World, Self };

// Told by a transform it watches whenever that transform's world placement may
// have changed, so a system that mirrors transforms (physics) visits only the
// ones that changed. A watcher is linked into one transform at a time.
class TransformWatcher {
 public:
  // `turnedInPlace`: only the transform's own rotation changed; its world
  // position and scale are bit for bit what they were.
  virtual void TransformChanged(bool turnedInPlace) = 0;
  // False for a watcher that has nothing to do when its transform only turns
  // in place; asked once, when it starts watching. A transform whose watchers
  // all say so turns without calling them (a spinning coin's collider).
  virtual bool HearsTurnsInPlace() const { return true; }

 protected:
  ~TransformWatcher() = default;

 private:
  friend class Transform;
  TransformWatcher* nextWatcher_ = nullptr;
  bool hearsTurns_ = true;  // the answer when it started watching
};

class Transform final : public Component {
 public:
  Vec3 position() const;
  void SetPosition(Vec3 world);
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 local);

  Quat rotation() const;
  void SetRotation(Quat world);
  // The local rotation that SetRotation(world) stores under a parent whose
  // world rotation is `parentWorld`.
  static Quat LocalRotationUnder(Quat parentWorld, Quat world);
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat local);
  Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
  Vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(EulerToQuat(degrees)); }

  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 scale);
  // World scale, ignoring any skew a rotated non-uniform parent would add.
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * kVec3Forward; }
  Vec3 right() const { return rotation() * kVec3Right; }
  Vec3 up() const { return rotation() * kVec3Up; }

  Transform* parent() const { return parent_; }
  // Keeps the world placement unless worldPositionStays is false.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_[index]; }
  const std::vector<Transform*>& children() const { return children_; }
  // Room for `count` children, so that parenting that many later allocates nothing.
  void ReserveChildren(int count) { children_.reserve(static_cast<size_t>(count)); }
  int GetSiblingIndex() const;
  // Direct child by name, or a path "a/b/c" below this transform.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;

  void LookAt(Vec3 worldTarget, Vec3 worldUp = kVec3Up);
  void Rotate(Vec3 eulerDegrees, Space relativeTo = Space::Self);
  void Translate(Vec3 delta, Space relativeTo = Space::Self);

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }
  Vec3 TransformVector(Vec3 local) const;

  const Mat4& localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

  // Grows whenever the world placement of this transform may have changed;
  // systems that mirror transforms (physics) compare it to skip still objects.
  uint32_t version() const { return version_; }
  // The watcher hears of every later change until it is removed again.
  void AddWatcher(TransformWatcher& watcher);
  void RemoveWatcher(TransformWatcher& watcher);

 private:
  friend class GameObject;
  friend class Engine;
  void MarkDirty(bool turnedInPlace = false);
  void UpdateCache() const;

  // Ordered by use: a change reads the first cache line of the object (with
  // the links) and writes the second (flags and local placement); only
  // reading the world placement touches the cached matrix after them.
  Transform* parent_ = nullptr;
  TransformWatcher* watchers_ = nullptr;
  uint32_t version_ = 0;
  mutable bool dirty_ = true;
  // Every child is dirty (and so its whole subtree): marking this transform
  // dirty need not visit them. A child that is read clears it.
  mutable bool childrenDirty_ = false;
  uint16_t turnHearers_ = 0;  // watchers that hear turns in place
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localPosition_{0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  std::vector<Transform*> children_;
  mutable Mat4 world_{1.0f};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable Vec3 worldScale_{1, 1, 1};
};

}  // namespace swell
