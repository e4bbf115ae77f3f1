/*
 * Erases the account on a typed confirmation: when editing of the field ends, its text is compared
 * with _keyString, and a match calls ResetPlayer::Invoke. Selecting the field slides _root to
 * _riseEnd and deselecting it slides it back to _riseStart, both through one shared tween. Closing
 * triggers the hide animation, whose last event switches the node off; the next enable puts the
 * root back at its start and triggers the show animation.
 */
#include "social/settings/DeleteAccountPanel.h"

#include "account/login/ResetPlayer.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace QFN {
namespace {

// Trims before lowering the case, so " Delete " and "DELETE" both become "delete".
std::string Folded(std::string_view text) {
    std::string folded(Trim(text));
    std::ranges::transform(folded, folded.begin(), [](unsigned char c) { return std::tolower(c); });
    return folded;
}

}  // namespace

void DeleteAccountPanel::Describe(TypeBuilder<DeleteAccountPanel>& type) {
    QFN_MEMBERS(_ignoreCapital, _keyString, _closeButton, _animator, _root, _riseDuration, _riseEase, _riseStart,
                _riseEnd, _inputField, OnHideAnimationCompleted);
    type.Optional({"_animator"});
    type.NeedsTriggers("_animator", {"Show", "Hide"});
}

void DeleteAccountPanel::OnStart() {
    LazyInit();
    if (_closeButton) ReplaceOnClick(_closeButton.Get(), this, &DeleteAccountPanel::CloseButtonHandler);
    if (!_inputField) return;
    for (Signal<std::string>* event : {&_inputField->onEndEdit, &_inputField->onSelect, &_inputField->onDeselect})
        event->Clear();
    _inputField->onEndEdit.Add(this, &DeleteAccountPanel::EndEditHandler);
    _inputField->onSelect.Add(this, &DeleteAccountPanel::SelectHandler);
    _inputField->onDeselect.Add(this, &DeleteAccountPanel::DeselectHandler);
    _inputField->SetTextSilently("");
}

void DeleteAccountPanel::OnEnable() {
    if (_animator) {
        _animator->ResetTrigger("Hide");
        _animator->SetTrigger("Show");
    }
    // A slide left over from the last showing would otherwise move the root again after it is put
    // at the start.
    _riseTweener.Kill();
    if (_root) _root->SetPosition({0, _riseStart});
}

void DeleteAccountPanel::RiseTo(float target) {
    _riseTweener.Kill();
    if (!_root) return;
    // Starts from where the root is now, so that turning back midway does not jump: from 80
    // towards 0, a progress of 0.5 gives 80 + 0.5 * (0 - 80) = 40.
    const float from = _root->Position().y;
    _riseTweener = Tweens::Value(this, 0.0f, 1.0f, _riseDuration, [this, from, target](float progress) {
                       const float p = std::clamp(progress, 0.0f, 1.0f);
                       if (_root) _root->SetPosition({0, from + p * (target - from)});
                   }).SetEase(_riseEase.Empty() ? Curve(Ease::OutQuad) : _riseEase);
}

void DeleteAccountPanel::SelectHandler(const std::string&) { RiseTo(_riseEnd); }

void DeleteAccountPanel::DeselectHandler(const std::string&) { RiseTo(_riseStart); }

// With _ignoreCapital, blanks around the word are forgiven too; without it "DELETE " fails against
// "DELETE".
bool DeleteAccountPanel::Matches(std::string_view text) const {
    if (_ignoreCapital && Folded(text) == Folded(_keyString)) return true;
    return text == _keyString;
}

void DeleteAccountPanel::EndEditHandler(const std::string&) {
    if (_inputField && Matches(_inputField->GetText())) ResetPlayer::Invoke();
}

void DeleteAccountPanel::CloseButtonHandler() {
    // Without an animator no animation event would come to finish the hiding, so it is finished
    // here.
    if (!_animator) return OnHideAnimationCompleted();
    _animator->ResetTrigger("Hide");
    _animator->SetTrigger("Hide");
}

void DeleteAccountPanel::OnHideAnimationCompleted() { GetNode().SetActive(false); }

}  // namespace QFN
