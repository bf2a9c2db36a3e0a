/*
 * Shuffles the offsets in place at Start and then lines the children up by them, one offset per
 * child.
 */
#include "race/course/shuffle_children_placementor.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"

namespace swell {

void ShuffleChildrenPlacementor::Shuffle(std::vector<float>& array) {
  // The signed cast makes an empty list start at -1, so empty and one-element lists skip the loop.
  for (int j = static_cast<int>(array.size()) - 1; j >= 1; --j) {
    // The upper bound has to be exclusive: with three offsets j starts at 2 and k is 0, 1 or 2.
    // Drawing j itself leaves that entry in place.
    const int k = Random::Range(0, j + 1);
    std::swap(array[j], array[k]);
  }
}

void ShuffleChildrenPlacementor::Start() {
  Shuffle(poses);
  const Vec3 origin = transform().position();
  const int placed = std::min(transform().childCount(), static_cast<int>(poses.size()));
  for (int i = 0; i < placed; ++i) {
    // The whole position is replaced, so a child's own y and z are lost: origin (0, 0, 50) and
    // offset -2 give (-2, 0, 50).
    transform().GetChild(i)->SetPosition(origin + Vec3(1, 0, 0) * poses[i]);
  }
}

namespace {
void CheckShuffle(const ShuffleChildrenPlacementor& shuffle, AuthoringProblems& problems) {
  const int children = shuffle.transform().childCount();
  if (children > static_cast<int>(shuffle.poses.size())) {
    problems.push_back({"poses", std::to_string(children) + " children but only " +
                                     std::to_string(shuffle.poses.size()) +
                                     " offsets; the extra children would stay where they are"});
  }
}
}  // namespace

void ShuffleChildrenPlacementor::Describe(TypeBuilder<ShuffleChildrenPlacementor>& t) {
  t.Check(&CheckShuffle).Field("poses", &ShuffleChildrenPlacementor::poses);
}

}  // namespace swell
