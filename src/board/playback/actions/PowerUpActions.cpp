// Single power-ups that go off, propellers in flight, and the booster items. The cells that they hit wait for the board
// objects that are made here.
#include "board/playback/actions/RecordAction.h"
#include "board/render/Match3SpecialVoiceoversPlayer.h"
#include "board/render/TileResourceSelector.h"
#include "board/render/TilesResources.h"
#include "board/render/effects/CombineEffects.h"
#include "core/device/IVibrationsWrapper.h"
#include "core/routines/Rx.h"

namespace QFN::Match3 {
namespace {

using namespace Actions;

// Starts the effects and sounds of power-ups and boosters, and puts markers on the cells they are
// about to reach. Markers carry a priority and mostly the id of their rocket, whirlpool or
// propeller, by which later code finds or deletes them. A single propeller takes two records: the
// flight leaves a PropellerTarget marker when it lands, and the explosion can play only once that
// marker exists. Routines last as long as their effect must hold up what follows, while plain
// functions start the effect and return.
class PowerUpAction : public Match3ActionBase {
public:
    using Match3ActionBase::Match3ActionBase;

    void Play(const ActionBomb& bomb) {
        Objects().MarkBombAsSpawned(bomb.BombId);
        AudioProxy::PlaySound("SquareBomb");
        _proxy.FXRenderer->SpawnBomb(_grid, bomb.Origin, bomb.Radius, bomb.Kind, !bomb.IsFromBoltOrBomb());
        // The minmax calls below need at least one cell; they are undefined for an empty range.
        if (bomb.DamageArea.empty()) return;
        const auto [left, right] = std::ranges::minmax(bomb.DamageArea, {}, &Coords::X);
        const auto [bottom, top] = std::ranges::minmax(bomb.DamageArea, {}, &Coords::Y);
        // Occupies the bounding rectangle, not just the listed cells: damage at (2,3), (4,3) and
        // (3,5) gives the corners (2,3) and (4,5), so nine cells.
        Objects().CreateOccupiersOver(Timings().BombBusyTime, {left.X, bottom.Y}, {right.X, top.Y}, Priority);
    }

    // Without a wait the targets are marked immediately; the Hit holds back only the rockets.
    static WaitCondition WaitFor(const ActionLinebreakers&) { return nullptr; }

    Routine Play(const ActionLinebreakers& shot) {
        for (const auto& [direction, distance] : shot.Distances) {
            // Marks up to the largest board side, whatever the shape of the board; positions
            // without a cell give null and are passed over.
            for (int step = 0; step < MaxBoardSide; ++step) {
                const Cell* cell = _grid.GetCell(GoSingleCardinalDirection(shot.Origin, direction, step));
                // Cells whose tile was created by a ColorBombCombo get no marker, so this rocket
                // does not reserve them.
                if (cell && !(cell->Tile && cell->Tile->Origin.CreatorType == Creator::ColorBombCombo))
                    Objects().Create({MarkerKind::RocketTarget, cell->Coords, Priority, shot.RocketId});
            }
        }
        // The markers must exist before this wait, or other actions could use the cells in the
        // meantime.
        co_await Gate(shot.Hit);
        for (const auto& [direction, distance] : shot.Distances)
            _proxy.TileTickPlayer->CreateRocket(shot.RocketId, ToVector2(direction), shot.Origin);
        // Four directions sound as a cross, one or two as a line.
        AudioProxy::PlaySound(shot.Distances.size() > 2 ? "CrossBreaker" : "LineBreaker");
    }

    Routine Play(const ActionLightning& strike) {
        // An Offset of -1 stands for one interval, the same as 1, while 0 strikes without delay.
        // With an interval of 0.1 seconds, an Offset of 3 waits 0.3.
        const int intervals = strike.Offset == -1 ? 1 : strike.Offset;
        co_await Seconds(Timings().TimeBwtweenLightnings * float(intervals));
        Cue struck;
        _proxy.FXRenderer->SpawnLightningFromSky(strike.Target, strike.TileKind, Timings().TimeForOneLightning,
                                                 struck.Callback());
        co_await struck;
    }

