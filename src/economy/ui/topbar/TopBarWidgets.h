#pragma once

// The wallet and lives widgets of the top bar, the count-up that runs on them while icons land, a plain balance label
// for pop-ups, and a currency icon that bounces on its own.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "economy/ui/topbar/ExtraLives.h"
#include "economy/ui/topbar/TopBar.h"
#include "economy/wallet/WalletObservers.h"
#include "engine/runtime/Asset.h"

namespace QFN {

class IEventDispatcher;
class IEventScores;
class IScreensBuilder;

class CurrencyIconsLoader;
class ICoroutineExecutor;
class IModalsBuilder;
class IModalsManager;
class IPlayerManager;
class Image;
class ITimeController;
class LivesManager;
class OverlayEffectRenderer;
class Timeline;
class UICurrencyBaseComponent;
class UICurrencyBaseComponentWithButton;
class UICurrencyComponentWithSignedValue;
class UITimerComponent;
class WalletManager;
class IController;
struct Sprite;

/// What a HUD number shows: the wallet's balance less what is still waiting to fly to the HUD.
[[nodiscard]] CurrencyDictionary ShownBalance(const WalletManager& walletManager);

/// Shows the countdown during infinite lives, to their end, and else while lives are missing, to the next one. Whether
/// it shows.
bool RefreshLivesCountdown(const LivesManager& lives, ITimeController* clock, UITimerComponent* timer);

/// The coins on the bar, and a panel that lists coins, gems, VIP coins and the three tiers of stars.
class WalletTopBarWidget : public TopBarWidget, public IWalletTransactionObserver {
public:
    static void Describe(TypeBuilder<WalletTopBarWidget>& type);

    WalletTopBarWidget() { _shouldBeHiddenAfterTemporaryShowing = true; }

    void Init(IContext& context) override;
    void ShowBalance() override;
    void HideBalance() override;
    void RefreshBalance();
    void TryToOpenExtendedPanel();
    void HideExpandedPanel();

    void TransactionMade(const Transaction&) override { RefreshBalance(); }
    [[nodiscard]] bool IgnoreVisualTransactions() const override { return true; }

    [[nodiscard]] bool IsPanelOpen() const;
    [[nodiscard]] std::string ShownCoins() const;

private:
    void OnShow() override;
    void OnHide() override;
    void OnTemporaryShow() override;
    void OnDestroy() override;
    void InitExpandedPanel();
    void Subscribe();
    void Unsubscribe();
    void OnModalShown(IController&);
    void OnDeltasTakenFromPool(const TransactionDelta& delta);
    Routine SubscribeToTouchesNextFrame();
    void OnTouchStarted(Vec2 screenPoint);
    void OpenStore(int category, std::string_view family);
    void OpenIAPStoreFeautured() { OpenStore(1, "shop"); }
    void OpenIAPStoreRegular() { OpenStore(0, "plus_button_regular"); }
    void OpenIAPStorePremium() { OpenStore(2, "plus_button_premium"); }
    void OpenIAPStoreVIP() { OpenStore(4, "plus_button_vip"); }
    /// For a control of the view that offers a booster.
    void OpenIAPStoreBoost(std::string boosterUid);

    Ref<Button> _openExtendedPanelButton, _plusButton, _storeButton;
    Ref<Text> _currencyNumber;
    Ref<Node> _bodyHolder;
    Ref<UICurrencyBaseComponentWithButton> _regular, _premium, _vip;
    Ref<UICurrencyBaseComponent> _classic, _medium, _hard;
    Ref<SafeAnimatedWithInputUIComponent> _expandedPanelAnimator;
    Ref<CurrencyImpactReceiver> _impactReceiver;
    OrderedMap<std::string, Ref<UICurrencyBaseComponent>> _currencyItems;
    RoutineHandle _touchSubscription;
    bool _listeningToTouches = false;

