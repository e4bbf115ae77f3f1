// The pop-up of a trading card's local person: why the card is shut, what its level pays, or the way to its point of
// interest; Go plays the card's level.
#pragma once

#include "config_tables/TradingCardTables.h"
#include "engine/runtime/Asset.h"
#include "saved_game/WorldRecords.h"
#include "ui/framework/modals/BaseModalsController.h"

namespace QFN {

class Button;
class IConfig;
class ILocation;
class LocalizedTextPro;
class LockManager;
class LivesManager;
class IPlayerManager;
class ITradingCardLevelStarter;
class PoiParameterStack;
class ResourceItem;
class Rig;
struct Sprite;
class Template;
class Text;
class TradingCardController;
class UICurrencyBaseComponent;

// SetCardInfo of the locals pop-up passes Start.
QFN_ENUM(LocalsScreenType, int, Start, Win, Lose);

/// The card's local person, who repeats their greeting.
class TradingCardsCardViewPresenter : public Component {
public:
    static void Describe(TypeBuilder<TradingCardsCardViewPresenter>& type);

    // Must precede Prepare, which needs the injected services to load the figure and translate the
    // name.
    void Init(IContext& context);
    void Prepare(const FBConfig::TradingCardConfig& tradingCardConfig,
                 std::shared_ptr<PBGame::TradingCardState> cardState, LocalsScreenType type);

private:
    // Gives the cached template back when the node goes away, and stops the repeat routine with
    // it.
    void OnDestroy() override { Release(); }
    void OnLoaded(const std::shared_ptr<const Template>& figure);
    Routine RepeatLater(std::string animation);
    void Release();

    Ref<Text> _nameText;
    Ref<Node> _characterHolder;
    // Pause in seconds between the end of one greeting and the start of the next.
    float _animationDelay = 2;
    // Path of the template currently held in the cache; empty when there is nothing to release.
    std::string _assetLoaded;
    // A copy, because the figure is built later, when the config passed to Prepare may be gone.
    std::optional<FBConfig::TradingCardConfig> _tradingCardConfig;
    std::shared_ptr<PBGame::TradingCardState> _cardState;
    // Rig of the current figure. It is null before the first load and when the figure has none,
    // which also ends the repeat routine.
    Ref<Rig> _skeleton;
    Service<QFN::GenericResourceProvider> _genericResourceProvider;
    Service<ILocalizationManager> _localizationManger;
};

/// The card inside the locals pop-up, with its price while it is to be paid.
class CardPopupViewPresenter : public ViewPresenter {
public:
    static void Describe(TypeBuilder<CardPopupViewPresenter>& type);

    Signal<> OnTradeClicked;
    // Raised by the close button of the card, which is wired only when InitView has run.
    Signal<> OnPanelHide;

    void SetupCard(const FBConfig::TradingCardConfig& tradingCardConfig,
                   std::shared_ptr<PBGame::TradingCardState> cardState, LocalsScreenType type);
    // Call after SetupCard, which decides whether the trade button is visible.
    void InitView(const FBConfig::Price& price);

protected:
    void OnContextInitialized(IContext& context) override;

private:
    Ref<TradingCardsCardViewPresenter> _cardPresenter;
    Ref<Button> _tradeButton;
    Ref<UICurrencyBaseComponent> _rewardItem;
};

using ICardPopupViewPresenter = CardPopupViewPresenter;

// Joins the pop-up frame to the card inside it: it passes on the context and the card data, and
// leaves the sections around the card to the derived view.
class LocalsBaseViewPresenter : public ModalsViewPresenter {
public:
    static void Describe(TypeBuilder<LocalsBaseViewPresenter>& type);

    void Init(IContext& previousContext) override;
    virtual void SetCardInfo(const FBConfig::TradingCardConfig& tradingCardConfig,
                             std::shared_ptr<PBGame::TradingCardState> state, const std::string& lockReason);

    Ref<CardPopupViewPresenter> CardView;
    // Optional in the layout, so it may be null.
    Ref<Button> ActionButton;
    Signal<> OnActionButtonClicked;

protected:
    void OnWake() override;
};

using ILocalsBaseViewPresenter = LocalsBaseViewPresenter;

// Adds the sections around the card and turns the clicks of its buttons and of the card into
// signals for LocalsModalController.
class LocalsModalViewPresenter : public LocalsBaseViewPresenter {
public:
    static void Describe(TypeBuilder<LocalsModalViewPresenter>& type);

