/*
 * Shows a trading card's local person with the section that fits the card's state, and carries the
 * player's choice on to the level, the no-lives pop-up or the point of interest. The controller's
 * Setup stores state and config and passes them to the view once it is ready; the view hands them
 * down to the card, which loads its figure asynchronously. Clicks travel the other way as signals,
 * from button to view to controller. The controller ties its handlers to an object made in OnShow
 * and dropped in OnHide. Setup has to come first, as the click handlers rely on the stored config.
 */
#include "world/map/popups/LocalsModal.h"

#include "account/level/ILocation.h"
#include "account/level/LevelRemoteData.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "assets/resources/GenericResourceProvider.h"
#include "config/IConfig.h"
#include "config_records/EconomyRecords.h"
#include "core/AppDefinesConverter.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/FunnelEvent.h"
#include "core/audio/AudioProxy.h"
#include "core/localization/ILocalizationManager.h"
#include "economy/lives/LivesManager.h"
#include "engine/animation/Rig.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "log/BDebug.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/currency/UICurrencyComponents.h"
#include "world/map/markers/TradingCardManager.h"
#include "world/map/popups/ILevelStart.h"
#include "world/map/popups/NoMoreLivesModal.h"
#include "world/poi/PoiParameterStack.h"

namespace QFN {

void TradingCardsCardViewPresenter::Describe(TypeBuilder<TradingCardsCardViewPresenter>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_nameText, _characterHolder, _animationDelay);
}

void TradingCardsCardViewPresenter::Init(IContext& context) {
    context.Inject(_genericResourceProvider, _localizationManger);
}

// Releases the previous figure before it requests the new one, so the same view can be prepared
// again for another card. The name appears at once, while the figure follows in OnLoaded when its
// template arrives.
void TradingCardsCardViewPresenter::Prepare(const FBConfig::TradingCardConfig& tradingCardConfig,
                                            std::shared_ptr<PBGame::TradingCardState> cardState,
                                            LocalsScreenType type) {
    _tradingCardConfig = tradingCardConfig;
    _cardState = std::move(cardState);
    const std::string name(tradingCardConfig.Name());
    // Without a localization service the raw name from the config is shown.
    _nameText->SetText(_localizationManger ? _localizationManger->getLocalizedText(name) : name);
    Release();
    // Only active children are destroyed; an inactive one under the holder stays where it is.
    for (Node* child : _characterHolder->Children()) {
        if (child->IsActive()) child->Destroy();
    }
    if (!_genericResourceProvider) return;
    // Remembered so that Release later gives back exactly the path that was requested here.
    _assetLoaded = tradingCardConfig.AnimationPrefab();
    _genericResourceProvider->CacheAndLoadAsync<Template>(this, _assetLoaded)
        .Then(this, [this](const std::shared_ptr<const Template>& figure) { OnLoaded(figure); });
}

// Builds the figure under the holder and starts the animation that matches the card's state. A
// null template adds nothing.
void TradingCardsCardViewPresenter::OnLoaded(const std::shared_ptr<const Template>& figure) {
    if (!figure || !_tradingCardConfig) return;
    // The running repeat routine has to end before the rig is replaced: it reads _skeleton afresh
    // after each wait, so it would go on beside the new routine and restart animations on the new
    // rig.
    StopRoutines();
    if (_skeleton) _skeleton->GetNode().Destroy();
    // A missing state counts as None. Cards to play or to pay for take the open animation,
    // accepted ones their own, and the rest, such as Visible, the closed one.
    const TradingCardStateType state = _cardState ? _cardState->StateType() : TradingCardStateType::None;
    const auto animation =
        state == TradingCardStateType::AvailableToPlay || state == TradingCardStateType::AvailableToPay
            ? _tradingCardConfig->OpenAnimation()
        : state == TradingCardStateType::Accepted ? _tradingCardConfig->AcceptedAnimation()
                                                  : _tradingCardConfig->CloseAnimation();
    Node& node = figure->Instantiate(_characterHolder.Get());
    node.SetScale(1);
    node.SetLocalPosition(Vec2{0, 0});
    _skeleton = node.Get<Rig>();
    // A figure without a rig, or a card without an animation entry, stays on screen unanimated.
    if (!_skeleton || !animation) return;
    // An unknown skin is skipped and the animation still plays, while an unknown animation ends
    // the method before a routine is started.
    if (const std::string skin(animation.Skin()); _skeleton->HasSkin(skin)) _skeleton->SetSkin(skin);
    const std::string start(animation.StartAnimation());
    if (!_skeleton->HasAnimation(start)) return;
    _skeleton->SetAnimation(0, start, false);
    StartRoutine(RepeatLater(start));
}

