/*
 * Joins a point of interest's configuration and content rows with the player's saved state and the
 * lock rules. Texts, type and icon come from the configuration, and several of them are worked out
 * on first use and kept. The saved state is attached by Setup or created on first access, and
 * Unlock changes it and then announces the change. Setup should run before the state is read,
 * because without a player the state is only a local one.
 */
#include "world/poi/POIEntity.h"

#include <stdexcept>

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "liveops/quests/QuestEvents.h"
#include "log/BDebug.h"
#include "ui/framework/locks/LockManager.h"

namespace QFN {
namespace {

constexpr std::string_view SpecialLocation = "special";

}  // namespace

// The services are used without a null check throughout, so they must be supplied here.
POIEntity::POIEntity(std::shared_ptr<const FBConfig::POIEntityConfigT> config, std::vector<POIContentRow> rows,
                     std::shared_ptr<const POIServices> services)
    : _sourceConfig(std::move(config)), _contentCollection(std::move(rows)), _services(std::move(services)) {}

std::string POIEntity::Name() const { return _services->localizationManager->getLocalizedText(NameLocKey()); }

std::string POIEntity::SubName() const {
    return _services->localizationManager->getLocalizedText(_sourceConfig->SubName);
}

FBConfig::POIEntityType POIEntity::Type() const {
    // The result is kept even for an empty category, so that error is logged once per entity and
    // not on each call.
    if (!_type) {
        if (CategoryUid().empty()) BDebug::LogError(LogCat::Poi, "Trying to parse null string to Enum");
        _type = FBConfig::EntityTypeOf(CategoryUid());
    }
    return *_type;
}

const std::string& POIEntity::IconName() const {
    if (!_iconName) {
        _iconName = _sourceConfig->Icon.empty() ? POIEntityTypeExtensions::ToNoImageIconName(Type())
                                                : std::string(_sourceConfig->Icon);
    }
    return *_iconName;
}

std::string POIEntity::LocalizedType() const {
    return _services->localizationManager->getLocalizedText(POIEntityTypeExtensions::ToLocalizationKey(Type()));
}

std::string POIEntity::LocalizedTypeExplanation() const {
    return _services->localizationManager->getLocalizedText(
        POIEntityTypeExtensions::ToExplanationLocalizationKey(Type()));
}

bool POIEntity::IsOffline() const {
    // Decided by the uid's ending: "museum_offline" is offline, while "museum_offline_2" is not.
    if (!_offlineMode) _offlineMode = Uid().ends_with("_offline");
    return *_offlineMode;
}

std::vector<std::shared_ptr<POIContentBase>> POIEntity::AllContentInstances() const {
    std::vector<std::shared_ptr<POIContentBase>> all;
    // Flattens the rows in order: [a, b] and [c] become a, b, c. The list shares the items with
    // the rows and does not copy them.
    for (const auto& row : _contentCollection) all.insert(all.end(), row.begin(), row.end());
    return all;
}

std::vector<std::string> POIEntity::AllContentUids() const {
    std::vector<std::string> uids;
    for (const auto& row : _contentCollection) {
        // Every item is dereferenced, so the rows must hold no null, which the content factory
        // returns for an unknown category.
        for (const auto& item : row) uids.push_back(item->Uid());
    }
    return uids;
}

bool POIEntity::IsLockedByLockManager() const { return _services->lockManager->IsLocked(Uid(), LockItemType::POI); }

std::string POIEntity::GetLockReasonText() const {
    return _services->lockManager->LockedReasonText(Uid(), LockItemType::POI, LockReasonTextType::Short);
}

void POIEntity::Unlock() {
    // The lock manager has the last word. Callers should check IsLockedByLockManager first,
    // because a locked entity throws before any state changes.
    if (IsLockedByLockManager()) {
        throw std::logic_error("This POI is not unlockable at the moment, Unlock method should not be accessible");
    }
    // Set before the events, so their listeners already see the entity as unlocked.
    SourceState().Unlocked = true;
    // Needs the entity to be owned by a shared_ptr; shared_from_this throws otherwise.
    _services->eventDispatcher->TriggerEvent(PoiEntityUnlockedEvent(shared_from_this()));
    _services->eventDispatcher->TriggerEvent(TrackObjectiveProgressEvent(ObjectiveProgressData{
        .EventName = "poi_entity_unlocked",
        .Params = {{"entity", std::any(fmt::format("'{}'", Uid()))}},
        .Progress = 1,
    }));
}

// Not the opposite of IsConnectedToLocation: a DailyEvent at location "paris" is both isolated and
// connected, and a LandMark with an empty location is neither.
bool POIEntity::IsIsolated() const {
    using FBConfig::POIEntityType;
    const auto type = Type();
    return type == POIEntityType::DailyEvent || type == POIEntityType::Flavor || type == POIEntityType::WeeklyStory ||
           LocationUid() == SpecialLocation;
}

bool POIEntity::IsConnectedToLocation() const { return !LocationUid().empty() && LocationUid() != SpecialLocation; }

void POIEntity::Setup(IPlayerManager* playerManager) {
    _playerManager = playerManager;
    if (!_playerManager || !_playerManager->HasPlayer()) return;
    // Only looks for a saved record. When there is none, SourceState adds one on first use.
    const auto saved = _playerManager->Player().PlayerDO().POIEntityStates.GetOr(Uid());
    if (!saved) return;
    _sourceState = saved;
    // For a saved record, both flags are taken from the current lock and replace the stored
    // values.
    const bool open = !IsLockedByLockManager();
    _sourceState->Unlocked = open;
    _sourceState->Visited = open;
}

PBGame::POIEntityState& POIEntity::SourceState() const {
    if (!_sourceState) {
        if (_playerManager && _playerManager->HasPlayer()) {
            auto& states = _playerManager->Player().PlayerDO().POIEntityStates;
            // The player's table and this entity share one object, so later changes made through
            // the entity also reach the player's data.
            auto& state = states[Uid()];
            if (!state) state = std::make_shared<PBGame::POIEntityState>();
            _sourceState = state;
        } else {
            BDebug::LogError(LogCat::General,
                             "You can not call POIEntity.SourceState before player field is initialized");
            // A detached state keeps the returned reference valid without a player, but nothing
            // written to it reaches the player's data.
            _sourceState = std::make_shared<PBGame::POIEntityState>();
        }
        _sourceState->Unlocked = false;
        _sourceState->Visited = false;
    }
    return *_sourceState;
}

}  // namespace QFN
