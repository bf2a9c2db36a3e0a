#pragma once
// Reports level start and level finish to the publisher's analytics service:
// the start with the stored level as text, the finish with a score (given, or
// the stored race score), in its plain form or with a completion flag.
#include "foundation/save/save_id.h"
#include "platform/core/component.h"

namespace swell {

template <class T>
class TypeBuilder;

class OrvaneController : public Behaviour {
 public:
  SaveID levelID = SaveID::Level;
  SaveID scoreID = SaveID::Score;

  void OnGameStarted();
  void OnGameFinished(float score);
  void OnGameFinished();
  void OnGameCompleted(float score);
  void OnGameCompleted();
  void OnGameFailed(float score);
  void OnGameFailed();

  static void Describe(TypeBuilder<OrvaneController>& t);

 private:
  float StoredScore() const;
};

}  // namespace swell
