/*
 * Small components that tie a node to the back key, to sound and to its animator. The back key
 * component is listed twice while registered: in the router, which delivers real presses, and in a
 * static list that only the debug call reads. Register adds to both and OnDisable takes it out of
 * both, so the two must change together. The sound components decide for themselves whether a call
 * is heard, then hand the sound to AudioProxy.
 */
#include "ui/framework/actions/SmallBehaviours.h"

#include "base/Log.h"
#include "core/audio/AudioProxy.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Particles.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "ui/framework/views/ViewPresenter.h"

namespace QFN {

void InvokeButtonClickOnBackButtonPress::Describe(TypeBuilder<InvokeButtonClickOnBackButtonPress>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_initOrder, _ignoreClicks);
}

bool InvokeButtonClickOnBackButtonPress::TryDebugInvokeEscButtonForCurrentListeners() {
    // Searches from the back, so the newest pop-up entry wins even over a screen registered after
    // it: with screen A, pop-up B, screen C in the list, B is found. Only when no pop-up entry
    // exists is the last of the list taken, which is then the newest screen.
    const auto over = std::ranges::find(_instances | std::views::reverse, BackKeyStage::Popup,
                                        &InvokeButtonClickOnBackButtonPress::_stage);
    const InvokeButtonClickOnBackButtonPress* newest = over != _instances.rend() ? *over
                                                       : _instances.empty()      ? nullptr
                                                                                 : _instances.back();
    Button* button = newest ? newest->ButtonToClick() : nullptr;
    if (button) button->Click();
    return button;
}

void InvokeButtonClickOnBackButtonPress::OnWake() {
    if (!_ignoreClicks && !ButtonToClick()) Log::Error("Couldn't find button component {}", GetNode().Path());
}

void InvokeButtonClickOnBackButtonPress::OnEnable() {
    if (_initOrder == InitializeOrderType::Default) return Register();
    // The handle is kept so that OnDisable can stop the wait. Without that, a component disabled
    // before the next frame would still register and take the key while disabled.
    _lateRegistration = CallNextFrame(this, [this] { Register(); });
}

// The router asks the newest of a place first, and each takes the key, so the older ones there never hear it.
void InvokeButtonClickOnBackButtonPress::Register() {
    // The place is worked out at each registration, so a node moved to another parent keeps its
    // old stage until it is enabled again.
    _stage = GetNode().GetInParents<ScreensViewPresenter>() ? BackKeyStage::Screen : BackKeyStage::Popup;
    _instances.push_back(this);
    System<BackKeyRouter>().Add(_stage, this, [this] { return OnBackPressed(); });
}

void InvokeButtonClickOnBackButtonPress::OnDisable() {
    _lateRegistration.Stop();
    // Does nothing for a late one that was disabled before it registered.
    std::erase(_instances, this);
    if (auto* router = Runtime::Current().Find<BackKeyRouter>()) router->Remove(this);
}

// One that cannot click still keeps the key from the older ones, unless its pop-up is on its way out: that pop-up is no
// longer shown, and what lies behind it hears the key.
bool InvokeButtonClickOnBackButtonPress::OnBackPressed() {
    if (const auto* popup = GetNode().GetInParents<ModalsViewPresenter>(); popup && popup->IsLeaving()) return false;
    Button* button = ButtonToClick();
    if (button && button->CanInteract()) button->Click();
    return true;
}

Button* InvokeButtonClickOnBackButtonPress::ButtonToClick() const {
    return _ignoreClicks ? nullptr : GetNode().Get<Button>();
}

void PlaySoundOnParticlesSpawn::Describe(TypeBuilder<PlaySoundOnParticlesSpawn>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_minimalDelay, _soundId, _limitNumberOfSounds, PlaySound);
    type.SoundNames({"_soundId"});
}

void PlaySoundOnParticlesSpawn::Update() {
    const int count = GetNode().Require<Particles>().Count();
    // The new count is stored before either test can return, so growth inside the delay is used
    // up, not postponed. With a delay of 0.5, growth from 0 to 3 sounds, growth to 5 after 0.2
    // seconds is silent, and a steady 5 later stays silent. A falling count lowers the mark, so 5,
    // 2, 3 counts as growth at the last step.
    if (std::exchange(_lastParticlesCount, count) >= count || Time::Now() < _lastPlayTime + _minimalDelay) return;
    _lastPlayTime = Time::Now();
    PlaySound();
}

void PlaySoundOnParticlesSpawn::PlaySound() {
    // Tested before counting: with a limit of 2 the calls at counts 0, 1 and 2 sound and the
    // fourth is silent. Direct calls use up the same count but skip the delay.
    if (_playedNumerOfTimes > _limitNumberOfSounds) return;
    ++_playedNumerOfTimes;
    AudioProxy::PlaySound(_soundId);
}

void PlaySoundOnTrigger::Describe(TypeBuilder<PlaySoundOnTrigger>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_soundId, _enabled, _relevantObject, PlayTriggeredSound);
    type.Optional({"_relevantObject"});
    type.SoundNames({"_soundId"});
}

void PlaySoundOnTrigger::PlayTriggeredSound() {
    // Tested at the moment of the call, so a trigger that comes while the object is inactive is
    // dropped, not played later.
    if (_enabled && !_soundId.empty() && (!_relevantObject || _relevantObject->IsActiveInTree()))
        AudioProxy::PlaySound(_soundId);
}

// Set once at the start; disabling this component does not turn the events back on.
void DontFireAnimationEvents::OnStart() { GetNode().Require<Animator>().fireEvents = false; }

}  // namespace QFN
