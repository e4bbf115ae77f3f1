// The steps of what the map shows after a level.
#pragma once

#include "account/level/LastLevelPlayedData.h"
#include "core/context/IContext.h"
#include "engine/runtime/Routine.h"
#include "ui/framework/modals/QueueableActions.h"

namespace QFN {

class LocationController;

/// Is over in the first frame that its condition holds.
class WaitingQueueableAction : public QueueableAction {
public:
    explicit WaitingQueueableAction(IContext& context) : _context(&context) {}
    void Execute() override;

protected:
    Ref<IContext> _context;
    double _startTime = 0;

private:
    [[nodiscard]] virtual bool UnlockCondition() const = 0;
    Routine WaitForCondition();
};

class WaitBeforeHudElementsLoaded : public WaitingQueueableAction {
public:
    static constexpr double TIMEOUT_SECONDS = 5;
    using WaitingQueueableAction::WaitingQueueableAction;

private:
    bool UnlockCondition() const override;
};

/// Also lets the markers show their new stars, which the next pop-up would hide.
class WaitBeforeCurrencyFlightCompleted : public WaitingQueueableAction {
public:
    using WaitingQueueableAction::WaitingQueueableAction;

private:
    bool UnlockCondition() const override;
};

/// Starts the flight of a level's gains to the HUD, and is over at once. No balance changes.
class TriggerCurrencyFlightQueueableAction : public QueueableAction {
public:
    TriggerCurrencyFlightQueueableAction(IContext& context, LastLevelPlayedData lastLevelPlayedData)
        : _context(&context), _lastlevelPlayedData(std::move(lastLevelPlayedData)) {}
    void Execute() override;
    /// Whether the weekly trophies of the last level fly to the HUD too.
    [[nodiscard]] bool ShouldRankFlyToHud() const;

private:
    Ref<IContext> _context;
    LastLevelPlayedData _lastlevelPlayedData;
};

/// Drifts on to the next level.
class MoveToLevelQueueableAction : public QueueableAction {
public:
    MoveToLevelQueueableAction(std::string levelUid, LocationController& locationController);
    void Execute() override;

private:
    std::string _levelUid;
    Ref<LocationController> _locationController;
};

}  // namespace QFN