// Waits for the length of the animation plus the pause, then plays it again: 3 seconds with the
// default delay of 2 gives a restart every 5 seconds. The name is taken by value because the
// coroutine outlives the caller's local string.
Routine TradingCardsCardViewPresenter::RepeatLater(std::string animation) {
    while (_skeleton) {
        co_await Seconds(_skeleton->DurationOf(animation) + _animationDelay);
        // The rig may have been destroyed during the wait, so it is tested again before use.
        if (_skeleton) _skeleton->SetAnimation(0, animation, false);
    }
}

// Runs before each new figure and on destruction. Clearing the path at the end means that a second
// call in a row releases nothing.
void TradingCardsCardViewPresenter::Release() {
    StopRoutines();
    if (_genericResourceProvider && !_assetLoaded.empty()) _genericResourceProvider->ReleaseCached(_assetLoaded);
    _assetLoaded.clear();
}

void CardPopupViewPresenter::Describe(TypeBuilder<CardPopupViewPresenter>& type) {
    type.Extends<ViewPresenter>();
    QFN_MEMBERS(_cardPresenter, _tradeButton, _rewardItem);
}

void CardPopupViewPresenter::OnContextInitialized(IContext& context) { _cardPresenter->Init(context); }

void CardPopupViewPresenter::SetupCard(const FBConfig::TradingCardConfig& tradingCardConfig,
                                       std::shared_ptr<PBGame::TradingCardState> cardState, LocalsScreenType type) {
    // Has to be read before cardState is moved into Prepare, since the pointer is empty
    // afterwards.
    const bool toPay = cardState && cardState->StateType() == TradingCardStateType::AvailableToPay;
    _cardPresenter->Prepare(tradingCardConfig, std::move(cardState), type);
    _tradeButton->GetNode().SetActive(toPay);
}

// Wires the trade and close buttons and shows the price. It runs only for a card that is to be
// paid.
void CardPopupViewPresenter::InitView(const FBConfig::Price& price) {
    // Cleared first because this runs again for each payable card; a second handler would raise
    // the signal twice for one click.
    _tradeButton->onClick.Clear();
    _tradeButton->onClick.Add(this, [this] { OnTradeClicked(); });
    if (CloseButton) {
        CloseButton->onClick.Clear();
        CloseButton->onClick.Add(this, [this] { OnPanelHide(); });
    }
    const auto currencies = price.Currencies();
    // Without a price or currencies the price item is hidden, but the buttons above are already
    // wired.
    if (!price || currencies.empty()) return _rewardItem->GetNode().SetActive(false);
    const auto first = currencies[0];
    _rewardItem->GetNode().SetActive(true);
    // Only the first currency is shown: key "gold" with value 50 gives the sprite "icon_gold" and
    // the number 50.
    _rewardItem->Setup(Asset<Sprite>("icon_" + std::string(first.Key())), static_cast<int>(first.Value()));
}

void LocalsBaseViewPresenter::Describe(TypeBuilder<LocalsBaseViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(CardView, ActionButton);
    type.Optional({"ActionButton"});
}

// The card gets the same context, because without its services Prepare would show an untranslated
// name and no figure.
void LocalsBaseViewPresenter::Init(IContext& previousContext) {
    ModalsViewPresenter::Init(previousContext);
    CardView->Init(previousContext);
}

void LocalsBaseViewPresenter::OnWake() {
    if (ActionButton) ActionButton->onClick.Add(this, [this] { OnActionButtonClicked(); });
}

// The lock reason is not used at this level; the override in LocalsModalViewPresenter displays it.
void LocalsBaseViewPresenter::SetCardInfo(const FBConfig::TradingCardConfig& tradingCardConfig,
                                          std::shared_ptr<PBGame::TradingCardState> state,
                                          const std::string& lockReason) {
    const bool toPay = state && state->StateType() == TradingCardStateType::AvailableToPay;
    CardView->SetupCard(tradingCardConfig, std::move(state), LocalsScreenType::Start);
    if (toPay) CardView->InitView(tradingCardConfig.PriceFb());
}

