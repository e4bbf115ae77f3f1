/*
 * Drives the looks of the covers, from chains, vases and sand to bags, pinatas, litter, pots and
 * animals, mostly by playing named animations on a rig. Sand instead slides a mask between 0 and
 * 1. Where a removal takes a callback, the caller waits for it, so it is also called when there is
 * nothing to play. Callbacks kept in a field are moved out before they are called, so that each
 * runs once and may start a new removal.
 */
#include "board/render/layers/CoverRenderers.h"

#include "base/Random.h"
#include "board/render/TileView.h"
#include "core/audio/AudioProxy.h"
#include "core/routines/Rx.h"
#include "engine/animation/Tweens.h"
#include "engine/render/Groups.h"
#include "engine/runtime/TypeBuilder.h"
#include "log/BDebug.h"
#include "ui/widgets/effects/MeshEffects.h"

namespace QFN::Match3 {
namespace {

// These names must match the rig's animations; Describe below requires them of `_sk`.
constexpr std::string_view IdleClosed = "pot_with_flower_closed_idle";
constexpr std::string_view Reveal = "pot_with_flower_reveal";
constexpr std::string_view OpenIdle = "pot_with_flower_open_idle";

constexpr float OneFrameAnimalY = -2.3f;

}  // namespace

// A level above 3 is logged and dropped, so the chains keep their last look. The log counts from
// 0: level 4 is reported as index 3.
void ChainLayerRenderer::SetLayer(int level) {
    constexpr int MostChains = 3;
    if (level > MostChains)
        return BDebug::LogError(LogCat::Match3, "ChainLayerRenderer: unexpected index {}", level - 1);
    RiggedLayerRenderer::SetLayer(level);
}

void VaseLayerRenderer::Describe(TypeBuilder<VaseLayerRenderer>& type) {
    type.Extends<TileLayerRendererBase>();
    QFN_MEMBERS(_sk, _idleAnimLayer3, _idleAnimLayer2, _idleAnimLayer1, _destroyAnim, _idleLooping, _allowShakeOnHit);
    type.Optional({"_sk"});
    type.NeedsAnimations("_sk", {"Idle", "Match", "Match2"});
}

// Levels from 3 up share one look, and everything below 2, including 0, takes the look of layer 1.
void VaseLayerRenderer::ResetView(int layer) {
    const std::string& look = layer >= 3 ? _idleAnimLayer3 : layer == 2 ? _idleAnimLayer2 : _idleAnimLayer1;
    if (_sk) _sk->SetAnimation(0, look, _idleLooping);
}

void VaseLayerRenderer::PlayTapFeedback(ITileLayerView* layerView) {
    TileLayerRendererBase::PlayTapFeedback(layerView);
    if (!_sk) return;
    // Replays the look that is already on the track, so a tap on a damaged vase keeps its damage.
    // It plays once, whatever `_idleLooping` says.
    if (const Rig::Entry look = _sk->Current()) _sk->SetAnimation(0, look->name, false);
}

void VaseLayerRenderer::PlayDestroy(std::function<void()> onDone) {
    // With no animation or no rig there is no end to wait for, so the caller is released at once.
    if (_destroyAnim.empty() || !_sk) {
        if (onDone) onDone();
        return;
    }
    _sk->ClearTracks();
    _sk->SetAnimation(0, _destroyAnim, false);
    _currentDestroyCallback = std::move(onDone);
    _sk->completed.Add(this, &VaseLayerRenderer::OnDestroyEnded);
}

void VaseLayerRenderer::OnDestroyEnded(const TrackEntry&) {
    // The listener hears the end of whatever the rig plays, so it is taken off before a later look
    // can finish.
    _sk->completed.Remove(this, &VaseLayerRenderer::OnDestroyEnded);
    if (const auto callback = std::exchange(_currentDestroyCallback, {})) callback();
}

void SandLayerRenderer::Describe(TypeBuilder<SandLayerRenderer>& type) {
    type.Extends<TileLayerRendererBase>();
    QFN_MEMBERS(_showSfxUid, _hideSfxUid, _animatedRoot, _maskController, _showAnimDuration);
    type.SoundNames({"_showSfxUid", "_hideSfxUid"});
}

// Out-of-range values are clamped, so 1.2 shows as 1. The slider value alone changes nothing until
// ApplyMatProperty passes it on, which matters because the controller is switched off in OnWake.
void SandLayerRenderer::SetMask(float value) {
    _maskController->SliderValue = std::clamp(value, 0.0f, 1.0f);
    _maskController->ApplyMatProperty();
}

void SandLayerRenderer::OnWake() {
    TileLayerRendererBase::OnWake();
    // Its value is applied when it is set; the picture waits, unseen, for its layer.
    _animatedRoot->SetActive(false);
    _maskController->SetEnabled(false);
}

void SandLayerRenderer::OnInstantiated() {
    if (_autoPlayAppear) PlayAppear();
}

void SandLayerRenderer::PlayAppear() {
    AudioProxy::PlaySound(_showSfxUid);
    // Out of the active tree the sand takes its final state without a tween: shown, with the mask
    // full.
    if (!GetNode().IsActiveInTree()) {
        _animatedRoot->SetActive(true);
        return SetMask(1);
    }
    _wasShowCanceled = false;
    // `_appearAnim` serves both directions, so it is also set while the sand is sinking. Rise must
    // learn this before it kills the tween.
    Rise(bool(_appearAnim));
}

void SandLayerRenderer::Rise(bool wasRunning) {
    _appearAnim.Kill();
    _animatedRoot->SetActive(true);
    if (_showAnimDuration <= 0) return Finish();
    // Only a fresh start begins from an empty mask. Sand caught sinking at 0.4 rises from 0.4,
    // without a jump, and still takes the whole duration.
    if (!wasRunning) SetMask(0);
    _appearAnim = Tweens::Value(this, _maskController->SliderValue, 1.0f, _showAnimDuration, [this](float mask) {
                      SetMask(mask);
                  }).SetEase(Ease::Linear);
    _appearAnim.OnComplete(this, &SandLayerRenderer::Finish);
}

void SandLayerRenderer::Finish() {
    SetMask(1);
    // An empty handle is what tells the next PlayAppear to start from 0.
    _appearAnim = {};
    _wasShowCanceled = false;
}

void SandLayerRenderer::PlayDisappear(std::function<void()> onDone) {
    AudioProxy::PlaySound(_hideSfxUid);
    // The same shortcut as in PlayAppear, but the caller must still be told, since no tween will
    // end.
    if (!GetNode().IsActiveInTree()) {
        _animatedRoot->SetActive(false);
        SetMask(0);
        if (onDone) onDone();
        return;
    }
    _wasShowCanceled = false;
    // Stored before the zero-duration exit below, because Sink takes the callback from this field.
    _currentHideCallback = std::move(onDone);
    _appearAnim.Kill();
    if (_showAnimDuration <= 0) return Sink();
    // Starts from the present mask, so sand that had risen only to 0.3 sinks from there.
    _appearAnim = Tweens::Value(this, _maskController->SliderValue, 0.0f, _showAnimDuration, [this](float mask) {
                      SetMask(mask);
                  }).SetEase(Ease::Linear);
    _appearAnim.OnComplete(this, &SandLayerRenderer::Sink);
}

void SandLayerRenderer::Sink() {
    SetMask(0);
    _appearAnim = {};
    // The picture is off and the mask empty before the callback runs, so a callback that shows the
    // sand again is not undone.
    _animatedRoot->SetActive(false);
    if (const auto callback = std::exchange(_currentHideCallback, {})) callback();
}

void SandLayerRenderer::PlayPreview() {
    _appearAnim.Kill();
    _appearAnim = {};
    // Keeps a later OnInstantiated from starting the appearance over the full picture.
    _autoPlayAppear = false;
    _animatedRoot->SetActive(true);
    SetMask(1);
}

void SandLayerRenderer::OnDisable() {
    TileLayerRendererBase::OnDisable();
    _wasShowCanceled = true;
    _appearAnim = {};
    // A layer switched off while sinking will not reach Sink, so the waiting caller is released
    // here.
    if (const auto callback = std::exchange(_currentHideCallback, {})) callback();
}

void MoneyBagLayerRenderer::Describe(TypeBuilder<MoneyBagLayerRenderer>& type) {
    type.Extends<TileLayerRendererBase>();
    QFN_MEMBERS(_sk, _idleName, _appearName, _matchName, _tapFeedbackName, _destroySoundUid, _diappearAnimCutoffRatio);
    type.NeedsAnimations("_sk", {"Idle", "Match"});
    type.SoundNames({"_destroySoundUid"});
}

// Without an appear animation the idle plays once; otherwise the idle is queued behind the
// appearance and loops.
void MoneyBagLayerRenderer::PLayAppear() {
    if (_appearName.empty()) return void(_sk->SetAnimation(0, _idleName, false));
    _sk->SetAnimation(0, _appearName, false);
    _sk->AddAnimation(0, _idleName, true);
}

void MoneyBagLayerRenderer::PlayIdle() {
    _sk->SetAnimation(0, _idleName, true);
    // Queues the idle over itself after a random delay of 0 to 3, so that bags shown together
    // drift out of step.
    _sk->AddAnimation(0, _idleName, true, Random::Range(0.0f, 3.0f));
}

void MoneyBagLayerRenderer::PlayTapFeedback(ITileLayerView* layerView) {
    TileLayerRendererBase::PlayTapFeedback(layerView);
    if (_tapFeedbackName.empty()) return;
    _sk->SetAnimation(0, _tapFeedbackName, false);
    _sk->AddAnimation(0, _idleName, true);
}

void MoneyBagLayerRenderer::PlayDestroy(std::function<void()> onDone) {
    // The bag is gone part-way through its burst.
    const float gone = _sk->DurationOf(_matchName) * _diappearAnimCutoffRatio;
    _sk->SetAnimation(0, _matchName, false);
    AudioProxy::PlaySound(_destroySoundUid);
    // The wait is timed and does not depend on the animation's end: a burst of 2 seconds with a
    // ratio of 0.5 hides the bag and calls back after 1 second.
    Rx::Invoke(this, gone, [this, onDone = std::move(onDone)] {
        _sk->SetEnabled(false);
        if (onDone) onDone();
    });
}

void PinataLayerRenderer::Describe(TypeBuilder<PinataLayerRenderer>& type) {
    type.Extends<TileLayerRendererBase>();
    QFN_MEMBERS(_sk, _animalSoundDelay, _idleAnimName, _destroyAnimName);
}

void PinataLayerRenderer::PlayIdle() {
    _sk->SetAnimation(0, _idleAnimName, true);
    _sk->AddAnimation(0, _idleAnimName, true, 0.001f);
}

void PinataLayerRenderer::PlayDestroy(std::function<void()> onDone) {
    _currentOnDestroyCallback = std::move(onDone);
    _sk->SetAnimation(0, _destroyAnimName, false);
    // Once for good: a later end finds no callback.
    if (std::exchange(_isListening, true)) return;
    _sk->completed.Add(this, &PinataLayerRenderer::OnAnimationComplete);
}

// Runs at the end of other animations too, such as a loop of the idle; with no callback stored,
// that does nothing.
void PinataLayerRenderer::OnAnimationComplete(const TrackEntry&) { CallOnDestroyCallback(); }

// A pinata switched off in mid-burst would not finish its animation, so being disabled counts as
// the end.
void PinataLayerRenderer::OnDisable() { CallOnDestroyCallback(); }

void PinataLayerRenderer::CallOnDestroyCallback() {
    if (const auto callback = std::exchange(_currentOnDestroyCallback, {})) callback();
}

void LitterRenderer::Describe(TypeBuilder<LitterRenderer>& type) {
    type.Extends<RiggedLayerRenderer>();
    QFN_MEMBERS(_fullSpriteRenderer, _partsSpriteRenderers, _skinParticles, _particlesGreen, _particlesPurple,
                _particlesYellow, _skinNameGreen, _skinNamePurple, _skinNameYellow);
    type.Optional({"_fullSpriteRenderer", "_partsSpriteRenderers", "_skinParticles"});
}

// Dresses a litter piece for one variant. Whatever the variant lacks, be it particle colours,
// matching parts or a skin that the rig has, stays as it was.
void LitterRenderer::Setup(const LitterRenderVariant& renderVariant) {
    if (_fullSpriteRenderer) _fullSpriteRenderer->sprite = renderVariant.FullSprite;
    // A look with another number of parts would leave some of them stale: it keeps the parts as they are.
    if (!renderVariant.PartsSprites.empty() && renderVariant.PartsSprites.size() == _partsSpriteRenderers.size()) {
        for (size_t part = 0; part < _partsSpriteRenderers.size(); ++part) {
            if (_partsSpriteRenderers[part]) _partsSpriteRenderers[part]->sprite = renderVariant.PartsSprites[part];
        }
    }
    if (_skinParticles) {
        if (const auto& colors = ParticleColors(renderVariant.LitterSkin); !colors.empty()) {
            _skinParticles->colors = colors;
        }
    }
    Show();
    if (const std::string& skin = SkinName(renderVariant.LitterSkin); _sk->HasSkin(skin)) {
        _sk->SetSkin(skin);
        // The pose is reset after the skin is set, so that the slots show the new skin's parts.
        _sk->SetToSetupPose();
    }
    if (!_idleAnimName.empty()) PlayIdle();
}

void LitterRenderer::ResetRenderer() {
    // Tracks go first; one still playing would pose the rig again.
    _sk->ClearTracks();
    _sk->SetToSetupPose();
    Hide();
}

void LitterRenderer::OnDestroyAnimationEnded() {
    // Reset and hidden before the callback, so that a callback which sets the piece up anew is not
    // overruled.
    ResetRenderer();
    CallOnDestroyCallback();
}

const std::vector<Color>& LitterRenderer::ParticleColors(LitterSkin skin) const {
    // Returned by reference, so the empty list has to outlive the call.
    static const std::vector<Color> None;
    switch (skin) {
        case LitterSkin::Green:
        case LitterSkin::GreenWithPattern: return _particlesGreen;
        case LitterSkin::Purple:
        case LitterSkin::PurpleWithPattern: return _particlesPurple;
        case LitterSkin::Yellow:
        case LitterSkin::YellowWithPattern: return _particlesYellow;
        default: return None;
    }
}

const std::string& LitterRenderer::SkinName(LitterSkin skin) const {
    switch (skin) {
        case LitterSkin::Purple:
        case LitterSkin::PurpleWithPattern: return _skinNamePurple;
        case LitterSkin::Yellow:
        case LitterSkin::YellowWithPattern: return _skinNameYellow;
        // Unlike the particle colours, an unlisted skin falls back to green here, so there is
        // always a name to look up.
        default: return _skinNameGreen;
    }
}

void FlowerPotLayerRenderer::Describe(TypeBuilder<FlowerPotLayerRenderer>& type) {
    type.Extends<RiggedLayerRenderer>();
    type.NeedsAnimations("_sk", {IdleClosed, Reveal, OpenIdle});
}

void FlowerPotLayerRenderer::SetLayer(int level) {
    // Read before the base call, after which the level may no longer be negative. Only the first
    // level starts the idle here.
    const bool isFirst = _currentLevel < 0;
    // Level 0 is shown as 1, the open pot.
    RiggedLayerRenderer::SetLayer(std::max(level, 1));
    if (isFirst) PlayIdle();
}

void FlowerPotLayerRenderer::PlayReveal() { PlayThenIdle({Reveal}); }

std::string FlowerPotLayerRenderer::IdleName() const { return std::string(_currentLevel == 1 ? OpenIdle : IdleClosed); }

// Replaces the former animal, if there is one. A null template leaves none, and the methods below
// then do nothing. The template is kept because AnimateHide makes its copy from it.
void AnimalLayerRenderer::Init(const Asset<Template>& animalTemplate) {
    if (_animal) _animal->GetNode().Destroy();
    _animalTemplate = animalTemplate;
    _animal = animalTemplate ? &animalTemplate->Instantiate<Rig>(&GetNode()) : nullptr;
}

void AnimalLayerRenderer::AnimateAppear() {
    if (!_animal) return;
    _animal->GetNode().SetActive(true);
    _animal->SetAnimation(0, "PopOut", false);
    _animal->AddAnimation(0, "Idle", true);
}

// The animal itself vanishes at once, and a copy beside the tile plays the exit, so the exit does
// not depend on this renderer staying active. An animal already hidden is left alone, and without
// a TileView above it there is no exit animation.
void AnimalLayerRenderer::AnimateHide() {
    if (!_animal || !_animal->GetNode().IsActiveInTree()) return;
    _animal->GetNode().SetActive(false);
    const auto* tile = GetNode().GetInParents<TileView>();
    if (!tile) return;
    Rig& standIn = _animalTemplate->Instantiate<Rig>(tile->GetNode().Parent());
    Node& node = standIn.GetNode();
    node.SetWorldPosition(_animal->GetNode().WorldPosition());
    // The copy is outside the tile's own node, so it needs its own order to be drawn at the
    // animal's level.
    node.GetOrAdd<SortingGroup>().order = ToSortOrder(TileLayerState::Animal);
    // The timer belongs to the copy, which destroys itself after the length of its exit.
    Rx::Invoke(&node, standIn.SetAnimation(0, "PopIn", false)->Duration(), &Node::Destroy);
}

void AnimalLayerRenderer::AdjustPositionForOneFrameAnimal(int frameSheets) {
    // Any other count puts the animal back at 0, which undoes an earlier shift to -2.3.
    if (_animal) _animal->GetNode().SetY(frameSheets == 1 ? OneFrameAnimalY : 0);
}

void AnimalLayerRenderer::PlayVisitorPreview() {
    if (_animal) _animal->SetAnimation(0, "InfoScreen", false);
}

}  // namespace QFN::Match3
