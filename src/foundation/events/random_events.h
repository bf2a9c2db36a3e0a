#pragma once
// Components that fire one of several lists, chosen at random.
// RandomEvent: one of `Events`, uniformly, at once.
// ProbabilityEvent: one of `elements`, by weight, after that element's delay
// (unscaled). Before its first frame it turns the weights into running totals
// in place; a draw goes to the first element whose total is at least the draw.
#include <vector>

#include "platform/core/callback_list.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"

namespace swell {

template <class T>
class TypeBuilder;

class RandomEvent : public Behaviour {
 public:
  bool playOnAwake = true;
  std::vector<CallbackList> Events;

  void Start() override;
  void Play();
  static void Describe(TypeBuilder<RandomEvent>& t);
};

struct ProbabilityElement {
  float weight = 0;
  float delay = 0;  // seconds
  CallbackList Event;

  static void Describe(RecordFields<ProbabilityElement>& f) {
    f("weight", &ProbabilityElement::weight)("delay", &ProbabilityElement::delay)(
        "Event", &ProbabilityElement::Event);
  }
};

class ProbabilityEvent : public Behaviour {
 public:
  bool playOnAwake = true;
  std::vector<ProbabilityElement> elements;
  float sumWeight = 0;
  float value = 0;  // the last draw, scaled by sumWeight

  void Start() override;
  void Play();
  // The element a draw of `v` goes to, or -1 when none qualifies.
  int Pick(float v) const;
  static void Describe(TypeBuilder<ProbabilityEvent>& t);
};

}  // namespace swell