    // The controller subscribes while the pop-up is shown. The trade signal is passed on from the
    // card, not raised by a button of this view.
    Signal<> OnGoButtonClicked, OnTradeButtonClicked, OnGoToPoiClicked;

    void SetCardInfo(const FBConfig::TradingCardConfig& tradingCardConfig,
                     std::shared_ptr<PBGame::TradingCardState> state, const std::string& lockReason) override;
    /// Its tap animation plays when the pop-up closes; null for none.
    void SetupClosingMarker(TradingCardController* marker);
    void ShowCloseButton(bool show);

    float MainTradeSoundOffset = 0;
    float AddtionalTradeSoundOffset = 1;

protected:
    void OnEnable() override;
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void OnHide() override;

private:
    void FillInfo(const FBConfig::TradingCardConfig& tradingCardConfig, const PBGame::TradingCardState& state,
                  const std::string& lockReason);

    // The background button may be missing from the layout; the other three are required.
    Ref<Button> _bgCloseButton, _goButton, _playAgain, _poiButton;
    Ref<Node> _playAgainHolder;
    Ref<Text> _lockedReason;
    Ref<LocalizedTextPro> _poiDesc;
    Ref<Node> _lockedHolder, _normalHolder, _tradeHolder, _poiHolder;
    Ref<Node> _rewardHolder, _rewardClaimHolder;
    // Template for a reward row, instantiated only when a holder has fewer rows than rewards.
    Asset<Template> _resourceReward;
    // Either of the two holders above, or null when the state has no rewards to show.
    Ref<Node> _currentRewardHolder;
    Service<IConfig> _configs;
    // A separate reference from the controller's, so the controller can clear its own on hide
    // without affecting the animation here.
    Ref<TradingCardController> _vipMarker;
};

using ILocalsModalViewPresenter = LocalsModalViewPresenter;

template <class T>
class LocalsBaseController : public BaseModalsController<T> {};

/// The pop-up of a trading card, opened from its marker on the map.
class LocalsModalController : public LocalsBaseController<ILocalsModalViewPresenter> {
public:
    // Already in lower case, the form in which FillInfo looks up resources.
    static constexpr const char* PremiumUid = "premium";
    // Amount displayed for a playable card; this class does not pay it out.
    static constexpr int PremiumReward = 10;

    // Raised after the pop-up has been told to hide and before the level starts, and only when the
    // player has a life to play with.
    Signal<> OnGoClicked;

    [[nodiscard]] int DisplayPriority() const override { return 1650; }

    using IModalsController::Setup;
    void Setup(std::shared_ptr<PBGame::TradingCardState> state, const FBConfig::TradingCardConfig& tradingCardConfig);
    /// The marker of a card that is not locked; it calls for attention again when the pop-up closes.
    void SetupClosingMarkerHighlighting(TradingCardController* marker);
    /// A price with at least one currency worth 1 or more.
    [[nodiscard]] static bool CheckIfHasAnyCurrency(const FBConfig::TradingCardConfig& tradingCardConfig);

protected:
    void OnInitializeByContext(IContext& context) override;
    void OnSetView() override;
    void OnShow() override;
    void OnHide() override;
    void PlayOpenningSound() override;

private:
    void OnGoButtonClicked();
    void OnTradeClicked();
    void OnGoToPoiClicked();
    // Can be null; callers pass the result on without a test.
    [[nodiscard]] std::shared_ptr<PBGame::LevelState> CardLevelState() const;
    [[nodiscard]] bool IsFirstCardFunnel() const;

    std::optional<FBConfig::TradingCardConfig> _tradingCardConfig;
    std::shared_ptr<PBGame::TradingCardState> _tradingCardState;
    // Taken from the player manager on each show, and null before the first one.
    std::shared_ptr<ILocation> _currentLocation;
    std::string _lockReason;
    Service<PoiParameterStack> _poiParameterStack;
    Service<LivesManager> _livesManager;
    Service<LockManager> _lockManager;
    Service<IPlayerManager> _playerManager;
    Service<ITradingCardLevelStarter> _levelStarter;
    // Passed to the view in OnShow and cleared in OnHide, so it has to be set again for each
    // opening.
    Ref<TradingCardController> _vipMarker;
    // Blocks a second tap on Go from starting the level twice; OnHide resets it.
    bool _clicked = false;
    std::shared_ptr<Object> _subscriptions;
};

}  // namespace QFN
