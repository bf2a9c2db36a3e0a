#pragma once
// A computer-controlled runner. Instead of a finger it has a lane chooser:
// every running frame it splits its course's sideways range into 11 lanes
// half a unit apart, looks down each lane for "Terrain" ground (beside it and
// 2 units ahead) and along each lane for pickups and obstacles, scores the
// lanes, takes the best lane with ground and eases sideways towards it.
#include <array>
#include <utility>

#include "race/course/course_object_kind.h"
#include "race/runner/player.h"

namespace swell {

class CPUPlayer : public Player {
 public:
  static constexpr int RAY_COUNT = 11;

  void Start() override;
  void Update() override;

  // The lane chosen last (0 = leftmost, towards -x) and its sideways offset from the start x.
  int PrevLane() const { return prevX; }
  float TargetOffset() const { return x; }
  // This frame's score of lane k, staying point included.
  int LaneScore(int k) const { return scores[static_cast<size_t>(k)]; }
  bool LaneUsable(int k) const { return grounds[static_cast<size_t>(k)]; }

 private:
  static constexpr int RAY_COUNT_HALF = 5;
  static constexpr int SCORE_ITEM = 500;
  static constexpr int SCORE_COIN = 495;
  static constexpr int SCORE_OBSTACLE = -1000;
  static constexpr int SCORE_WATER = -2147483647 - 1;
  static constexpr float MOVE_LEAP_RATE = 10;
  static constexpr float GROUND_RAY_DISTANCE = 10;
  static constexpr float GROUND_RAY_HEIGHT = 3;
  static constexpr float FORWARD_RAY_DISTANCE = 10;
  static constexpr float FORWARD_RAY_HEIGHT = 1;
  static constexpr float LANE_WIDTH = 0.5f;
  static constexpr float GROUND_RAY_RADIUS = 0.1f;
  static constexpr float GROUND_RAY_AHEAD = 2;
  static constexpr float FORWARD_RAY_RADIUS = 0.25f;
  static constexpr float FORWARD_RAY_BACK = 0.75f;

  // Lane-indexed tables: made once, refilled every frame, so a frame allocates nothing.
  template <class T>
  using LaneMap = std::array<T, RAY_COUNT>;

  void SearchGround();
  void SearchForward();
  // Orders `scores` into `sortedScores`, highest first; equal scores keep lane order.
  void SortScores();
  float LaneOffset(int k) const { return static_cast<float>(k - RAY_COUNT_HALF) * LANE_WIDTH; }
  // The base score of a lane whose look-ahead meets a course object of `kind`.
  static int ScoreOf(CourseObjectKind kind);

  // The lane probes of one search lie in one box each, so they share one lookup.
  CastArea groundArea;
  CastArea forwardArea;
  Ray gRay;
  Ray fRay;
  LayerMask defaultMask;
  LaneMap<bool> grounds{};
  LaneMap<int> scores{};
  LaneMap<std::pair<int, int>> sortedScores{};
  int prevX = 0;
  float x = 0;
  bool sizeGround = false;
  bool forwardGround = false;
  LaneMap<bool> bools{};
  int score = 0;
  RaycastHitInfo castHit;
};

}  // namespace swell
