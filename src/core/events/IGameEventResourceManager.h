// The downloadable assets of the live-ops events and races.
#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/events/Events.h"

namespace QFN {

class GameEventBase;
class IGameEventWithResources;
struct GameEventSettings;
struct Sprite;

/// A race's pack has all its assets after a reload. The race is found only from then on, and the views that looked
/// for it before, as they came with the map, look again.
QFN_EVENT(RaceResourcesLoaded, std::string);

/// One pack of assets for each resource id (an event's uid without its digits). In the global context.
class IGameEventResourceManager {
public:
    virtual ~IGameEventResourceManager() = default;

    /// The pack's asset of that short name; null when it lacks one. Without a pack, logged.
    template <class T>
    [[nodiscard]] std::shared_ptr<const T> GetGenericAsset(const std::string& eventUid, const std::string& key) const {
        return std::static_pointer_cast<const T>(GetGenericAsset(eventUid, key, typeid(T)));
    }
    [[nodiscard]] virtual std::shared_ptr<const void> GetGenericAsset(const std::string& eventUid,
                                                                      const std::string& key,
                                                                      const std::type_info& type) const = 0;
    /// From the event's atlas, else from the generic atlases; null, and logged, when none has it.
    [[nodiscard]] virtual std::shared_ptr<const Sprite> GetSprite(const std::string& eventUid,
                                                                  const std::string& key) const = 0;
    virtual void SetupGameEvents(const std::vector<GameEventBase*>& gameEvents) = 0;
    virtual void SetupRaceEvents(const std::vector<IGameEventWithResources*>& eventsList) = 0;
    /// Null for an empty uid or without a pack.
    [[nodiscard]] virtual std::shared_ptr<const GameEventSettings> GetSettings(const std::string& eventUid) const = 0;
    virtual void Clear() = 0;
    [[nodiscard]] virtual bool AreEventBundlesLoadedFor(const std::string& eventUid) = 0;
    [[nodiscard]] virtual bool AllAssetsAvailable(const std::string& eventUid) = 0;
};

}  // namespace QFN
