#include "world/map/markers/LevelMarkerManager.h"

#include "liveops/daily/IDailyEventManager.h"

#include "account/player/PlayerProfileLocal.h"
#include "core/AppDefinesConverter.h"
#include "core/log/BDebug.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "ui/framework/modals/QueueableActions.h"
#include "ui/framework/screens/IScreensManager.h"
#include "world/cities/LevelSelection.h"
#include "world/cities/LevelsOrderingManager.h"
#include "world/map/markers/LevelMarkerController.h"
#include "world/map/screen/MapResourceProvider.h"
#include "world/map/screen/MapScreenController.h"
#include "world/pals/FurryPalsManager.h"

namespace QFN {
namespace {

constexpr int PrewarmedMarkers = 50;
/// The gold flows once the new star has landed.
constexpr float DelayBeforeFilling = 0.8f;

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
    _dailyEvents = context.TryResolve<IDailyEventManager>();
    if (_dailyEvents) {
        _dailyEvents->OnLevelStateChangedEvent.RemoveAll(this);
        _dailyEvents->OnLevelStateChangedEvent.Add(this, &LevelMarkerManager::UpdateDailyEventBadges);
    }
}

bool LevelMarkerManager::IsUnfinishedDailyEventLevel(std::string_view levelUid) const {
    return _dailyEvents && _dailyEvents->IsUnfinishedPartOfCurrentDailyEvent(levelUid);
}

void LevelMarkerManager::UpdateDailyEventBadges() {
    std::vector<std::string> levels;
    _dailyEvents->GetCurrentLevelUids(levels);
    for (const auto& levelUid : levels) {
        if (auto* marker = GetLevelMarkerController(levelUid))
            marker->SetupDailyEventBadge(IsUnfinishedDailyEventLevel(levelUid));
    }
}

void LevelMarkerManager::ReleaseByContext(IContext& context) {
    if (_dailyEvents) _dailyEvents->OnLevelStateChangedEvent.RemoveAll(this);
    for (const auto& [uid, marker] : std::exchange(_controllersData, {})) {
        if (!marker) continue;
        marker->SetActive(false);
        _markerPool.push_back(marker);
    }
    _levelLinkInstantiator->DestroyAll();
    _createdLevelsLinks.clear();
    InteractiveItemsManager::ReleaseByContext(context);
}

void LevelMarkerManager::StopRevealing() {
    InteractiveItemsManager::StopRevealing();
    _levelsRevealedCallback = nullptr;
}

ConfigDictionary<FBConfig::LevelConfig> LevelMarkerManager::LevelConfigs() const {
    return _config->Get<FBConfig::LevelConfig>();
}

Vec2 LevelMarkerManager::GetOriginalPosition(const PBGame::LevelState& state) const {
    if (const auto config = LevelConfigs().Find(state.SourceUid)) return MapPoint(config.Position());
    BDebug::LogError(LogCat::General, "Can't find level config with uid {}", state.SourceUid);
    return {10000, 10000};
}

void LevelMarkerManager::TakeLevelResult() {
    LastLevelPlayedData& lastLevel = PlayerProfileLocal::GetLastLevelPlayedData();
    _levelForFillingAnimation = lastLevel.LevelForFillingAnimation();
    _levelForUnlockAnimation = _levelForFillingAnimation.empty()
                                   ? ""
                                   : _levelsOrderingManager->GetNextLevelUid(_levelForFillingAnimation, false, true);
    _levelForNewStageAnimation = lastLevel.IsTradingCardLevel ? "" : lastLevel.LevelForNewStageAnimation();
    _levelStageForNewStageAnimation = lastLevel.LevelStageForNewStageAnimation();
    lastLevel.NewStageAnimationPlayed(false);
    lastLevel.FillingAnimationPlayed();
}

void LevelMarkerManager::Prewarm() {
    Node& layer = _context->Resolve<ILocationItemsContainer>().GetItemsContainer(MapLayer::Markers);
    while (_markerPool.size() + _controllersData.size() < PrewarmedMarkers) {
        Node& marker = _mapResourceProvider->GetLevelMarkerPrefab()->InstantiateInactive(&layer);
        _markerPool.emplace_back(&marker.Require<LevelMarkerController>());
    }
}

LevelMarkerController& LevelMarkerManager::MarkerFor(const std::string& levelUid) {
    Ref<LevelMarkerController>& marker = _controllersData[levelUid];
    if (!marker && _markerPool.empty()) {
        marker = &_mapResourceProvider->GetLevelMarkerPrefab()->Instantiate<LevelMarkerController>();
    } else if (!marker) {
        marker = _markerPool.back();
        _markerPool.pop_back();
    }
    marker->RestoreMarker();
    return *marker;
}

void LevelMarkerManager::ShowItems(ILoadableGroup& group) {
    for (const LevelStatePtr& state : StatesIn(group)) {
        if (_controllersData.contains(state->SourceUid)) continue;
        UpdateState(*state);
        if (state->StateType() == LevelStateType::Invisible || state->BuildingWaiting != Shown) continue;
        if (HasMarker(*state)) InitMarker(MarkerFor(state->SourceUid), state, group);
        ShowLinks(*state, group);
    }
}

void LevelMarkerManager::HideItems(ILoadableGroup& group) {
    for (const LevelStatePtr& state : StatesIn(group)) {
        for (LevelLinkView* link : _createdLevelsLinks.GetOr(state->SourceUid)) link->SetActive(false);
        LevelMarkerController* marker = GetLevelMarkerController(state->SourceUid);
        if (!marker) continue;
        marker->SetActive(false);
        marker->GetNode().name = "level_marker";
        _markerPool.emplace_back(marker);
        _controllersData.erase(state->SourceUid);
    }
}

void LevelMarkerManager::OnDeferredVisualize(const LevelStatePtr& state, ILoadableGroup* group, bool last) {
    state->BuildingWaiting = Shown;
    UpdateState(*state);
    if (!group) return;
    if (HasMarker(*state)) {
        LevelMarkerController& marker = MarkerFor(state->SourceUid);
        last ? marker.AddLandingLastAnimation() : marker.AddLandingAnimation();
        InitMarker(marker, state, *group);
    }
    ShowLinks(*state, *group);
}

void LevelMarkerManager::InitMarker(LevelMarkerController& marker, const LevelStatePtr& state,
                                    ILoadableGroup& fragment) {
    const std::string& uid = state->SourceUid;
    if (uid == _levelForNewStageAnimation) {
        _levelForNewStageAnimation.clear();
        marker.AddStageAnimation(_levelStageForNewStageAnimation);
    } else if (uid == _levelForUnlockAnimation) {
        _levelForUnlockAnimation.clear();
        marker.AddUnlockAnimation(!marker.IsAnimating());
    } else if (state->Stage == 0 && state->StateType() == LevelStateType::AvailableToPlay) {
        marker.AddUnlockAnimation(false);
    }
    marker.Init(LevelConfigs().Find(uid), state, *this, fragment);

    const FurryPalPtr pal = _context->Resolve<FurryPalsManager>().GetCurrentAnimalForLevel(uid);
    if (!pal) return marker.SetupAnimal(LevelAnimalState::None, nullptr);
    if (pal->GetPrefabName().empty())
        BDebug::LogError(LogCat::General, "Trying to show animal with missing uid at: {}", uid);
    marker.SetupAnimal(state->Stage < 1 ? LevelAnimalState::WaitingForCompletion : LevelAnimalState::Completed,
                       _mapResourceProvider->GetPreloaded<Template>(pal->GetPrefabName()).get());
}

void LevelMarkerManager::ShowLinks(const PBGame::LevelState& state, const ILoadableGroup& fragment) {
    const std::string& uid = state.SourceUid;
    const LevelStatePtr next = StatesMap.GetOr(_levelsOrderingManager->GetNextLevelUid(uid, true, true));
    if (!next || next->StateType() == LevelStateType::Invisible) return;

    LevelLinks& links = _createdLevelsLinks[uid];
    if (links.empty()) links = _levelLinkInstantiator->InstantiateLinks(LevelConfigs().Find(uid), fragment);
    const bool fills = uid == _levelForFillingAnimation;
    for (LevelLinkView* link : links) {
        link->SetActive(true);
        link->SetFilled(state.Stage > 0 && !fills ? 1 : 0);
    }
    if (!fills) return;
    _levelForFillingAnimation.clear();
    StartRoutine(this, FillLinks(links));
}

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

bool LevelMarkerManager::IsAnimating() const {
    return std::ranges::any_of(_controllersData, [](const auto& entry) { return entry.second->IsAnimating(); });
}

bool LevelMarkerManager::IsCovered() const { return _screensManager->IsTransitionInProgress(); }

void LevelMarkerManager::PickInteractiveItem(IInteractiveItemController& item, ILoadableGroup* fragment) {
    auto& marker = dynamic_cast<LevelMarkerController&>(item);
    const std::string uid = marker.GetSourceUid();
    const LevelStatePtr state = StatesMap.GetOr(uid);
    if (!state || !_context->Resolve<IQueueableActionsExecutor>().IsEmpty()) return;
    if (state->StagesWon() == ToUnderlying(Stage::Complete) && !AppDefinesConverter::QfnDebug) return;

    auto& screen = _context->Resolve<MapScreenController>();
    if (state->StateType() != LevelStateType::Lock) {
        AudioProxy::PlaySound("Match3LevelButtonTap");
        screen.GetFlowController().StartManualFlow();
        return screen.TryToOpenStartLevelModal(uid, false, "");
    }
    // TODO(POIMarkerController): a marker with a badge hands the tap to it, which raises POIMarkerClicked
    AudioProxy::PlaySound("GenericLockedButtonTap");
    marker.Refuse();
    if (_levelsOrderingManager->IsFirstLevel(uid)) return;
    const LevelStatePtr previous = StatesMap.GetOr(_levelsOrderingManager->GetPreviousLevelUid(uid, true, true));
    if (previous && previous->Stage > 0)
        screen.MoveToLevel(MoveToLevelSettings(_levelsOrderingManager->GetPreviousLevelUid(uid, true, false)).ShowFX());
}

}  // namespace QFN
