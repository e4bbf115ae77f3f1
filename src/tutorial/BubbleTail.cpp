#include "tutorial/BubbleTail.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

namespace QFN {

namespace {

/// How far the tail may lean from straight out of its edge, in degrees.
constexpr float MostLean = 55;

/// The turn, in degrees, that takes a tail pointing down to point along `direction`.
float TurnTowards(Vec2 direction) { return glm::degrees(std::atan2(direction.x, -direction.y)); }

}  // namespace

void PointTheTailAt(Node& bubble, Vec2 screen) {
    Node* tail = bubble.Find("tail");
    const std::optional<Vec2> at = Screen::ToLocal(bubble, screen);
    if (!tail || !at) return;
    const Rect box = bubble.LocalRect();
    const Vec2 size = tail->Size();
    if (box.width <= 0 || box.height <= 0 || size.x <= 0 || size.y <= 0) return;
    // Its base lies a little inside the edge, so that no seam shows between them, and a tail's width from the
    // corners, which are round.
    const float inside = std::min(4.0f, size.y / 4), corner = size.x;
    const auto along = [](float want, float low, float high) {
        return low <= high ? std::clamp(want, low, high) : (low + high) / 2;
    };
    const Vec2 away = *at - glm::clamp(*at, box.Min(), box.Max());
    Vec2 base, out;
    if (std::abs(away.y) >= std::abs(away.x)) {
        // Below or above the bubble, or inside it, where it points down as drawn.
        out = {0, away.y > 0 ? 1.0f : -1.0f};
        base = {along(at->x, box.x + corner, box.Max().x - corner), out.y > 0 ? box.Max().y - inside : box.y + inside};
    } else {
        out = {away.x > 0 ? 1.0f : -1.0f, 0};
        base = {out.x > 0 ? box.Max().x - inside : box.x + inside, along(at->y, box.y + corner, box.Max().y - corner)};
    }
    const float straight = TurnTowards(out);
    float lean = *at == base ? 0 : TurnTowards(*at - base) - straight;
    lean = std::clamp(std::remainder(lean, 360.0f), -MostLean, MostLean);
    // A leaning tail turns about the middle of its base, whose far corner swings out of the edge by half its width
    // times the lean's sine: the base sinks that much into the bubble, which covers it, or that corner would stick out
    // beside the tip and point the other way.
    base -= out * (size.x / 2 * std::abs(std::sin(glm::radians(lean))));
    tail->SetPivot({0.5f, 1.0f});
    tail->SetLocalPosition(base);
    tail->SetRotation(straight + lean);
}

}  // namespace QFN
