/*
 * Shows the result of a competition season: the controller keeps the event's uid, waits until the
 * view is ready, looks the event up again and passes it to the view's Setup. Setup works out the
 * target league first, because the league name, the badge and the character's skin all follow from
 * it. The character's template loads asynchronously, so Setup stores the message type and league
 * in fields, and RefreshCharacter applies them whether the load ends before or after a later
 * Setup. Hiding clears the badges and releases the cached template, and the close callback runs
 * after that stage, in OnPostHide.
 */
#include "liveops/events/ui/popups/CompetitionEventPromotionDemotionModal.h"

#include "account/profile/Profile.h"
#include "assets/resources/GenericResourceProvider.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IGameEventResourceManager.h"
#include "core/localization/ILocalizationManager.h"
#include "core/ui/UiExtensions.h"
#include "currency/Balance.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Rig.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "liveops/events/GameEventSettings.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "log/BDebug.h"
#include "social/ranks/LeagueExtensions.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/currency/UIRewardComponent.h"
#include "util/RewardsUtility.h"
#include "util/Validation.h"

namespace QFN {

// The pop-up's view

void CompetitionEventPromotionDemotionViewPresenter::Describe(
    TypeBuilder<CompetitionEventPromotionDemotionViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_leagueText, _titleText, _subtitleText, _messageText, _characterNameText, _promotionState,
                _demotionState, _characterHolder, _promotionShields, _promotionShield, _demotionShield,
                _allowSwitchCharacterSkinFromCurrentLeague, _titleLocKeyRestart, _titleLocKeyPromoted,
                _titleLocKeyDemoted, _subTitleLocKeyRestarted, _subTitleLocKeyPromoted, _subTitleLocKeyDemoted,
                _dialogMessageLocKeyRestarted, _dialogMessageLocKeyPromoted, _dialogMessageLocKeyDemoted,
                PlayShieldSound, PlaySpeechbubbleSound);
    // These ids must stay the same as the literals in PlayShieldSound and PlaySpeechbubbleSound
    // below.
    type.NeedsSounds({"QuestHud_Settle", "SpeechBubbleWithCharacterShow"});
    // These are the default values of the nine key fields in the header; restart and demotion
    // share a subtitle, which leaves eight. A changed default has to be changed here too.
    type.NeedsTexts({"GE_RESTART_MODAL_TITLE", "GE_PROMOTED_MODAL_TITLE", "GE_DEMOTED_MODAL_TITLE",
                     "GE_DEMOTED_MODAL_SUBTITLE", "GE_PROMOTED_MODAL_SUBTITLE", "GE_RESTARTED_MODAL_MESSAGE",
                     "GE_PROMOTED_MODAL_MESSAGE", "GE_DEMOTED_MODAL_MESSAGE"});
}

void CompetitionEventPromotionDemotionViewPresenter::OnContextInitialized(IContext& context) {
    _resourceManager = context.Link<IGameEventResourceManager>();
}

// Static and free of view state, so the result depends on the two arguments alone. What happens at
// either end of the league order is left to LeagueExtensions.
League CompetitionEventPromotionDemotionViewPresenter::TargetLeague(LeagueChangeMessageType messageType,
                                                                    League current) {
    switch (messageType) {
        case LeagueChangeMessageType::Demotion: return LeagueExtensions::GetPreviousLeague(current);
        case LeagueChangeMessageType::Promotion: return LeagueExtensions::GetNextLeague(current);
        default: return League::Fire;
    }
}

void CompetitionEventPromotionDemotionViewPresenter::Setup(LeagueChangeMessageType messageType,
                                                           GameEventBase* gameEvent) {
    // The cast gives null for a null event as well as for one of another type. Both cases, and a
    // competition without a leaderboard, count as Bronze, so a promotion then names the league
    // after Bronze.
    auto* competition = dynamic_cast<CompetitionGameEvent*>(gameEvent);
    const League current = competition && competition->EventLeaderboard()
                               ? competition->EventLeaderboard()->CurrentLeague()
                               : League::Bronze;
    // An empty uid stands for "no event" from here on: it skips the badge lookup and the character
    // load.
    _eventUid = gameEvent ? gameEvent->Uid() : "";
    _messageType = messageType;
    _targetLeague = TargetLeague(messageType, current);

    _leagueText->SetText(Localization->getLocalizedText(LeagueExtensions::ToNameLoc(_targetLeague)));
    const bool demoted = messageType == LeagueChangeMessageType::Demotion;
    // Everything but a demotion uses the promotion node, so a restart appears there too.
    _promotionState->SetActive(!demoted);
    _demotionState->SetActive(demoted);
    const auto badge = !_eventUid.empty()
                           ? _resourceManager->GetSprite(_eventUid, LeagueExtensions::ToBadgeSpriteName(_targetLeague))
                           : nullptr;
    const auto texts = [this](const std::string& title, const std::string& subtitle, const std::string& message) {
        _titleText->SetTextId(title);
        _subtitleText->SetTextId(subtitle);
        _messageText->SetTextId(message);
    };
    switch (messageType) {
        case LeagueChangeMessageType::Restart:
        case LeagueChangeMessageType::Promotion:
            for (Image* shield : _promotionShields)
                if (shield) shield->sprite = badge;
            // Without a badge the image is switched off instead of being left on with no sprite.
            // OnHide switches it off as well, so each showing depends on this line to turn it on.
            _promotionShield->SetEnabled(badge != nullptr);
            if (messageType == LeagueChangeMessageType::Restart)
                texts(_titleLocKeyRestart, _subTitleLocKeyRestarted, _dialogMessageLocKeyRestarted);
            else
                texts(_titleLocKeyPromoted, _subTitleLocKeyPromoted, _dialogMessageLocKeyPromoted);
            break;
        case LeagueChangeMessageType::Demotion:
            _demotionShield->sprite = badge;
            _demotionShield->SetEnabled(badge != nullptr);
            texts(_titleLocKeyDemoted, _subTitleLocKeyDemoted, _dialogMessageLocKeyDemoted);
            break;
        default: break;
    }

    const auto settings = _resourceManager ? _resourceManager->GetSettings(_eventUid) : nullptr;
    const bool named = settings && !settings->MainCharacterNameLocalizationUid.empty();
    if (named) _characterNameText->SetTextId(settings->MainCharacterNameLocalizationUid);
    // Set in both directions because the view can be set up again: an event without a character
    // name must hide the name left by an earlier one.
    _characterNameText->SetEnabled(named);
    if (Text* label = _characterNameText->GetNode().Get<Text>()) label->SetEnabled(named);

    // A later Setup starts no second load. If the first is still under way, RefreshCharacter finds
    // no character and returns, and OnCharacterLoaded applies the newest message type and league
    // when it ends. That is why the flag below is set before the load begins.
    if (_characterCreated) return RefreshCharacter();
    if (!GenericResourceProvider || _eventUid.empty()) return;
    _characterCreated = true;
    // For the uid "cup" this gives "cup_success". The name is kept because ReleaseResources must
    // hand the provider the same string.
    _cachedCharacterName = _eventUid + "_success";
    GenericResourceProvider->CacheAndLoadAsync<Template>(this, _cachedCharacterName, AssetLoadPriority::InQueue)
        .Then(this, &CompetitionEventPromotionDemotionViewPresenter::OnCharacterLoaded);
}

