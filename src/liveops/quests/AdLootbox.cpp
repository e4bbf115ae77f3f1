/*
 * Counts passed levels, offers a random prize for watching a video, and credits it when the player
 * taps to continue. The manager rolls the prize before the pop-up opens and hands the controller a
 * shared map. The view reads that map for display and the manager reads it again for the payment,
 * so what is shown is what is paid. The view raises signals for its buttons, the controller turns
 * them into an ad request and an AdShown result, and the manager answers that result.
 */
#include "liveops/quests/AdLootbox.h"

#include "account/level/ILocationProgress.h"
#include "base/Random.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "core/ui/UiExtensions.h"
#include "economy/popups/RewardPopups.h"
#include "economy/store/offers/AdInvocationManager.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/Transaction.h"
#include "economy/wallet/WalletManager.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "liveops/quests/GachaRandomizer.h"
#include "log/BDebug.h"
#include "platform/ads/IVideoAdConditionValidator.h"
#include "ui/widgets/currency/Amounts.h"

namespace QFN {
namespace {

/// A prize needs a range to be drawn from.
bool HasPrizes(const PBConfig::LevelAdsConfig* config) {
    // Entries without a range are skipped here and in RollReward alike, so a true result means the
    // roll has at least one entry to choose from. A missing config counts as having no prizes.
    return config &&
           std::ranges::any_of(config->CurrenciesGacha, [](const auto& gacha) { return !gacha.Range.empty(); });
}

}  // namespace

void AdLootboxViewPresenter::Describe(TypeBuilder<AdLootboxViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_watchAdButton, _animator, _genericRewardScreen, OnWatchAdButtonClicked);
    // ShowReward tests _animator before using it, because a layout may leave it out.
    type.Optional({"_animator"});
    type.NeedsTriggers("_animator", {"Reward"});
}

void AdLootboxViewPresenter::OnContextInitialized(IContext& context) {
    _localization = context.Link<ILocalizationManager>();
    _uiWalletManager = context.TryResolve<IUIWalletManager>();
    _genericRewardScreen->Init(context);
}

// Puts back the state from before the video, since ShowReward swaps the buttons for the reward
// screen and the same view can be shown again for a later offer.
void AdLootboxViewPresenter::OnShow() {
    ReplaceOnClick(_watchAdButton, this, &AdLootboxViewPresenter::OnWatchAdButtonClicked);
    for (const auto& button : _watchAdButton) button->SetActive(true);
    _genericRewardScreen->SetupHeader(AD_LOOTBOX_CONGRATULATIONS);
    _genericRewardScreen->SetupSubtitle(AD_LOOTBOX_SUBTITLE, false);
    _genericRewardScreen->GetNode().SetActive(false);
    if (CloseButton) CloseButton->SetActive(true);
}

std::string AdLootboxViewPresenter::PrizeText(const RewardMap& reward) const {
    std::string text;
    for (const auto& [uid, amount] : reward) {
        std::string entry = RewardsAmountStringFormatDefinitions::LocalizeCurrencyCount(
            uid, RewardsAmountStringFormatDefinitions::CountText(uid, amount), _localization, true, true);
        // A result that is just the number does not say which currency it is, so the localized
        // name is added: 50 becomes "50 Coins" if that is the name.
        if (entry == std::to_string(amount)) entry += " " + _localization->getLocalizedText(uid);
        text += " " + entry;
    }
    return text;
}

void AdLootboxViewPresenter::ShowReward(const SharedReward& reward) {
    _reward = reward;
    // Hiding the close button keeps the player from closing the revealed prize, which would report
    // false and leave it uncredited.
    if (CloseButton) CloseButton->SetActive(false);
    for (const auto& button : _watchAdButton) button->SetActive(false);
    _genericRewardScreen->GetNode().SetActive(true);
    _genericRewardScreen->SetupReward(*_reward, Bind(this, [this] { OnTapToContinueButtonClicked(); }));
    _genericRewardScreen->SetupSubtitle(AD_LOOTBOX_REWARD_SUBTITLE, false, {PrizeText(*_reward)});
    if (_animator) _animator->SetTrigger("Reward");
}

void AdLootboxViewPresenter::OnTapToContinueButtonClicked() {
    // The signal goes first: it runs the controller and then the manager, which makes the
    // transaction tagged Ad. Only after that is there something new with this tag for the wallet
    // to visualize.
    TapToContinueButtonClicked();
    if (_uiWalletManager) _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::Ad);
}

void AdLootboxController::OnInitializeByContext(IContext& context) {
    _videoAdConditionValidator = context.Link<IVideoAdConditionValidator>();
    _adInvocationManager = context.Link<AdInvocationManager>();
}

void AdLootboxController::ShowReward() {
    if (_reward) View->ShowReward(_reward);
}

void AdLootboxController::Unsubscribe() {
    View->WatchAdButtonClicked.RemoveAll(this);
    View->TapToContinueButtonClicked.RemoveAll(this);
}

void AdLootboxController::OnShow() {
    // Clearing first keeps one subscription per signal however often the pop-up is shown. A second
    // one on the continue tap would report the prize twice and credit it twice.
    Unsubscribe();
    View->WatchAdButtonClicked.Add(this, &AdLootboxController::OnWatchAd);
    View->TapToContinueButtonClicked.Add(this, &AdLootboxController::OnContinue);
}

void AdLootboxController::OnHide() {
    if (View) Unsubscribe();
}

