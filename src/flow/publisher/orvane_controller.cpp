/*
 * Forwards game callbacks to the analytics layer. Each finish report exists in two forms: the one
 * without arguments reads the saved score and passes it to the one that takes a score, which makes
 * the report.
 */
#include "flow/publisher/orvane_controller.h"

#include <string>

#include "foundation/save/save_util.h"
#include "platform/core/type_registry.h"
#include "platform/device/analytics.h"

namespace swell {

void OrvaneController::OnGameStarted() {
  // The stored level is sent as it is, zero-based, so a game with nothing saved reports "0".
  Analytics::ReportLevelStart(std::to_string(SaveUtil::LoadInt(levelID, 0)));
}

// Passes no completion flag, unlike the completed and failed reports, which send true and false.
void OrvaneController::OnGameFinished(float score) {
  Analytics::ReportLevelFinish(score);
}
void OrvaneController::OnGameFinished() {
  OnGameFinished(StoredScore());
}

void OrvaneController::OnGameCompleted(float score) {
  Analytics::ReportLevelFinish(true, score);
}
void OrvaneController::OnGameCompleted() {
  OnGameCompleted(StoredScore());
}

void OrvaneController::OnGameFailed(float score) {
  Analytics::ReportLevelFinish(false, score);
}
void OrvaneController::OnGameFailed() {
  OnGameFailed(StoredScore());
}

// Gives 0 when no score has been saved, so the score must be stored before a form without
// arguments is called.
float OrvaneController::StoredScore() const {
  return SaveUtil::LoadFloat(scoreID, 0.0f);
}

void OrvaneController::Describe(TypeBuilder<OrvaneController>& t) {
  using Self = OrvaneController;
  // Both overloads share one operation name, and the casts are needed because the address of an
  // overloaded method is ambiguous without them.
  t.Field("levelID", &Self::levelID)
      .Field("scoreID", &Self::scoreID)
      .Op("OnGameStarted", &Self::OnGameStarted)
      .Op("OnGameFinished", static_cast<void (Self::*)()>(&Self::OnGameFinished))
      .Op("OnGameFinished", static_cast<void (Self::*)(float)>(&Self::OnGameFinished))
      .Op("OnGameCompleted", static_cast<void (Self::*)()>(&Self::OnGameCompleted))
      .Op("OnGameCompleted", static_cast<void (Self::*)(float)>(&Self::OnGameCompleted))
      .Op("OnGameFailed", static_cast<void (Self::*)()>(&Self::OnGameFailed))
      .Op("OnGameFailed", static_cast<void (Self::*)(float)>(&Self::OnGameFailed));
}

}  // namespace swell
