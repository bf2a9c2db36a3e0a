#pragma once
// Clips everything below its object to its rectangle, for drawing and for the
// pointer (a scroll view's viewport carries one).
#include "platform/core/component.h"

namespace swell {

class RectMask2D : public Behaviour {};

}  // namespace swell
