#include "ui/framework/actions/SmallBehaviours.h"

#include "base/Log.h"
#include "core/audio/AudioProxy.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Particles.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

namespace QFN {

void InvokeButtonClickOnBackButtonPress::Describe(TypeBuilder<InvokeButtonClickOnBackButtonPress>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_initOrder, _ignoreClicks);
}

bool InvokeButtonClickOnBackButtonPress::TryDebugInvokeEscButtonForCurrentListeners() {
    Button* button = _instances.empty() ? nullptr : _instances.back()->ButtonToClick();
    if (button) button->Click();
    return button;
}

void InvokeButtonClickOnBackButtonPress::OnWake() {
    if (!_ignoreClicks && !ButtonToClick()) Log::Error("Couldn't find button component {}", GetNode().Path());
}

void InvokeButtonClickOnBackButtonPress::OnEnable() {
    if (_initOrder == InitializeOrderType::Default) return Register();
    _lateRegistration = CallNextFrame(this, [this] { Register(); });
}

// The older ones hear the key first, so one press never reaches the one that takes over from the newest.
void InvokeButtonClickOnBackButtonPress::Register() {
    _instances.push_back(this);
    System<Input>().backPressed.Add(this, &InvokeButtonClickOnBackButtonPress::OnBackPressed);
}

void InvokeButtonClickOnBackButtonPress::OnDisable() {
    _lateRegistration.Stop();
    std::erase(_instances, this);
    if (auto* input = Runtime::Current().Find<Input>()) input->backPressed.RemoveAll(this);
}

void InvokeButtonClickOnBackButtonPress::OnBackPressed() {
    Button* button = _instances.back() == this ? ButtonToClick() : nullptr;
    if (button && button->CanInteract()) button->Click();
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
    if (std::exchange(_lastParticlesCount, count) >= count || Time::Now() < _lastPlayTime + _minimalDelay) return;
    _lastPlayTime = Time::Now();
    PlaySound();
}

void PlaySoundOnParticlesSpawn::PlaySound() {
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
    if (_enabled && !_soundId.empty() && (!_relevantObject || _relevantObject->IsActiveInTree()))
        AudioProxy::PlaySound(_soundId);
}

void DontFireAnimationEvents::OnStart() { GetNode().Require<Animator>().fireEvents = false; }

}  // namespace QFN
