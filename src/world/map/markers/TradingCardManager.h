#pragma once

#include "config_tables/TradingCardTables.h"
#include "core/events/Events.h"
#include "world/map/markers/InteractiveItemsManager.h"

namespace QFN {

class IEventDispatcher;
class IModalsManager;
class Template;
class IQueueableActionsExecutor;
class LockManager;
class MapResourceProvider;
class MapScreenController;
class Rig;
class TradingCardManager;

/// A card was traded; the markers of that card put their sign away.
QFN_EVENT(TradingCardTradeEvent, FBConfig::TradingCardConfig);

/// A trading card on the map: its local person, with a sign over them while the card is to play. A tap opens the
/// card's pop-up.
class TradingCardController : public InteractiveItemController<PBGame::TradingCardState> {
public:
    static void Describe(TypeBuilder<TradingCardController>& type);

    void Init(const FBConfig::TradingCardConfig& config, std::shared_ptr<PBGame::TradingCardState> state,
              TradingCardManager& manager, ILoadableGroup& fragment, MapResourceProvider& mapResourceProvider,
              IEventDispatcher& eventDispatcher);
    void OnClick();
    /// A tap also runs this.
    void SetActionButton(std::function<void()> onClick) { _onClick = std::move(onClick); }
    void ProvideModalsManager(IModalsManager& modalsManager);

    /// The sign calls for attention after a while.
    void ShowAnimation();
    void ShowAnimationWithoutOpenningCard() { _animationHolder->SetActive(true); }
    void ShowAnimationWithoutDelay() { _animationHolder->SetActive(true); }
    void DisableAnimation();
    void HideMarker();
    void UpdateAnimationState(const PBGame::TradingCardState& state);
    void StartTapAnimation();
    void StopTapAnimation() { _tapAnimationHolder->SetActive(false); }
    /// Taps the card after a while, unless a pop-up is up by then.
    Routine DelayedOnClick();

    [[nodiscard]] Rig* Figure() const { return _figure.Get(); }
    /// What the marker draws, its figure and its sign, in screen pixels; none while it is hidden.
    [[nodiscard]] std::optional<Rect> ScreenArea() const;

private:
    void OnEnable() override;
    void OnDisable() override { DisableAnimation(); }
    void OnDestroy() override;
    void BuildFigure(const std::shared_ptr<const Template>& figure);
    void OnTrade(const TradingCardTradeEvent& event);
    Routine ShowAnimationLater();
    void ReleaseFigure();

    /// The sign over the figure.
    Ref<Node> _markerAnim;
    Ref<Node> _actionButton, _bgButton;
    Ref<Node> _animationHolder, _tapAnimationHolder;
    float _iconSignPadding = 20;
    float _delayBeforUnlockAnimation = 1;
    float _delayBeforeShowingModal = 3;

    std::optional<FBConfig::TradingCardConfig> _tradingCardConfig;
    Ref<IEventDispatcher> _eventDispatcher;
    Ref<IModalsManager> _modalsManager;
    Ref<MapResourceProvider> _mapResourceProvider;
    std::function<void()> _onClick;
    int _lastAppliedState = -1;
    std::string _figureName;
    Ref<Rig> _figure;
};

/// Puts the city's trading cards on the map and opens a card's pop-up when it is tapped. Owned by the map view's
/// context, after the level marker manager.
class TradingCardManager : public InteractiveItemsManager<PBGame::TradingCardState> {
public:
    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    void PickInteractiveItem(IInteractiveItemController& controller, ILoadableGroup* fragment) override;
    /// The same as a tap on the card's marker.
    void CustomItemPick(std::string_view cardUid);

    /// These are null for a card whose marker is not made.
    [[nodiscard]] TradingCardController* GetTCController(std::string_view cardUid) const;
    [[nodiscard]] TradingCardController* GetTCControllerByLevelUid(std::string_view levelUid) const;
    [[nodiscard]] Node* GetTCMarker(std::string_view cardUid) const;
    /// What each marker that shows draws, in screen pixels, in the same order at every call.
    [[nodiscard]] std::vector<Rect> ShownMarkerAreas() const;

    /// By the card's VIP lock.
    [[nodiscard]] bool IsLocked(std::string_view cardUid) const;
    /// Empty, with an error line, for a card without config.
    [[nodiscard]] FBConfig::TradingCardConfig GetConfig(const PBGame::TradingCardState& state) const;

private:
    void UpdateAllStates() override;
    void UpdateState(PBGame::TradingCardState& state) override;
    void VisualizeState(const std::shared_ptr<PBGame::TradingCardState>& state, ILoadableGroup& group) override;
    void ShowItems(ILoadableGroup& group) override;
    [[nodiscard]] Vec2 GetOriginalPosition(const PBGame::TradingCardState& state) const override;
    void OnConfigUpdated(IConfig& config, const UpdatedConfigs& updated);
    void PickCard(const std::shared_ptr<PBGame::TradingCardState>& state);

    ConfigDictionary<FBConfig::TradingCardConfig> _tradingCardConfig;
    OrderedMap<std::string, Ref<TradingCardController>> _tradingCardControllers;
    Service<MapScreenController> _mapSreenController;
    Service<MapResourceProvider> _mapResourceProvider;
    Service<IEventDispatcher> _eventDispatcher;
    Service<IQueueableActionsExecutor> _actionsQueue;
    Service<LockManager> _lockManager;
    Service<IModalsManager> _modalsManager;
    Ref<IContext> _context;
    Ref<TradingCardController> _vipMarkerToHighlight;
};

}  // namespace QFN
