#pragma once
// The result panels' lines: the player's place in the race ("1st", "2nd",
// "3rd", ...; none on a fail by sinking, which never finishes) and the race's coins: earned on the
// win panel ("+7 COINS"), lost on the fail panel ("-7 COINS", nothing without coins). The panel is
// activated when the result is in, so both are read when the label wakes,
// before the panel's own components take the level's coins for the replay.
#include <string>

#include "platform/core/component.h"

namespace swell {

template <class T>
class TypeBuilder;
class RichText;

// 1 for a won race; otherwise 1 + the runners further along the course than
// the player's runner, and at least 2. 0 when the scene has no player's runner.
int RankOfMyPlayer(bool completed);
// "1st", "2nd", "3rd", "4th", ..., "11th", "12th", "13th", "21st", ...
std::string OrdinalText(int rank);

class RaceResultLabel : public Behaviour {
 public:
  void Awake() override;
  static void Describe(TypeBuilder<RaceResultLabel>& t);

 private:
  Ref<RichText> rankText;
  Ref<RichText> coinsText;
  bool completed = true;
};

}  // namespace swell
