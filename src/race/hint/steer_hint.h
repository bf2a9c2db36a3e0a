#pragma once
// Teaching the steering: a hand swinging left and right with "DRAG TO STEER".
// It shows from GO on the player's first levels until the first sideways drag,
// and again whenever the player's runner is knocked down twice by obstacles
// with no sideways drag in between; the next sideways drag hides it, as does
// the end of the race. Traced as `hint` (kind "steer", show).
#include "foundation/save/save_id.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace swell {

template <class T>
class TypeBuilder;
class MyPlayer;

class SteerHint : public Behaviour {
 public:
  Ref<GameObject> hint;  // the hand and the words
  Ref<Transform> hand;   // swings while shown
  Ref<MyPlayer> player;
  SaveID levelID = SaveID::Level;
  int firstLevels = 2;    // stored levels 0 .. firstLevels-1 show it from GO
  int knockDowns = 2;     // knock-downs without a sideways drag that bring it back
  float dragPixels = 12;  // how far sideways a touch moves to count as a drag
  float swing = 90;       // the hand's travel each way, in UI units
  float swingSeconds = 0.7f;

  void Start() override;
  void Update() override;

  bool Shown() const { return shown_; }

  static void Describe(TypeBuilder<SteerHint>& t);

 private:
  void Show(bool show);

  bool racing_ = false;
  bool shown_ = false;
  float touchStartX_ = 0;
  int knocksAtDrag_ = 0;
};

}  // namespace swell
