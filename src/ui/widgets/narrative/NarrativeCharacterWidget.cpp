/*
 * Plays the entrances and exits of a dialog's speakers and of their speech bubbles, and looks up
 * the bubbles' colours. Show and Hide store a promise and hand a copy to the caller; the end of
 * the move, told by a tween callback or an animator event, reaches a finish method that resolves
 * it. The instant methods and FastForward get there without waiting. A bubble's Setup reads the
 * speaker's bubble type, palette and message position, so those must be in place first.
 */
#include "ui/widgets/narrative/NarrativeCharacterWidget.h"

#include "account/player/Leagues.h"
#include "base/Log.h"
#include "engine/animation/Rig.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "ui/localization/LocalizedTextPro.h"

namespace QFN {

namespace {

/// Forgets it first, since a handler may start the next move.
void Finish(std::optional<Promise<>>& move) {
    if (const auto promise = std::exchange(move, std::nullopt)) promise->Resolve();
}

// A trigger still waiting could lead the animator straight out of the new state, so both are
// cleared before the jump.
void Settle(Animator& animator, std::string_view state) {
    animator.ResetTrigger("Show");
    animator.ResetTrigger("Hide");
    animator.Play(state);
}

}  // namespace

void NarrativeCharacterWidget::Describe(TypeBuilder<NarrativeCharacterWidget>& type) {
    type.Extends<Component>();
    type.Field("_speechBubbleType", &NarrativeCharacterWidget::SpeechBubbleType);
    type.Field("_speechBubbleColorPalette", &NarrativeCharacterWidget::SpeechBubbleColorPalette);
    QFN_MEMBERS(_messagePositionTarget, _animationType, _hiddenPosition, _shownPosition, _showDuration, _hideDuration,
                _showAnimCurve, _hideAnimCurve, _animator, _skeletonGraphic, OnShowAnimationFinished,
                OnHideAnimationFinished);
    // A tweened widget moves without an animator, and Setup leaves the pose alone when there is no
    // skeleton.
    type.Optional({"_animator", "_skeletonGraphic"});
    type.NeedsStates("_animator", {"Idle", "Start"});
    type.NeedsTriggers("_animator", {"Hide"});
    type.NeedsEvents("_animator", {"OnShowAnimationFinished", "OnHideAnimationFinished"});
}

Vec3 NarrativeCharacterWidget::MessagePosition() const { return _messagePositionTarget->LocalPosition(); }

void NarrativeCharacterWidget::Setup(CharacterData characterData, const PBConfig::Phrase& phrase,
                                     const Data& specialParams) {
    _characterData = std::move(characterData);
    const std::string& animation = phrase.AnimationName;
    // Returning here also skips the league skin below, so a phrase without an animation leaves the
    // skin as it was.
    if (!_skeletonGraphic || animation.empty()) return;
    if (_skeletonGraphic->HasAnimation(animation)) {
        _skeletonGraphic->SetAnimation(0, animation, true);
    } else {
        Log::Error("Couldn't fin animation {} for character {}", animation, Name());
    }
    const Data* leagueParam = specialParams.Find(LeagueExtensions::LeagueKey);
    if (!leagueParam) return;
    // The competition passes its league by name ("Golden"); the skin may be named otherwise ("Gold").
    if (const std::optional<League> league = ParseEnum<League>(leagueParam->ToText()))
        _skeletonGraphic->SetSkin(LeagueExtensions::ToSkinName(*league));
    else
        Log::Error("No league is named '{}' for character {}", leagueParam->ToText(), Name());
}

Promise<> NarrativeCharacterWidget::Show() {
    // Completing an unfinished slide runs its finish method, so the earlier promise is resolved
    // before a new one takes its place. The call goes through a copy because that method clears
    // _tween.
    Tween(_tween).Complete();
    const Promise<> shown = _showingPromise.emplace();
    if (IsTweened()) {
        // The slide in starts from _hiddenPosition wherever the node stands; the one in Hide
        // starts from the node's present place.
        _tween =
            Tweens::MoveLocal(GetNode(), _shownPosition, _showDuration).From(_hiddenPosition).SetEase(_showAnimCurve);
        _tween.OnComplete(this, &NarrativeCharacterWidget::OnShowAnimationFinished);
    } else {
        _animator->Rebind();
        // A one-second clip then lasts _showDuration: 0.5 gives speed 2. No trigger is set, as the
        // rebound animator starts the entrance by itself.
        _animator->speed = 1 / _showDuration;
    }
    SetActive(true);
    return shown;
}

Promise<> NarrativeCharacterWidget::Hide() {
    Tween(_tween).Complete();
    const Promise<> hidden = _hidingPromise.emplace();
    if (IsTweened()) {
        _tween = Tweens::MoveLocal(GetNode(), _hiddenPosition, _hideDuration).SetEase(_hideAnimCurve);
        _tween.OnComplete(this, &NarrativeCharacterWidget::OnHideAnimationFinished);
    } else if (GetNode().IsActiveInTree()) {
        _animator->speed = 1 / _hideDuration;
        _animator->SetTrigger("Hide");
    } else {
        // An animator in an inactive tree does not advance, so its event would not come and the
        // exit is ended here. The caller's copy outlives the clearing of _hidingPromise.
        OnHideAnimationFinished();
    }
    return hidden;
}

void NarrativeCharacterWidget::OnShowAnimationFinished() {
    _tween = {};
    Finish(_showingPromise);
}

// The node is switched off and the tween dropped before the promise is resolved: a handler may
// call Show at once, and these steps would then undo it.
void NarrativeCharacterWidget::OnHideAnimationFinished() {
    SetActive(false);
    _tween = {};
    Finish(_hidingPromise);
}

void NarrativeCharacterWidget::JumpTo(std::string_view state) {
    _animator->speed = 1;
    Settle(*_animator, state);
}

// The jump passes over the clip's event, so the finish method is called directly. A slide is
// completed only while an entrance is pending, otherwise an exit under way would be cut to its
// end.
void NarrativeCharacterWidget::InstantShow() {
    if (!IsTweened()) {
        JumpTo("Idle");
        OnShowAnimationFinished();
    } else if (_showingPromise) {
        Tween(_tween).Complete();
    }
}

void NarrativeCharacterWidget::InstantHide() {
    if (!IsTweened()) {
        JumpTo("Start");
        OnHideAnimationFinished();
    } else if (_hidingPromise) {
        Tween(_tween).Complete();
    }
}

void NarrativeCharacterWidget::Reset() {
    SetActive(false);
    if (_animator) _animator->Rebind();
    // Killed rather than completed, so that the finish method does not run and resolve a promise.
    _tween.Kill();
    _characterData = {};
    _showingPromise = _hidingPromise = std::nullopt;
}

void SpeechBubbleColorSettings::Describe(TypeBuilder<SpeechBubbleColorSettings>& type) {
    QFN_MEMBERS(ColorPalette, MessageTextColor, TagBackgroundColor, TagShadowColor, TagOutlineColor);
}

void GlobalNarrativeSettings::Describe(TypeBuilder<GlobalNarrativeSettings>& type) { QFN_MEMBERS(_colorSettingsList); }

const SpeechBubbleColorSettings& GlobalNarrativeSettings::GetSettings(SpeechBubbleColorPalette colorPalette) const {
    // The first entry wins if a palette is listed twice. The result refers into the list, so it
    // holds only while the list is unchanged.
    const auto found = std::ranges::find(_colorSettingsList, colorPalette, &SpeechBubbleColorSettings::ColorPalette);
    if (found != _colorSettingsList.end()) return *found;
    throw std::invalid_argument(fmt::format("{} color palette is not found in narrative settings", colorPalette));
}

void GenericNarrativeMessage::Describe(TypeBuilder<GenericNarrativeMessage>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_tipHolderTransform, _tagHolderTransform, _tagTextTransform, _narrativeSettings, _tagText, _messageText,
                _tagBackground, _tagShadow, _tagOutline, _animator, OnShownAnimationFinished,
                OnHiddenAnimationFinished);
    type.NeedsStates("_animator", {"Idle"});
    type.NeedsTriggers("_animator", {"Show", "Hide"});
    type.NeedsEvents("_animator", {"OnShownAnimationFinished", "OnHiddenAnimationFinished"});
}

