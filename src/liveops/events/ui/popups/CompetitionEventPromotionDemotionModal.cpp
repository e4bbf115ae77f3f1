#include "liveops/events/ui/popups/CompetitionEventPromotionDemotionModal.h"

#include "account/profile/Profile.h"
#include "assets/resources/GenericResourceProvider.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IGameEventResourceManager.h"
#include "core/localization/ILocalizationManager.h"
#include "core/log/BDebug.h"
#include "core/ui/UiExtensions.h"
#include "core/util/RewardsUtility.h"
#include "core/util/Validation.h"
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
#include "social/ranks/LeagueExtensions.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/currency/UIRewardComponent.h"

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
    type.NeedsSounds({"QuestHud_Settle", "SpeechBubbleWithCharacterShow"});
    type.NeedsTexts({"GE_RESTART_MODAL_TITLE", "GE_PROMOTED_MODAL_TITLE", "GE_DEMOTED_MODAL_TITLE",
                     "GE_DEMOTED_MODAL_SUBTITLE", "GE_PROMOTED_MODAL_SUBTITLE", "GE_RESTARTED_MODAL_MESSAGE",
                     "GE_PROMOTED_MODAL_MESSAGE", "GE_DEMOTED_MODAL_MESSAGE"});
}

void CompetitionEventPromotionDemotionViewPresenter::OnContextInitialized(IContext& context) {
    _resourceManager = context.TryResolve<IGameEventResourceManager>();
}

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
    auto* competition = dynamic_cast<CompetitionGameEvent*>(gameEvent);
    const League current = competition && competition->EventLeaderboard()
                               ? competition->EventLeaderboard()->CurrentLeague()
                               : League::Bronze;
    _eventUid = gameEvent ? gameEvent->Uid() : "";
    _messageType = messageType;
    _targetLeague = TargetLeague(messageType, current);

    _leagueText->SetText(Localization->getLocalizedText(LeagueExtensions::ToNameLoc(_targetLeague)));
    const bool demoted = messageType == LeagueChangeMessageType::Demotion;
    _promotionState->SetActive(!demoted);
    _demotionState->SetActive(demoted);
    const auto badge = _resourceManager && !_eventUid.empty()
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
    _characterNameText->SetEnabled(named);
    if (Text* label = _characterNameText->GetNode().Get<Text>()) label->SetEnabled(named);

    if (_characterCreated) return RefreshCharacter();
    if (!GenericResourceProvider || _eventUid.empty()) return;
    _characterCreated = true;
    _cachedCharacterName = _eventUid + "_success";
    GenericResourceProvider->CacheAndLoadAsync<Template>(this, _cachedCharacterName, AssetLoadPriority::InQueue)
        .Then(this, &CompetitionEventPromotionDemotionViewPresenter::OnCharacterLoaded);
}

void CompetitionEventPromotionDemotionViewPresenter::OnCharacterLoaded(const std::shared_ptr<const Template>& asset) {
    if (!asset || !_characterHolder) return;
    _character = asset->Instantiate(_characterHolder.Get()).GetInChildren<Rig>(true);
    RefreshCharacter();
}

void CompetitionEventPromotionDemotionViewPresenter::RefreshCharacter() {
    if (!_character) return;
    const auto settings = _resourceManager ? _resourceManager->GetSettings(_eventUid) : nullptr;
    const bool demoted = _messageType == LeagueChangeMessageType::Demotion;
    const std::string animation =
        settings ? (demoted ? settings->DemotionAnimationName : settings->PromotionAnimationName) : std::string();
    if (!animation.empty()) _character->SetAnimation(0, animation, true);
    if (!_allowSwitchCharacterSkinFromCurrentLeague) return;
    const std::string skin = LeagueExtensions::ToSkinName(_targetLeague);
    if (!_character->HasSkin(skin)) {
        BDebug::LogError(LogCat::General, "The character {}_success has no skin for the league {}", _eventUid,
                         ToString(_targetLeague));
        return;
    }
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
    const std::string uid = gameEvent.Uid();
    DoWhenReady(Bind(this, [this, leagueChangeType, uid] {
        if (View) View->Setup(leagueChangeType, _gameEventManager->FindGameEventByUid(uid));
    }));
}

void CompetitionEventPromotionDemotionModalController::OnPostHide() {
    if (const auto callback = std::exchange(_closeCallback, nullptr)) callback();
}

// The contact form

void CompetitionEventLotteryInfo::Describe(TypeBuilder<CompetitionEventLotteryInfo>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_notSubmittedGroup, _submittedGroup, _notSubmittedTitle, _submitButtonTitle, _submittedTitle,
                _submittedSubtitle, _submittedDescription, _submitButton, _backButton, _emailField, _phoneField,
                _invalidEmailMarker, _invalidPhoneMarker, _incorrectDataWarning, _keyboardAnimator, _eventInfoGroup,
                _portraitImage, _portraitTitle, _portraitSubtitle, _topReward);
    type.Optional({"_keyboardAnimator"});
    type.NeedsSounds({"GenericButtonTap"});
}

void CompetitionEventLotteryInfo::InitWithContextInternal(IContext& context) { _topReward->Init(context); }

bool CompetitionEventLotteryInfo::IsEmailValid(std::string_view email) { return IsValidEmail(email); }

