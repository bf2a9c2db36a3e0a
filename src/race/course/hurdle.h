#pragma once
// A hurdle that tips over about its x axis and bounces as it lands, when an
// editor-configured callback list (an obstacle's HitEvent) calls Hit.
#include "platform/core/component.h"

namespace swell {

template <class T>
class TypeBuilder;

class Hurdle : public Behaviour {
 public:
  void Hit();

  static void Describe(TypeBuilder<Hurdle>& t);
};

}  // namespace swell
