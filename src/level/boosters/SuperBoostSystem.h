#pragma once

#include <map>
#include <set>

#include "board/render/LevelLinks.h"
#include "core/context/IContext.h"
#include "engine/animation/Tween.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Signal.h"
#include "level/boosters/SuperBoostEvents.h"
#include "match3/actions/AutoBoosterInputFactory.h"

namespace QFN {

class GameController;
class IConfig;
class IEventDispatcher;
class IMatch3BoostProgressProvider;
class UpdatedConfigs;

namespace Match3 {
class IGridController;
class TileRevealer;
}  // namespace Match3

/// Times are in seconds.
namespace SuperBoostConstants {
inline constexpr float ProgressReachedThreshold = 0.98f;
inline constexpr float SecondsToWaitBeforeMakeSuperBoostReady = 0.65f;
/// Of the panel's bar, in meters a second.
inline constexpr float FillSpeed = 0.5f;
inline constexpr float DebugSecondsToWaitForLockedInput = 30;
inline constexpr auto SuperBoostLockId = "superboost";
inline constexpr float SuperBoostOverlayTitleDisplayTime = 1.3f;
inline constexpr float SuperBoostOverlayTitleBlockDuration = 0;
inline constexpr float UmbrellaSoundOffset = 1.5f;
inline constexpr float PauseBeforeSpawningRainCloud = 1.5f;
inline constexpr float PauseAfterSpawningRainCloud = 0.2f;
inline constexpr float PauseBeforeHidingUmbrella = 2;
}  // namespace SuperBoostConstants

/// The meter that fills as power-ups go off, and gives a colour bomb when it is full. Every attempt starts with it
/// empty. A service of the level.
class SuperBoostSystem : public ContextService, public Match3::ISuperBoostMeter {
public:
    static constexpr float FillSpeed = SuperBoostConstants::FillSpeed;

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    /// Asks the level being played, if there is one, and takes the meter's readiness.
    [[nodiscard]] static std::optional<Match3::IPlayerInput> GetAutoInputIfReady();

    /// From 0 to 1.
    [[nodiscard]] float CurrentProgress() const;
    /// Adds what the config gives for the pair, in either order.
    void AddProgress(Match3::TileSpeciality firstSpec, Match3::TileSpeciality secondSpec, Match3::Coords firstCoord,
                     Match3::Coords secondCoord, bool bonusTime) override;
    void AddProgress(float amount, Vec2 lastVec);
    void ResetProgress() override;
    void ResetOnRetry();
    /// From now on the meter also fills in bonus time, and while it is locked.
    void TransitToDebugMode() { _debugMode = true; }

    /// Empties the meter, places the booster, and then unlocks the board.
    void UseSuperBoost(Match3::AutoBoostInstance booster);
    /// Plays the input as soon as the board is free.
    Routine LaunchBoosterRoutine(Match3::IPlayerInput boosterInput);
    [[nodiscard]] Match3::IPlayerInput BoostInput() const { return _boostInput; }
    [[nodiscard]] float Percent() const { return _boostInput.Percent; }

    /// Tiles that the super boost placed do not fill it again.
    void RegisterSuperBoostTile(int tileId) override { _superBoostTiles.insert(tileId); }
    void UnRegisterSuperBoostTile(int tileId) override { _superBoostTiles.erase(tileId); }
    [[nodiscard]] bool IsTileCreatedBySuperBoost(int tileId) const override {
        return _superBoostTiles.contains(tileId);
    }
    [[nodiscard]] bool IsAllowedToUse() const override { return AllowedToUse; }

    bool AllowedToUse = false;
    /// Where in the world the last progress was earned.
    Vec2 LastVec{};
    Signal<> OnProgressIncreasedEvent;
    Signal<> OnProgressResetEvent;

private:
    void SetupFromConfigs(IConfig& config, const UpdatedConfigs& updatedConfigs);
    void OnProgressSet(const SuperBoostProgressSetterEvent& event);
    void Empty();
    Routine Launch(Match3::AutoBoostInstance booster);

    static inline Ref<SuperBoostSystem> _instance;

    std::map<std::pair<Match3::TileSpeciality, Match3::TileSpeciality>, float> _specToProgressMap;
    Match3::PlayerInputItemRain _boostInput;
    std::set<int> _superBoostTiles;
    Tween _readyCountdown;
    bool _enabled = false;
    bool _debugMode = false;

    Service<IEventDispatcher> _eventDispatcher;
    Service<IMatch3BoostProgressProvider> _progress;
    Service<Match3::IGridController> _gridController;
    Service<GameController> _gameController;
    Service<Match3::TileRevealer> _tileRevealer;
};

}  // namespace QFN
