#include "world/map/markers/PlayerPin.h"

#include <numbers>

#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "engine/runtime/TypeBuilder.h"
#include "ui/widgets/avatars/AsyncAvatar.h"
#include "world/map/city/WonderMapPresenter.h"
#include "world/map/location/LocationController.h"
#include "world/map/markers/LevelMarkerController.h"

namespace QFN {
namespace {

/// Neighbours come into view as the map loads them: the pin looks again every so many frames.
constexpr int FramesBetweenLooks = 15;
/// The pin hops, and may be looked at anywhere in its hop: it keeps this share of its size clear all round.
constexpr float Margin = 0.12f;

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

void PlayerPin::InitWithContextInternal(IContext& context) { _accountManager = context.TryResolve<IAccountManager>(); }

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
    // The first lean that keeps clear through the whole hop, else the first that is clear at rest, else the one that
    // hides least.
    std::optional<float> clearInHop, clearAtRest;
    float leastHiding = 0, leastOverlap = std::numeric_limits<float>::max();
    for (const float lean : Leans) {
        SetLean(lean);
        const Rect head = GetNode().WorldRect();
        const Vec2 margin = head.Size() * Margin;
        if (OverlapArea(Rect::FromMinMax(head.Min() - margin, head.Max() + margin), neighbours) == 0) {
            clearInHop = lean;
            break;
        }
        const float overlap = OverlapArea(head, neighbours);
        if (overlap == 0 && !clearAtRest) clearAtRest = lean;
        if (overlap < leastOverlap) leastHiding = lean, leastOverlap = overlap;
    }
    SetLean(clearInHop.value_or(clearAtRest.value_or(leastHiding)));
}

std::vector<Rect> PlayerPin::Neighbours() const {
    std::vector<Rect> rects;
    const auto* own = GetNode().GetInParents<LevelMarkerController>();
    auto* location = GetNode().GetInParents<LocationController>();
    if (!location) return rects;
    for (const LevelMarkerController* marker : location->GetNode().GetAllInChildren<LevelMarkerController>()) {
        if (marker != own) rects.push_back(marker->GetNode().WorldRect());
    }
    // What a wonder's card offers: its buttons and the panel of what each tier still needs.
    for (WonderMapView* wonder : location->GetNode().GetAllInChildren<WonderMapView>()) {
        wonder->GetNode().ForEachInTree([&](Node& part) {
            if (part.IsActiveInTree() && (part.name == "button" || part.name == "build" || part.name == "panel"))
                rects.push_back(part.WorldRect());
        });
    }
    return rects;
}

}  // namespace QFN