    Service<IModalsManager> _modalsManager;
    Service<WalletManager> _walletManager;
    Service<IModalsBuilder> _modalsBuilder;
    Service<IPlayerManager> _playerManager;
    Service<IUIWalletManager> _uiWalletManager;
};

/// The lives: the count up to the cap, the surplus, and the countdown to the next life or to the end of infinite lives.
/// Like the coins, the count does not run ahead of the hearts that are still to fly or flying.
class LivesTopBarWidget : public TopBarWidget, public ExtraLivesNotice {
public:
    static void Describe(TypeBuilder<LivesTopBarWidget>& type);

    void Init(IContext& context) override;
    void ShowBalance() override { ReleaseHeldLives(); }
    void HideBalance() override {}
    void RefreshLivesTexts();
    void RefreshTimer();

private:
    void OnShow() override { Refresh(); }
    void OnHide() override;
    void OnTemporaryShow() override;
    void OnDestroy() override;
    void Refresh();
    void OnLifeRefillScheduled() { RefreshTimer(); }
    void ButtonHandler();
    void SetButtonImages(bool on);
    /// The lives less those still waiting in the pool to be flown.
    [[nodiscard]] int ShownLives() const;
    void OnDeltasTakenFromPool(const TransactionDelta& delta);
    void ReleaseHeldLives();
    /// In case no count-up comes for the hearts that flew.
    void OnVisualizationEnded();
    void OnCounted(const std::string& uid, int64_t shown);

    Ref<UITimerComponent> _timerComponent;
    Ref<Node> _fullLivesTextHolder;
    Ref<Text> _livesNumber;
    Ref<Image> _livesIcon;
    Ref<CurrencyImpactReceiver> _impactReceiver;
    std::vector<Ref<Button>> _buttons;

    Service<LivesManager> _livesManager;
    Service<ITimeController> _timeManager;
    Service<CurrencyIconsLoader> _currencyIconsLoader;
    Service<IModalsBuilder> _modalsBuilder;
    Service<IUIWalletManager> _uiWalletManager;
    Service<WalletManager> _walletManager;
    /// What the widget shows while hearts are in the air, until their count-up is over.
    std::optional<int> _heldLives;
};

/// Counts a widget's numbers up while the icons of a reward land on it.
class BalanceIncrementAnimation : public Component {
public:
    struct CurrencyTuple {
        std::string CurrencyUid;
        int64_t DeltaValue = 0;
        int64_t FinalValue = 0;
    };

    static void Describe(TypeBuilder<BalanceIncrementAnimation>& type);

    void Init(IContext& context);
    /// Queues the currencies; a later call replaces the callbacks, also while a count runs.
    void Animate(const CurrencyDictionary& delta, float timeTillFirstLand, std::function<void()> onStart,
                 std::function<void()> onComplete);
    /// Skips the remaining waits and counting.
    void InterruptAnimation() { _canceled = true; }

    [[nodiscard]] bool IsAnimating() const { return _animationInProgress; }
    /// What the counting display shows.
    [[nodiscard]] std::string ShownText() const;

    /// Each new number that the counting display shows, with its currency.
    Signal<const std::string&, int64_t> Counted;

private:
    /// A count that its widget's hiding cut short ends there: its currencies show their balance at once.
    void OnDisable() override { Finish(); }
    void Finish();
    Routine CountUp(float timeTillFirstLand);
    Routine Count(CurrencyTuple currency);
    [[nodiscard]] std::string AmountText(std::string_view uid, int64_t amount) const;
    [[nodiscard]] Asset<Sprite> IconOf(std::string_view uid) const;

    Ref<UICurrencyComponentWithSignedValue> _uiCurrencyComponent;
    Ref<UICurrencyComponentWithSignedValue> _uiAnimatedDeltaCurrencyComponent;
    Ref<Timeline> _deltaAnimation;
    Ref<QFN::Animator> _hitAnimator;
    float _incrementationTime = 1;
    float _delayTime = 0.5f;