bool CompetitionEventLotteryInfo::IsPhoneNumberValid(std::string_view phone) {
    if (phone.empty()) return true;
    const auto digits = std::ranges::count_if(phone, [](char c) { return c >= '0' && c <= '9'; });
    return digits >= 11 && digits <= 21;
}

void CompetitionEventLotteryInfo::Setup(bool isSubmitted, DateTime endTime, const Profile& profile,
                                        ContactInfoType type, SubmittedCallback onSubmittedCallback,
                                        std::function<void()> backButtonCallback) {
    ReplaceOnClick(_submitButton, this, &CompetitionEventLotteryInfo::OnSubmit);
    ReplaceOnClick(_backButton, this, &CompetitionEventLotteryInfo::OnBack);
    _eventInfoGroup->SetActive(false);
    _incorrectDataWarning->SetActive(false);
    _submittedCallback = std::move(onSubmittedCallback);
    _backCallback = std::move(backButtonCallback);
    _providedEmail = profile.ProvidedEmail();
    _facebookEmail = profile.FacebookEmail();
    _phoneNumber = profile.PhoneNumber();
    _endTime = endTime;
    SetState(isSubmitted ? State::Submitted : State::NonSubmit);
    SetTexts(type);
}

void CompetitionEventLotteryInfo::SetState(State state) {
    _state = state;
    _submittedGroup->SetActive(state == State::Submitted);
    _notSubmittedGroup->SetActive(state == State::NonSubmit);
    if (state != State::NonSubmit) return;
    if (!_providedEmail.empty())
        _emailField->SetTextSilently(_providedEmail);
    else if (!_facebookEmail.empty())
        _emailField->SetTextSilently(_facebookEmail);
    if (!_phoneNumber.empty()) _phoneField->SetTextSilently(_phoneNumber);
}

void CompetitionEventLotteryInfo::SetTexts(ContactInfoType type) {
    const bool lottery = type == ContactInfoType::Lottery;
    _notSubmittedTitle->SetTextId(lottery ? LOTTERY_NONSUBMIT_TITLE : REWARDS_NONSUBMIT_TITLE);
    _submitButtonTitle->SetTextId(lottery ? LOTTERY_SUBMIT_BUTTON : REWARDS_SUBMIT_BUTTON);
    _submittedTitle->SetTextId(lottery ? LOTTERY_SUBMITTED_TITLE : REWARDS_SUBMITTED_TITLE);
    _submittedSubtitle->SetTextId(lottery ? LOTTERY_SUBMITTED_TITLE2 : REWARDS_SUBMITTED_TITLE2);
    _submittedDescription->SetTextId(lottery ? LOTTERY_SUBMITTED_DESC : REWARDS_SUBMITTED_DESC);
    if (!lottery) return;
    const Text* description = _submittedDescription->GetNode().Get<Text>();
    if (!description || description->GetText().find("{0}") == std::string::npos) return;
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(_endTime)};
    _submittedDescription->FormatSetArgs({fmt::format("{}/{}/{}", static_cast<unsigned>(day.month()),
                                                      static_cast<unsigned>(day.day()), static_cast<int>(day.year()))});
}

void CompetitionEventLotteryInfo::OnSubmit() {
    AudioProxy::PlaySound("GenericButtonTap");
    _incorrectDataWarning->SetActive(false);
    const std::string email = _emailField->GetText();
    const std::string phone = _phoneField->GetText();
    const bool valid = IsEmailValid(email);
    _invalidEmailMarker->SetActive(!valid);
    _invalidPhoneMarker->SetActive(false);
    if (!valid) {
        _emailField->Focus();
        _incorrectDataWarning->SetActive(true);
        return;
    }
    SetState(State::Submitted);
    if (_submittedCallback) _submittedCallback(email, phone);
}

void CompetitionEventLotteryInfo::OnBack() {
    AudioProxy::PlaySound("GenericButtonTap");
    if (_backCallback) _backCallback();
}

void CompetitionEventLotteryInfo::SetupEventInfo(std::shared_ptr<const Sprite> portraitSprite,
                                                 const std::string& titleLoc, const std::string& subtitleLoc,
                                                 const CompetitionGameEvent& gameEvent) {
    LazyInit();
    _portraitImage->sprite = std::move(portraitSprite);
    _portraitTitle->SetTextId(titleLoc);
    _portraitSubtitle->SetTextId(subtitleLoc);
    std::vector<std::string> ordering;
    CurrencyDictionary reward;
    if (const auto first = gameEvent.GetOrderedRewardForPlace(League::Fire, 0, ordering))
        for (const auto& [uid, amount] : *first)
            if (!RewardsUtility::IsSpecialReward(uid)) reward[uid] = amount;
    std::erase_if(ordering, [&](const std::string& uid) { return !reward.contains(uid); });
    _topReward->SetupReward(reward, ordering);
    _eventInfoGroup->SetActive(true);
}

void CompetitionEventLotteryInfo::Update() {
    // The field that has the focus stands for the device's keyboard.
    if (_keyboardAnimator) _keyboardAnimator->SetBool("Visible", _emailField->IsFocused() || _phoneField->IsFocused());
}

}  // namespace QFN
