#pragma once
// Deep copies of object trees: every object, its components and their editor
// fields; references that point inside the copied tree are remapped to the
// copies, references outside it are kept.
#include <unordered_map>

#include "platform/core/game_object.h"

namespace swell {

class Scene;

// Copies `source` into `destination` under `parent` (or at the root), keeping
// the source root's local placement. The copy's root is inactive when it
// returns (`rootActive` says what it should become), so no lifecycle call has
// run yet and the caller may adjust it first.
GameObject& CopyObjectTree(const GameObject& source, Scene& destination, Transform* parent,
                           bool& rootActive);

// Copies the editor fields of `from` into `to` (same class), mapping references via `remap`.
void CopyFields(Object& from, Object& to, const std::unordered_map<const Object*, Object*>& remap);

}  // namespace swell