void LocalsModalViewPresenter::Describe(TypeBuilder<LocalsModalViewPresenter>& type) {
    type.Extends<LocalsBaseViewPresenter>();
    QFN_MEMBERS(_bgCloseButton, _goButton, _playAgain, _poiButton, _playAgainHolder, _lockedReason, _poiDesc,
                _lockedHolder, _normalHolder, _tradeHolder, _poiHolder, _rewardHolder, _rewardClaimHolder,
                _resourceReward, MainTradeSoundOffset, AddtionalTradeSoundOffset);
    type.Optional({"_bgCloseButton"});
}

// Handlers are cleared and added again, so enabling the view repeatedly still leaves one per
// button. Go and play-again raise the same signal, and the holder of the second is visible only
// while QfnDebug is set.
void LocalsModalViewPresenter::OnEnable() {
    if (_bgCloseButton) {
        _bgCloseButton->onClick.Clear();
        _bgCloseButton->onClick.Add(this, [this] { HideFromCloseButton(); });
    }
    for (const Ref<Button>& button : {_goButton, _playAgain}) {
        button->onClick.Clear();
        button->onClick.Add(this, [this] { OnGoButtonClicked(); });
    }
    _poiButton->onClick.Clear();
    _poiButton->onClick.Add(this, [this] { OnGoToPoiClicked(); });
    _playAgainHolder->SetActive(AppDefinesConverter::QfnDebug);
}

void LocalsModalViewPresenter::OnContextInitialized(IContext& context) { context.Inject(_configs); }

void LocalsModalViewPresenter::OnShow() {
    CardView->OnTradeClicked.RemoveAll(this);
    CardView->OnTradeClicked.Add(this, [this] { OnTradeButtonClicked(); });
}

// The marker animates however the pop-up was closed, unless it was set to null beforehand, as the
// controller does when a level starts.
void LocalsModalViewPresenter::OnHide() {
    CardView->OnTradeClicked.RemoveAll(this);
    if (_vipMarker) _vipMarker->StartTapAnimation();
}

void LocalsModalViewPresenter::SetupClosingMarker(TradingCardController* marker) { _vipMarker = marker; }

void LocalsModalViewPresenter::ShowCloseButton(bool show) {
    if (CloseButton) CloseButton->GetNode().SetActive(show);
}

void LocalsModalViewPresenter::SetCardInfo(const FBConfig::TradingCardConfig& tradingCardConfig,
                                           std::shared_ptr<PBGame::TradingCardState> state,
                                           const std::string& lockReason) {
    // The state is copied here and not moved, because the lines below still read it.
    LocalsBaseViewPresenter::SetCardInfo(tradingCardConfig, state, lockReason);
    _goButton->GetNode().SetActive(state && state->StateType() == TradingCardStateType::AvailableToPlay);
    if (state) FillInfo(tradingCardConfig, *state, lockReason);
}

