/*
 * Plays the board's visual effects, from a flight over a list of cells to score texts and
 * overlays. Many are pool items, so whatever one use changes, such as scale, rotation, material or
 * a hidden part, is put back on release or at the next start. Some end by a tween or a delayed
 * call; others require their animation to raise the event named in their description.
 */
#include "board/render/fx/BoardEffects.h"

#include "core/motion/SmallAnimators.h"
#include "core/routines/Rx.h"
#include "core/scene/AnimatorExtensions.h"
#include "core/scene/CapsuleVolume.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/text/Text.h"

namespace QFN::Match3 {

void BalloonEffect::Describe(TypeBuilder<BalloonEffect>& type) {
    type.Extends<ActivePoolItem>();
    QFN_MEMBERS(_particleSystem, _movementEase, _rotationEase, _rotationAngleTarget);
}

// A flight ends at scale 0 and perhaps tilted, so both are reset for the next use.
void BalloonEffect::OnRelease() {
    ActivePoolItem::OnRelease();
    GetNode().SetScale(1.0f);
    GetNode().SetRotation(0);
}

void BalloonEffect::Play(std::span<const Coords> coordsList, float totalTime, Vec2 cellSize) {
    Node& node = GetNode();
    // Comes before the check, so that an empty list leaves the balloon unseen and its particles
    // unplayed.
    node.SetScale(0.0f);
    if (coordsList.empty()) return;
    // Growing and each move take one step, and the shrink comes on top. With 4 cells in 2 seconds
    // a step is 0.5: it grows until 0.5, reaches the last cell at 2.0, where the particles stop,
    // and is gone at 2.5.
    const float step = totalTime / coordsList.size();
    node.SetLocalPosition(GetPositionOfCoordinate(coordsList.front(), cellSize));

    Tween flight = Tweens::Sequence(this);
    flight.Append(Tweens::Scale(node, 1, step).SetEase(_movementEase));
    for (size_t i = 1; i < coordsList.size(); ++i) {
        const Vec3 centre = GetPositionOfCoordinate(coordsList[i], cellSize);
        // Moving from X 2 to X 5 gives the sign -1 and so the negative angle; moving to a lower X
        // gives the positive one. A move within a column turns it upright.
        const float tilt = _rotationAngleTarget * glm::sign(coordsList[i - 1].X - coordsList[i].X);
        flight.Append(Tweens::MoveLocal(node, centre, step).SetEase(_movementEase));
        // Joined rather than appended, so that it tilts during the move and not after it.
        flight.Join(Tweens::Rotate(node, tilt, step).SetEase(_rotationEase));
    }
    flight.Append(Tweens::Scale(node, 0, step).SetEase(_movementEase));

    _particleSystem->Play();
    Rx::Invoke(this, totalTime, [this] { _particleSystem->Stop(); });
}

void CometEffect::Describe(TypeBuilder<CometEffect>& type) {
    type.Extends<ActivePoolItem>();
    QFN_MEMBERS(_particleSystems, _head);
}

void CometEffect::Play(Vec2 from, Vec2 to, float time) {
    GetNode().SetWorldPosition(from);
    // The last flight switched the head off on arrival, and a reused comet needs it back.
    _head->SetActive(true);
    for (const auto& system : _particleSystems) system->Play(false);
    // The target takes its depth from the node, so the comet moves only in x and y.
    Tweens::MoveWorld(GetNode(), {to, GetNode().WorldPosition().z}, time)
        .SetEase(Ease::InCubic)
        .OnComplete(this, [this] {
            _head->SetActive(false);
            for (const auto& system : _particleSystems) system->Stop(false);
        });
}

void LoopingEffect::Describe(TypeBuilder<LoopingEffect>& type) {
    type.Extends<ActivePoolItem>();
    QFN_MEMBERS(_animator, OnOutroCallback);
    type.NeedsTriggers("_animator", {"ExitLoop"});
    type.NeedsEvents("_animator", {"OnOutroCallback"});
}

// The caller's reference records which instance is looping, and Stop relies on it. Rebinding first
// resets an animator that has left its loop in an earlier use.
void LoopingEffect::PlayAs(Ref<LoopingEffect>& activeInstance) {
    _animator->Rebind();
    activeInstance = this;
}

// Acts on the recorded instance, which need not be this one. The reference is emptied in the same
// step, so a second call does nothing.
void LoopingEffect::Stop(Ref<LoopingEffect>& activeInstance) {
    if (const auto effect = std::exchange(activeInstance, {})) SafeSetTrigger(effect->_animator, "ExitLoop");
}

void LineBreakerEffect::Describe(TypeBuilder<LineBreakerEffect>& type) {
    type.Extends<ActivePoolItem>();
    QFN_MEMBERS(_volume);
}

// The vertical part decides first: (1, 1) gives 90, as (0, 1) does. A zero direction ends up at
// 180, like left.
void LineBreakerEffect::Init(Vec2 dir) {
    GetNode().SetRotation(dir.y > 0 ? 90 : dir.y < 0 ? -90 : dir.x > 0 ? 0 : 180);
}

bool LineBreakerEffect::OverlapPoint(Vec2 point) const { return _volume->OverlapPoint(point); }

void TukTukEffect::Describe(TypeBuilder<TukTukEffect>& type) {
    type.Extends<LineBreakerEffect>();
    QFN_MEMBERS(_sk);
    type.NeedsSkins("_sk", {"default", "Green", "Yellow", "Blue", "Red", "Purple", "Orange", "White"});
}

void TukTukEffect::Init(Vec2 dir, TileKinds color) {
    // Has to come first, because the flip below reads the rotation that it sets.
    LineBreakerEffect::Init(dir);
    // Its wheels stay below it when it drives to the left.
    _sk->GetNode().SetAngles({GetNode().Rotation() == 180 ? 180 : 0, 0, 0});
    // Relies on the order of the enum: each kind from Green to White needs a skin of its own name,
    // and a kind added between them would need one too. Kinds outside that range get the default.
    _sk->SetSkin(color >= TileKinds::Green && color <= TileKinds::White ? ToString(color) : "default");
}

void WindEffect::Describe(TypeBuilder<WindEffect>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_follower, _particleSystem);
}

