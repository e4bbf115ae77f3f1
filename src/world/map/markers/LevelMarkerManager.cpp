/*
 * Keeps the markers and links of the level states on the map, group by group, as map fragments
 * come and go. CreateItems opens a group's entry, ShowItems draws its levels, and HideItems sends
 * the markers back to pools and destroys the links. _markersInUse lists the markers by group and
 * _controllersData finds them by level uid, so the two must change together. TakeLevelResult notes
 * what the last played level has to animate; InitMarker and ShowLinks use up those notes as they
 * draw, so it has to run before the levels concerned are drawn.
 */
#include "world/map/markers/LevelMarkerManager.h"

#include "liveops/daily/IDailyEventManager.h"

#include "account/level/LevelsOrderingManager.h"
#include "account/player/PlayerProfileLocal.h"
#include "assets/resources/GenericResourceProvider.h"
#include "core/AppDefinesConverter.h"
#include "core/screens/IScreensManager.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "log/BDebug.h"
#include "ui/framework/modals/QueueableActions.h"
#include "world/cities/LevelSelection.h"
#include "world/map/markers/LevelMarkerController.h"
#include "world/map/screen/MapResourceProvider.h"
#include "world/map/screen/MapScreenController.h"
#include "world/pals/FurryPalsManager.h"
#include "world/poi/POIManager.h"

