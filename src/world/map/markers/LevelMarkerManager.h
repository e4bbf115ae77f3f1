#pragma once

#include <set>

#include "core/events/Events.h"
#include "match3/model/Stage.h"
#include "world/map/markers/InteractiveItemsManager.h"
#include "world/map/markers/LevelLink.h"

namespace QFN {

class IDailyEventManager;
class IScreensManager;
class LevelMarkerController;
class Template;
class LevelStatesDependenciesManager;

/// Asks for the game to be saved.
QFN_EVENT(UnlockedNewSetOfLevels);

/// Decides which levels stand on the map, reveals them in tens, and answers taps on their markers. Only the fragments
/// in view have markers. Owned by the map view's context.
class LevelMarkerManager : public InteractiveItemsManager<PBGame::LevelState> {
public:
    /// The dialog of a city's first arrival, by the city's uid.
    static constexpr std::string_view CITY_INTRO_DIALOG_MASK = "intro_city_dialog_{}";

    /// The point-of-interest badge of a marker was tapped, with the point of interest's uid.
    Signal<const std::string&> POIMarkerClicked;

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;
    void StopRevealing() override;

    /// Ten new levels wait for ShowNextDestination.
    [[nodiscard]] bool IsWaitingForNextDestinationFlow() const { return _isWaitingForNextDestinationFlow; }
    void ShowNextDestination(const std::function<void()>& levelsRevealingStarted, std::function<void()> levelsRevealed);
    /// The city is finished, and DoNextLocationUnlock is to lead to the next.
    [[nodiscard]] bool IsWaitingForNextLocationUnlock() const { return !_nextLocationUid.empty(); }
    void DoNextLocationUnlock();

    /// These two are null for a level that is not in view.
    [[nodiscard]] LevelMarkerController* GetLevelMarkerController(std::string_view levelUid) const;
    [[nodiscard]] Node* GetLevelMarker(std::string_view levelUid) const;
    /// Where the markers in view are drawn on the screen, in pixels: each one's button with its stars.
    [[nodiscard]] std::vector<Rect> ShownMarkerAreas() const;
    void PickInteractiveItem(IInteractiveItemController& marker, ILoadableGroup* fragment) override;

    /// While the level before it has not been won.
    [[nodiscard]] bool IsLocked(const PBGame::LevelState& state) const;
    [[nodiscard]] bool IsAnimating() const;
    /// A change of screen hides the map, so that animations had better wait.
    [[nodiscard]] bool IsCovered() const;
    /// The level is one of the daily tour's, still to win, and its marker shows the tour's badge.
    [[nodiscard]] bool IsUnfinishedDailyEventLevel(std::string_view levelUid) const;

private:
    static constexpr int BlockSize = 10, LevelsPerCity = 100;
    /// A level state's `BuildingWaiting`.
    static constexpr int Shown = 0, WaitsForReveal = 2;

    // LevelMarkerStates.cpp
    void UpdateAllStates() override;
    void UpdateState(PBGame::LevelState& state) override;
    void VisualizeState(const LevelStatePtr& state, ILoadableGroup& group) override;
    void ValidateStates();
    void CheckNextLocation();
    void CheckFirstTenLevelsState();
    void CheckNextTenLevelsState();
    /// Whether the level has a marker: one that is not invisible, or one of the first ten of a city seen before it is
    /// unlocked, which the preview shows locked as they will stand.
    [[nodiscard]] bool IsOnMap(const PBGame::LevelState& state) const;
    void LockLevelState(PBGame::LevelState& state);
    [[nodiscard]] LevelStatePtr TradingCardLevelOf(const PBGame::LevelState& state) const;
    void OnDeferredVisualisationCompleted() override;

    // LevelMarkerManager.cpp
    [[nodiscard]] Vec2 GetOriginalPosition(const PBGame::LevelState& state) const override;
    void CreateItems(ILoadableGroup& group) override;
    void ShowItems(ILoadableGroup& group) override;
    void HideItems(ILoadableGroup& group) override;
    void OnDeferredVisualize(const LevelStatePtr& state, ILoadableGroup& group, bool last) override;
    void OnDifferedInit(const LevelStatePtr& state, bool last) override;
    void CallVisualizeState(const LevelStatePtr& state, ILoadableGroup& fragment, bool deferred, bool last);
    void TakeLevelResult();
    void UpdateDailyEventBadges();
    void Prewarm();
    [[nodiscard]] const Template& MarkerPrefab();
    /// A pooled marker that has built the stars of `stage` if there is one, else one that has built the fewest more.
    [[nodiscard]] LevelMarkerController& GetMarker(Stage stage);
    void ReturnToPool(LevelMarkerController& marker);
    void InitMarker(LevelMarkerController& marker, const LevelStatePtr& state, ILoadableGroup& fragment, bool deferred,
                    bool last);
    void ShowLinks(const PBGame::LevelState& state, ILoadableGroup& fragment);
    void DestroyLinks(const std::string& uid);
    Routine FillLinks(LevelLinks links);
    [[nodiscard]] ConfigDictionary<FBConfig::LevelConfig> LevelConfigs() const;

    Ref<IContext> _context;
    Service<IConfig> _config;
    Service<IScreensManager> _screensManager;
    Service<LevelsOrderingManager> _levelsOrderingManager;
    Service<LevelStatesDependenciesManager> _levelStatesDependencies;
    Service<MapResourceProvider> _mapResourceProvider;
    Service<LevelLinkInstantiator> _levelLinkInstantiator;
    Service<IDailyEventManager> _dailyEvents;

    /// Null for a level whose marker went back to a pool.
    OrderedMap<std::string, Ref<LevelMarkerController>> _controllersData;
    std::shared_ptr<const Template> _levelMarkerPrefab;
    OrderedMap<std::string, LevelLinks> _createdLevelsLinks;
    std::map<ILoadableGroup*, std::vector<Ref<LevelMarkerController>>> _markersInUse;
    /// Idle markers, by the highest stage whose stars they have built.
    OrderedMap<Stage, std::vector<Ref<LevelMarkerController>>> _markPoolPerStage;
    /// The daily tour's levels.
    std::vector<std::string> _tempCache;

    /// What the last level's result has yet to show; the unlock is emptied as it is given out.
    std::string _levelForFillingAnimation, _levelForUnlockAnimation, _levelForNewStageAnimation;
    int _levelStageForNewStageAnimation = 0;
    bool _isLevelForNewStageAnimationPlayed = false;

    bool _isWaitingForNextDestinationFlow = false;
    std::function<void()> _levelsRevealingStartedCallback, _levelsRevealedCallback;
    std::string _nextLocationUid;
    /// The first ten levels of a city that is previewed before it is unlocked. Their saved states stay invisible, so
    /// that the city still reveals them when it opens.
    std::set<std::string, std::less<>> _previewedLevels;
};

}  // namespace QFN