// Follows the target for 1.5 seconds, then stops the particles and lets go of the node.
void WindEffect::Init(Node& followTarget) {
    constexpr float BlowTime = 1.5f;
    _follower->FollowThis(&followTarget);
    _particleSystem->Play();
    Rx::Invoke(this, BlowTime, [this] {
        _particleSystem->Stop();
        _follower->FollowThis(nullptr);
    });
}

void WhirlpoolEffect::Describe(TypeBuilder<WhirlpoolEffect>& type) {
    type.Extends<ActivePoolItem>();
    QFN_MEMBERS(OnAnimationComplete);
    type.NeedsEvents("", {"OnAnimationComplete"});
}

// The systems are collected once, so children added later are not driven by the methods below.
// Clearing them keeps a new instance empty until it is spawned.
void ParticlesEffect::OnInstantiate() {
    _particleSystems = GetNode().GetAllInChildren<Particles>(true);
    for (Particles* system : _particleSystems) system->StopAndClear(false);
}

void ParticlesEffect::OnSpawn() {
    for (Particles* system : _particleSystems) system->Play(false);
}

void ParticlesEffect::OnRelease() {
    for (Particles* system : _particleSystems) system->Stop(false);
}

void DiscoRushCollect::Describe(TypeBuilder<DiscoRushCollect>& type) {
    type.Extends<ActivePoolItem>();
    QFN_MEMBERS(_amountText, _animator, OnAnimationEnded);
    type.NeedsTriggers("_animator", {"Hide"});
    type.NeedsEvents("_animator", {"OnAnimationEnded"});
}

void DiscoRushCollect::Setup(float totalDuration, int countOfTilesToDestroy) {
    // Shows 1 at once, so that a reused instance does not keep its last count until the tween
    // first updates. The count then climbs to the number of tiles, and its end triggers the
    // hiding.
    UpdateText(1);
    Tweens::Value(this, 1, countOfTilesToDestroy, totalDuration, [this](int count) {
        UpdateText(count);
    }).OnComplete(this, [this] { _animator->SetTrigger("Hide"); });
}

void DiscoRushCollect::UpdateText(int count) { _amountText->SetText(std::to_string(count)); }

void ScoreTextFleeting::Describe(TypeBuilder<ScoreTextFleeting>& type) {
    type.Extends<ActivePoolItem>();
    QFN_MEMBERS(_scoreText, _multiplierText, OnAnimationEnded);
    type.NeedsEvents("", {"OnAnimationEnded"});
}

void ScoreTextFleeting::OnInstantiate() {
    // Taken before any caller can set another material. Release gives this one to both texts, so
    // the multiplier also returns to the score's material.
    _defaultMaterial = _scoreText->material;
    ActivePoolItem::OnInstantiate();
}

void ScoreTextFleeting::OnRelease() {
    SetMaterial(_defaultMaterial);
    ActivePoolItem::OnRelease();
}

void ScoreTextFleeting::SetScore(int score, float multiplier) {
    _scoreText->SetText(std::to_string(score));
    // A multiplier of 1 or less is not shown.
    _multiplierText->SetActive(multiplier > 1);
    // Rounds to a whole number: 2.6 reads x3. In the default rounding mode a half goes to the even
    // neighbour, so 2.5 reads x2.
    _multiplierText->SetText(fmt::format("x{}", std::nearbyint(multiplier)));
}

void ScoreTextFleeting::SetMaterial(const Material& material) {
    _scoreText->material = _multiplierText->material = material;
}

void OverlayEffect::Describe(TypeBuilder<OverlayEffect>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_canvas, _skeletons);
    type.Optional({"_skeletons"});
}

// Clears first, so that launching it while it still plays starts it over.
void OverlayEffect::Launch() {
    StopAndClear();
    _canvas->SetActive(true);
    for (const auto& skeleton : _skeletons) skeleton->Restart();
}

// A canvas or skeleton that is not there is skipped, and the rest is still cleared.
void OverlayEffect::StopAndClear() {
    if (_canvas) _canvas->SetActive(false);
    for (const auto& skeleton : _skeletons) {
        if (skeleton) skeleton->ClearTracks();
    }
}

}  // namespace QFN::Match3
