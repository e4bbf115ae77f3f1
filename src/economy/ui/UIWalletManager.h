#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "base/OrderedMap.h"
#include "core/context/IContext.h"
#include "core/screens/ScreenType.h"
#include "currency/Balance.h"
#include "economy/ui/CurrenciesAnimator.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"

namespace QFN {

class Animator;
class Button;
class CurrenciesAmountFloatingTexts;
class DroppableAnimator;
class IEventDispatcher;
class IGenericModalsBlocker;
class IGameEventResourceManager;
class ILocalizationManager;
class IScreensController;
class IScreensManager;
class SortingGroup;
class ViewPresenter;
class WalletManager;
class IHudState;
struct LevelRewardInterruptionEvent;
struct TransactionDelta;

QFN_ENUM(UIWalletTargetType, int, CurrenciesWallet = 0, LifeWidget = 1, QuestsWidget = 2, DailyEventWidget = 3,
         RankedLevelProgress = 4, RankedLevelProgressHud = 5, GameEventHud = 6);

using CurrencyCounts = std::vector<std::pair<std::string, int>>;

/// The display of what the player was credited: by tag, when the feature that granted it chooses.
class IUIWalletManager {
public:
    virtual ~IUIWalletManager() = default;

    /// Flies everything still pooled under the tag. `animCallback` runs when it is over; it is dropped when the tag is
    /// one that the tutorial's HUD lock discards.
    virtual void VisualizeAllTransactionsWithTag(
        std::string_view transactionTag, std::function<void()> animCallback = {},
        std::shared_ptr<const CurrencyFlightSettings> settingsOverride = {}) = 0;
    /// Where the uid's next flight starts.
    virtual void AddFlyingCurrencySourceTransform(std::string_view currencyUid, Node* currencyFromTransform) = 0;
    virtual void OverrideFlyingCurrencySourceTransform(std::string_view currencyUid, Node* currencyFromTransform) = 0;
    /// An object on screen that itself flies as the uid's reward in the next visualisation.
    virtual void SetCurrencyInstance(std::string_view currencyUid, Node* instance) = 0;
    virtual void HideScrim(float additionalWaitTime) = 0;
    [[nodiscard]] virtual ICurrencyImpactController& ImpactController() = 0;

    /// The currencies about to fly, in flight order.
    Signal<const CurrencyCounts&> CurrenciesScheduledToVisualizeEvent;
    /// A currency's flight started: its amounts, and the seconds until its first icon lands.
    Signal<const CurrencyDictionary&, float> CurrenciesVisualizationStartedEvent;
    Signal<> CurrenciesVisualizationEndedEvent;
    /// A tag's deltas left the pool: what will not fly (spending, or nothing shown) is final on the HUD at once.
    Signal<const TransactionDelta&> DeltasTakenFromPool;
};

/// The wallet display service: a component of the persistent wallet view, registered in the app context.
class UIWalletManager : public Component,
                        public IUIWalletManager,
                        public ICurrenciesCountProvider,
                        public IContextInitializable {
public:
    static constexpr float FallbackTransactionModalsBlockingTime = 10;
    static inline const std::vector<std::string> TagsToSkipWhenLocked{"LevelReward"};

    static void Describe(TypeBuilder<UIWalletManager>& type);

    void Init(IContext& context);
    void InitializeByContext(IContext& context) override;

    void VisualizeAllTransactionsWithTag(std::string_view transactionTag, std::function<void()> animCallback = {},
                                         std::shared_ptr<const CurrencyFlightSettings> settingsOverride = {}) override;
    void AddFlyingCurrencySourceTransform(std::string_view currencyUid, Node* currencyFromTransform) override;
    void OverrideFlyingCurrencySourceTransform(std::string_view currencyUid, Node* currencyFromTransform) override;
    void SetCurrencyInstance(std::string_view currencyUid, Node* instance) override;
    void HideScrim(float additionalWaitTime) override;
    ICurrencyImpactController& ImpactController() override { return *_currenciesAnimator; }
    /// For developer tools: flies the pairs without touching the pool.
    void DebugVisualizeDelta(const CurrencyCounts& pairs,
                             std::shared_ptr<const CurrencyFlightSettings> debugSettingsOverride = {});

    [[nodiscard]] bool ShouldDisplayCount(std::string_view currencyUid) const override;
    [[nodiscard]] std::string GetLocalizedCount(std::string_view currencyUid, int count) const override;

    [[nodiscard]] bool IsScrimShown() const;
    [[nodiscard]] CurrenciesAnimator& Animator() const { return *_currenciesAnimator; }

private:
    void OnDestroy() override;
    void InitializeTargets();
    void VisualizeDelta(const TransactionDelta& delta, bool blockPopups, std::function<void()> animCallback,
                        std::shared_ptr<const CurrencyFlightSettings> settingsOverride);
    void VisualizeDeltaOld(const TransactionDelta& delta, bool blockPopups, std::function<void()> animCallback);
    void StartBlocking();
    [[nodiscard]] std::optional<std::vector<Vec3>> SourcePositions(const std::string& uid) const;
    void ClearSources();
    void ScreenChangedHandlerWalletManager(ScreenType screen, IScreensController* controller, ViewPresenter* view);
    void OnScrimClicked();
    void OnLevelRewardInterruption(const LevelRewardInterruptionEvent& event);
    Routine HideScrimRoutine(float additionalWaitTime);

    Ref<Node> _flyingCurrencyGoalTransform, _heartIconTransform, _questHudTransform, _weeklyHudTransform,
        _dailyEventsHudTransform, _rankedLevelProgressTransform, _gameEventsHudTransform;
    Ref<CurrencyAnimationHelper> _currencyAnimHelper;
    Ref<CurrenciesAnimator> _currenciesAnimator;
    Ref<DroppableAnimator> _droppableAnimator;
    Ref<CurrenciesAmountFloatingTexts> _floatingTexts;
    Ref<Node> _scrim;
    Ref<QFN::Animator> _scrimAnimator;
    Ref<Button> _scrimButton;
    Ref<SortingGroup> _scrimCanvas;

    OrderedMap<std::string, bool> _currenciesToDisplayCount{{"life", true}};
    CurrencyDictionary TempCurDict;
    OrderedMap<std::string, UIWalletTargetType> _targetTypeByCurrency{{"life", UIWalletTargetType::LifeWidget},
                                                                      {"life_inf", UIWalletTargetType::LifeWidget}};
    OrderedMap<UIWalletTargetType, Ref<Node>> _transformByTargetType;
    OrderedMap<std::string, std::vector<Ref<Node>>> _currencyInstances;
    OrderedMap<std::string, std::vector<Ref<Node>>> _currenciesSources;
    std::vector<std::string> _limitedFlyingCurrencies{"life_inf", "lightningstrike_inf", "bomb_inf", "linecrush_inf",
                                                      "plusone",  "extra_moves_5"};
    RoutineHandle _scrimHidingRoutine;

    Service<WalletManager> _walletManager;
    Service<IGenericModalsBlocker> _modalsBlocker;
    Service<IScreensManager> _screensManager;
    Service<IHudState> _hudManager;
    Service<IGameEventResourceManager> _gameEventResourceManager;
    Service<ILocalizationManager> _localizationManager;
    Service<IEventDispatcher> _eventDispatcher;
};

/// The wallet view that the app object makes at login, kept for the app context that registers its services.
struct WalletView {
    Ref<UIWalletManager> Manager;
    Ref<OverlayEffectRenderer> Renderer;
};

}  // namespace QFN
