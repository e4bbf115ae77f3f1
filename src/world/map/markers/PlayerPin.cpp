#include "world/map/markers/PlayerPin.h"

#include <cmath>
#include <numbers>

#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "engine/animation/Pose.h"
#include "engine/render/Renderer.h"
#include "engine/render/View.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "hud/GenericHudManager.h"
#include "ui/widgets/avatars/AsyncAvatar.h"
#include "world/map/city/WonderMapPresenter.h"
#include "world/map/location/LocationController.h"
#include "world/map/markers/LevelMarkerController.h"

namespace QFN {
namespace {

/// Neighbours come into view as the map loads them: the pin looks again every so many frames.
constexpr int FramesBetweenLooks = 15;
/// The pin hops: it keeps this share of its size clear all round.
constexpr float Margin = 0.12f;
/// The share of its size that another lean must leave clear beyond the present one for the pin to turn to it.
constexpr float Steadiness = 0.05f;

[[nodiscard]] Rect OnScreen(const Node& node) {
    return System<Renderer>().ViewOf(node).ScreenBounds(node.LocalRect(), node.WorldMatrix());
}

/// Where the node stands on the screen once its motions are at rest.
[[nodiscard]] Rect RestingOnScreen(const Node& node) {
    return System<Renderer>().ViewOf(node).ScreenBounds(node.LocalRect(), Pose::RestingWorldMatrix(node));
}

[[nodiscard]] float OverlapArea(const Rect& a, std::span<const Rect> others) {
    float area = 0;
    for (const Rect& other : others) {
        const Vec2 low = glm::max(a.Min(), other.Min()), high = glm::min(a.Max(), other.Max());
        if (high.x > low.x && high.y > low.y) area += (high.x - low.x) * (high.y - low.y);
    }
    return area;
}

}  // namespace

void PlayerPin::Describe(TypeBuilder<PlayerPin>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_avatar, _lean);
}

void PlayerPin::InitWithContextInternal(IContext& context) {
    _accountManager = context.Link<IAccountManager>();
    _hud = context.TryResolve<GenericHudManager>();
}

void PlayerPin::OnEnable() {
    LazyInit();
    if (_lean && _leanAngle == 0) _uprightAt = _lean->Position();
    Refresh();
    LeanClear();
}

// The profile tells no one of a new picture: the pin looks each frame, which costs a comparison of two short texts.
void PlayerPin::Update() {
    Refresh();
    if (--_framesToLook <= 0) LeanClear();
}

void PlayerPin::Refresh() {
    if (!_accountManager || !_avatar) return;
    const std::string& avatar = _accountManager->Profile().Avatar();
    if (_shown && avatar == _shownAvatar) return;
    _shown = true;
    _shownAvatar = avatar;
    // The player's own picture, without the flag that tells other players apart.
    _avatar->SetupAvatar(avatar);
}

void PlayerPin::SetLean(float degrees) {
    _leanAngle = degrees;
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const float c = std::cos(radians), s = std::sin(radians);
    // The tip stays on its marker, as far from the middle as when upright.
    _lean->SetPosition(Vec2(_uprightAt.x * c - _uprightAt.y * s, _uprightAt.x * s + _uprightAt.y * c));
    _lean->SetRotation(degrees);
}

void PlayerPin::LeanClear() {
    _framesToLook = FramesBetweenLooks;
    if (!_lean) return;
    const std::vector<Rect> neighbours = Neighbours();
    const std::vector<Rect> hud = _hud ? _hud->CoveredScreenAreas() : std::vector<Rect>{};
    // The first lean, the nearest to upright first, that lies under no part of the HUD at rest and keeps the neighbours
    // in sight through the whole hop, else at rest; else the one that lies least under the HUD, and then hides least.
    // The pin is judged where it rests, wherever in its hop it is, and keeps its lean unless another is clearly
    // better: the HUD's buttons and the neighbours move a little in their own motions, which is no reason to turn.
    struct Key {
        float underHud = 0;
        bool hopHides = false;
        bool hides = false;
        bool hopUnderHud = false;
        float hiding = 0;
    };
    const auto keyOf = [&](float lean) {
        SetLean(lean);
        const Rect head = RestingOnScreen(GetNode());
        const Vec2 margin = head.Size() * Margin;
        const Rect hop = Rect::FromMinMax(head.Min() - margin, head.Max() + margin);
        const float hiding = OverlapArea(head, neighbours);
        return Key{OverlapArea(head, hud), OverlapArea(hop, neighbours) > 0, hiding > 0, OverlapArea(hop, hud) > 0,
                   hiding};
    };
    const float present = _leanAngle;
    SetLean(0);
    const Rect upright = RestingOnScreen(GetNode());
    const float tolerance = upright.width * upright.height * Steadiness;
    const Key kept = keyOf(present);
    const auto better = [&](const Key& a, const Key& b) {
        if (std::abs(a.underHud - b.underHud) > tolerance) return a.underHud < b.underHud;
        if (a.hopHides != b.hopHides) return !a.hopHides;
        if (a.hides != b.hides) return !a.hides;
        if (a.hopUnderHud != b.hopUnderHud) return !a.hopUnderHud;
        return b.hiding - a.hiding > tolerance;
    };
    std::optional<Key> best;
    float chosen = 0;
    for (const float lean : Leans) {
        const Key key = keyOf(lean);
        if (!best || better(key, *best)) best = key, chosen = lean;
        if (key.underHud == 0 && !key.hopHides && !key.hides && !key.hopUnderHud) break;
    }
    if (!better(*best, kept)) chosen = present;
    SetLean(chosen);
}

std::vector<Rect> PlayerPin::Neighbours() const {
    std::vector<Rect> rects;
    const auto* own = GetNode().GetInParents<LevelMarkerController>();
    auto* location = GetNode().GetInParents<LocationController>();
    if (!location) return rects;
    for (const LevelMarkerController* marker : location->GetNode().GetAllInChildren<LevelMarkerController>()) {
        if (marker != own) rects.push_back(OnScreen(marker->GetNode()));
    }
    // What a wonder's card offers: its buttons and the panel of what each tier still needs.
    for (WonderMapView* wonder : location->GetNode().GetAllInChildren<WonderMapView>()) {
        wonder->GetNode().ForEachInTree([&](Node& part) {
            if (part.IsActiveInTree() && (part.name == "button" || part.name == "build" || part.name == "panel"))
                rects.push_back(OnScreen(part));
        });
    }
    return rects;
}

}  // namespace QFN