void AdLootboxController::OnWatchAd() {
    // Readiness is asked again at the click, because the pop-up is queued and may stay open for a
    // while after the offer was decided. If the video is no longer ready, the offer closes as
    // failed.
    if (!_videoAdConditionValidator->IsLootboxAdReady()) {
        HideModal();
        AdShown(false);
        return;
    }
    Analytics::LogEvent(AdEngagementEvent("lootbox"));
    if (_adInvocationManager) {
        // The first callback reveals the prize without crediting it, which waits for the continue
        // tap. The second closes the offer and reports false.
        _adInvocationManager->ShowAdLootboxAd(Bind(this, [this] { ShowReward(); }), Bind(this, [this] {
                                                  HideModal();
                                                  AdShown(false);
                                              }));
    }
}

void AdLootboxController::OnContinue() {
    AdShown(true);
    HideModal();
}

// Closing the offer counts as a refusal: the result is false and nothing is credited.
void AdLootboxController::OnCloseButton() {
    IModalsController::OnCloseButton();
    AdShown(false);
}

void AdLootboxManager::InitializeByContext(IContext& context) {
    _videoAdConditionValidator = context.Link<IVideoAdConditionValidator>();
    FollowConfig(context.Resolve<IConfig>(), this, &AdLootboxManager::SetupLevelAdsConfig);
    context.Inject(_locationManager);
    // Removing first means that a repeated initialization still counts each passed level once.
    _locationManager->LevelPassed.RemoveAll(this);
    _locationManager->LevelPassed.Add(this, [this](const LevelStatePtr&, bool, bool) { OnLevelPassed(); });
    context.Resolve<IEventDispatcher>().Unsubscribe(this);
    _modalsBuilder = context.Link<IModalsBuilder>();
    _walletManager = context.Link<WalletManager>();
}

void AdLootboxManager::ReleaseByContext(IContext&) {
    IConfig::OnConfigUpdated.Remove(this, &AdLootboxManager::SetupLevelAdsConfig);
    if (_locationManager) _locationManager->LevelPassed.RemoveAll(this);
}

void AdLootboxManager::SetupLevelAdsConfig(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    // Updates of other records leave the current one in place.
    if (updatedConfigs.Overlaps<PBConfig::LevelAdsConfig>())
        _levelAdsConfig = config.TryGetDefaultFromDictionary<PBConfig::LevelAdsConfig>();
}

void AdLootboxManager::OnLevelPassed() { ++_passedLevelsCounter; }

// With a threshold of 3, two passed levels are not enough and the third makes this true. Without a
// config the answer is false.
bool AdLootboxManager::IsNumberOfMatchesEnough() const {
    return _levelAdsConfig && _passedLevelsCounter >= _levelAdsConfig->ShowEachNumberOfMatches;
}

bool AdLootboxManager::ShouldShowAnnouncement() const {
    return _videoAdConditionValidator->IsLootboxAdReady() && IsNumberOfMatchesEnough() &&
           HasPrizes(_levelAdsConfig.get());
}

// With a threshold of 5, two passed levels leave 3 and seven give -2. Without a config the
// threshold is taken as 0.
int AdLootboxManager::GetRemainingNumberOfLevelsToPass() const {
    return (_levelAdsConfig ? _levelAdsConfig->ShowEachNumberOfMatches : 0) - _passedLevelsCounter;
}

// Needs a config with at least one usable entry, or the rolled index would reach into an empty
// list. ShowAnnouncement makes sure of this with HasPrizes before the call.
void AdLootboxManager::RollReward() {
    // The map is refilled in place rather than replaced, since the controller and the view hold
    // the same pointer.
    _reward->clear();
    std::vector<const PBConfig::AdGacha*> prizes;
    std::vector<int> weights;
    for (const auto& gacha : _levelAdsConfig->CurrenciesGacha) {
        if (gacha.Range.empty()) continue;
        // Both lists grow together, so the index rolled over the weights also picks the prize.
        prizes.push_back(&gacha);
        weights.push_back(gacha.Weight);
    }
    const PBConfig::AdGacha& prize = *prizes[GachaRandomizer::RollWithWeight(weights)];
    // Just the first and last values count, and they may stand in either order: a range of 20, 5
    // is passed on as 5 and 21.
    const int low = prize.Range.front(), high = prize.Range.back();
    (*_reward)[std::string(prize.CurrencyUid)] = Random::Range(std::min(low, high), std::max(low, high) + 1);
}

void AdLootboxManager::ShowAnnouncement() {
    if (!HasPrizes(_levelAdsConfig.get())) {
        BDebug::LogError(LogCat::Ads, "The loot box has no prize to offer");
        return;
    }
    RollReward();
    // The controller is made once and reused while it lives; later offers just hand it the reward
    // again.
    if (!_adLootboxController)
        _adLootboxController = _modalsBuilder->CreateModalView<AdLootboxController>(ModalsType::AdLootbox);
    _adLootboxController->Setup(_reward);
    // A reused controller still has the handler from the last offer.
    _adLootboxController->AdShown.Remove(this, &AdLootboxManager::AdShownHandler);
    _adLootboxController->AdShown.Add(this, &AdLootboxManager::AdShownHandler);
    _adLootboxController->ShowModal(ShowMode::Delayed);
}

void AdLootboxManager::AdShownHandler(bool success) {
    // Counting starts again whatever the outcome, so a refused or failed offer also has to be
    // earned anew.
    _passedLevelsCounter = 0;
    if (!success) return;
    _walletManager->TransactionController().MakeTransaction(
        Transaction().Earn(*_reward).SetAnalyticsData("ads", "loot_box", "").AddTag(TransactionTag::Ad));
}

}  // namespace QFN
