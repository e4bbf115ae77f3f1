// The wonders on the city map: a view over each wonder between its blueprint and its inauguration, which turns taps
// into the wonder registry's actions and plays the inauguration.
#pragma once

#include <map>
#include <optional>
#include <span>

#include "core/ui/ContextedUiBehaviour.h"
#include "engine/scene/Template.h"
#include "world/map/markers/LevelMarkerManager.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {

class Animator;
class AnimationEventCatcher;
class Button;
class GenericHudManager;
class IConfig;
class IEventDispatcher;
class IPlayerManager;
class TierProgress;
class TradingCardManager;

/// The view over one wonder. Its three looks are the blueprint (waiting for the previous wonder), the paint pots (ready
/// for construction) and the ribbon (waiting for inauguration).
class WonderMapView : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<WonderMapView>& type);

    void Setup(MapPlaceablePtr mapPlaceable);
    /// Hands every button to OnPlaceableAction, and shows the state.
    void Refresh();
    void UpdateVisual();
    void RefreshTiersProgress();
    void Show(bool show);
    void HideAll();
    void Reset();
    void EnableState(MapPlaceableState state, bool enable, bool initializing = false);
    void SwitchFromCurrentTo(MapPlaceableState toState);
    /// Puts the shared inauguration effect inside the ribbon look, and plays the outro.
    void HotInsertInaugurationFX(Node& fx);
    void OnPlaceableAction();
    /// As a tap does, without looking again.
    void InvokePlaceableAction();
    /// Moves the card off those parts of the screen, by at most its own size and a third of the screen, so that all of
    /// it can be seen and tapped while its site is in view; it hangs back over its site once they are out of its way.
    /// It keeps off the level markers and the trading cards' `figures` near it too, drawn smaller if it must; where no
    /// place clears them all it gives up the figures, then the markers. While `inTheWindow`, a card that shows in part
    /// comes wholly inside the window's edges as well.
    void KeepClearOf(std::span<const Rect> taken, std::span<const Rect> markers = {}, bool inTheWindow = false,
                     std::span<const Rect> figures = {});
    /// Where the card is drawn on the screen, in pixels, while it shows.
    [[nodiscard]] std::optional<Rect> CardBounds() const;

    [[nodiscard]] const MapPlaceablePtr& Placeable() const { return _mapPlaceable; }
    [[nodiscard]] MapPlaceableState CurrentState() const { return _currentPlaceableState; }

    Signal<const std::string&> PlaceableAction;

private:
    void InitWithContextInternal(IContext& context) override;
    void OnEnable() override;
    void OnDisable() override { RebindAnimators(); }
    void WaitingForInaugurationOutroHandler();
    void StartInauguration();
    void SetTrigger(Animator* animator, std::string_view trigger);
    void Trigger(Animator* animator, const std::string& trigger);
    void RebindAnimators();

    std::vector<Ref<Node>> _bronzeHolders, _silverHolders, _goldHolders;
    Ref<Button> _getBlueprintButton;
    std::vector<Ref<Button>> _paintButtons;
    /// Of the paint look: shown while the stars in hand pay for the wonder, and while they do not, since the same tap
    /// then only shows what the wonder still needs.
    std::vector<Ref<Node>> _enoughToBuildObjects, _notEnoughToBuildObjects;
    Ref<Button> _waitingForInagurationButton;
    Ref<Node> _waitingForBlueprint;
    Ref<Animator> _waitingForBlueprintAnimator;
    Ref<Node> _readyForConstruction;
    Ref<Animator> _readyForConstructionAnimator;
    Ref<Node> _waitingForInaguration;
    Ref<Animator> _waitingForInagurationAnimator;
    Ref<AnimationEventCatcher> _waitingForInagurationOutroAnimationCatcher;
    float _additionalDelayOnWaitingForInagurationAnimation = 0.5f;
    std::vector<Ref<TierProgress>> _tierProgressItems;
    MapPlaceablePtr _mapPlaceable;
    Service<IEventDispatcher> _eventDispatcher;
    Service<IPlayerManager> _playerManager;
    MapPlaceableState _currentPlaceableState = MapPlaceableState::LockedByLevel;
    std::vector<std::function<void()>> _enableCallback;
    /// Where the card stands over its site and how large, before it makes way for the HUD.
    struct CardHome {
        Vec2 position;
        Vec3 scale;
    };
    std::optional<CardHome> _cardHome;
};

/// Puts a view over each wonder of the city that has one, and is where the wonder registry hears their taps. A
/// component of the map screen.
class WonderMapPresenter : public Component, public IPlaceableActionInvoker {
public:
    static void Describe(TypeBuilder<WonderMapPresenter>& type);

    /// Later calls keep the registry of the first.
    void Init(MapPlaceableManager& mapPlaceableManager, IContext& context);
    void Setup(const std::string& locationUid);
    void ShowPlaceablesUI(bool visible);
    /// Null if the wonder has none.
    [[nodiscard]] WonderMapView* GetWonderView(std::string_view placeableUid) const;
    void RefreshPlaceable(const std::string& placeableUid);
    /// The markers that the cards keep off, besides the HUD: the levels' and the trading cards'.
    void KeepCardsOffMarkers(LevelMarkerManager* markers, TradingCardManager* tradingCards);
    /// Whether the cards that show in part come wholly into the window: while the map rests, not while it is dragged.
    void KeepCardsInTheWindow(bool keep) { _cardsInTheWindow = keep; }
    /// Parts of the screen, in pixels, that the cards keep off as they keep off the HUD, over the map that they go
    /// with: a lesson's speaker for whom the map has made room. None lets them back.
    void KeepCardsOff(std::vector<Rect> areas) { _keptOff = std::move(areas); }

private:
    void OnDestroy() override;
    /// Keeps every card clear of the HUD and of the markers, once the camera has moved.
    void LateUpdate() override;
    void OnPlaceableAction(const std::string& placeableUid) { PlaceableAction(placeableUid); }
    void OnPlaceableReadyToConstruction(const PlaceableReadyToConstructionEvent& event) {
        RefreshPlaceable(event.Data);
    }
    void OnPlaceableConstructed(const PlaceableConstructedEvent& event) { RefreshPlaceable(event.Data); }
    void OnPlaceableInaugurated(const PlaceableInauguratedEvent& event) { RefreshPlaceable(event.Data); }
    void OnInaugurationStarted(const PlaceableInaugurationStarted& event);
    void OnInaugurationEnded(const PlaceableInaugurationEnded& event);

    Ref<Node> _root;
    Asset<Template> _wonderViewPrefab;
    Asset<Template> _inaugurationFXPrefab;
    Ref<Node> _inaugurationFXInstance;
    std::vector<Ref<Node>> _wondersPool;
    std::map<std::string, Ref<WonderMapView>, std::less<>> _presenters;
    Service<MapPlaceableManager> _mapPlaceableManager;
    Service<IConfig> _config;
    Service<IEventDispatcher> _eventDispatcher;
    Service<GenericHudManager> _hud;
    Ref<LevelMarkerManager> _markers;
    Ref<TradingCardManager> _tradingCards;
    bool _cardsInTheWindow = false;
    std::vector<Rect> _keptOff;
    bool _isInitialized = false;
};

}  // namespace QFN
