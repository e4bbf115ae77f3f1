/*
 * Plays an appear, idle, hit and destroy life on track 0 of one rig. One-shot animations go
 * through Play, which refuses them from the moment DestroyWith raises `_isDestroying` until
 * ResetToDefault lowers it. DestroyWith also stores the caller's callback, and the end of the
 * animation, a timer or the switching off of the object hands it to CallOnDestroyCallback,
 * whichever comes first.
 */
#include "board/render/layers/RiggedLayerRenderer.h"

#include "base/Random.h"
#include "core/audio/AudioProxy.h"
#include "core/routines/Rx.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"

namespace QFN::Match3 {
namespace {

constexpr float LongestIdleOffset = 3;

}  // namespace

void RiggedLayerRenderer::Describe(TypeBuilder<RiggedLayerRenderer>& type) {
    type.Extends<DelayedAppearLayerRenderer>();
    QFN_MEMBERS(_sk, _layers, _showsTopLayerOnly, _drawnCells, _destroySoundUid, _destroySoundDelay, _destroyDuration,
                _sortingOrderChangeOnDestroy);
    QFN_MEMBERS(_idleAnimName, _appearAnimName, _hitAnimName, _destroyAnimName, _tapFeedbackName, _previewAnimName,
                _visitorPreviewStateName);
    type.Optional({"_layers"});
    type.SoundNames({"_destroySoundUid"});
}

void RiggedLayerRenderer::ResetToDefault() {
    DelayedAppearLayerRenderer::ResetToDefault();
    _currentLevel = -1;
    _isDestroying = false;
    _sk->ClearTracks();
    _sk->SetToSetupPose();
    Cover({_drawnCells, _drawnCells});
    Show();
    PlayIdle();
}

// Sizes below 1 count as 1. Art drawn for one cell and spread over 2 by 1 is scaled by (2, 1) and
// moved half a cell to the right, so its lower left cell stays on the tile. Art drawn for 2 cells
// and covering 1 by 1 is scaled by 0.5 and not moved.
void RiggedLayerRenderer::Cover(Coords cells) {
    const Vec2 size = glm::max(cells.ToVector2(), Vec2(1));
    _sk->GetNode().SetPosition((size - 1.0f) * CellSize / 2.0f);
    _sk->GetNode().SetScale(size / float(_drawnCells));
}

void RiggedLayerRenderer::OnSpawn() {
    Show();
    PlayThenIdle({_appearAnimName});
}

void RiggedLayerRenderer::PlayAppearAfterDelay() {
    DelayedAppearLayerRenderer::PlayAppearAfterDelay();
    OnSpawn();
}

void RiggedLayerRenderer::PlayTapFeedback(ITileLayerView* layerView) {
    if (_tapFeedbackName.empty()) return DelayedAppearLayerRenderer::PlayTapFeedback(layerView);
    PlayThenIdle({_tapFeedbackName});
}

void RiggedLayerRenderer::PlayPreview() {
    Show();
    Cover({1, 1});
    _sk->SetAnimation(0, _previewAnimName.empty() ? IdleName() : _previewAnimName, true);
}

void RiggedLayerRenderer::PlayVisitorPreview() {
    Show();
    Cover({1, 1});
    Play({_visitorPreviewStateName});
}

void RiggedLayerRenderer::SetLayer(int level) {
    _currentLevel = level;
    // Without this cap, a level of 5 over three layers would match no number in top-only mode and
    // show nothing; capped to 3, it shows the third. A level of 0 or less hides them all.
    const int shown = std::min(level, int(_layers.size()));
    for (int number = 1; const auto& layer : _layers) {
        layer->SetActive(_showsTopLayerOnly ? number == shown : number <= shown);
        ++number;
    }
}

void RiggedLayerRenderer::PlayIdle() {
    _sk->ClearTrack(0);
    QueueIdle();
}

// Adds behind whatever the track holds, so it can follow a one-shot animation; PlayIdle clears the
// track first to idle at once.
void RiggedLayerRenderer::QueueIdle() {
    const std::string idle = IdleName();
    _sk->AddAnimation(0, idle, true);
    _sk->AddAnimation(0, idle, true, Random::Range(0.0f, LongestIdleOffset));
}

Rig::Entry RiggedLayerRenderer::Play(std::initializer_list<std::string_view> names) {
    Rig::Entry last;
    // Nothing may cut a destruction short: the tile is waiting for its end.
    if (_isDestroying) return last;
    for (const std::string_view name : names) {
        // The first name that is not empty replaces the current animation and later ones queue
        // behind it: {"", "A", "B"} sets A, adds B and answers B's entry.
        if (!name.empty()) last = last ? _sk->AddAnimation(0, name, false) : _sk->SetAnimation(0, name, false);
    }
    return last;
}

void RiggedLayerRenderer::PlayThenIdle(std::initializer_list<std::string_view> names) {
    if (_isDestroying) return;
    Play(names) ? QueueIdle() : PlayIdle();
}

void RiggedLayerRenderer::PlayDestroy(std::function<void()> onDone) {
    DestroyWith({_destroyAnimName}, std::move(onDone));
}

void RiggedLayerRenderer::DestroyWith(std::initializer_list<std::string_view> names, std::function<void()> onDone,
                                      float seconds) {
    // The flag is lowered just long enough for Play to accept these names, then raised so that no
    // later hit or tap replaces them.
    _isDestroying = false;
    const Rig::Entry last = Play(names);
    _isDestroying = true;
    _currentOnDestroyCallback = std::move(onDone);
    if (_destroySoundDelay > 0 && !_destroySoundUid.empty()) {
        Rx::Invoke(this, _destroySoundDelay, [sound = _destroySoundUid] { AudioProxy::PlaySound(sound); });
    } else if (!_destroySoundUid.empty()) {
        AudioProxy::PlaySound(_destroySoundUid);
    }
    AddToSortOrder(_sortingOrderChangeOnDestroy);
    // An object that is already off gets no further OnDisable to finish the job, so the callback
    // runs now.
    if (!GetNode().IsActiveInTree()) return CallOnDestroyCallback();
    if (seconds >= 0) return void(Rx::Invoke(this, seconds, &RiggedLayerRenderer::CallOnDestroyCallback));
    // With no animation to wait for, or with the rig's own node hidden, the end is reported
    // directly. This still goes through the virtual hook, which the two exits above bypass.
    if (!last || !_sk->GetNode().IsActiveInTree()) return OnDestroyAnimationEnded();
    last->completed.Add(this, [this](const TrackEntry&) { OnDestroyAnimationEnded(); });
}

void RiggedLayerRenderer::CallOnDestroyCallback() {
    // The member is emptied before the call, so a callback that switches this object off does not
    // run a second time through OnDisable.
    if (const auto callback = std::exchange(_currentOnDestroyCallback, {})) callback();
}

}  // namespace QFN::Match3
