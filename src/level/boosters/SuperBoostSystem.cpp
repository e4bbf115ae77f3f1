/*
 * Fills a meter as pairs of special tiles are combined, and makes a booster available when it is
 * full. AddProgress looks up the pair's worth, stores the new value and, at the threshold, locks
 * the input and starts a countdown that sets AllowedToUse and announces readiness.
 * GetAutoInputIfReady or UseSuperBoost then uses that up, and Launch opens the input again. The
 * value itself lives in the progress provider, and a static instance lets the static query find
 * the current system.
 */
#include "level/boosters/SuperBoostSystem.h"

#include "board/render/TileRevealer.h"
#include "config/IConfig.h"
#include "config_records/BoosterRecords.h"
#include "core/events/IEventDispatcher.h"
#include "core/routines/Rx.h"
#include "engine/runtime/Runtime.h"
#include "level/GameController.h"
#include "level/boosters/Match3BoostProgressProvider.h"
#include "log/BDebug.h"
#include "match3/model/M3Debug.h"
#include "ui/framework/locks/LockManager.h"

namespace QFN {
namespace {

using namespace Match3;
using namespace SuperBoostConstants;

constexpr float DefaultRainPercent = 0.1f;

}  // namespace

void SuperBoostSystem::InitializeByContext(IContext& context) {
    context.Inject(_eventDispatcher, _progress, _gridController, _gameController, _tileRevealer);
    // The previous instance may be this very object, initialized again; unsubscribing it first
    // avoids a double listener.
    if (_instance) _eventDispatcher->Unsubscribe(_instance);
    _instance = this;
    _eventDispatcher->AddListener(this, &SuperBoostSystem::OnProgressSet);
    FollowConfig(context.Resolve<IConfig>(), this, &SuperBoostSystem::SetupFromConfigs);

    _enabled = !context.Resolve<ILockManager>().IsLocked(SuperBoostLockId, LockItemType::Booster);
    _debugMode = false;
    ResetOnRetry();
}

void SuperBoostSystem::ReleaseByContext(IContext&) {
    // A newer system may have taken over already, and its registration must stay. The countdown is
    // killed below because its callback uses this object.
    if (_instance.Get() == this) _instance = nullptr;
    if (_eventDispatcher) _eventDispatcher->Unsubscribe(this);
    _readyCountdown.Kill();
}

void SuperBoostSystem::SetupFromConfigs(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    if (!updatedConfigs.Overlaps<PBConfig::SuperBoostConfig, PBConfig::SuperBoostProgressConfig>()) return;

    const auto record = config.Get<PBConfig::SuperBoostConfig>().Find("default");
    if (!record) BDebug::LogError(LogCat::Match3, "SuperBoostConfig config not found");
    _boostInput.Percent = record ? record->RainPercent : DefaultRainPercent;

    const auto pairs = config.Get<PBConfig::SuperBoostProgressConfig>();
    // A missing config leaves the earlier map in place, while an empty one clears it.
    if (pairs.IsMissing()) return BDebug::LogError(LogCat::Match3, "SuperBoostProgressConfig config not found");
    if (pairs.empty()) M3Debug::LogError("SuperBoostProgressConfig dict is empty");
    _specToProgressMap.clear();
    for (const auto& [uid, pair] : pairs) {
        const auto first = ParseEnum<TileSpeciality>(pair->FirstSpeciality);
        const auto second = ParseEnum<TileSpeciality>(pair->SecondSpeciality);
        // The pair is added only if both names parse. For a repeated pair the first amount stays
        // and the later one is logged.
        if (!first || !second || !_specToProgressMap.emplace(std::pair(*first, *second), pair->ProgressAmount).second)
            BDebug::LogError(LogCat::Match3, "SuperBoostProgressConfig {} names no new pair of specialities", uid);
    }
}

std::optional<IPlayerInput> SuperBoostSystem::GetAutoInputIfReady() {
    // Reading the flag also clears it, so one filling yields one input and a second call gets
    // nothing.
    if (!_instance || !std::exchange(_instance->AllowedToUse, false)) return std::nullopt;
    return _instance->BoostInput();
}

float SuperBoostSystem::CurrentProgress() const { return _progress->GetValue(); }

// Debug mode counts even in bonus time or while the booster is locked. The pair is looked up in
// both orders, so the config needs to list it once; an unlisted pair adds nothing. The position
// passed on is midway between the cells: (2, 3) and (3, 3) give (2.5, 3).
void SuperBoostSystem::AddProgress(TileSpeciality firstSpec, TileSpeciality secondSpec, Coords firstCoord,
                                   Coords secondCoord, bool bonusTime) {
    if (!_debugMode && (bonusTime || !_enabled)) return;
    auto found = _specToProgressMap.find({firstSpec, secondSpec});
    if (found == _specToProgressMap.end()) found = _specToProgressMap.find({secondSpec, firstSpec});
    if (found == _specToProgressMap.end()) return;
    AddProgress(found->second,
                _gridController->ToDisplacedWorldPosition((firstCoord.ToVector2() + secondCoord.ToVector2()) / 2.0f));
}

// A full meter is stored as exactly 1 and takes no more until it is emptied.
void SuperBoostSystem::AddProgress(float amount, Vec2 lastVec) {
    const float previous = CurrentProgress();
    if (previous >= 1) return;
    const bool isFull = previous + amount >= ProgressReachedThreshold;
    _progress->SetValue(isFull ? 1 : previous + amount);
    LastVec = lastVec;

    if (isFull) {
        _gameController->LockInput(true);
        // Waits for the rest of the meter to fill on screen, plus a pause. From 0.75 the first
        // part is 0.25 / FillSpeed.
        _readyCountdown = Rx::Invoke(this, (1 - previous) / FillSpeed + SecondsToWaitBeforeMakeSuperBoostReady, [this] {
            AllowedToUse = true;
            _eventDispatcher->TriggerEvent(SuperBoostReadyEvent{});
        });
    }
    if (CurrentProgress() > previous) OnProgressIncreasedEvent();
}

// Passes the difference, so the meter lands on the given value: at 0.25, a request for 0.75 adds
// 0.5. A lower value gives a negative amount, which raises no increase event.
void SuperBoostSystem::OnProgressSet(const SuperBoostProgressSetterEvent& event) {
    if (!AllowedToUse) AddProgress(event.Data - CurrentProgress(), {});
}

// The countdown has to die too, or it would later declare an empty meter ready.
void SuperBoostSystem::Empty() {
    _readyCountdown.Kill();
    AllowedToUse = false;
    _progress->SetValue(0);
}

void SuperBoostSystem::ResetProgress() {
    Empty();
    OnProgressResetEvent();
}

// Unlike ResetProgress, raises no reset event.
void SuperBoostSystem::ResetOnRetry() {
    Empty();
    LastVec = {};
    _superBoostTiles.clear();
}

void SuperBoostSystem::UseSuperBoost(AutoBoostInstance booster) {
    ResetProgress();
    _gameController->StartRoutine(Launch(std::move(booster)));
}

Routine SuperBoostSystem::Launch(AutoBoostInstance booster) {
    co_await _tileRevealer->SettleExtraBoosters(_gameController->Grid(), std::vector(1, booster), false, true);
    // Lifts the lock that AddProgress set when the meter filled. If the level has ended meanwhile,
    // the input stays locked.
    if (!_gameController->GameEnded()) _gameController->LockInput(false);
}

// Checks once a frame until the input is free. After the time limit it logs an error and gives up,
// and the booster is not played.
Routine SuperBoostSystem::LaunchBoosterRoutine(IPlayerInput boosterInput) {
    for (float waited = 0; _gameController->IsInputLocked(); co_await NextFrame()) {
        waited += Time::Delta();
        if (waited <= DebugSecondsToWaitForLockedInput) continue;
        BDebug::LogError(LogCat::Match3, "Could not launch booster {} because input was locked for {} seconds",
                         boosterInput.ToString(), DebugSecondsToWaitForLockedInput);
        co_return;
    }
    co_await _gameController->PlayerInput(boosterInput);
}

}  // namespace QFN
