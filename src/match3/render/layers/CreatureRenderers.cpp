/*
 * Picks the animations of the blockers that are alive, from the level they are at and the level
 * they come from. SetLayer in several of them compares the old and new level and plays a
 * transition, which then falls back to the idle. The toad runs a cycle of its own, in which the
 * end of one lap chooses the next. The renderers that leave the board in two steps hand both
 * animations and the callback to DestroyWith.
 */
#include "match3/render/layers/CreatureRenderers.h"

#include "base/Random.h"
#include "core/audio/AudioProxy.h"
#include "engine/runtime/TypeBuilder.h"

namespace QFN::Match3 {
namespace {

constexpr std::string_view MoleEmotions[] = {"Regular", "Happy", "Smile"};
constexpr int SheepLevels = 3;
constexpr int FirstColumnToRunRight = 4;

}  // namespace

void SkinnedLayerRenderer::Describe(TypeBuilder<SkinnedLayerRenderer>& type) {
    type.Extends<RiggedLayerRenderer>();
    QFN_MEMBERS(_skinNames, _indexesPerSkin);
}

void SkinnedLayerRenderer::SetCurrentSkinIndex(int index) {
    _currentSkinIndex = index;
    if (_skinNames.empty()) return;
    // Several indexes share a skin: with three per skin, index 7 gives skin 2, and a number past
    // the last skin keeps the last. _indexesPerSkin must not be zero.
    _sk->SetSkin(_skinNames[std::clamp(index / _indexesPerSkin, 0, int(_skinNames.size()) - 1)]);
}

std::string MoleLayerRenderer::WithEmotion(std::string_view prefix) const {
    // The emotion repeats every three indexes, so 4 gives Happy. The remainder of a negative index
    // is negative in C++, so it is raised to 0.
    return fmt::format("{}_{}", prefix, MoleEmotions[std::max(CurrentSkinIndex() % int(std::size(MoleEmotions)), 0)]);
}

std::string MoleLayerRenderer::IdleName() const { return _currentLevel == 1 ? WithEmotion("Idle_2") : _idleAnimName; }

// Level 1 is the mole in view and level 2 the hidden one, so the two moves between them have their
// own animation. Any other change goes straight to the idle, and 0 is only stored, as the removal
// takes over.
void MoleLayerRenderer::SetLayer(int level) {
    const int before = std::exchange(_currentLevel, level);
    if (level == before || level == 0) return;
    if (before == 1 && level == 2) return PlayThenIdle({WithEmotion("Hide")});
    if (before == 2 && level == 1) return PlayThenIdle({WithEmotion("Match")});
    PlayThenIdle({});
}

void MoleLayerRenderer::PlayTapFeedback(ITileLayerView*) {
    PlayThenIdle({_currentLevel == 1 ? "Tap_2_Idle" : "Tap_1_MoleIsHiding"});
}

void MoleLayerRenderer::PlayVisitorPreview() {
    // Index 2 stands for Smile in the list of emotions.
    SetCurrentSkinIndex(2);
    SkinnedLayerRenderer::PlayVisitorPreview();
}

void DispenserLayerRenderer::Describe(TypeBuilder<DispenserLayerRenderer>& type) {
    type.Extends<RiggedLayerRenderer>();
    QFN_MEMBERS(_runOutAnimName, _idleEmptyAnimName);
}

// The level counts only as empty or not, so going from 3 to 2 plays nothing. The state has to be
// read before the new level is stored.
void DispenserLayerRenderer::SetLayer(int level) {
    const bool wasEmpty = IsEmpty();
    _currentLevel = level;
    if (IsEmpty() != wasEmpty) PlayThenIdle({IsEmpty() ? _runOutAnimName : _appearAnimName});
}

void DispenserLayerRenderer::PlayHit() {
    if (!IsEmpty()) RiggedLayerRenderer::PlayHit();
}

void DispenserLayerRenderer::PlayTapFeedback(ITileLayerView* layerView) {
    if (!IsEmpty()) RiggedLayerRenderer::PlayTapFeedback(layerView);
}

void HenLayerRenderer::Describe(TypeBuilder<HenLayerRenderer>& type) {
    type.Extends<RiggedLayerRenderer>();
    QFN_MEMBERS(_layer2HitParticles);
    type.NeedsAnimations("_sk", {"Idle_eggs"});
}

// Only a drop from 2 or more to exactly 1 counts as a hit here. Other changes to a level of at
// least 1 just renew the idle.
void HenLayerRenderer::SetLayer(int level) {
    const int before = std::exchange(_currentLevel, level);
    if (level == before || level < 1) return;
    if (level > 1 || before < 2) return PlayThenIdle({});
    _layer2HitParticles->Play();
    PlayHit();
}

void HenLayerRenderer::PlayTapFeedback(ITileLayerView* layerView) {
    HasLeft() ? TileLayerRendererBase::PlayTapFeedback(layerView) : RiggedLayerRenderer::PlayTapFeedback(layerView);
}

void MonkeyLayerRenderer::PlayDestroy(std::function<void()> onDone) {
    // Stored through the base before the animations start, so that the layers already stand at
    // none while they play.
    RiggedLayerRenderer::SetLayer(0);
    DestroyWith({_hitAnimName, _destroyAnimName}, std::move(onDone));
}

void SheepLayerRenderer::Describe(TypeBuilder<SheepLayerRenderer>& type) {
    type.Extends<RiggedLayerRenderer>();
    QFN_MEMBERS(_hitParticles, _hitSfxUid);
    type.SoundNames({"_hitSfxUid"});
    type.NeedsAnimations("_sk", {"Idle_body_1", "Idle_body_2", "Idle_body_3", "Match_body_2", "Match_body_3",
                                 "Match_body_4", "Destroy_Left", "Destroy_Right"});
}

// The bodies count up as the wool goes.
std::string SheepLayerRenderer::IdleName() const {
    // Level 3 gives body 1 and level 1 gives body 3. Before the first level is set, it is body 1.
    return fmt::format("Idle_body_{}", _currentLevel < 0 ? 1 : SheepLevels + 1 - _currentLevel);
}

// Keeps the level from 1 to 3, so that IdleName names an existing body. PlayRunOff goes to the
// base directly because it needs 0.
void SheepLayerRenderer::SetLayer(int level) { RiggedLayerRenderer::SetLayer(std::clamp(level, 1, SheepLevels)); }

// Expects the new level to be set already: 2 plays Match_body_2 and 1 plays Match_body_3. At the
// full level there are just the sound and the particles.
void SheepLayerRenderer::PlayHit() {
    ShowWithoutAppearing();
    AudioProxy::PlaySound(_hitSfxUid);
    _hitParticles->Play();
    if (_currentLevel < SheepLevels) PlayThenIdle({_currentLevel == 1 ? "Match_body_3" : "Match_body_2"});
}

void SheepLayerRenderer::PlayRunOff(Coords coords, std::function<void()> onDone) {
    RiggedLayerRenderer::SetLayer(0);
    _hitParticles->Play();
    // The sheep runs to the nearer side by column: 3 goes left and 4 goes right.
    DestroyWith({"Match_body_4", coords.X < FirstColumnToRunRight ? "Destroy_Left" : "Destroy_Right"},
                std::move(onDone));
}

void SkunkLayerRenderer::Describe(TypeBuilder<SkunkLayerRenderer>& type) {
    type.Extends<RiggedLayerRenderer>();
    QFN_MEMBERS(_attackPs);
    type.NeedsAnimations("_sk", {"Fart", "AfterFart"});
}

void SkunkLayerRenderer::PlayHit() {
    ShowWithoutAppearing();
    PlayThenIdle({"Fart", "AfterFart"});
    _attackPs->Play();
}

void ToadLayerRenderer::Describe(TypeBuilder<ToadLayerRenderer>& type) {
    type.Extends<RiggedLayerRenderer>();
    QFN_MEMBERS(_idle1Probability, _sleepProbability, _sleepCountMin, _sleepCountMax, _afterMatchLoopCountMax);
    type.NeedsAnimations("_sk",
                         {"idle_lazy_var", "idletosleep", "sleeploop", "sleeptoidle", "idle_angry", "idle_angry_loop"});
    type.NeedsSounds({"toad_burp", "toad_sleep", "toad_appear"});
}

void ToadLayerRenderer::ResetToDefault() {
    // Without this a toad that was reset while asleep would go on with its old count of sleeping
    // laps.
    _currentSleepCount = 0;
    RiggedLayerRenderer::ResetToDefault();
}

void ToadLayerRenderer::PlayAppearAfterDelay() {
    RiggedLayerRenderer::PlayAppearAfterDelay();
    AudioProxy::PlaySound("toad_appear");
}

void ToadLayerRenderer::PlayHit() {
    // When Play refuses, nothing may be queued and no sound made. Otherwise the angry laps,
    // possibly none, follow the hit, and QueueIdle leads back to the usual cycle.
    if (!Play({_hitAnimName, "idle_angry"})) return;
    for (int laps = Random::Range(0, _afterMatchLoopCountMax + 1); laps > 0; --laps) {
        _sk->AddAnimation(0, "idle_angry_loop", false);
    }
    QueueIdle();
    AudioProxy::PlaySound("toad_burp");
}

void ToadLayerRenderer::PlayDestroy(std::function<void()> onDone) {
    DestroyWith({_hitAnimName, _destroyAnimName}, std::move(onDone));
}

// The callback on the lap keeps the cycle going: whatever is queued here leads to ChooseNextLap
// when it ends.
void ToadLayerRenderer::QueueLap(std::string_view name) {
    _sk->AddAnimation(0, name, false)->completed.Add(this, [this](const TrackEntry&) { ChooseNextLap(); });
}

// A count of 2 gives two sleeping laps: one right behind idletosleep, one when the count falls to
// 1, and at 0 the toad wakes. While awake, each lap rolls for sleep first and then for which idle
// to play.
void ToadLayerRenderer::ChooseNextLap() {
    if (_currentSleepCount > 0) {
        if (--_currentSleepCount == 0) return QueueLap("sleeptoidle");
    } else if (Random::Value() <= _sleepProbability) {
        _currentSleepCount = Random::Range(_sleepCountMin, _sleepCountMax);
        // Queued without a callback, because the sleeping lap added behind it already carries one;
        // two would start two cycles.
        _sk->AddAnimation(0, "idletosleep", false);
    } else {
        return QueueLap(Random::Value() <= _idle1Probability ? "idle_lazy_var" : _idleAnimName);
    }
    QueueLap("sleeploop");
    AudioProxy::PlaySound("toad_sleep");
}

}  // namespace QFN::Match3
