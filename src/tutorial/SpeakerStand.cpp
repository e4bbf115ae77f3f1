#include "tutorial/SpeakerStand.h"

#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "ui/hud/GenericHudManager.h"
#include "world/map/screen/MapScreenViewPresenter.h"

namespace QFN {
namespace {

/// The captain's height, and how far above his feet a bubble begins, in the template's units.
constexpr float CaptainHeight = 340, BubbleRise = 350;
/// Room left on either side of the speaker, as a share of the window's height.
constexpr float Gap = 0.02f;

}  // namespace

void SpeakerStand::Describe(TypeBuilder<SpeakerStand>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_captain, _foot);
}

void SpeakerStand::InitWithContextInternal(IContext& context) { _hud = context.TryResolve<GenericHudManager>(); }

void SpeakerStand::OnEnable() {
    LazyInit();
    _stoodFor = {};
    Stand();
}

// The HUD settles in the speaker's first frames, and a window may change its shape.
void SpeakerStand::Update() { Stand(); }

SpeakerStand::Pose SpeakerStand::PoseOf(const Node& node) {
    return {node.Position(), node.SizeDelta(), Vec2(node.Scale())};
}

void SpeakerStand::Apply(Node& node, const Pose& pose) {
    node.SetScale(pose.scale);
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
    if (key == _stoodFor) return;
    _stoodFor = key;

    Apply(speaker, *_speaker);
    for (auto& [bubble, pose] : _bubbles) {
        if (bubble) Apply(*bubble, pose);
    }
    _beside = screen.x > screen.y && column > 0;
    if (!_beside) return;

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

}  // namespace QFN