    std::deque<CurrencyTuple> _currenciesToAnimate;
    bool _animationInProgress = false;
    std::function<void()> _onStart, _onComplete;

public:
    bool _canceled = false;

private:
    Service<WalletManager> _walletManager;
    Service<IPlayerManager> _playerManager;
    Service<CurrencyIconsLoader> _currencyIconsLoader;
    Service<ILocalizationManager> _localizationManager;
    Service<IEventScores> _eventScores;
    Service<IScreensBuilder> _screensBuilder;
};

/// One currency's balance, for pop-ups. It reads what the top bar reads: while the currency's icons are still to fly
/// or flying it keeps the number from before, and as they land it follows the bar's count-up, so that the two never
/// show two numbers at once.
class LightweightWalletWidget : public Component, public IWalletTransactionObserver {
public:
    static void Describe(TypeBuilder<LightweightWalletWidget>& type);

    void Init(IContext& context);
    void RefreshBalance();
    [[nodiscard]] std::string ShownText() const;
    [[nodiscard]] int StoreCategory() const { return _storeCategory; }
    /// What a tap on it does is up to the pop-up; none when it has no button.
    [[nodiscard]] Button* GetButton() const;

    void TransactionMade(const Transaction&) override { RefreshBalance(); }
    [[nodiscard]] bool IgnoreVisualTransactions() const override { return true; }

private:
    void OnEnable() override { RefreshBalance(); }
    void OnDestroy() override;
    void Unsubscribe();
    void OnDeltasTakenFromPool(const TransactionDelta& delta);
    void OnVisualizationStarted(const CurrencyDictionary& amounts, float timeTillFirstLand);
    void OnVisualizationEnded();
    void OnWalletCounted(const TopBarController::WalletCountedEvent& event);
    void Release();

    std::string _currency = "regular";
    Ref<Text> _balanceText;
    Ref<Button> _button;
    /// Regular 0, Featured 1, Premium 2, Boosts 3, VIP 4.
    int _storeCategory = 0;
    Service<WalletManager> _walletManager;
    Service<IUIWalletManager> _uiWalletManager;
    Service<IEventDispatcher> _eventDispatcher;
    /// What it shows while the currency's icons fly and the bar counts them, until the count is over.
    std::optional<int64_t> _held;
    /// The bar has a count of the currency to come or under way, which ends the hold.
    bool _isCounted = false;
};

/// A currency icon that pops up, bounces on a ground of its own and is collected by a tap or in time.
class GenericCurrencyDropable : public Component {
public:
    static void Describe(TypeBuilder<GenericCurrencyDropable>& type);

    /// `onFinish` gets the icon's node, where the drop ended.
    void StartDrop(ICoroutineExecutor* executor, std::function<void(Node&)> onFinish, float xSpeedMultiplier,
                   bool onlyOneCurrency);
    void SetIconSprite(Asset<Sprite> sprite);
    [[nodiscard]] float DurationSeconds() const { return _durationSeconds; }

    /// Set, it starts another drop motion on the drop's executor in the next frame, and is cleared.
    bool PlayAnimation = false;

private:
    void Update() override;
    void OnDisable() override;
    Routine Drop();
    Routine EndInTime();
    void EndDrop();

    float _durationSeconds = 2.5f;
    Ref<Image> _image;
    Ref<Button> _imageButton;
    float _maxStartYSpeed = 10, _maxStartXSpeed = 5, _grav = -5, _baseGroundOffset = -5, _maxRandomGroundOffset = 5;
    float _bounceRatio = 0.1f;
    int _numOfBounces = 3;
    float _coefOfSlowingDependsOnyVelocity = 0.5f;
    std::string _startFlySoundId = "CurrencyFlyStart", _endFlySoundId = "CurrencyFlyEnd";

    float _xSpeedMultiplier = 1;
    bool _onlyOneCurrency = false;
    std::function<void(Node&)> _onFinish;
    ICoroutineExecutor* _executor = nullptr;
    RoutineHandle _dropRoutine, _endRoutine;
    bool _dropping = false;
    static inline int sign = 1;
};

}  // namespace QFN