// Switches on the section for the state: locked for None and Visible, normal for AvailableToPlay,
// trade for AvailableToPay, point of interest for Accepted. Then it fills the reward rows of the
// section that has them.
void LocalsModalViewPresenter::FillInfo(const FBConfig::TradingCardConfig& tradingCardConfig,
                                        const PBGame::TradingCardState& state, const std::string& lockReason) {
    _lockedReason->SetText(lockReason);
    _poiDesc->SetTextId(tradingCardConfig.PoiLine());
    const TradingCardStateType type = state.StateType();
    _lockedHolder->SetActive(type == TradingCardStateType::None || type == TradingCardStateType::Visible);
    _normalHolder->SetActive(type == TradingCardStateType::AvailableToPlay);
    _tradeHolder->SetActive(type == TradingCardStateType::AvailableToPay);
    _poiHolder->SetActive(type == TradingCardStateType::Accepted);

    // Locked and accepted cards have no reward holder, so for them the method ends once the old
    // rows are hidden.
    _currentRewardHolder = type == TradingCardStateType::AvailableToPay    ? _rewardClaimHolder
                           : type == TradingCardStateType::AvailableToPlay ? _rewardHolder
                                                                           : nullptr;
    // Rows are hidden and not destroyed, so the loop at the end can reuse them.
    for (const Ref<Node>& holder : {_rewardHolder, _rewardClaimHolder}) {
        for (Node* row : holder->Children()) row->SetActive(false);
    }
    if (!_currentRewardHolder) return;

    std::vector<std::pair<std::string, int64_t>> rewards;
    // A playable card shows the fixed premium amount; a card to be paid lists the rewards of its
    // config.
    if (type == TradingCardStateType::AvailableToPlay) {
        rewards.emplace_back(LocalsModalController::PremiumUid, LocalsModalController::PremiumReward);
    } else {
        for (const auto reward : tradingCardConfig.Reward()) {
            // Each reward gives one row, for its first resource; one without resources gives none.
            const auto resources = reward.Resources();
            if (!resources.empty()) rewards.emplace_back(std::string(resources[0].Name()), resources[0].Count());
        }
    }
    // Without the config service an empty value of the same type stands in, and the icon name is
    // then built from the uid.
    const auto resourceConfigs =
        _configs ? _configs->Get<PBConfig::ResourcesConfig>() : decltype(_configs->Get<PBConfig::ResourcesConfig>()){};
    for (size_t i = 0; i < rewards.size(); ++i) {
        // Existing rows are used up before new ones are made: with one row and three rewards, row
        // 0 is reused and two are instantiated, which a later call finds again.
        Node* row = i < _currentRewardHolder->ChildCount() ? _currentRewardHolder->Children()[i]
                                                           : &_resourceReward->Instantiate(_currentRewardHolder.Get());
        row->SetActive(true);
        // Lower case is needed for the lookup and the fallback icon alike: "Premium" becomes
        // "premium" and, with no entry in the table, "icon_premium".
        std::string uid = rewards[i].first;
        std::ranges::transform(uid, uid.begin(), [](unsigned char c) { return std::tolower(c); });
        const auto resource = resourceConfigs.Find(uid);
        const std::string icon = resource ? std::string(resource->Icon) : "icon_" + uid;
        row->Require<UICurrencyBaseComponent>().Setup(Asset<Sprite>(icon), static_cast<int>(rewards[i].second));
    }
}

void LocalsModalController::OnInitializeByContext(IContext& context) {
    context.Inject(_livesManager, _lockManager, _playerManager, _levelStarter, _poiParameterStack);
}

// Must run before the pop-up is used. The lock reason is worked out here, once, and not refreshed
// on show.
void LocalsModalController::Setup(std::shared_ptr<PBGame::TradingCardState> state,
                                  const FBConfig::TradingCardConfig& tradingCardConfig) {
    _tradingCardState = std::move(state);
    _tradingCardConfig = tradingCardConfig;
    _lockReason = _lockManager->LockedReasonText(tradingCardConfig.Uid(), LockItemType::VIP, LockReasonTextType::Long);
    // Reads the members and not the parameters, because the view may become ready after this call
    // has returned and the caller's config is gone.
    DoWhenReady([this] { View->SetCardInfo(*_tradingCardConfig, _tradingCardState, _lockReason); });
}

void LocalsModalController::OnSetView() {}

void LocalsModalController::SetupClosingMarkerHighlighting(TradingCardController* marker) { _vipMarker = marker; }

// A card without a price gives false, as does one whose values are all 0.
bool LocalsModalController::CheckIfHasAnyCurrency(const FBConfig::TradingCardConfig& tradingCardConfig) {
    const auto price = tradingCardConfig.PriceFb();
    if (!price) return false;
    for (const auto currency : price.Currencies()) {
        if (currency.Value() >= 1) return true;
    }
    return false;
}

void LocalsModalController::PlayOpenningSound() { AudioProxy::PlaySound("NPCLevelStartPopupAppearing"); }

// Gives null, after logging an error, when there is no current location or the location has no
// state for the card's level. It depends on OnShow having set _currentLocation.
std::shared_ptr<PBGame::LevelState> LocalsModalController::CardLevelState() const {
    const std::string levelUid = _tradingCardConfig ? std::string(_tradingCardConfig->LevelUid()) : "";
    auto state = _currentLocation ? _currentLocation->GetLevelState(levelUid) : nullptr;
    if (!state) {
        BDebug::LogError(LogCat::General, "LevelState is null while trying to get {} from current location {}",
                         levelUid, _currentLocation ? _currentLocation->Uid() : "");
    }
    return state;
}

