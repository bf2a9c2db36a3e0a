#pragma once
// The root of a course layout template: how many extra courses, each with a
// computer runner, are laid beside the player's course when it is played.
// And the scene's level information, a manager nothing reads yet.
#include "foundation/singleton/singleton_behaviour.h"
#include "platform/core/component.h"

namespace swell {

template <class T>
class TypeBuilder;

class LevelInfo : public Behaviour {
 public:
  int addCourceNumber = 2;

  static void Describe(TypeBuilder<LevelInfo>& t);
};

class LevelInfomation : public SingletonBehaviour<LevelInfomation> {
 public:
  int level = 0;
  float timeLimit = 0;

  static void Describe(TypeBuilder<LevelInfomation>& t);
};

}  // namespace swell