namespace QFN {
namespace {

// Prewarm makes this many ahead of time. It is no upper limit, as GetMarker makes another when the
// pools run dry.
constexpr int PrewarmedMarkers = 50;
/// The gold flows once the new star has landed.
constexpr float DelayBeforeFilling = 2;

// A level whose uid contains "_tc" anywhere gets no marker, though CallVisualizeState still draws
// its links.
bool HasMarker(const PBGame::LevelState& state) { return state.SourceUid.find("_tc") == std::string::npos; }

}  // namespace

void LevelsRevealingSettings::Describe(TypeBuilder<LevelsRevealingSettings>& type) {
    QFN_MEMBERS(BaseDelayBetweenMarkersAppearing, DelayBetweenMarkersAppearingMultiplier, MovingLength);
}

void LevelMarkerManager::InitializeByContext(IContext& context) {
    InteractiveItemsManager::InitializeByContext(context);
    _context = &context;
    context.Inject(_config, _screensManager, _levelsOrderingManager, _levelStatesDependencies, _mapResourceProvider,
                   _levelLinkInstantiator);
    context.Inject(_dailyEvents);
    // Removed before it is added, so that a second initialization does not leave two
    // subscriptions.
    _dailyEvents->OnLevelStateChangedEvent.RemoveAll(this);
    _dailyEvents->OnLevelStateChangedEvent.Add(this, &LevelMarkerManager::UpdateDailyEventBadges);
}

bool LevelMarkerManager::IsUnfinishedDailyEventLevel(std::string_view levelUid) const {
    return _dailyEvents && _dailyEvents->IsUnfinishedPartOfCurrentDailyEvent(levelUid);
}

// Goes only through the levels of the current daily event that have a marker now. A level already
// finished for the event gets false, which hides its badge.
void LevelMarkerManager::UpdateDailyEventBadges() {
    _tempCache.clear();
    _dailyEvents->GetCurrentLevelUids(_tempCache);
    for (const auto& levelUid : _tempCache) {
        if (auto* marker = GetLevelMarkerController(levelUid))
            marker->SetDailyEventMarkerState(IsUnfinishedDailyEventLevel(levelUid));
    }
}

void LevelMarkerManager::ReleaseByContext(IContext& context) {
    if (_dailyEvents) _dailyEvents->OnLevelStateChangedEvent.RemoveAll(this);
    // The links leave the item list before DestroyAll takes their nodes away. The map is then
    // cleared, so that DestroyLinks, called through HideItems below, finds nothing left to
    // destroy.
    for (const auto& [uid, links] : _createdLevelsLinks) {
        for (const Ref<LevelLinkView>& link : links) {
            if (link) RemoveItem(link->GetNode());
        }
    }
    _levelLinkInstantiator->DestroyAll();
    _createdLevelsLinks.clear();
    for (const auto& [fragment, markers] : _markersInUse) {
        // HideItems empties the marker list but keeps the map's entry, so this loop's iterators
        // stay valid.
        if (!markers.empty()) HideItems(*fragment);
    }
    _controllersData.clear();
    _markersInUse.clear();
    InteractiveItemsManager::ReleaseByContext(context);
}

void LevelMarkerManager::StopRevealing() {
    InteractiveItemsManager::StopRevealing();
    _levelsRevealingStartedCallback = nullptr;
    _levelsRevealedCallback = nullptr;
}

ConfigDictionary<FBConfig::LevelConfig> LevelMarkerManager::LevelConfigs() const {
    return _config->Get<FBConfig::LevelConfig>();
}

Vec2 LevelMarkerManager::GetOriginalPosition(const PBGame::LevelState& state) const {
    if (const auto config = LevelConfigs().Find(state.SourceUid)) return MapPoint(config.Position());
    BDebug::LogError(LogCat::General, "Can't find level config with uid {}", state.SourceUid);
    // A level without a config is put at a far-off point, so callers still get a position after
    // the error is logged.
    return {10000, 10000};
}

// Copies what the last level has to show into members, and only then makes the two calls at the
// end, which act on the same record. If level A was just passed, A's links are to fill and the
// level after A is to unlock; with nothing to fill, nothing is set to unlock either.
void LevelMarkerManager::TakeLevelResult() {
    LastLevelPlayedData& lastLevel = PlayerProfileLocal::GetLastLevelPlayedData();
    _levelForFillingAnimation = lastLevel.LevelForFillingAnimation();
    _levelForUnlockAnimation = _levelForFillingAnimation.empty()
                                   ? ""
                                   : _levelsOrderingManager->GetNextLevelUid(_levelForFillingAnimation, false, true);
    _levelForNewStageAnimation = lastLevel.LevelForNewStageAnimation();
    _levelStageForNewStageAnimation = lastLevel.LevelStageForNewStageAnimation();
    _isLevelForNewStageAnimationPlayed = false;
    // A trading card's level has no marker of its own to show its new stage on.
    if (lastLevel.IsTradingCardLevel) _isLevelForNewStageAnimationPlayed = true;
    lastLevel.NewStageAnimationPlayed(false);
    lastLevel.FillingAnimationPlayed();
}

const Template& LevelMarkerManager::MarkerPrefab() {
    // Fetched at first use and kept. The provider must have the prefab by then, as the result is
    // dereferenced unchecked.
    if (!_levelMarkerPrefab) _levelMarkerPrefab = _mapResourceProvider->GetLevelMarkerPrefab();
    return *_levelMarkerPrefab;
}

void LevelMarkerManager::Prewarm() {
    // Any pool entry stops this, including one made by ReturnToPool, so repeated calls do not pile
    // up markers.
    if (!_markPoolPerStage.empty()) return;
    auto& pool = _markPoolPerStage[Stage::Good];
    Node& layer = _context->Resolve<ILocationItemsContainer>().GetItemsContainer(MapLayer::Markers);
    for (int i = 0; i < PrewarmedMarkers; ++i) {
        Node& marker = MarkerPrefab().InstantiateInactive(&layer);
        pool.emplace_back(&marker.Require<LevelMarkerController>());
    }
}

// Takes a marker from the pool of the wanted stage, then from the higher ones, then from the lower
// ones, nearest first, and makes a new one only if all are empty. Pools go by the highest stars a
// marker has built, so a good match saves building them again. The marker comes back inactive, and
// the caller must set it up before activating it.
LevelMarkerController& LevelMarkerManager::GetMarker(Stage stage) {
    const auto take = [this](Stage from) -> LevelMarkerController* {
        auto* pool = _markPoolPerStage.Find(from);
        while (pool && !pool->empty()) {
            const Ref<LevelMarkerController> marker = pool->back();
            pool->pop_back();
            // An entry may have lost its marker while pooled. It has been popped already, and the
            // search goes on with the next.
            if (marker) return marker.Get();
        }
        return nullptr;
    };
    const int wanted = ToUnderlying(stage);
    for (int s = wanted; s <= ToUnderlying(Stage::Complete); ++s) {
        if (auto* marker = take(static_cast<Stage>(s))) return *marker;
    }
    for (int s = wanted - 1; s >= ToUnderlying(Stage::Good); --s) {
        if (auto* marker = take(static_cast<Stage>(s))) return *marker;
    }
    Node& layer = _context->Resolve<ILocationItemsContainer>().GetItemsContainer(MapLayer::Markers);
    return MarkerPrefab().InstantiateInactive(&layer).Require<LevelMarkerController>();
}

// The marker is reset before its node is switched off, and files under the highest stars it ever
// built, not those it showed last. The caller must already have taken it out of _markersInUse and
// _controllersData.
void LevelMarkerManager::ReturnToPool(LevelMarkerController& marker) {
    auto& pool = _markPoolPerStage[marker.VisibleStage()];
    if (pool.capacity() == 0) pool.reserve(10);
    marker.RestoreMarker(true);
    marker.SetActive(false);
    marker.GetNode().SetActive(false);
    marker.GetNode().name = "level_marker";
    pool.emplace_back(&marker);
}

void LevelMarkerManager::CreateItems(ILoadableGroup& group) {
    (void)StatesIn(group);
    // ShowItems turns away a group without an entry here, so an empty one is made first. For a
    // group already known its list is left as it is.
    _markersInUse.try_emplace(&group);
    ShowItems(group);
}

void LevelMarkerManager::ShowItems(ILoadableGroup& group) {
    const auto inUse = _markersInUse.find(&group);
    // Nothing is drawn for a group without states, for one that CreateItems has not opened, or for
    // one that already has markers. The last check keeps a repeated call from drawing the levels
    // twice.
    if (!HasStatesOf(group) || inUse == _markersInUse.end() || !inUse->second.empty()) return;
    for (const LevelStatePtr& state : StatesIn(group)) {
        UpdateState(*state);
        VisualizeState(state, group);
    }
    InteractiveItemsManager::ShowItems(group);
}

void LevelMarkerManager::HideItems(ILoadableGroup& group) {
    if (const auto inUse = _markersInUse.find(&group); inUse != _markersInUse.end()) {
        // The list is swapped for an empty one before the markers go back, and the entry itself
        // stays. ShowItems takes that empty list as leave to draw the group again.
        for (const Ref<LevelMarkerController>& marker : std::exchange(inUse->second, {})) {
            if (!marker) continue;
            // The entry is set to null and not erased, so lookups by uid must expect null for a
            // level that is hidden.
            if (auto* entry = _controllersData.Find(marker->GetSourceUid())) *entry = nullptr;
            ReturnToPool(*marker);
        }
    }
    // The links go with the fragment, and are drawn afresh when it comes back: else every link of the city that the
    // map has ever passed would stay.
    if (HasStatesOf(group)) {
        for (const LevelStatePtr& state : StatesIn(group)) DestroyLinks(state->SourceUid);
    }
    InteractiveItemsManager::HideItems(group);
}

void LevelMarkerManager::VisualizeState(const LevelStatePtr& state, ILoadableGroup& group) {
    if (!IsOnMap(*state)) return;
    // One that waits for the reveal has no marker before it.
    if (state->BuildingWaiting == Shown) CallVisualizeState(state, group, false, false);
}

void LevelMarkerManager::OnDeferredVisualize(const LevelStatePtr& state, ILoadableGroup& group, bool last) {
    // Marked as shown first, so that the level is drawn like any other when its fragment is hidden
    // and comes back.
    state->BuildingWaiting = Shown;
    UpdateState(*state);
    CallVisualizeState(state, group, true, last);
}

// Reveals the level in its state alone and draws nothing; a later ShowItems finds it marked as
// shown and gives it a marker.
void LevelMarkerManager::OnDifferedInit(const LevelStatePtr& state, bool last) {
    state->BuildingWaiting = Shown;
    UpdateState(*state);
}

void LevelMarkerManager::CallVisualizeState(const LevelStatePtr& state, ILoadableGroup& fragment, bool deferred,
                                            bool last) {
    const std::string& uid = state->SourceUid;
    // A level that already has a marker keeps it: the marker is reset and set up again in place,
    // so neither the pools nor _markersInUse change.
    if (LevelMarkerController* marker = GetLevelMarkerController(uid)) {
        marker->RestoreMarker(true);
        InitMarker(*marker, state, fragment, deferred, last);
    } else if (HasMarker(*state)) {
        LevelMarkerController& fresh = GetMarker(static_cast<Stage>(state->StagesWon()));
        InitMarker(fresh, state, fragment, deferred, last);
        _markersInUse[&fragment].emplace_back(&fresh);
        // Activated only after InitMarker, so that OnEnable finds the level state and starts the
        // queued steps.
        fresh.GetNode().SetActive(true);
        _controllersData[uid] = &fresh;
    }
    ShowLinks(*state, fragment);
}

// Queues the steps, calls Init, then sets the pal. The order matters: Init draws according to the
// queued steps, and SetupAnimal needs the resource provider that Init hands over.
void LevelMarkerManager::InitMarker(LevelMarkerController& marker, const LevelStatePtr& state, ILoadableGroup& fragment,
                                    bool deferred, bool last) {
    const std::string& uid = state->SourceUid;
    // The landing goes in first, so a stage or unlock step added below plays after it.
    if (deferred) last ? marker.AddLandingLastAnimation() : marker.AddLandingAnimation();
    // Three cases, the first match wins. Say A was just passed with a new stage and B follows it:
    // A's marker gets the stage step, B's gets the delayed unlock, and the others get nothing
    // while a result is still pending. With no result pending, the highest level not yet passed
    // gets an unlock without delay.
    if (uid == _levelForNewStageAnimation && !_isLevelForNewStageAnimationPlayed) {
        _isLevelForNewStageAnimationPlayed = true;
        marker.AddStageAnimation(_levelStageForNewStageAnimation);
    } else if (!_levelForFillingAnimation.empty() || !_levelForUnlockAnimation.empty()) {
        // Only the level that the filled link leads to opens, and once.
        if (uid == _levelForUnlockAnimation) {
            _levelForUnlockAnimation.clear();
            marker.AddUnlockAnimation(true);
        }
    } else if (uid == LevelSelectionHelper::GetHighestNonPassedLevel(*PlayerManager->CurrentLocation())) {
        marker.AddUnlockAnimation(false);
    }
    marker.Init(LevelConfigs().Find(uid), state, *this, _context->Resolve<POIManager>(), fragment,
                _context->Resolve<GenericConfigDependentResourceProvider>(), *_mapResourceProvider,
                IsUnfinishedDailyEventLevel(uid), POIMarkerClicked);

    const FurryPalPtr pal = _context->Resolve<FurryPalsManager>().GetCurrentAnimalForLevel(uid);
    if (!pal) return marker.SetupAnimal(LevelAnimalState::None, "");
    marker.SetupAnimal(state->Stage < 1 ? LevelAnimalState::WaitingForCompletion : LevelAnimalState::Completed,
                       pal->GetPrefabName());
}

void LevelMarkerManager::ShowLinks(const PBGame::LevelState& state, ILoadableGroup& fragment) {
    const std::string& uid = state.SourceUid;
    const LevelStatePtr next = StatesMap.GetOr(_levelsOrderingManager->GetNextLevelUid(uid, true, true));
    // The last level has nothing to lead to, and a link to a level that is not on the map would
    // end nowhere.
    if (!next || !IsOnMap(*next)) return;

    const bool fills = uid == _levelForFillingAnimation;
    // Links from an earlier drawing may already be gold, so they are made afresh and start out
    // dotted.
    if (fills) DestroyLinks(uid);
    if (LevelLinks* links = _createdLevelsLinks.Find(uid)) {
        for (const Ref<LevelLinkView>& link : *links) {
            // Links that exist are only brought up to date: full gold once the level has a stage
            // won, dotted before.
            if (link) link->SetFilled(state.Stage > 0 ? 1 : 0);
        }
        return;
    }
    LevelLinks& links = _createdLevelsLinks[uid];
    links = _levelLinkInstantiator->InstantiateLinks(LevelConfigs().Find(uid), fragment);
    for (const Ref<LevelLinkView>& link : links) {
        AddItem(fragment, link->GetNode());
        link->SetActive(true);
        // Links about to fill start at 0 although the level is won, as the gold is still to flow
        // through them.
        link->SetFilled(state.Stage > 0 && !fills ? 1 : 0);
    }
    if (!fills) return;
    // Cleared so that the gold flows once; the next drawing of this level shows its links filled
    // at once.
    _levelForFillingAnimation.clear();
    StartRoutine(this, FillLinks(links));
}

void LevelMarkerManager::DestroyLinks(const std::string& uid) {
    const auto found = _createdLevelsLinks.find(uid);
    if (found == _createdLevelsLinks.end()) return;
    for (const Ref<LevelLinkView>& link : found->second) {
        if (!link) continue;
        // The instantiator keeps its own list, so the link is struck from it before the node is
        // destroyed, and DestroyAll will not meet it again.
        _levelLinkInstantiator->Forget(*link);
        RemoveItem(link->GetNode());
        link->GetNode().Destroy();
    }
    _createdLevelsLinks.erase(found);
}

// The links are taken by value because the routine waits for seconds, and DestroyLinks may erase
// the map's own list in the meantime.
Routine LevelMarkerManager::FillLinks(LevelLinks links) {
    co_await While([this] { return IsCovered(); });
    co_await Seconds(DelayBeforeFilling);
    _levelLinkInstantiator->StartFillingAnimation(links);
}

LevelMarkerController* LevelMarkerManager::GetLevelMarkerController(std::string_view levelUid) const {
    return _controllersData.GetOr(levelUid);
}

Node* LevelMarkerManager::GetLevelMarker(std::string_view levelUid) const {
    const LevelMarkerController* marker = GetLevelMarkerController(levelUid);
    return marker ? &marker->GetNode() : nullptr;
}

// Gives the areas of markers active in the tree; the others return no area and are left out.
std::vector<Rect> LevelMarkerManager::ShownMarkerAreas() const {
    std::vector<Rect> areas;
    for (const auto& [fragment, markers] : _markersInUse) {
        for (const Ref<LevelMarkerController>& marker : markers) {
            if (const auto area = marker ? marker->ScreenArea() : std::nullopt) areas.push_back(*area);
        }
    }
    // The fragments are kept by address: up the screen, then across it, and by size where two start at one place, so
    // that the order is the same at every call.
    std::ranges::sort(areas, [](const Rect& a, const Rect& b) {
        return std::tie(a.y, a.x, a.height, a.width) < std::tie(b.y, b.x, b.height, b.width);
    });
    return areas;
}

bool LevelMarkerManager::IsAnimating() const {
    // The null check is needed because HideItems leaves entries without a marker behind.
    return std::ranges::any_of(_controllersData,
                               [](const auto& entry) { return entry.second && entry.second->IsAnimating(); });
}

// Polled by the marker steps and by FillLinks, so that neither the stars nor the gold play out
// during a screen transition.
bool LevelMarkerManager::IsCovered() const { return _screensManager->IsTransitionInProgress(); }

void LevelMarkerManager::PickInteractiveItem(IInteractiveItemController& item, ILoadableGroup* fragment) {
    // The cast is by reference, so an item that is not a level marker throws here instead of
    // giving null.
    auto& marker = dynamic_cast<LevelMarkerController&>(item);
    const std::string uid = marker.GetSourceUid();
    const LevelStatePtr state = StatesMap.GetOr(uid);
    // Taps do nothing for a level without a state, or while queued actions are still waiting to
    // run.
    if (!state || !_context->Resolve<IQueueableActionsExecutor>().IsEmpty()) return;
    // A level with all its stages won does not react to taps, except with QfnDebug on.
    if (state->StagesWon() == ToUnderlying(Stage::Complete) && !AppDefinesConverter::QfnDebug) return;

    auto& screen = _context->Resolve<MapScreenController>();
    // A previewed level is locked on the map, though its saved state is still invisible.
    if (state->StateType() != LevelStateType::Lock && state->StateType() != LevelStateType::Invisible) {
        AudioProxy::PlaySound("Match3LevelButtonTap");
        screen.GetFlowController().StartManualFlow();
        return screen.TryToOpenStartLevelModal(uid, false, "");
    }
    // From here on the level is locked or invisible. A showing point-of-interest badge takes the
    // tap first; without one the marker refuses with its sound.
    if (marker.TryHandlePOIMarkerClick()) return;
    AudioProxy::PlaySound("GenericLockedButtonTap");
    marker.Refuse();
    if (_levelsOrderingManager->IsFirstLevel(uid)) return;
    const LevelStatePtr previous = StatesMap.GetOr(_levelsOrderingManager->GetPreviousLevelUid(uid, true, true));
    // The map moves to the level before this one only if that has a stage won. For a level further
    // ahead the refusal is the whole answer.
    if (previous && previous->Stage > 0)
        screen.MoveToLevel(MoveToLevelSettings(_levelsOrderingManager->GetPreviousLevelUid(uid, true, false)).ShowFX());
}

}  // namespace QFN