void GenericNarrativeMessage::Setup(const NarrativeCharacterWidget& characterWidget, const PBConfig::Phrase& phrase) {
    SetFlip(characterWidget.SpeechBubbleType == SpeechBubbleType::RightHandGeneric ? -1 : 1);
    const SpeechBubbleColorSettings& colors = _narrativeSettings->GetSettings(characterWidget.SpeechBubbleColorPalette);
    _tagBackground->color = colors.TagBackgroundColor;
    _tagShadow->color = colors.TagShadowColor;
    _tagOutline->color = colors.TagOutlineColor;
    _messageText->GetText().color = colors.MessageTextColor;
    GetNode().SetLocalPosition(characterWidget.MessagePosition());
    _tagText->SetTextId(phrase.NameTag);
    _messageText->SetTextId(phrase.Text);
}

void GenericNarrativeMessage::SetFlip(float flipScale) {
    // The horizontal scale is set, not multiplied, so a bubble reused for another speaker does not
    // pile up flips.
    for (Node* node : {_tipHolderTransform, _tagHolderTransform, _tagTextTransform})
        node->SetScale(Vec2(flipScale, node->Scale().y));
}

Promise<> GenericNarrativeMessage::Show() {
    const Promise<> shown = _showingPromise.emplace();
    _animator->Rebind();
    SetActive(true);
    _animator->SetTrigger("Show");
    return shown;
}

Promise<> GenericNarrativeMessage::Hide() {
    const Promise<> hidden = _hidingPromise.emplace();
    GetNode().IsActiveInTree() ? _animator->SetTrigger("Hide") : OnHiddenAnimationFinished();
    return hidden;
}

void GenericNarrativeMessage::OnShownAnimationFinished() { Finish(_showingPromise); }

void GenericNarrativeMessage::OnHiddenAnimationFinished() {
    SetActive(false);
    Finish(_hidingPromise);
}

void GenericNarrativeMessage::FastForward() {
    // Settling comes first: a handler of the promise may call Hide, whose trigger would otherwise
    // be cleared here.
    Settle(*_animator, "Idle");
    Finish(_showingPromise);
}

void GenericNarrativeMessage::Reset() {
    SetActive(false);
    _animator->Rebind();
    _showingPromise = _hidingPromise = std::nullopt;
}

}  // namespace QFN
