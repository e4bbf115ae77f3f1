// The openings of combined power-ups, and the colour bomb's lightning.
#include "board/playback/actions/RecordAction.h"
#include "board/render/Match3SpecialVoiceoversPlayer.h"
#include "match3/engine/Match3Settings.h"

namespace QFN::Match3 {
namespace {

using namespace Actions;

// Plays the openings and controls what waits for them. The target markers that it creates hold
// back bolt hits with the same id and cell, and the links that it triggers release actions waiting
// on a link.
class CombinationAction : public Match3ActionBase {
public:
    using Match3ActionBase::Match3ActionBase;

    Routine Play(const ActionBombBombCombine& bombs) {
        const float time = _proxy.M3BoardSettings->BombBombActivationTime;
        // The single tiles disappear before the combined effect starts; cells without a view are
        // passed over.
        for (const Coords coords : bombs.AffectedCoords()) {
            if (TileView* view = ViewAt(coords, true)) view->Hide();
        }
        _proxy.FXRenderer->SpawnBombBombCombine(bombs.FromCoord, bombs.TargetCoord, time);
        HoldPlayback();
        co_await Seconds(time);
    }

    Routine Play(const ActionBoltBoltCombine& bolts) {
        _proxy.FXRenderer->SpawnBoltBoltCombine(bolts.First, ViewAt(bolts.First, true), ViewAt(bolts.Second, true));
        co_await Seconds(Match3Settings::BoltBoltPause);
    }

    void Play(const ActionCombineBoltRegularTile& bolt) {
        _proxy.FXRenderer->SpawnBoltRegularTileCombine(ViewAt(bolt.First, true), bolt.BoltAnimDuration);
    }

    void Play(const ActionSpawnBoltBoosterCombo& combo) {
        _proxy.FXRenderer->SpawnBoltBoosterCombine(combo.ColorBombCoords, combo.Kind, combo.AnimDuration);
        if (TileView* view = ViewAt(combo.SpecialTileCoords)) view->TriggerBoltComboAnimation();
    }

    void Play(const ActionSpawnDiscoRushCollect& collect) {
        FxRenderer& fx = *_proxy.FXRenderer;
        // With one colour bomb the effect starts from its cell; with two it is given both views.
        if (!collect.Second)
            return fx.SpawnDiscoRushCollect(collect.First, collect.TotalDuration, collect.CountOfTilesToDestroy);
        fx.SpawnDiscoRushCollect(ViewAt(collect.First, true), ViewAt(*collect.Second, true), collect.TotalDuration,
                                 collect.CountOfTilesToDestroy);
    }

    Routine Play(const ActionSpawnLightningBoltsChain& chain) {
        HoldPlayback();
        for (const Coords coords : chain.Cells)
            Objects().Create({MarkerKind::BoltTarget, coords, Priority, chain.BoltId});
        _proxy.FXRenderer->SpawnLightningBoltsChain(
            chain.Cells, 0, chain.Duration, 1, chain.Kind,
            Bind(this, [this, &chain](Coords struck) { _proxy.FXRenderer->StartShake(struck, chain.Duration); }));
        co_await Seconds(chain.Duration);
        StopShaking(chain.Cells);
        // Frees the hits on all cells of the chain together, once the full duration is over.
        Objects().DeleteObjects(MarkerKind::BoltTarget, chain.BoltId);
    }

    Routine Play(const ActionSpawnLightningBoltsFromPoint& bolts) {
        for (int index = 0; index < std::ssize(bolts.Cells); ++index) {
            const float delay = BoltDelay(bolts.Speciality, index, bolts.Cells);
            // A cell with a delay gets a marker that expires by itself after that time, so its hit
            // goes off in turn. A cell with no delay keeps its marker until the clean-up at the
            // end.
            Objects().Create({MarkerKind::BoltTarget, bolts.Cells[index], Priority, bolts.BoltId,
                              delay > 0 ? delay : BoardMarker::UntilDeleted});
        }
        const auto onStruck = [this, &bolts](Coords struck, int index) {
            Release(struck);
            // There may be fewer links than cells; cells beyond the last link are struck without
            // triggering one.
            if (index < std::ssize(bolts.WaitLinks)) _proxy.TriggeredLinks.insert(bolts.WaitLinks[index]);
            // The shaking fills the time left after the start delay: with a total of 2 and a start
            // delay of 0.5 it lasts 1.5.
            _proxy.FXRenderer->StartShake(struck, bolts.TotalDuration - bolts.StartDealy);
        };
        _proxy.FXRenderer->SpawnLightningBoltsFromFirstPoint(bolts.SourceCoord, bolts.Cells, bolts.StartDealy,
                                                             bolts.SpawnDuration, bolts.WidthMlt, TileKinds::White,
                                                             Bind(this, onStruck));
        co_await Seconds(bolts.TotalDuration);
        // The duration alone does not end the action; the clean-up below also waits until
        // HasFinished agrees.
        co_await Until([this] { return HasFinished(); });

        if (bolts.Speciality == TileSpeciality::Bomb)
            _proxy.FXRenderer->ShakeBoard(bolts.SourceCoord, ShakeSettingsType::BoltBomb);
        StopShaking(bolts.Cells);
        // Selects by this action's priority and by lifetime, so markers with a delay of their own
        // are left to run out.
        Objects().DeleteObjects([&](const BoardMarker& marker) {
            return marker.Priority == Priority && marker.LifeTime == BoardMarker::UntilDeleted;
        });
        // Comes last, so that whatever waits for this link starts after the shaking has stopped
        // and the markers are gone.
        if (bolts.SpecialWaitLink) _proxy.TriggeredLinks.insert(*bolts.SpecialWaitLink);
    }

    void Play(const ActionLockBoltCreatedTilesForRemove& lock) {
        for (int index = 0; index < std::ssize(lock.Cells); ++index) {
            // Uses the same delay as the markers above, so the cells locked are those that go off
            // later. The first cell has delay 0 and is not locked.
            if (BoltDelay(lock.Speciality, index, lock.Cells) > 0)
                _proxy.GridController->LockForRemove(lock.Cells[index], true);
        }
    }

    void Play(const ActionBoltBombCombineCharacterAnim&) { _proxy.PlayCharacter(Match3CharacterAnim::Celebration_04); }
    void Play(const ActionBoltLinebreakerCombineCharacterAnim&) {
        _proxy.PlayCharacter(Match3CharacterAnim::Celebration_03);
    }
    void Play(const ActionPowerUpVoiceover&) { _proxy.VoiceoverPlayer->Play(M3SpecialVoiceovers::PowerUpCombine); }

private:
    /// The power-ups that a colour bomb has made go off one after another.
    [[nodiscard]] float BoltDelay(TileSpeciality speciality, int index, const CoordsList& cells) const {
        // Spreads the delay evenly by index: with a setting of 0.6 and three cells the delays are
        // 0, 0.2 and 0.4. The list must not be empty, which holds for callers that loop over it.
        return _proxy.M3BoardSettings->GetBoltDelayForTileSpecialty(speciality) * float(index) / float(cells.size());
    }

    void StopShaking(const CoordsList& cells) const {
        for (const Coords coords : cells) {
            const TileView* view = ViewAt(coords);
            // By now a cell may have no view, or a view that is not shaking; both are left alone.
            if (view && view->Animator().IsAnyPlaying(StateType::Shaking)) view->Animator().StopShaking();
        }
    }
};

}  // namespace

std::unique_ptr<Match3ActionBase> MakeCombinationAction(const ActionSetup& setup) {
    return MakeActionOf<CombinationAction>(setup);
}

}  // namespace QFN::Match3