    void Play(const ActionWhirlpool& whirlpool) {
        constexpr float WhirlpoolSpeed = 9;
        float longest = 0;
        for (const Coords coords : whirlpool.Cells) {
            // The marker lives as long as the wave needs from the first cell: at a distance of 4.5
            // and a speed of 9 that is half a second, and zero for the first cell itself.
            const float lifeTime = coords.DistanceFrom(whirlpool.FirstCoords.ToVector2()) / WhirlpoolSpeed;
            Objects().Create({MarkerKind::WhirlpoolTarget, coords, Priority, whirlpool.WhirlpoolId, lifeTime});
            longest = std::max(longest, lifeTime);
        }
        AudioProxy::PlaySound("Whirlpool");
        _proxy.FXRenderer->SpawnWhirpool(whirlpool.FirstCoords, whirlpool.SecondCoords);
        // Timed to the farthest cell. The callback captures the proxy and not this action, so it
        // does not depend on the action still being there.
        Rx::Invoke(_proxy.Aftermath(), longest, [&proxy = _proxy] {
            if (proxy.VoiceoverPlayer) proxy.VoiceoverPlayer->Play(M3SpecialVoiceovers::BoltBolt);
        });
    }

    Routine Play(const ActionTripleCross& cross) {
        AudioProxy::PlaySound("TripleCrossBreaker");
        const Node* effect =
            _proxy.FXRenderer->SpawnTripleLineBreaker(cross.Origin, cross.KindLinebreaker, cross.KindBomb);
        const auto* pause = effect ? effect->Get<PauseSimulationSettingComponent>() : nullptr;
        // Without an effect, without the component or with no positive duration there is nothing
        // to wait for, and the playback is not held at all.
        if (!pause || pause->PauseDuration <= 0) co_return;
        HoldPlayback();
        co_await Seconds(pause->PauseDuration);
    }

    void Play(const ActionSmallCrossExplosion& cross) {
        _proxy.FXRenderer->SpawnSmallCrossExplosion(cross.Origin, cross.DirsToInclude);
    }

    void Play(const ActionDynamiteBlast& blast) {
        AudioProxy::PlaySound("Whirlpool");
        _proxy.FXRenderer->SpawnDynamiteBlast(blast.Origin);
    }

    Routine Play(const ActionPropellerFlight& flight) {
        _proxy.GridController->LockForRemove(flight.SourceCoords, false);
        ReleaseAll();
        // A propeller without a target has released its cells above and needs no flight or marker.
        if (!flight.TargetCoords) co_return;

        const Coords target = *flight.TargetCoords;
        // The markers get the place of the matching explosion in the log instead of this action's
        // own, so they rank with the record that will use the target.
        const int explosion = PlaceOfNext<ActionPropellerExplosion>(
            [&](const ActionPropellerExplosion& next) { return next.PropellerId == flight.PropellerId; });
        // Keeps the target occupied during the flight. It is of another kind than PropellerTarget,
        // so the explosion cannot start before the landing.
        Objects().Create({MarkerKind::StaticInvisibleOccupier, target, explosion, flight.PropellerId});
        AudioProxy::PlaySound("PropellerStartFly");
        Cue landed;
        _proxy.FXRenderer->SpawnPropellerFlight(
            flight.PropellerComboIndex, TrajectoryMultiplierDeterminer(_grid), flight.SourceCoords, target,
            _proxy.TilesResources->CellSize(),
            GetPropellerFlightDuration(
                _proxy.TileResourceSelector->GetSettingsForEffect<PropellerEffectSettings>(FxType::PropellerFlight)
                    .get(),
                flight.SourceCoords.DistanceFrom(target.ToVector2())),
            landed.Callback());
        co_await landed;
        // The occupier is exchanged for the marker without a wait between them, so no other action
        // gets a turn while the target is unmarked. The new marker is what CanPlay of the
        // explosion looks for.
        Objects().DeleteObjects(MarkerKind::StaticInvisibleOccupier, flight.PropellerId);
        Objects().Create({MarkerKind::PropellerTarget, target, explosion, flight.PropellerId});
    }

