/*
 * Plays the skeleton animations of the creatures on the board: how they idle, appear, take hits,
 * answer taps and leave. A new level usually comes in through SetLayer, which stores it and then
 * picks a transition or an idle, so the level must be stored before any name or skin is chosen
 * from it. Clips run on track 0, where SetAnimation replaces what is playing and AddAnimation
 * queues behind it; the order of these calls is the order on screen. Destruction takes a callback
 * that is called when the creature has left. State that outlives a use is reset when the object is
 * disabled or put back to default.
 */
#include "board/render/layers/CreatureRenderers.h"

#include "base/Random.h"
#include "core/audio/AudioProxy.h"
#include "core/routines/Rx.h"
#include "engine/animation/Tweens.h"
#include "engine/render/Groups.h"
#include "engine/runtime/TypeBuilder.h"

namespace QFN::Match3 {
namespace {

/// The latest that a mole starts its idling over, which keeps neighbours out of step.
constexpr float MoleIdleOffset = 8;
// A sheep with all its wool is at this level; SetViewLevel caps higher ones to it.
constexpr int SheepLevels = 3;
// Sheep in columns 0 to 3 run off to the left, those from 4 on to the right.
constexpr int FirstColumnToRunRight = 4;

}  // namespace

void SkinnedLayerRenderer::Describe(TypeBuilder<SkinnedLayerRenderer>& type) {
    type.Extends<RiggedLayerRenderer>();
    QFN_MEMBERS(_skinNames, _indexesPerSkin);
}

void SkinnedLayerRenderer::SetCurrentSkinIndex(int index) {
    // Stored before the test for skins, because the mole takes its emotion from the index even
    // when no skins are named.
    _currentSkinIndex = index;
    if (_skinNames.empty()) return;
    // Neighbouring indexes share a skin. With 3 indexes to a skin, 7 / 3 gives skin 2, and an
    // index past the end keeps the last skin. `_indexesPerSkin` must not be 0.
    _sk->SetSkin(_skinNames[std::clamp(index / _indexesPerSkin, 0, int(_skinNames.size()) - 1)]);
}

void MoleLayerRenderer::Describe(TypeBuilder<MoleLayerRenderer>& type) {
    type.Extends<SkinnedLayerRenderer>();
    QFN_MEMBERS(_baseCanvas, _moleTileBgCanvas, _animLayer1IdleEmotion1, _animLayer1IdleEmotion2,
                _animLayer1IdleEmotion3, _animLayer2Idle, _animMatchEmotion1, _animMatchEmotion2, _animMatchEmotion3,
                _animHideEmotion1, _animHideEmotion2, _animHideEmotion3, _animDestroy, _animAppear,
                _animTapFeedbackLayer1, _animTapFeedbackLayer2);
    // Show tests both canvases before it uses them, so a template may do without.
    type.Optional({"_baseCanvas", "_moleTileBgCanvas"});
}

// The remainder picks one of three emotions: index 7 gives 1. A negative index has a negative
// remainder in C++, which is raised to 0.
int MoleLayerRenderer::Emotion() const { return std::max(CurrentSkinIndex() % 3, 0); }

// Returns a reference to one of its arguments, so callers pass members and not temporaries. Any
// emotion but 1 and 2 is the regular one.
const std::string& MoleLayerRenderer::ByEmotion(const std::string& regular, const std::string& happy,
                                                const std::string& smile) const {
    const int emotion = Emotion();
    return emotion == 1 ? happy : emotion == 2 ? smile : regular;
}

// Only the last layer has moods. Any other level, the 0 before the first SetLayer included, gets
// the idle of layer 2.
std::string MoleLayerRenderer::IdleName() const {
    return _lastLayer == 1 ? ByEmotion(_animLayer1IdleEmotion1, _animLayer1IdleEmotion2, _animLayer1IdleEmotion3)
                           : _animLayer2Idle;
}

void MoleLayerRenderer::LoopIdle(bool asQueued) {
    const std::string idle = IdleName();
    asQueued ? _sk->AddAnimation(0, idle, true) : _sk->SetAnimation(0, idle, true);
    // Queues the same loop once more after a random wait. The restart comes at a different moment
    // for each mole, even if they all began together.
    _sk->AddAnimation(0, idle, true, Random::Range(0.0f, MoleIdleOffset));
}

void MoleLayerRenderer::SetLayer(int level) {
    RefreshSkin();
    // `_lastLayer` has to change before any idle is chosen below, since IdleName reads it.
    const int before = std::exchange(_lastLayer, level);
    _currentLevel = level;
    // The same level again leaves the running animation alone and only renews the skin.
    if (level == before) return;
    // Going back up from 1 to 2 hides the mole again before it settles into the idle of layer 2.
    if (before == 1 && level == 2) {
        _sk->SetAnimation(0, ByEmotion(_animHideEmotion1, _animHideEmotion2, _animHideEmotion3), false);
        _sk->AddAnimation(0, _animLayer2Idle, true);
    } else if (before == 2 && level == 1) {
        // Coming down from 2 to 1 shows the reaction for its emotion first; the idle queued after
        // it is already the one for layer 1.
        _sk->SetAnimation(0, ByEmotion(_animMatchEmotion1, _animMatchEmotion2, _animMatchEmotion3), false);
        _sk->AddAnimation(0, IdleName(), true);
    } else {
        // Everything else goes straight to the idle, such as the first level of a fresh mole,
        // where `before` is 0.
        LoopIdle(false);
    }
}

void MoleLayerRenderer::Show() {
    SkinnedLayerRenderer::Show();
    // Its hole lies just behind it.
    if (_baseCanvas && _moleTileBgCanvas) {
        // With the base at order 5 the hole gets 4. GetOrAdd supplies a sorting group to either
        // canvas that has none.
        _moleTileBgCanvas->GetOrAdd<SortingGroup>().order = _baseCanvas->GetOrAdd<SortingGroup>().order - 1;
    }
}

void MoleLayerRenderer::PlayAppearAfterDelay() {
    WaitToAppear();
    _sk->SetAnimation(0, ByEmotion(_animMatchEmotion1, _animMatchEmotion2, _animMatchEmotion3), false);
    _sk->AddAnimation(0, _animAppear, false);
    // Queued, because setting the idle here would cut off the two clips just started.
    LoopIdle(true);
}

void MoleLayerRenderer::PlayTapFeedback(ITileLayerView* layerView) {
    PulseOnTap(layerView);
    _sk->SetAnimation(0, _lastLayer == 1 ? _animTapFeedbackLayer1 : _animTapFeedbackLayer2, false);
    _sk->AddAnimation(0, IdleName(), true);
}

void MoleLayerRenderer::PlayPreview() {
    Show();
    _sk->SetAnimation(0, IdleName(), true);
}

void MoleLayerRenderer::PlayVisitorPreview() {
    // Without a named clip the preview does nothing, and does not even show the mole.
    if (_visitorPreviewStateName.empty()) return;
    Show();
    // Index 2 also stands for the smiling emotion, as 2 % 3 is 2.
    SetCurrentSkinIndex(2);
    _sk->SetAnimation(0, _visitorPreviewStateName, false);
}

void MoleLayerRenderer::PlayDestroy(std::function<void()> onDone) {
    // Drops whatever is queued, above all the idle with its random wait, so that it cannot cut in
    // on the destruction.
    _sk->ClearTracks();
    DestroyWith({_animDestroy}, std::move(onDone));
}

void MoleLayerRenderer::OnDisable() {
    SkinnedLayerRenderer::OnDisable();
    // Back to 0, so that the next use begins with an idle. If a mole left at 2 kept that value, a
    // new level of 2 would be ignored, and a new level of 1 would play a reaction to a hit that
    // never came.
    _lastLayer = 0;
}

void DispenserLayerRenderer::Describe(TypeBuilder<DispenserLayerRenderer>& type) {
    type.Extends<RiggedLayerRenderer>();
    QFN_MEMBERS(_runOutAnimName, _idleEmptyAnimName);
}

void DispenserLayerRenderer::SetLayer(int level) {
    // Asked before the level is stored and again after, so that only a change between empty and
    // not empty is animated. Going from one filled level to another plays nothing.
    const bool wasEmpty = IsEmpty();
    _currentLevel = level;
    // It runs out when the last item goes, and appears anew when it is filled again.
    if (IsEmpty() != wasEmpty) PlayThenIdle({IsEmpty() ? _runOutAnimName : _appearAnimName});
}

// An empty dispenser stays still under hits, and under taps too, so its empty idle is not
// replaced.
void DispenserLayerRenderer::PlayHit() {
    if (!IsEmpty()) RiggedLayerRenderer::PlayHit();
}

void DispenserLayerRenderer::PlayTapFeedback(ITileLayerView* layerView) {
    if (!IsEmpty()) RiggedLayerRenderer::PlayTapFeedback(layerView);
}

void HenLayerRenderer::Describe(TypeBuilder<HenLayerRenderer>& type) {
    type.Extends<RiggedLayerRenderer>();
    QFN_MEMBERS(_layer2HitParticles, _idleLayer1AnimName);
}

void HenLayerRenderer::SetLayer(int level) {
    const int before = std::exchange(_currentLevel, level);
    // A level below 1 is stored but not shown, since PlayDestroy takes care of the end.
    if (level == before || level < 1) return;
    // Leaves only the step from 2 or more down to 1 for the feathers below. A first level, such as
    // 0 to 1, or a rise from 1 to 2 goes to the idle without them.
    if (level > 1 || before < 2) return PlayThenIdle({});
    _layer2HitParticles->Play();
    PlayHit();
}

void HenLayerRenderer::OnDestroyAnimationEnded() {
    // With no feathers in the air there is nothing to wait for, and the callback runs at once.
    if (!_layer2HitParticles || !_layer2HitParticles->IsPlaying(true)) return CallOnDestroyCallback();
    // The hen is out of sight while its feathers still fly; calling back now could take them away
    // with it.
    Hide();
    StartRoutine(WaitForFeathers());
}

// Looks once a frame until the feathers have settled. The particles are tested for null on each
// pass, as they may go away in the meantime.
Routine HenLayerRenderer::WaitForFeathers() {
    while (_layer2HitParticles && _layer2HitParticles->IsPlaying(true)) co_await NextFrame();
    CallOnDestroyCallback();
}

void HenLayerRenderer::PlayTapFeedback(ITileLayerView* layerView) {
    // Once the hen has left, only the tile pulses, since there is nobody to play the clip.
    HasLeft() ? PulseOnTap(layerView) : RiggedLayerRenderer::PlayTapFeedback(layerView);
}

void MonkeyLayerRenderer::Describe(TypeBuilder<MonkeyLayerRenderer>& type) {
    type.Extends<RiggedLayerRenderer>();
    QFN_MEMBERS(_afterHit1AnimName, _afterHit2AnimName, _layersNames, _destroyObject);
    type.Optional({"_destroyObject"});
}

void MonkeyLayerRenderer::SetLayer(int level) {
    _currentLevel = level;
    OnRefresh();
}

void MonkeyLayerRenderer::RefreshSkin() {
    if (_layersNames.empty()) return;
    _sk->SetSkin(_layersNames[Clamp(_currentLevel - 1, 0, int(_layersNames.size()))]);
}

void MonkeyLayerRenderer::OnRefresh() {
    // Until it has appeared it stays hidden, and the skin and the idle wait for a later refresh.
    if (_hideUntilAppear && !_isPlayedAppear) return Hide();
    RefreshSkin();
    // A refresh in the middle of a destruction may change the skin, but must not replace the last
    // clips with an idle.
    if (!IsDestroying()) PlayIdle();
}

void MonkeyLayerRenderer::PlayAppearAfterDelay() {
    WaitToAppear();
    _sk->SetAnimation(0, _appearAnimName, false);
    QueueIdle();
}

// The hit is followed by two more clips before the idle comes back.
void MonkeyLayerRenderer::PlayHit() { PlayThenIdle({_hitAnimName, _afterHit1AnimName, _afterHit2AnimName}); }

void MonkeyLayerRenderer::PlayDestroy(std::function<void()> onDone) {
    // Started before the lookup below, which expects the hit to be the clip now playing. If the
    // current clip is another one, or there is none, no listener is added.
    DestroyWith({_hitAnimName, _destroyAnimName}, std::move(onDone));
    // Something is let go as its last reaction ends.
    if (const Rig::Entry reaction = _sk->Current(); reaction && reaction->name == _hitAnimName) {
        // Listens to this one entry and not to the whole skeleton, so the end of the destroy clip
        // that follows does not set it off.
        reaction->completed.Add(this, &MonkeyLayerRenderer::OnDestroyStep);
    }
}

void MonkeyLayerRenderer::OnDestroyStep(const TrackEntry&) {
    if (_destroyObject) _destroyObject->OnSpawn();
}

void MonkeyLayerRenderer::PlayVisitorPreview() {
    // Set first, because RefreshSkin takes the skin from the level.
    _currentLevel = 1;
    RefreshSkin();
    RiggedLayerRenderer::PlayVisitorPreview();
}

void MonkeyLayerRenderer::OnDisable() {
    RiggedLayerRenderer::OnDisable();
    // Takes back what the destruction let go, so it does not outlast the monkey that is switched
    // off.
    if (_destroyObject) _destroyObject->OnRelease();
}

void SheepLayerRenderer::Describe(TypeBuilder<SheepLayerRenderer>& type) {
    type.Extends<RiggedLayerRenderer>();
    QFN_MEMBERS(_idle3Name, _idle2Name, _idle1Name, _hit2Name, _hit1Name, _hit0Name, _destroyLeftName,
                _destroyRightName, _hitParticles, _destroyRightParticles, _destroyLeftParticles,
                _destroySideMoveDuration, _destroySideMoveCurveX, _hitSfxUid, _dieSfxUid);
    type.SoundNames({"_hitSfxUid", "_dieSfxUid"});
    type.Optional({"_destroyRightParticles", "_destroyLeftParticles"});
    type.NeedsAnimations("_sk", {"Idle_body_1", "Idle_body_2", "Idle_body_3", "Match_body_2", "Match_body_3",
                                 "Match_body_4", "Destroy_Left", "Destroy_Right"});
}

// The bodies count up as the wool goes.
std::string SheepLayerRenderer::IdleName() const {
    // Level 3 idles with the first body and level 2 with the second. Everything else, 0 included,
    // gets the third.
    return _currentLevel == SheepLevels ? _idle1Name : _currentLevel == 2 ? _idle2Name : _idle3Name;
}

void SheepLayerRenderer::SetViewLevel(int level) {
    // Keeps the level between 1 and 3: 5 becomes 3, and 0 becomes 1, so a sheep on its way out
    // keeps its last body.
    RiggedLayerRenderer::SetLayer(std::max(std::min(level, SheepLevels), 1));
    OnRefresh();
}

void SheepLayerRenderer::LoopIdle() {
    _sk->SetAnimation(0, _currentIdleName, true);
    // The second copy starts after a random wait of up to 3, so that a flock does not move as one.
    _sk->AddAnimation(0, _currentIdleName, true, Random::Range(0.0f, 3.0f));
}

void SheepLayerRenderer::OnRefresh() {
    // Chosen even while the sheep is hidden, because PlayAppearAfterDelay starts its clips only if
    // an idle has been named.
    DetermineCurrentIdleAnim();
    if (_hideUntilAppear && !_isPlayedAppear) return Hide();
    if (!IsDestroying()) LoopIdle();
}

void SheepLayerRenderer::ResetToDefault() {
    RiggedLayerRenderer::ResetToDefault();
    // An empty name means that no idle has been chosen yet; the next refresh fills it in.
    _currentIdleName.clear();
    _currentLevel = 0;
}

void SheepLayerRenderer::PlayAppearAfterDelay() {
    if (!_currentIdleName.empty()) {
        DetermineCurrentIdleAnim();
        // Puts the bones back first, so that nothing of an earlier clip's pose shows through while
        // it appears.
        _sk->SetToSetupPose();
        _sk->SetAnimation(0, _appearAnimName, false);
        _sk->AddAnimation(0, _currentIdleName, true);
        _sk->AddAnimation(0, _currentIdleName, true, Random::Range(0.0f, 3.0f));
    }
    WaitToAppear();
}

void SheepLayerRenderer::PlayHit() {
    // A hit can arrive before the sheep has appeared. It is then shown at once, or the reaction
    // would play unseen.
    if (_hideUntilAppear && !_isPlayedAppear) ShowWithoutAppearing();
    AudioProxy::PlaySound(_hitSfxUid);
    _hitParticles->Play();
    // Only levels 1 and 2 have a clip for the hit that led to them. At any other level the sound
    // and the particles are all there is.
    if (_currentLevel != 1 && _currentLevel != 2) return;
    _sk->SetAnimation(0, _currentLevel == 1 ? _hit1Name : _hit2Name, false);
    _sk->AddAnimation(0, _currentIdleName, true);
}

void SheepLayerRenderer::PlayDestroy(Coords coords, std::function<void()> onDone) {
    // A sheep in column 3 runs left, one in column 4 runs right.
    const bool toTheLeft = coords.X < FirstColumnToRunRight;
    const float startDelay = _sk->DurationOf(_hit0Name);
    // The time passed on covers the last hit and the run together: a hit clip of 0.5 and a run of
    // 1 make 1.5.
    DestroyWith({_hit0Name}, std::move(onDone), startDelay + _destroySideMoveDuration);
    // Looped, since the length of the run is set by the movement and not by the clip.
    _sk->AddAnimation(0, toTheLeft ? _destroyLeftName : _destroyRightName, true);
    AudioProxy::PlaySound(_dieSfxUid);
    // Waits for the hit clip to end, so the sheep sets off just as its run animation takes over.
    Rx::Invoke(this, startDelay, [this, toTheLeft] {
        // Read when the run starts and not when PlayDestroy is called. The end of the tween puts
        // the node back here, so the run leaves no offset for the next use.
        const Vec2 start = GetNode().Position();
        if (const auto& dust = toTheLeft ? _destroyLeftParticles : _destroyRightParticles) dust->Play();
        // The tween itself is linear; the curve alone decides how the sheep speeds up, and the
        // sign turns it to the left.
        Tweens::Value(this, 0.0f, 1.0f, _destroySideMoveDuration,
                      [this, start, toTheLeft](float t) {
                          GetNode().SetX(start.x + _destroySideMoveCurveX.Evaluate(t) * (toTheLeft ? -1.0f : 1.0f));
                      })
            .SetEase(Ease::Linear)
            .OnEnd(this, [this, start] { GetNode().SetPosition(start); });
    });
}

void SheepLayerRenderer::PlayTapFeedback(ITileLayerView* layerView) {
    // Without a clip of its own, the tap gets the common pulse instead.
    if (_tapFeedbackName.empty()) return PulseOnTap(layerView);
    _sk->SetAnimation(0, _tapFeedbackName, false);
    if (!_currentIdleName.empty()) _sk->AddAnimation(0, _currentIdleName, true);
}

void SheepLayerRenderer::PlayPreview() {
    _sk->SetAnimation(0, _idle1Name, true);
    // Set before the refresh, which chooses the idle by level: the preview shows a sheep with all
    // its wool.
    _currentLevel = SheepLevels;
    OnRefresh();
    // Comes after the refresh, which hides a sheep that has not appeared yet.
    Show();
    // Last, because the refresh starts an idle that would otherwise replace the preview clip.
    if (!_previewAnimName.empty()) _sk->SetAnimation(0, _previewAnimName, true);
}

void SkunkLayerRenderer::Describe(TypeBuilder<SkunkLayerRenderer>& type) {
    type.Extends<RiggedLayerRenderer>();
    QFN_MEMBERS(_idleName, _attackName, _afterAttackName, _appearName, _attackPs, _previewStateName);
    type.Optional({"_attackPs"});
    type.NeedsAnimations("_sk", {"Fart", "AfterFart", "PopOut"});
}

void SkunkLayerRenderer::OnRefresh() {
    if (_hideUntilAppear && !_isPlayedAppear) return Hide();
    _sk->SetAnimation(0, _idleName, true);
    // Restarts the idle after a random wait, so that skunks side by side drift apart.
    _sk->AddAnimation(0, _idleName, true, Random::Range(0.0f, 3.0f));
}

void SkunkLayerRenderer::PlayAppearAfterDelay() {
    WaitToAppear();
    _sk->SetAnimation(0, _appearName, false);
    _sk->AddAnimation(0, _idleName, true);
}

void SkunkLayerRenderer::PlayHit() {
    // Shown without its entrance if the hit comes first, so that the attack can be seen.
    if (_hideUntilAppear && !_isPlayedAppear) ShowWithoutAppearing();
    _sk->SetAnimation(0, _attackName, false);
    _sk->AddAnimation(0, _afterAttackName, false);
    _sk->AddAnimation(0, _idleName, true);
    if (_attackPs) _attackPs->Play();
}

void SkunkLayerRenderer::PlayTapFeedback(ITileLayerView*) {
    // There is no pulse to fall back on here: without a tap clip the skunk ignores the tap.
    if (_tapFeedbackName.empty()) return;
    _sk->SetAnimation(0, _tapFeedbackName, false);
    if (!_idleName.empty()) _sk->AddAnimation(0, _idleName, true);
}

void SkunkLayerRenderer::PlayPreview() {
    // This one name is not an animation but a request for the whole attack, particles included.
    // Any other name is looped as a clip, and an empty one changes nothing.
    if (_previewStateName == "HitEffect") return PlayHit();
    if (!_previewStateName.empty()) _sk->SetAnimation(0, _previewStateName, true);
}

void ToadLayerRenderer::Describe(TypeBuilder<ToadLayerRenderer>& type) {
    type.Extends<RiggedLayerRenderer>();
    QFN_MEMBERS(_baseCanvas, _toadTileBgCanvas, _contentRectTransform, _toadTileBGAnimator, _appearAnim,
                _appear1Probability, _appearAnim1, _idle0Anim, _idle1Probability, _idle1Anim, _sleepProbability,
                _sleepCountMin, _sleepCountMax, _sleepEnterAnim, _sleepLoopAnim, _sleepEndAnim);
    QFN_MEMBERS(_afterMatchLoopCountMin, _afterMatchLoopCountMax, _afterMatchLoopAnim, _afterMatchEndAnim, _matchAnim,
                _tapFeedbackAnim, _previewAnim, _destroyAnim, _matchSoudUid, _leaveBoardSoundUid, _sleepSoundUid,
                _appearSoundUid, _destroyAnimationFailsafeTimeout);
    type.Optional({"_baseCanvas", "_toadTileBgCanvas", "_contentRectTransform", "_toadTileBGAnimator"});
    type.SoundNames({"_matchSoudUid", "_leaveBoardSoundUid", "_sleepSoundUid", "_appearSoundUid"});
    type.NeedsAnimations("_sk", {"appear", "idle_lazy", "idle_lazy_var", "idletosleep", "sleeploop", "sleeptoidle",
                                 "idle_angry", "idle_angry_loop", "fly_release", "idle_angry_2", "end"});
}

void ToadLayerRenderer::Setup(int size) {
    if (_toadTileBGAnimator) _toadTileBGAnimator->ResetParameters();
    if (_baseCanvas && _toadTileBgCanvas) {
        _toadTileBgCanvas->GetOrAdd<SortingGroup>().order = _baseCanvas->GetOrAdd<SortingGroup>().order - 1;
    }
    // Sizes below 2 count as a single cell: 0 gives 1 by 1, and 3 gives 3 by 3.
    const int cells = size < 2 ? 1 : size;
    Cover({cells, cells});
    if (_contentRectTransform) _contentRectTransform->SetScale(DefaultRectTransformMultiplier);
}

void ToadLayerRenderer::HelpPanelSetup() {
    Cover({1, 1});
    // The panel shows the toad on one cell at plain scale, without the multiplier that Setup
    // applies on the board.
    if (_contentRectTransform) _contentRectTransform->SetScale(1.0f);
}

void ToadLayerRenderer::ResetToDefault() {
    // A nap cut short must not carry over: with a count above 0, ChooseNextLap would go on
    // sleeping in the next use.
    _currentSleepCount = 0;
    RiggedLayerRenderer::ResetToDefault();
}

void ToadLayerRenderer::OnRefresh() {
    RiggedLayerRenderer::OnRefresh();
    if (_sk->GetNode().IsActive() && !_isCurrentlyDestroying) PlayIdle(false);
    // Refreshes come again and again, but the listeners go in once. Added twice, each finished
    // clip would count double, and a destruction of two clips would end after the first.
    if (std::exchange(_isListening, true)) return;
    _sk->started.Add(this, &ToadLayerRenderer::OnAnimationStart);
    _sk->completed.Add(this, &ToadLayerRenderer::OnAnimationComplete);
}

void ToadLayerRenderer::PlayIdle(bool append) {
    // Not looped on purpose: each lap has to complete so that ChooseNextLap can pick the next.
    append ? _sk->AddAnimation(0, _idle0Anim, false) : _sk->SetAnimation(0, _idle0Anim, false);
}

void ToadLayerRenderer::PlayAppearAfterDelay() {
    WaitToAppear();
    // The second entrance needs both a name and luck: at 0.3 it comes about three times in ten.
    const bool isVariant = !_appearAnim1.empty() && Random::Value() <= _appear1Probability;
    _sk->SetAnimation(0, isVariant ? _appearAnim1 : _appearAnim, false);
    PlayIdle(true);
    AudioProxy::PlaySound(_appearSoundUid);
}

void ToadLayerRenderer::PlayHit() {
    // A hit must not replace the clips of a destruction, whose ends are being counted.
    if (_isCurrentlyDestroying) return;
    _sk->SetAnimation(0, _matchAnim, false);
    _sk->AddAnimation(0, _afterMatchEndAnim, false);
    // The 1 added lets the upper count be drawn too. A draw of 0 queues no laps.
    for (int laps = Random::Range(_afterMatchLoopCountMin, _afterMatchLoopCountMax + 1); laps > 0; --laps) {
        _sk->AddAnimation(0, _afterMatchLoopAnim, false);
    }
    // This idle also brings back the choosing of laps. The ends of the clips queued above do not
    // trigger it, so without the idle the toad would stop after them.
    PlayIdle(true);
    AudioProxy::PlaySound(_matchSoudUid);
}

void ToadLayerRenderer::PlayTapFeedback(ITileLayerView* layerView) {
    // Either the pulse or the clip answers a tap, never both.
    if (_tapFeedbackSettings.IsEnabled) return PulseOnTap(layerView);
    Show();
    _sk->SetAnimation(0, _tapFeedbackAnim, false);
    PlayIdle(true);
}

void ToadLayerRenderer::PlayPreview() {
    HelpPanelSetup();
    Show();
    _sk->SetAnimation(0, _previewAnim, true);
}

// Tied to the start of a clip and not to the call that queues it, so the sound of leaving waits
// until the reaction before it is over.
void ToadLayerRenderer::OnAnimationStart(const TrackEntry& entry) {
    if (entry.name == _destroyAnim) AudioProxy::PlaySound(_leaveBoardSoundUid);
    if (entry.name == _sleepLoopAnim) AudioProxy::PlaySound(_sleepSoundUid);
}

void ToadLayerRenderer::OnAnimationComplete(const TrackEntry& entry) {
    // Only track 0 carries the laps and the destruction; clips on other tracks must not be
    // counted.
    if (entry.track != 0) return;
    if (_isCurrentlyDestroying) {
        // Each finished clip takes one off, and the last one ends the destruction. No new lap is
        // chosen meanwhile.
        if (--_destroyAnimsCountBeforeEnd <= 0) EndDestroy();
        return;
    }
    // Only these clips ask for a successor. The others already have theirs queued, and choosing
    // here would cut it off.
    if (entry.name == _idle0Anim || entry.name == _idle1Anim || entry.name == _sleepLoopAnim ||
        entry.name == _sleepEndAnim) {
        ChooseNextLap();
    }
}

// The count is the number of sleeping laps. With 3, the first lap is queued right after the
// falling asleep. Its end finds 3 and plays another, the next finds 2 and plays the last, and then
// 1 plays the waking up and leaves 0. When that ends, the choice is open again.
void ToadLayerRenderer::ChooseNextLap() {
    if (_currentSleepCount < 1) {
        // Sleep is drawn first, and only a toad that stays awake draws again between its two
        // idles.
        if (Random::Value() <= _sleepProbability) {
            _currentSleepCount = Random::Range(_sleepCountMin, _sleepCountMax);
            _sk->SetAnimation(0, _sleepEnterAnim, false);
            _sk->AddAnimation(0, _sleepLoopAnim, false);
            AudioProxy::PlaySound(_sleepSoundUid);
            return;
        }
        _sk->SetAnimation(0, Random::Value() <= _idle1Probability ? _idle1Anim : _idle0Anim, false);
        return;
    }
    _sk->SetAnimation(0, _currentSleepCount-- == 1 ? _sleepEndAnim : _sleepLoopAnim, false);
}

void ToadLayerRenderer::PlayDestroy(std::function<void()> onDone) {
    // Set before any clip starts, since refreshes, hits and finished clips all look at it.
    _isCurrentlyDestroying = true;
    _currentOnDestroyCallback = std::move(onDone);
    if (_toadTileBGAnimator) _toadTileBGAnimator->SetTrigger(_destroyTileBg);
    AddToSortOrder(10);
    _sk->SetAnimation(0, _matchAnim, false);
    // Has to match the number of clips set and queued: 1 for the reaction alone, 2 when a destroy
    // clip follows.
    _destroyAnimsCountBeforeEnd = 1;
    if (!_destroyAnim.empty()) {
        _sk->AddAnimation(0, _destroyAnim, false);
        _destroyAnimsCountBeforeEnd = 2;
    }
    // A timer left from an earlier destruction would end this one too soon.
    _failsafe.Kill();
    // Ends the destruction even if the clips never report their end, so whoever waits for the
    // callback is not left waiting.
    _failsafe = Rx::Invoke(this, _destroyAnimationFailsafeTimeout, &ToadLayerRenderer::EndDestroy);
    // A toad that is not active in the tree cannot play its clips, so it ends at once. This comes
    // last because EndDestroy also kills the timer just started.
    if (!GetNode().IsActiveInTree()) EndDestroy();
}

// The last clip, the timer and the switching off all lead here, and whichever comes first does the
// work.
void ToadLayerRenderer::EndDestroy() {
    _isCurrentlyDestroying = false;
    _destroyAnimsCountBeforeEnd = 0;
    _failsafe.Kill();
    // Taken out of the member before it is called, so it runs once. If it switches the toad off,
    // OnDisable comes back here and finds nothing left to call.
    if (const auto callback = std::exchange(_currentOnDestroyCallback, {})) callback();
}

void ToadLayerRenderer::OnDisable() {
    RiggedLayerRenderer::OnDisable();
    // Switched off while leaving, the toad still calls back. Without a destruction under way there
    // is no callback, and this only clears the state.
    EndDestroy();
}

}  // namespace QFN::Match3
