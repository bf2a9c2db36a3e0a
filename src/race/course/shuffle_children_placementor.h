#pragma once
// Puts its children at sideways offsets drawn from `poses` in a random order
// (Fisher-Yates on the game's seeded random source), so the same layout
// varies between plays and between the course copies. Children beyond the
// number of offsets stay where they are; `validate` reports them.
#include <vector>

#include "platform/core/component.h"

namespace swell {

template <class T>
class TypeBuilder;

class ShuffleChildrenPlacementor : public Behaviour {
 public:
  std::vector<float> poses{-2, 0, 2};

  void Start() override;

  static void Shuffle(std::vector<float>& array);
  static void Describe(TypeBuilder<ShuffleChildrenPlacementor>& t);
};

}  // namespace swell
