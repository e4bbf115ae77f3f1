#include "tutorial/SpeakerStand.h"

#include "engine/render/Renderer.h"
#include "engine/render/View.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "ui/hud/GenericHudManager.h"
#include "ui/widgets/timers/ClockCountdownText.h"
#include "world/map/city/WonderMapPresenter.h"
#include "world/map/markers/LevelMarkerController.h"
#include "world/map/markers/PlayerPin.h"
#include "world/map/screen/MapScreenViewPresenter.h"

namespace QFN {
namespace {

/// The captain's height, and how far above his feet a bubble begins, in the template's units.
constexpr float CaptainHeight = 340, BubbleRise = 350;
/// Room left on either side of the speaker, as a share of the window's height.
constexpr float Gap = 0.02f;
/// The map scrolls and loads its levels in a lesson's first frames: a speaker in a tall window looks again this often.
constexpr int FramesBetweenLooks = 15;
/// The sizes a speaker in a tall window may shrink to, largest first, and the heights his feet may stand at, as
/// shares of the window's height.
constexpr std::array TallScales{1.0f, 0.9f, 0.8f, 0.7f, 0.6f};
constexpr float FootStep = 0.02f;

[[nodiscard]] Rect OnScreen(const Node& node) {
    return System<Renderer>().ViewOf(node).ScreenBounds(node.LocalRect(), node.WorldMatrix());
}

/// The node with all that it draws, as a bubble's tail and its last line hang out of its panel.
[[nodiscard]] Rect DrawnWithPieces(Node& node) {
    Rect all = OnScreen(node);
    node.ForEachInTree(
        [&](Node& piece) {
            const Rect drawn = OnScreen(piece);
            if (drawn.width > 0 && drawn.height > 0)
                all = Rect::FromMinMax(glm::min(all.Min(), drawn.Min()), glm::max(all.Max(), drawn.Max()));
        },
        false);
    return all;
}

[[nodiscard]] float OverlapArea(std::span<const Rect> parts, std::span<const Rect> others) {
    float area = 0;
    for (const Rect& part : parts) {
        for (const Rect& other : others) {
            const Rect both = Intersection(part, other);
            if (both.width > 0 && both.height > 0) area += both.width * both.height;
        }
    }
    return area;
}

}  // namespace

void SpeakerStand::Describe(TypeBuilder<SpeakerStand>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_captain, _foot, _keepClearOf);
    type.Optional({"_keepClearOf"});
}

void SpeakerStand::InitWithContextInternal(IContext& context) { _hud = context.TryResolve<GenericHudManager>(); }

void SpeakerStand::OnEnable() {
    LazyInit();
    _stoodFor = {};
    Stand();
}

// The HUD settles in the speaker's first frames, and a window may change its shape.
void SpeakerStand::Update() {
    if (--_framesToLook <= 0) _tallFor.clear();
    Stand();
}

SpeakerStand::Pose SpeakerStand::PoseOf(const Node& node) {
    return {node.Position(), node.SizeDelta(), Vec2(node.Scale())};
}

void SpeakerStand::Apply(Node& node, const Pose& pose, bool scaled) {
    if (scaled) node.SetScale(pose.scale);
    node.SetSizeDelta(pose.size);
    node.SetPosition(pose.position);
}