    bool CanPlay(const ActionPropellerExplosion& explosion) const {
        return Objects().Find(MarkerKind::PropellerTarget, explosion.PropellerId);
    }

    void Play(const ActionPropellerExplosion& explosion) {
        AudioProxy::PlaySound("PropellerLand");
        _proxy.FXRenderer->SpawnPropelerDestroy(explosion.Target);
        // Ends what the flight began: the marker has let this explosion play and would otherwise
        // stay on the target.
        Objects().DeleteObjects(MarkerKind::PropellerTarget, explosion.PropellerId);
    }

    Routine Play(const ActionPropellerComboFlight& flight) {
        AudioProxy::PlaySound("PropellerStartFly");
        const Coords target = flight.TargetCoords;
        Cue landed;
        _proxy.FXRenderer->StartFlightForPropellerCombo(
            flight.PropellerCoords, flight.OtherCoords, target, TrajectoryMultiplierDeterminer(_grid),
            FlightTime<PropellerComboFlightEffectSettings>(FxType::PropellerComboFlight, flight.PropellerCoords,
                                                           target),
            landed.Callback());
        // This marker takes the action's own priority, as the same routine also deletes it after
        // the landing.
        Objects().Create({MarkerKind::PropellerTarget, target, Priority, flight.PropellerId});
        for (const Coords start : {flight.PropellerCoords, flight.OtherCoords}) {
            // A start cell that is also the target stays held, because the combo is still to land
            // there.
            if (start != target) Release(start);
        }
        co_await landed;
        if (IsLineBreaker(flight.OtherTileSpec)) _proxy.FXRenderer->SpawnPropellerLinebreakerImpact(_grid, target);
        Objects().DeleteObjects(MarkerKind::PropellerTarget, flight.PropellerId);
    }

    void Play(const ActionItemBalloon& balloon) {
        constexpr float PauseStep = 0.15f;
        // The pause is counted in steps of 0.15 seconds, so a Pause of 4 gives 0.6.
        _proxy.FXRenderer->SpawnBalloon(balloon.Cells, float(balloon.Pause) * PauseStep);
        AudioProxy::PlaySound("BalloonFloat");
    }

    Routine Play(const ActionItemShovel& shovel) {
        constexpr float ShovelTime = 0.75f;
        _proxy.FXRenderer->SpawnShovel(shovel.TargetCoords);
        AudioProxy::PlaySound("ShovelStart");
        HoldPlayback();
        // Lets the shovel reach the ground, so that the haptic and the hit sound come together
        // with the blow.
        co_await Seconds(ShovelTime);
        _proxy.Vibrations->PlayHaptic(ImpactPreset::MediumImpact);
        AudioProxy::PlaySound("ShovelHit");
    }

private:
    template <class Settings>
    [[nodiscard]] float FlightTime(FxType type, Coords from, Coords to) const {
        const auto settings = _proxy.TileResourceSelector->GetSettingsForEffect<Settings>(type);
        const float distance = from.DistanceFrom(to.ToVector2());
        // Falls back to default-constructed settings when the effect has none, so a flight gets a
        // duration in either case.
        return settings ? settings->GetFlightDuration(distance) : Settings{}.GetFlightDuration(distance);
    }

    /// The place in the log of the first such record after this action; beyond the log when there is none.
    template <class Record>
    [[nodiscard]] int PlaceOfNext(auto condition) const {
        const auto actions = _log.GetAllSimulationSteps();
        // The search begins at this action's own entry, which cannot match as long as Record is a
        // different type from the one being played.
        const auto found = std::ranges::find_if(actions.subspan(Priority), [&](const LoggedAction& action) {
            return action.Is<Record>() && condition(*action.As<Record>());
        });
        // Measured from the start of the whole log: with Priority 5 and a match two entries
        // further on, the result is 7. Without a match it is the size of the log.
        return int(found - actions.begin());
    }
};

}  // namespace

// Gives null for a record that is not handled here, as decided by MakeActionOf.
std::unique_ptr<Match3ActionBase> MakePowerUpAction(const ActionSetup& setup) {
    return MakeActionOf<PowerUpAction>(setup);
}

}  // namespace QFN::Match3