// True only for the card "paris_pepper" when "paris5" has a stage above 0, the card's own level
// has no state or stage 0, and the card has not been tapped before.
bool LocalsModalController::IsFirstCardFunnel() const {
    if (!_tradingCardConfig || _tradingCardConfig->Uid() != std::string_view("paris_pepper") || !_currentLocation)
        return false;
    const auto paris5 = _currentLocation->GetLevelState("paris5");
    const auto own = _currentLocation->GetLevelState(_tradingCardConfig->LevelUid());
    return paris5 && paris5->Stage > 0 && (!own || own->Stage == 0) && _tradingCardState &&
           _tradingCardState->TapOverCard == 0;
}

void LocalsModalController::OnShow() {
    const std::string uid = _tradingCardConfig ? std::string(_tradingCardConfig->Uid()) : "";
    Analytics::LogEvent(DauInteractionsEvent("tap_on_hud", "wanderfeed_level", uid));
    // Set before the two calls below, which both read it. The result of CardLevelState is dropped;
    // the call matters here only for the error it logs.
    _currentLocation = _playerManager->CurrentLocation();
    (void)CardLevelState();
    if (IsFirstCardFunnel()) {
        FunnelEvent("nux", "nux1", Analytics::Funnel::Item::PepperTappedFunnel).LogOnce(_playerManager->Player());
    }
    // Counted after the funnel check, which requires 0 taps; the other way round the first tap
    // would never qualify.
    if (_tradingCardState) ++_tradingCardState->TapOverCard;

    // Owns the handlers added below, so dropping it in OnHide disconnects them together.
    _subscriptions = std::make_shared<Object>();
    View->OnGoButtonClicked.Add(_subscriptions, [this] { OnGoButtonClicked(); });
    View->OnTradeButtonClicked.Add(_subscriptions, [this] { OnTradeClicked(); });
    View->OnGoToPoiClicked.Add(_subscriptions, [this] { OnGoToPoiClicked(); });
    View->SetupClosingMarker(_vipMarker.Get());
}

// With a life to spend it closes the pop-up and starts the card's level; otherwise it queues the
// no-lives pop-up and closes.
void LocalsModalController::OnGoButtonClicked() {
    if (_livesManager->CanPlayLevel()) {
        if (_clicked) return;
        // Without a marker the view's OnHide plays no tap animation on the way into the level.
        View->SetupClosingMarker(nullptr);
        _clicked = true;
        AudioProxy::PlaySound("GenericButtonTap");
        Hide();
        OnGoClicked();
        TradingCardRemoteData data{
            .Config = *_tradingCardConfig, .State = _tradingCardState, .LevelState = CardLevelState()};
        _levelStarter->StartTradingCardLevel(std::move(data));
        return;
    }
    AudioProxy::PlaySound("GenericLockedButtonTap");
    const auto noLives = ModalsBuilder->CreateModalView<NoMoreLivesController>(ModalsType::MapNoMoreLives);
    const auto levelState = CardLevelState();
    // Both callbacks are empty, so after a refill NoMoreLivesController falls back to opening the
    // start pop-up of the related level.
    noLives->Setup(std::string(_tradingCardConfig->RelatedLevel()), levelState.get(), {}, {});
    noLives->ShowModal(ShowMode::Delayed);
    Hide();
}

void LocalsModalController::OnGoToPoiClicked() {
    Hide();
    POIScreenParameter parameter;
    parameter.SetEntity(std::string(_tradingCardConfig->Uid()));
    // Pushed before the screen is shown, so the card's uid is already waiting when the screen
    // opens.
    if (_poiParameterStack) _poiParameterStack->PushTransition(parameter);
    ScreensBuilder->ShowScreen(ScreenType::POIScreen);
}

void LocalsModalController::OnTradeClicked() { BDebug::LogError(LogCat::General, "Trade is disabled"); }

// Config, card state and location are kept on purpose: OnGoButtonClicked still reads them after it
// has called Hide.
void LocalsModalController::OnHide() {
    _subscriptions.reset();
    _clicked = false;
    _vipMarker = nullptr;
}

}  // namespace QFN