void SpeakerStand::Stand() {
    const Vec2 screen = Screen::Size();
    Node& speaker = GetNode();
    Node* root = speaker.Parent();
    if (!root || screen.x <= 0 || screen.y <= 0) return;
    if (!_speaker) {
        _speaker = PoseOf(speaker);
        for (Node* child : speaker.Children()) {
            if (child != _captain.Get()) _bubbles.emplace_back(child, PoseOf(*child));
        }
    }
    // Where the HUD stands beside the column, which it may still be laying out.
    float reserved = 0;
    const float column = 0.5f - MapColumnShare(screen) / 2;
    if (_hud && screen.x > screen.y) {
        for (const Rect& area : _hud->TakenScreenAreas()) {
            if (area.Max().x <= column * screen.x) reserved = std::max(reserved, area.Max().x / screen.x);
        }
    }
    const Vec2 key{screen.x + reserved, screen.y};
    _beside = screen.x > screen.y && column > 0;
    if (!_beside) {
        // A tall window has no room beside the map: he stands across it where he hides the least that stays in sight.
        if (key != _stoodFor) _tallFor.clear();
        _stoodFor = key;
        return StandAcross();
    }
    if (key == _stoodFor) return;
    _stoodFor = key;

    Apply(speaker, *_speaker);
    for (auto& [bubble, pose] : _bubbles) {
        if (bubble) Apply(*bubble, pose, false);
    }
    // The speaker is as wide as the widest of his bubbles, which rise over his head.
    float width = 0;
    for (auto& [bubble, pose] : _bubbles) {
        if (bubble) width = std::max(width, bubble->Size().x);
    }
    const float captain = _captain ? _captain->Size().y : CaptainHeight;
    speaker.SetSize({width, captain});
    // The captain keeps his corner of the speaker, the bottom left one, where he slides in.
    for (auto& [bubble, pose] : _bubbles) {
        if (!bubble) continue;
        const Rect rect = bubble->WorldRect(), room = speaker.WorldRect();
        const float rise = BubbleRise / CaptainHeight * room.height;
        bubble->SetWorldPosition(Vec2(bubble->WorldPosition()) +
                                 Vec2(room.Center().x - rect.Center().x, room.y + rise - rect.y));
    }
    const Rect canvas = root->WorldRect();
    const float gap = Gap * canvas.height;
    const float left = canvas.x + reserved * canvas.width + gap, right = canvas.x + column * canvas.width - gap;
    const Rect unscaled = speaker.WorldRect();
    speaker.SetScale(std::clamp((right - left) / std::max(unscaled.width, 1.0f), 0.1f, 1.0f) * _speaker->scale);
    const Rect stood = speaker.WorldRect();
    const Vec2 to{(left + right) / 2 - stood.width / 2, canvas.y + _foot * canvas.height};
    speaker.SetWorldPosition(Vec2(speaker.WorldPosition()) + to - Vec2(stood.x, stood.y));
}

std::vector<Rect> SpeakerStand::KeptInSight() const {
    std::vector<Rect> kept;
    kept = HudAreas();
    // The player's pin and the levels from his own on, up the road: the levels that he plays next. A city without his
    // pin, one only previewed, has all its levels ahead.
    Node& top = System<Scene>().Top();
    std::optional<float> from;
    for (PlayerPin* pin : top.GetAllInChildren<PlayerPin>()) {
        if (!pin->GetNode().IsActiveInTree()) continue;
        const Rect drawn = OnScreen(pin->GetNode());
        kept.push_back(drawn);
        if (const auto* marker = pin->GetNode().GetInParents<LevelMarkerController>()) {
            if (const auto area = marker->ScreenArea()) from = std::min(from.value_or(area->y), area->y);
        }
    }
    for (const LevelMarkerController* marker : top.GetAllInChildren<LevelMarkerController>()) {
        const auto area = marker->ScreenArea();
        if (area && (!from || area->Max().y > *from)) kept.push_back(*area);
    }
    // A wonder's card, which the player taps to restore it.
    for (const WonderMapView* wonder : top.GetAllInChildren<WonderMapView>()) {
        if (const auto card = wonder->CardBounds()) kept.push_back(*card);
    }
    std::ranges::copy(Pointers(), std::back_inserter(kept));
    return kept;
}

// The HUD's buttons, and the timers under them, which take no tap.
std::vector<Rect> SpeakerStand::HudAreas() const {
    if (!_hud) return {};
    std::vector<Rect> areas = _hud->TakenScreenAreas();
    if (areas.empty()) return areas;
    for (const ClockCountdownText* timer : _hud->GetNode().GetAllInChildren<ClockCountdownText>())
        areas.push_back(OnScreen(timer->GetNode()));
    return areas;
}

// A pointer is drawn by its pieces, which may hang out of its own node, as a finger from its tip.
std::vector<Rect> SpeakerStand::Pointers() const {
    std::vector<Rect> drawn;
    for (const Ref<Node>& pointer : _keepClearOf) {
        if (!pointer || !pointer->IsActiveInTree()) continue;
        pointer->ForEachInTree([&](Node& piece) { drawn.push_back(OnScreen(piece)); }, false);
    }
    return drawn;
}

