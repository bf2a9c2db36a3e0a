#pragma once
// Shows the marks of the player's runner (the disc under its feet, the arrow
// over its head) during the race only: hidden over the title and the shop,
// shown from the ready phase, hidden for good once the runner goes into water:
// at Hide (scene data calls it as the runner drops through a water's surface)
// or when it meets a sinking trigger.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "race/runner/player.h"

namespace swell {

template <class T>
class TypeBuilder;

class RunnerMarker : public Behaviour {
 public:
  std::vector<Ref<GameObject>> parts;
  Ref<Player> runner;

  void Start() override;
  void LateUpdate() override;

  bool Shown() const { return shown_; }
  void Hide();

  static void Describe(TypeBuilder<RunnerMarker>& t);

 private:
  void Show(bool on);

  bool shown_ = false;
  bool ready_ = false;
  bool inWater_ = false;
};

}  // namespace swell
