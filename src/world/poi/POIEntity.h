#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/events/Events.h"
#include "saved_game/WorldRecords.h"
#include "world/poi/POIContent.h"
#include "world/poi/POIEntityTypeExtensions.h"

namespace QFN {

class IConfig;
class IEventDispatcher;
class ILocalizationManager;
class IPlayerManager;
class LockManager;

/// What an entity asks of the game. The manager hands the same set to all of its entities.
struct POIServices {
    const IConfig* config = nullptr;
    IEventDispatcher* eventDispatcher = nullptr;
    const LockManager* lockManager = nullptr;
    const ILocalizationManager* localizationManager = nullptr;
    /// Null until the saved game is loaded.
    IPlayerManager* playerManager = nullptr;
};

enum class POIEntityLockState { Locked = 0, Unlockable = 1, Unlocked = 2 };

using POIContentRow = std::vector<std::shared_ptr<POIContentBase>>;

/// One point of interest: its config, its grid of content items and the player's flags for it. Made by POIManager,
/// shared with the screens that show it.
class POIEntity : public std::enable_shared_from_this<POIEntity> {
public:
    POIEntity(std::shared_ptr<const FBConfig::POIEntityConfigT> config, std::vector<POIContentRow> rows,
              std::shared_ptr<const POIServices> services);

    [[nodiscard]] const std::string& Uid() const { return _sourceConfig->Uid; }
    [[nodiscard]] const std::string& LocationUid() const { return _sourceConfig->PoiLocationUid; }
    [[nodiscard]] const std::string& CategoryUid() const { return _sourceConfig->Category; }
    [[nodiscard]] const std::string& NameLocKey() const { return _sourceConfig->Name; }
    [[nodiscard]] std::string Name() const;
    [[nodiscard]] std::string SubName() const;
    [[nodiscard]] FBConfig::POIEntityType Type() const;
    [[nodiscard]] const std::string& IconName() const;
    [[nodiscard]] std::string LocalizedType() const;
    [[nodiscard]] std::string LocalizedTypeExplanation() const;
    /// A uid that ends in "_offline".
    [[nodiscard]] bool IsOffline() const;

    /// Row by row, each left to right.
    [[nodiscard]] const std::vector<POIContentRow>& ContentCollection() const { return _contentCollection; }
    [[nodiscard]] std::vector<std::shared_ptr<POIContentBase>> AllContentInstances() const;
    [[nodiscard]] std::vector<std::string> AllContentUids() const;

    [[nodiscard]] bool IsLockedByLockManager() const;
    [[nodiscard]] POIEntityLockState LockState() const {
        return IsLockedByLockManager() ? POIEntityLockState::Locked : POIEntityLockState::Unlocked;
    }
    [[nodiscard]] std::string GetLockReasonText() const;

    [[nodiscard]] bool IsUnlocked() const { return SourceState().Unlocked; }
    [[nodiscard]] bool IsVisited() const { return SourceState().Visited; }
    void Visit() { SourceState().Visited = true; }
    /// Marks it unlocked and tells the game. Throws std::logic_error while the lock manager still locks it.
    void Unlock();

    /// Kept apart from the city lists: daily events, flavours, weekly stories and the entities of "special".
    [[nodiscard]] bool IsIsolated() const;
    [[nodiscard]] bool IsConnectedToLocation() const;

    /// Binds the saved flags, which follow the lock: a record of an entity that is no longer locked comes back
    /// unlocked and visited.
    void Setup(IPlayerManager* playerManager);

private:
    [[nodiscard]] PBGame::POIEntityState& SourceState() const;

    std::shared_ptr<const FBConfig::POIEntityConfigT> _sourceConfig;
    std::vector<POIContentRow> _contentCollection;
    std::shared_ptr<const POIServices> _services;
    IPlayerManager* _playerManager = nullptr;
    mutable std::shared_ptr<PBGame::POIEntityState> _sourceState;
    mutable std::optional<std::string> _iconName;
    mutable std::optional<FBConfig::POIEntityType> _type;
    mutable std::optional<bool> _offlineMode;
};

using POIEntityPtr = std::shared_ptr<POIEntity>;

/// At once, when the player unlocks one.
QFN_EVENT(PoiEntityUnlockedEvent, POIEntityPtr);

}  // namespace QFN
