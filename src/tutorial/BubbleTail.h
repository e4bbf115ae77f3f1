// Where a lesson's bubble points.
#pragma once

#include "base/Math.h"

namespace QFN {

class Node;

/// Turns a bubble's tail, its child `tail` that the template draws pointing down from the bubble's bottom edge, to a
/// point on the screen, in pixels: the tail leaves the edge that faces the point, as near to it as the bubble's rounded
/// corners let it, and leans towards it. A bubble stands where it hides nothing, which is seldom right over what it
/// speaks of or its speaker. A bubble without a tail is left as it is.
void PointTheTailAt(Node& bubble, Vec2 screen);

}  // namespace QFN
