/*
 * Steers a computer runner by scoring lanes afresh each running frame. SearchGround marks the
 * lanes with footing, SearchForward scores those lanes by what lies ahead, and SortScores ranks
 * them. Update takes the best usable lane and eases towards it while stepping forward. The order
 * matters: the forward search reads the ground result, and both read `pos`, which must be
 * refreshed first.
 */
#include "race/runner/cpu_player.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "platform/core/time.h"
#include "race/progress/progress_manager.h"

namespace swell {

void CPUPlayer::Start() {
  Player::Start();
  defaultMask = LayerMask::GetMask({"Default"});
  // The directions stay fixed from here on; the searches move only the origins.
  gRay.direction = Vec3(0, -1, 0);
  fRay.direction = Vec3(0, 0, 1);
  if (ProgressManager* progress = ProgressManager::Instance())
    progress->AddPlayer(this, Worn() != nullptr ? Worn()->Sprite() : nullptr);
}

void CPUPlayer::Update() {
  CountDownInvincible();
  if (!isRun()) return;
  pos = transform().position();
  SearchGround();
  SearchForward();
  // The lane already held gets one point to break ties. If all lanes score 0 and the runner holds
  // lane 7, that lane wins with 1; without the point, the stable sort would send it to lane 0.
  scores[static_cast<size_t>(prevX)] += 1;
  SortScores();
  // When no lane has ground, the loop ends without a choice and the previous lane and offset
  // remain the target.
  for (const auto& [lane, laneScore] : sortedScores) {
    if (!grounds[static_cast<size_t>(lane)]) continue;
    prevX = lane;
    x = LaneOffset(lane);
    break;
  }
  const float currentX = pos.x;
  ForwardStep(pos, 1.0f, &groundArea);  // gathered on the terrain layer, lanes and step included
  // The easing starts from the x held before the forward step. At a frame time of 0.02 s the
  // factor is 0.2, so a gap of 1 unit closes by 0.2.
  pos.x = Lerp(currentX, initPosX + x, Time::deltaTime() * MOVE_LEAP_RATE);
  MoveBody();
}

namespace {
// Room around an area so that rounding never pushes a probe outside it.
constexpr float kAreaMargin = 0.01f;
}  // namespace

void CPUPlayer::SearchGround() {
  grounds.fill(false);
  const float reach = GROUND_RAY_RADIUS + kAreaMargin;
  const float top = pos.y + GROUND_RAY_HEIGHT;
  // The box must enclose both probes of all lanes over their full length, radius included. A
  // change to a probe's origin, length or radius has to be matched here, or ground outside the box
  // would be missed.
  groundArea.Gather(Vec3(initPosX + LaneOffset(0) - reach, top - GROUND_RAY_DISTANCE - 0.1f - reach,
                         pos.z - reach),
                    Vec3(initPosX + LaneOffset(RAY_COUNT - 1) + reach, top + reach,
                         pos.z + GROUND_RAY_AHEAD + reach),
                    terrainMask);
  // Both probes of every lane in one row: lane k's ahead probe at 2k, its side one at 2k + 1.
  std::array<CastQuery, 2 * RAY_COUNT> probes;
  probes.fill(
      {gRay.origin, gRay.direction, GROUND_RAY_DISTANCE + 0.1f, GROUND_RAY_RADIUS, terrainMask});
  for (int k = 0; k < RAY_COUNT; ++k) {
    const float lateral = initPosX + LaneOffset(k);
    gRay.origin = Vec3(lateral, top, pos.z + GROUND_RAY_AHEAD);
    probes[static_cast<size_t>(2 * k)].origin = gRay.origin;
    gRay.origin = Vec3(lateral, top, pos.z);
    probes[static_cast<size_t>(2 * k + 1)].origin = gRay.origin;
  }
  std::array<bool, 2 * RAY_COUNT> hits;
  groundArea.CastHits(probes, hits);
  for (size_t k = 0; k < RAY_COUNT; ++k) {
    forwardGround = hits[2 * k];
    sizeGround = hits[2 * k + 1];
    bools[k] = forwardGround && sizeGround;
  }
  // A lane needs footing on both sides too, so a gap in lane 4 also rules out 3 and 5. The outer
  // lanes stand in for their absent neighbour. This is a second pass because it needs lane k + 1
  // already filled in.
  for (int k = 0; k < RAY_COUNT; ++k) {
    grounds[static_cast<size_t>(k)] = bools[static_cast<size_t>(std::max(0, k - 1))] &&
                                      bools[static_cast<size_t>(k)] &&
                                      bools[static_cast<size_t>(std::min(RAY_COUNT - 1, k + 1))];
  }
}

void CPUPlayer::SearchForward() {
  scores.fill(0);
  const float reach = FORWARD_RAY_RADIUS + kAreaMargin;
  const float height = pos.y + FORWARD_RAY_HEIGHT;
  const float back = pos.z - FORWARD_RAY_BACK;
  const float side = static_cast<float>(RAY_COUNT_HALF) * LANE_WIDTH + reach;
  forwardArea.Gather(Vec3(initPosX - side, height - reach, back - reach),
                     Vec3(initPosX + side, height + reach, back + FORWARD_RAY_DISTANCE + reach),
                     defaultMask);
  // The lanes with ground are probed in one row; the others score as water.
  LaneMap<CastQuery> probes;
  // Maps each packed probe back to its lane: if lanes 0 and 1 lack ground, probe 0 belongs to lane
  // 2.
  LaneMap<size_t> probed;
  size_t count = 0;
  for (int i = -RAY_COUNT_HALF; i <= RAY_COUNT_HALF; ++i) {
    const size_t k = static_cast<size_t>(i + RAY_COUNT_HALF);
    if (!grounds[k]) {
      scores[k] = SCORE_WATER;
      continue;
    }
    // The cast starts 0.75 behind the runner, so hit distances are measured from there and not
    // from the runner itself.
    fRay.origin = Vec3(initPosX + static_cast<float>(i) * LANE_WIDTH, height, back);
    probes[count] = {fRay.origin, fRay.direction, FORWARD_RAY_DISTANCE, FORWARD_RAY_RADIUS,
                     defaultMask};
    probed[count++] = k;
  }
  LaneMap<RaycastHitInfo> hits;
  forwardArea.Cast(std::span(probes.data(), count), std::span(hits.data(), count));
  for (size_t j = 0; j < count; ++j) {
    castHit = hits[j];
    // At distance 4 a coin scores 475, an item 480 and an obstacle -980. A coin at 4 therefore
    // beats an item at 6, which scores 470. An empty lane keeps 0 and so ranks above an obstacle.
    score = ScoreOf(CourseObjectKindOf(castHit.collider));
    if (score != 0) {
      // Nearer pickups score higher, farther obstacles hurt less.
      score += static_cast<int>(std::trunc((score > 0 ? -5.0f : 5.0f) * castHit.distance));
    }
    scores[probed[j]] = score;
  }
}

int CPUPlayer::ScoreOf(CourseObjectKind kind) {
  switch (kind) {
    case CourseObjectKind::Obstacle:
      return SCORE_OBSTACLE;
    case CourseObjectKind::Coin:
      return SCORE_COIN;
    case CourseObjectKind::Item:
      return SCORE_ITEM;
    case CourseObjectKind::Water:  // water lies off the look-ahead's layer: it is missing ground
    case CourseObjectKind::Nothing:
      return 0;
  }
  return 0;
}

void CPUPlayer::SortScores() {
  for (int k = 0; k < RAY_COUNT; ++k) {
    sortedScores[static_cast<size_t>(k)] = {k, scores[static_cast<size_t>(k)]};
  }
  // Insertion sort: stable, and free of the temporary buffer std::stable_sort may allocate.
  for (size_t i = 1; i < sortedScores.size(); ++i) {
    const auto entry = sortedScores[i];
    size_t j = i;
    // The strict comparison stops at equal scores, which keeps the lower lane first.
    for (; j > 0 && sortedScores[j - 1].second < entry.second; --j) {
      sortedScores[j] = sortedScores[j - 1];
    }
    sortedScores[j] = entry;
  }
}

}  // namespace swell
