/*
 * Shows and hides speech bubbles in two ways. GenericSpeechBubble drives its animator with Show
 * and Hide triggers, may hide itself after a delay and closes the bubbles it conflicts with.
 * SpeechBubbleActivator plays animator states directly and switches its node off only when
 * DisableObject is called, which its animator's events must do. SpeechBubbleTriggerButton opens an
 * activator from a click, either moving the bubble or just turning its tail. In both kinds, asking
 * again for what is already shown can close the bubble.
 */
#include "ui/widgets/bubbles/GenericSpeechBubble.h"

#include "core/audio/AudioProxy.h"
#include "core/routines/Rx.h"
#include "core/scene/NodeExtensions.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "ui/localization/LocalizedTextPro.h"

namespace QFN {

void GenericSpeechBubble::Describe(TypeBuilder<GenericSpeechBubble>& type) {
    // ShowSpeechBubble is overloaded, so the cast picks the version without arguments.
    type.Extends<Component>().Method(
        "ShowSpeechBubble", static_cast<void (GenericSpeechBubble::*)()>(&GenericSpeechBubble::ShowSpeechBubble));
    QFN_MEMBERS(_conflictingSpeechBubbles, _infoSpeechBubbleObject, _infoSpeechBubbleAnimator, _infoSpeechBubbleButton,
                _infoSpeechBubbleText, _autoHide, _autoHideDelay, _minDistanceThreshold, _fireAnimationEvents,
                HideSpeechBubble, ToggleSpeechBubble);
    type.Optional({"_conflictingSpeechBubbles"});
    type.NeedsTriggers("_infoSpeechBubbleAnimator", {"Show", "Hide"});
    type.NeedsSounds({"GenericButtonTap"});
}

void GenericSpeechBubble::OnWake() {
    ReplaceOnClick(_infoSpeechBubbleButton, this, &GenericSpeechBubble::HideSpeechBubble);
    _infoSpeechBubbleAnimator->fireEvents = _fireAnimationEvents;
}

// A hidden node's animator goes back to its beginning, in which the bubble is closed.
void GenericSpeechBubble::OnDisable() {
    ResetAutoHide();
    // If only this component is disabled, the node stays active and the flag is kept.
    if (!GetNode().IsActiveInTree()) _infoSpeechBubbleShown = false;
}

void GenericSpeechBubble::SetLocalizedText(std::string_view localizedTextId, std::vector<Data> args) {
    _infoSpeechBubbleText->SetTextId(localizedTextId, std::move(args));
}

void GenericSpeechBubble::ShowSpeechBubble(std::string_view localizedTextId, Vec3 position) {
    const Vec3 shift = position - _infoSpeechBubbleObject->WorldPosition();
    // The threshold is compared with the squared distance: a shift of (3, 4, 0) counts as 25, not
    // 5. A shown bubble asked for closer than that is closed, even if the text differs.
    if (_infoSpeechBubbleShown && glm::dot(shift, shift) < _minDistanceThreshold) return HideSpeechBubble();
    _infoSpeechBubbleObject->SetWorldPosition(position);
    SetLocalizedText(localizedTextId);
    ShowSpeechBubble();
}

void GenericSpeechBubble::ShowSpeechBubble() {
    SetShown(true);
    AudioProxy::PlaySound("GenericButtonTap");
    ResetAutoHide();
    if (_autoHide) _autoHideTweener = Rx::Invoke(this, _autoHideDelay, &GenericSpeechBubble::HideSpeechBubble);
    // Hiding does not reach on to the other bubble's own conflicts, so two bubbles may list each
    // other without looping.
    for (GenericSpeechBubble* other : _conflictingSpeechBubbles)
        if (other && other != this) other->HideSpeechBubble();
}

void GenericSpeechBubble::HideSpeechBubble() {
    // A closed bubble gets no Hide trigger, which could otherwise stay pending and close it at its
    // next opening.
    if (_infoSpeechBubbleShown) SetShown(false);
    ResetAutoHide();
}

void GenericSpeechBubble::SetShown(bool shown) {
    _infoSpeechBubbleShown = shown;
    // Clears the opposite trigger first, so that a quick change of state does not leave both
    // pending.
    _infoSpeechBubbleAnimator->ResetTrigger(shown ? "Hide" : "Show");
    _infoSpeechBubbleAnimator->SetTrigger(shown ? "Show" : "Hide");
}

void SpeechBubbleActivator::Describe(TypeBuilder<SpeechBubbleActivator>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_animator, _showAnimState, _hideAnimState, _locText, _rawText, _tail, _doNotAutoClose, Show, Hide,
                HideAnimationStarted, DisableObject);
    type.Optional({"_locText", "_rawText", "_tail"});
    type.NeedsEvents("_animator", {"HideAnimationStarted", "DisableObject"});
}

