#pragma once
// A marker on a bone of a skin body: once the body lives under a runner, the
// marker hands that runner a reference to its bone (so the runner can scale it).
#include "platform/core/component.h"
#include "platform/core/enum_table.h"

namespace swell {

template <class T>
class TypeBuilder;

class PlayerBodyParts : public Behaviour {
 public:
#define SWELL_BODY_PARTS(X) X(Chest, 0) X(Hip, 1) X(Head, 2) X(FootL, 3) X(FootR, 4) X(Stomach, 5)
  SWELL_NESTED_ENUM(PartsType, int32_t, SWELL_BODY_PARTS)

  PartsType type = PartsType::Chest;

  void Start() override {
    SearchPlayer(&transform());
  }
  // Registers the bone with its runner now (a body put on mid-run).
  void Register() {
    SearchPlayer(&transform());
  }

  static void Describe(TypeBuilder<PlayerBodyParts>& t);

 private:
  void SearchPlayer(Transform* t);
};

}  // namespace swell
