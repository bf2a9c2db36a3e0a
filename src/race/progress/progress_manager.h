#pragma once
// The race progress bar: a slider for the player's runner from its start line
// to the goal, and an icon per computer runner sliding along the bar. Shown
// from the start to the end of the player's run; the final value is saved.
#include <vector>

#include "foundation/save/save_id.h"
#include "foundation/singleton/singleton_behaviour.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace swell {

class Component;
template <class T>
class TypeBuilder;

class ProgressManager : public SingletonBehaviour<ProgressManager> {
 public:
  static constexpr float SLIDER_WIDTH = 600.0f;
  static constexpr float SLIDER_HALF_WIDTH = 300.0f;

  void SetStartZ(float z) { startZ = z; }
  void SetGoalZ(float z) { goalZ = z; }
  // The runners are followed by their position only: any component of the
  // runner's object will do (the runners pass themselves).
  void SetMyPlayer(const Component* p);
  void AddPlayer(const Component* p);

  void Start() override;
  void Update() override;

  float StartZ() const { return startZ; }
  float GoalZ() const { return goalZ; }
  const std::vector<Ref<Image>>& Icons() const { return icons; }

  static void Describe(TypeBuilder<ProgressManager>& t);

 private:
  float startZ = 0;
  float goalZ = 0;
  Ref<Slider> slider;
  Ref<Image> icon;
  SaveID scoreID = SaveID::None;
  Ref<Component> myPlayer;
  std::vector<Ref<Component>> players;
  std::vector<Ref<Image>> icons;
};

}  // namespace swell