void SpeakerStand::StandAcross() {
    Node& speaker = GetNode();
    Node* root = speaker.Parent();
    const Vec2 screen = Screen::Size();
    // He slides in from the side: where he stands is weighed once he has come to his place, not on his way there.
    const float captainAt = _captain ? _captain->Position().x : 0;
    if (std::exchange(_captainWasAt, captainAt) != captainAt) return;
    std::vector<Rect> kept = KeptInSight();
    // His own lesson's pointers weigh as the HUD does: he would hide what he speaks of.
    std::vector<Rect> hud = HudAreas();
    std::ranges::copy(Pointers(), std::back_inserter(hud));
    // A wonder's card is tapped as a button of the HUD is, wherever it has made way for the HUD: it weighs as they do.
    for (const WonderMapView* wonder : System<Scene>().Top().GetAllInChildren<WonderMapView>()) {
        if (const auto card = wonder->CardBounds()) hud.push_back(*card);
    }
    // Rounded to whole pixels, so that a level's hop or a tween's last step does not make him move. A bubble lays its
    // text out in its first frames, and grows: its size counts too.
    std::vector<float> key;
    for (const Rect& rect : kept)
        key.insert(key.end(), {std::round(rect.x), std::round(rect.y), std::round(rect.width)});
    for (auto& [bubble, pose] : _bubbles) {
        if (bubble) key.insert(key.end(), {std::round(bubble->Size().x), std::round(bubble->Size().y)});
    }
    if (key == _tallFor) return;
    _tallFor = std::move(key);
    _framesToLook = FramesBetweenLooks;

    // Back to the template's place; a bubble keeps the size that its text gave it.
    Apply(speaker, *_speaker);
    for (auto& [bubble, pose] : _bubbles) {
        if (bubble) bubble->SetPosition(pose.position);
    }
    const Rect canvas = root->WorldRect();
    const float pixel = canvas.height / screen.y;
    const auto parts = [&] {
        // A bubble fits its words once laid out: measured before, it is as the template wrote it.
        Layout::Flush();
        std::vector<Rect> drawn;
        if (_captain) drawn.push_back(OnScreen(*_captain));
        // Every bubble, shown yet or not, so that he need not move when the next one shows, and at its full size,
        // which it may be popping in to.
        for (auto& [bubble, pose] : _bubbles) {
            if (!bubble) continue;
            const auto popping = bubble->Scale();
            bubble->SetScale(Vec2(1));
            drawn.push_back(DrawnWithPieces(*bubble));
            bubble->SetScale(popping);
        }
        return drawn;
    };
    const auto extent = [](std::span<const Rect> drawn) {
        Rect all = drawn.empty() ? Rect{} : drawn.front();
        for (const Rect& part : drawn)
            all = Rect::FromMinMax(glm::min(all.Min(), part.Min()), glm::max(all.Max(), part.Max()));
        return all;
    };
    const float startFoot = extent(parts()).y;
    const Vec3 start = speaker.WorldPosition();
    // The template's place is the first tried, then places ever further from it, up and down, at each size from the
    // largest: the first that hides nothing kept in sight wins; else the one that hides least of the HUD, then of
    // the levels ahead.
    struct Choice {
        float scale, foot, hud, kept;
    };
    std::optional<Choice> best;
    const float gap = Gap * screen.y;
    for (const float scale : TallScales) {
        speaker.SetWorldPosition(start);
        speaker.SetScale(scale * _speaker->scale);
        const std::vector<Rect> scaled = parts();
        const Rect all = extent(scaled);
        // Centred as the template stands him, across the window.
        const float shiftX = screen.x / 2 - all.Center().x;
        const float lowest = gap, highest = screen.y - gap - all.height;
        std::vector<float> feet;
        for (float foot = lowest; foot <= highest; foot += FootStep * screen.y) feet.push_back(foot);
        feet.push_back(std::clamp(startFoot, lowest, std::max(lowest, highest)));
        std::ranges::sort(feet, {}, [&](float foot) { return std::abs(foot - startFoot); });
        for (const float foot : feet) {
            std::vector<Rect> moved = scaled;
            for (Rect& part : moved) part.x += shiftX, part.y += foot - all.y;
            const Choice choice{scale, foot - all.y, OverlapArea(moved, hud), OverlapArea(moved, kept)};
            if (!best || std::tie(choice.hud, choice.kept) < std::tie(best->hud, best->kept)) {
                best = choice;
            }
            if (choice.kept == 0) break;
        }
        if (best && best->kept == 0) break;
    }
    if (!best) return;
    speaker.SetWorldPosition(start);
    speaker.SetScale(best->scale * _speaker->scale);
    const std::vector<Rect> scaled = parts();
    const float shiftX = screen.x / 2 - extent(scaled).Center().x;
    speaker.SetWorldPosition(Vec2(start) + Vec2(shiftX, best->foot) * pixel);
}

}  // namespace QFN