void SpeechBubbleActivator::OnWake() { ReplaceOnClick(GetNode().Get<Button>(), this, &SpeechBubbleActivator::Hide); }

void SpeechBubbleActivator::ShowWithText(std::string_view textLocKey, Vec3 position) {
    const Vec3 before = GetNode().WorldPosition();
    GetNode().SetWorldPosition(position);
    // Compares the places before and after the move. A shift above 0.01 counts as another source,
    // so the same text is shown again there instead of being closed.
    ShowWithText(textLocKey, glm::distance(before, GetNode().WorldPosition()) > 0.01f);
}

void SpeechBubbleActivator::ShowWithText(std::string_view textLocKey, bool forceDifferentSource) {
    // Localized text is compared by id, raw text by its content. A bubble with neither counts as
    // unchanged, so a repeated call can close it.
    const bool isSameText =
        _locText ? _locText->GetTextId() == textLocKey : !_rawText || _rawText->GetText() == textLocKey;
    if (_shown && isSameText && !forceDifferentSource) return Hide();
    if (_locText) {
        _locText->SetTextId(textLocKey);
    } else if (_rawText) {
        _rawText->SetText(textLocKey);
    }
    Show();
}

void SpeechBubbleActivator::Show() {
    // The node is switched on before its animator is told to play.
    SetActive(true);
    _animator->SetEnabled(true);
    _animator->Play(_showAnimState);
    _animator->SetBool("DoNotAutoClose", _doNotAutoClose);
    _shown = true;
}

void SpeechBubbleActivator::Hide() {
    // _shown stays true while the closing state plays; DisableObject clears it.
    if (_shown) _animator->Play(_hideAnimState);
}

// The body may be scaled by its opening clip, so the place is taken in the bubble's own space, where the body rests
// unscaled.
void SpeechBubbleActivator::PointTailAt(Vec3 position) {
    Node* body = _tail ? _tail->Parent() : nullptr;
    if (!body) return;
    const float corner = _tail->Size().x;
    // Keeps the tail its own width away from the body's edges: a body 200 wide and a tail 20 wide
    // give a reach of 80, so an x of 130 becomes 80. On a body too narrow for that the reach is 0,
    // which centres the tail and keeps the clamp's bounds in order.
    const float reach = std::max(0.0f, body->Size().x / 2 - corner);
    const float x = GetNode().ToLocal(position).x - body->LocalPosition().x;
    _tail->SetLocalPosition(Vec2(std::clamp(x, -reach, reach), _tail->LocalPosition().y));
}

void SpeechBubbleActivator::DisableObject() {
    _shown = false;
    SetActive(false);
}

void SpeechBubbleTriggerButton::Describe(TypeBuilder<SpeechBubbleTriggerButton>& type) {
    // The public Target is registered under the name _targetSpeechBubble.
    type.Extends<Component>().Field("_targetSpeechBubble", &SpeechBubbleTriggerButton::Target);
    QFN_MEMBERS(_positionProvider, _localizedTextUid, _keepPosition);
    type.Optional({"_targetSpeechBubble", "_positionProvider"});
    type.TextIds({"_localizedTextUid"});
}

void SpeechBubbleTriggerButton::OnWake() {
    GetNode().Require<Button>().onClick.Add(this, &SpeechBubbleTriggerButton::OnClick);
}

void SpeechBubbleTriggerButton::OnClick() {
    if (!Target) return;
    if (_keepPosition) {
        // The bubble stays where it is, and only its tail turns towards the provider, or towards
        // this button if there is none.
        Target->PointTailAt((_positionProvider ? *_positionProvider : GetNode()).WorldPosition());
        return Target->ShowWithText(_localizedTextUid);
    }
    Target->ShowWithText(_localizedTextUid, (_positionProvider ? *_positionProvider : GetNode()).WorldPosition());
}

void SpeechBubbleTipOrientation::Describe(TypeBuilder<SpeechBubbleTipOrientation>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_rationThreshold, _initialTip, _rotatedTip);
}

void SpeechBubbleTipOrientation::OnEnable() {
    // Measured only on enabling. A 2000 by 1000 screen gives 2, which is wide for a threshold of
    // 1.5; a ratio equal to the threshold is not wide.
    const bool isWide = Screen::Size().x / Screen::Size().y > _rationThreshold;
    Enable(_initialTip, !isWide);
    Enable(_rotatedTip, isWide);
}

}  // namespace QFN
