/*
 * Plays animations on rigs, fits a rig to a rectangle, and stops rigs that are out of view. The
 * main controller plays on track 0 and listens for the end of an animation that does not loop, to
 * return to idle; the entry it listens to is kept in _currentTrackEntry. Its Freeze writes the
 * same flag of the rig that VisibilityController sets in each LateUpdate, so on a shared rig the
 * latter wins while it is enabled.
 */
#include "ui/widgets/effects/SkeletonGraphicController.h"

#include "base/Log.h"
#include "core/audio/AudioProxy.h"
#include "engine/animation/Rig.h"
#include "engine/render/Groups.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "util/Geometry.h"

namespace QFN {

void AnimSoundPair::Describe(TypeBuilder<AnimSoundPair>& type) {
    QFN_MEMBERS(AnimName, SoundId);
    type.SoundNames({"SoundId"});
}

void SkeletonGraphicController::Describe(TypeBuilder<SkeletonGraphicController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_currentIdleAnim, _animSoundMap, _skeletonGraphic, PlayAnimation, SetCurrentIdleAnimation);
    type.Optional({"_skeletonGraphic"});
}

// The assigned rig goes before the one on the same node. The result may be null.
Rig* SkeletonGraphicController::FindRig() const {
    return _skeletonGraphic ? _skeletonGraphic.Get() : GetNode().Get<Rig>();
}

void SkeletonGraphicController::PlayAnimation(std::string_view animName, bool loop) {
    Rig* rig = FindRig();
    // A refused request returns before anything changes, so the running animation and its return
    // to idle go on.
    if (_isLocked || !rig || !rig->IsActiveAndEnabled() || !rig->HasAnimation(animName)) return;
    // Stops listening to the old entry before it is replaced, so its completion cannot put idle
    // over the new animation.
    ForgetEntry();
    const Rig::Entry entry = rig->SetAnimation(0, animName, loop);
    PlaySoundFor(animName);
    // A looping animation is not tracked, so nothing leads from it back to idle.
    if (loop) return;
    _currentTrackEntry = entry;
    entry->completed.Add(this, &SkeletonGraphicController::OnCurrentEntryComplete);
}

void SkeletonGraphicController::PlaySoundFor(std::string_view animName) const {
    for (const AnimSoundPair& pair : _animSoundMap)
        if (pair.AnimName == animName) AudioProxy::PlaySound(pair.SoundId);
}

void SkeletonGraphicController::ForgetEntry() {
    if (const auto entry = std::exchange(_currentTrackEntry, nullptr)) entry->completed.RemoveAll(this);
}

void SkeletonGraphicController::OnCurrentEntryComplete() {
    ForgetEntry();
    Rig& rig = *FindRig();
    const bool hasIdle = rig.HasAnimation(_currentIdleAnim);
    if (!hasIdle) Log::Error("Can not find animation {} in {}", _currentIdleAnim, rig.GetNode().name);
    // If the configured idle is missing, the name "Idle" is tried without a check. It loops, and
    // as it is set on the rig directly it plays no sound.
    rig.SetAnimation(0, hasIdle ? _currentIdleAnim : "Idle", true);
}

void SkeletonGraphicController::Freeze(bool value) {
    if (Rig* rig = FindRig()) rig->frozen = value;
}

// Lifts the lock as well, but leaves the frozen flag as Freeze set it.
void SkeletonGraphicController::Reset() {
    ForgetEntry();
    if (Rig* rig = FindRig()) rig->ClearTracks();
    _isLocked = false;
}

void SpineUIAnimationHandler::Describe(TypeBuilder<SpineUIAnimationHandler>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(Animations, Initialize, SetAnimation);
}