void CompetitionEventPromotionDemotionViewPresenter::OnCharacterLoaded(const std::shared_ptr<const Template>& asset) {
    // A load that brings no template leaves the window without a character; the texts and shields
    // are already set by then.
    if (!asset || !_characterHolder) return;
    _character = asset->Instantiate(_characterHolder.Get()).GetInChildren<Rig>(true);
    RefreshCharacter();
}

void CompetitionEventPromotionDemotionViewPresenter::RefreshCharacter() {
    if (!_character) return;
    const auto settings = _resourceManager ? _resourceManager->GetSettings(_eventUid) : nullptr;
    const bool demoted = _messageType == LeagueChangeMessageType::Demotion;
    // A restart takes the promotion animation. An event without settings yields an empty name, and
    // the rig's current animation is then left alone.
    const std::string animation =
        settings ? (demoted ? settings->DemotionAnimationName : settings->PromotionAnimationName) : std::string();
    if (!animation.empty()) _character->SetAnimation(0, animation, true);
    // With the flag off, the character keeps its skin for every league, while the animation above
    // still follows the result.
    if (!_allowSwitchCharacterSkinFromCurrentLeague) return;
    const std::string skin = LeagueExtensions::ToSkinName(_targetLeague);
    // A missing skin is logged and the current one stays, so the character remains visible.
    if (!_character->HasSkin(skin)) {
        BDebug::LogError(LogCat::General, "The character {}_success has no skin for the league {}", _eventUid,
                         ToString(_targetLeague));
        return;
    }
    // The order matters: the pose is reset after the skin is chosen, so the reset works with the
    // new skin.
    _character->SetSkin(skin);
    _character->SetToSetupPose();
}

void CompetitionEventPromotionDemotionViewPresenter::PlayShieldSound() { AudioProxy::PlaySound("QuestHud_Settle"); }

void CompetitionEventPromotionDemotionViewPresenter::PlaySpeechbubbleSound() {
    AudioProxy::PlaySound("SpeechBubbleWithCharacterShow");
}

void CompetitionEventPromotionDemotionViewPresenter::ReleaseResources() {
    if (!_cachedCharacterName.empty() && GenericResourceProvider)
        GenericResourceProvider->ReleaseCached(_cachedCharacterName);
}

void CompetitionEventPromotionDemotionViewPresenter::DisposeResources() {
    ReleaseResources();
    ModalsViewPresenter::DisposeResources();
}

void CompetitionEventPromotionDemotionViewPresenter::OnHide() {
    _promotionShield->SetEnabled(false);
    _demotionShield->SetEnabled(false);
    _demotionShield->sprite = nullptr;
    for (Image* shield : _promotionShields)
        if (shield) shield->sprite = nullptr;
    ReleaseResources();
}

// The pop-up's controller

void CompetitionEventPromotionDemotionModalController::OnInitializeByContext(IContext& context) {
    context.Inject(_gameEventManager);
}

void CompetitionEventPromotionDemotionModalController::Setup(LeagueChangeMessageType leagueChangeType,
                                                             GameEventBase& gameEvent,
                                                             std::function<void()> onCloseCallback) {
    _closeCallback = std::move(onCloseCallback);
    // The uid is copied because the view may become ready after this call has returned, when the
    // reference could be stale. The lookup then may find nothing, which is why the view's Setup
    // takes a pointer.
    const std::string uid = gameEvent.Uid();
    DoWhenReady(Bind(this, [this, leagueChangeType, uid] {
        if (View) View->Setup(leagueChangeType, _gameEventManager->FindGameEventByUid(uid));
    }));
}

void CompetitionEventPromotionDemotionModalController::OnPostHide() {
    // The field is emptied before the call, so the callback runs at most once per Setup, and one
    // that sets this window up again can store a new callback without having it wiped.
    if (const auto callback = std::exchange(_closeCallback, nullptr)) callback();
}

// The contact form

}  // namespace QFN
