#pragma once
// The race progress bar: a slider for the player's runner from its start line
// to the goal, and an icon per runner sliding along the bar: one per computer
// runner below it, showing its skin's icon, and, when `myIcon` is set, a
// larger outlined one for the player's runner on the bar. Every icon stays
// within the bar's ends from 0 % to 100 %. Shown from the start to the end of
// the player's run; the final value is saved.
#include <vector>

#include "foundation/save/save_id.h"
#include "foundation/singleton/singleton_behaviour.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace swell {

class Component;
class Sprite;
template <class T>
class TypeBuilder;

class ProgressManager : public SingletonBehaviour<ProgressManager> {
 public:
  static constexpr float SLIDER_WIDTH = 600.0f;
  static constexpr float SLIDER_HALF_WIDTH = 300.0f;

  void SetStartZ(float z) { startZ = z; }
  void SetGoalZ(float z) { goalZ = z; }
  // The runners are followed by their position only: any component of the
  // runner's object will do (the runners pass themselves), with the icon of
  // the skin they wear.
  void SetMyPlayer(const Component* p, Sprite* skinIcon = nullptr);
  void AddPlayer(const Component* p, Sprite* skinIcon = nullptr);
  // A registered runner dressed again shows its new skin's icon.
  void ShowSkinIcon(const Component* p, Sprite* skinIcon);

  void Start() override;
  void Update() override;

  float StartZ() const { return startZ; }
  float GoalZ() const { return goalZ; }
  const std::vector<Ref<Image>>& Icons() const { return icons; }
  Image* MyIcon() const { return myIcon.Get(); }
  // The local x of an icon `halfWidth` wide at progress `p`, held within the bar.
  static float IconX(float p, float halfWidth);

  static void Describe(TypeBuilder<ProgressManager>& t);

 private:
  float startZ = 0;
  float goalZ = 0;
  Ref<Slider> slider;
  Ref<Image> icon;
  Ref<Image> myIcon;      // the player's marker on the bar (its outline)
  Ref<Image> myIconFace;  // inside it, the player's skin
  SaveID scoreID = SaveID::None;
  Ref<Component> myPlayer;
  std::vector<Ref<Component>> players;
  std::vector<Ref<Image>> icons;

  // How far along the course `runner` is: 0 at the start line, 1 at the goal.
  float ProgressOf(const Component& runner) const;
  float HalfWidth(const Image& image) const;
};

}  // namespace swell