void SpineUIAnimationHandler::Initialize(bool overwrite, int order) {
    for (const auto& rig : Animations) {
        if (overwrite) rig->Restart();
        // Takes the first skin that is not called "default", so "default" and "gold" give "gold".
        // If there is no other, the first skin is used, and a rig without skins keeps what it has.
        auto skin = std::ranges::find_if(rig->skins, [](const auto& entry) { return entry.first != "default"; });
        if (skin == rig->skins.end()) skin = rig->skins.begin();
        if (skin != rig->skins.end()) rig->SetSkin(skin->first);
        if (auto* group = rig->GetNode().Get<SortingGroup>()) group->order = order;
    }
}

void SpineUIAnimationHandler::SetAnimation(int trackIndex, std::string_view clipName, bool loop) {
    for (const auto& rig : Animations) rig->SetAnimation(trackIndex, clipName, loop);
}

void SpineUIScaler::Describe(TypeBuilder<SpineUIScaler>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_spine, _targetSizeRect);
}

void SpineUIScaler::OnEnable() {
    if (_spine && _targetSizeRect) StartRoutine(RefreshWhenDrawn());
}

// Tries once a frame, because Refresh cannot compute a scale while the drawn bounds are empty.
Routine SpineUIScaler::RefreshWhenDrawn() {
    while (!Refresh()) co_await NextFrame();
}

bool SpineUIScaler::Refresh() {
    const Vec2 drawn = _spine->LocalBounds().Size();
    Node& node = _spine->GetNode();
    // Measured in the parent's space, so that a pop-up which is still growing gives the same result.
    const Vec2 inherited = node.Parent() ? Vec2(node.Parent()->WorldScale()) : Vec2(1);
    // Each of these four numbers is a divisor below, so none may be 0.
    if (drawn.x * drawn.y * inherited.x * inherited.y == 0) return false;
    // A target of 300 by 200, a parent scale of 2 and drawn bounds of 100 by 100 give a scale of
    // (1.5, 1). The axes are fitted separately, so proportions may change.
    node.SetScale(Vec3(_targetSizeRect->WorldRect().Size() / glm::abs(inherited) / drawn, 1));
    return true;
}

void SkeletonGraphicReinit::Describe(TypeBuilder<SkeletonGraphicReinit>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_skeletonGraphic, _animationName);
}

void SkeletonGraphicReinit::OnEnable() {
    // Empties all tracks, as the next call fills only track 0.
    _skeletonGraphic->ClearTracks();
    _skeletonGraphic->SetAnimation(0, _animationName, true);
}

void VisibilityController::OnStart() {
    _skeletonGraphic = GetNode().Get<Rig>();
    if (_skeletonGraphic) return;
    Log::Error("Missing Skeleton Graphic component: {}", GetNode().name);
    SetEnabled(false);
}

void VisibilityController::LateUpdate() {
    if (!_skeletonGraphic) return;
    // Asked before the flag is written, since IsVisible reads the frozen state left by the
    // previous frame.
    const bool isVisible = IsVisible();
    _skeletonGraphic->frozen = !isVisible;
    _skeletonGraphic->SetEnabled(isVisible);
}

bool VisibilityController::IsVisible() {
    if (!_locationController) return true;
    // A rig that stands still keeps its bounds.
    if (_skeletonGraphic && !_skeletonGraphic->frozen) {
        // Bounds without width are ignored, so the last usable ones stay in force.
        if (const Rect bounds = _skeletonGraphic->LocalBounds(); bounds.width > 0) _lastValidBounds = bounds;
    }
    // The bounds' extents as they are, around their centre taken to the world.
    const Rect bounds = _lastValidBounds.value_or(Rect());
    const Vec2 centre(GetNode().ToWorld(bounds.Center()));
    // Bounds of 4 by 2 whose centre lands on (10, 5) are tested as 8 to 12 by 4 to 6.
    return RectExtension::Intersect(Rect::FromMinMax(centre - bounds.Size() / 2.0f, centre + bounds.Size() / 2.0f),
                                    _locationController->VisibleWorldRect());
}

}  // namespace QFN
