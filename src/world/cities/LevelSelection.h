#pragma once

#include "account/level/ILocation.h"
#include "core/context/IContext.h"

namespace QFN {

class IPlayerManager;
class MapPlaceable;

/// Rules over one city's level states. Each answers a level's uid.
namespace LevelSelectionHelper {

/// These two may find none, and answer an empty text.
[[nodiscard]] std::string GetHighestNonPassedLevel(const ILocation& location);
[[nodiscard]] std::string GetHighestPassedLevelUid(const ILocation& location);
[[nodiscard]] std::string GetHighestAvailableToPlayLevel(const ILocation& location);
/// Failing that stage, a lower one; failing all, the first level.
[[nodiscard]] std::string GetHighestAvailableToPlayLevelWithStage(int stage, const ILocation& location);
[[nodiscard]] inline std::string GetFirstLevel(const ILocation& location) { return location.GetFallbackLevelUid(); }

/// The number in the uid.
[[nodiscard]] int GetLevelIndex(std::string_view levelUid);

}  // namespace LevelSelectionHelper

/// How often each level was won again, without a new stage, since the login.
class GrindLevelTracker {
public:
    void TrackGrindLevel(std::string_view levelUid) { ++_numberOfTimesGrindLevelPassedInThisSession[levelUid]; }
    [[nodiscard]] int GetNumberOfPasses(std::string_view levelUid) const {
        return _numberOfTimesGrindLevelPassedInThisSession.GetOr(levelUid);
    }

private:
    OrderedMap<std::string, int> _numberOfTimesGrindLevelPassedInThisSession;
};

/// The level that each of the map's flows leads to, or null. Owned by the app context.
class LevelByFlowProvider : public ContextService {
public:
    void InitializeByContext(IContext& context) override;

    /// The first level that is open and not yet won.
    [[nodiscard]] LevelStatePtr GetNextLevelInLevelFlow(const ILocation& location) const;
    /// The level that brings the city closest to completion.
    [[nodiscard]] LevelStatePtr GetNextLevelInPassportFlow(const ILocation& location) const;
    /// A level that earns the stars which the wonder still lacks.
    [[nodiscard]] LevelStatePtr GetNextLevelInStoryFlow(const ILocation& location,
                                                        const MapPlaceable* mapPlaceable) const;
    /// After `levelUid` was played to `levelStage`: the next level that is a stage behind it.
    [[nodiscard]] LevelStatePtr GetNextLevelInManualFlow(const ILocation& location, std::string_view levelUid,
                                                         int levelStage) const;
    [[nodiscard]] LevelStatePtr GetNextLevelInEventFlow(const ILocation& location) const;

private:
    void LevelPassedHandler(const LevelStatePtr& levelState, bool nextStageReached, bool isStartedLevelPlay);
    [[nodiscard]] LevelStatePtr GetNextLevelForPlaceable(const ILocation& location,
                                                         const MapPlaceable& mapPlaceable) const;
    [[nodiscard]] LevelStatePtr GetNextLevelToCompleteLocation(const ILocation& location) const;

    Service<IPlayerManager> _playerManager;
    GrindLevelTracker _grindLevelTracker;
};

using ILevelByFlowProvider = LevelByFlowProvider;

}  // namespace QFN
