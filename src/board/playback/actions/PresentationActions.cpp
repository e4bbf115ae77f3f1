// Pauses, titles, the rain and the end of a won level: what paces the playback and does no damage.
#include "board/playback/actions/RecordAction.h"
#include "board/render/LevelLinks.h"
#include "board/render/Match3SpecialVoiceoversPlayer.h"
#include "board/render/fx/BoardEffects.h"
#include "board/render/fx/OverlaysRenderer.h"
#include "core/device/IVibrationsWrapper.h"
#include "core/routines/Rx.h"
#include "match3/engine/Match3Settings.h"

namespace QFN::Match3 {
namespace {

using namespace Actions;

// Paces the playback with holds and timed waits, while effects, titles and character animations
// run alongside. Parts of the game that may be absent, such as the overlays or the super boost
// panel, are checked first so that the sequence goes on without them. Work that must come later
// than the action itself is scheduled through Rx::Invoke with captures that do not include the
// action. The comet and the end of the rain also have a Complete, for a playback that is cut
// short.
class PresentationAction : public Match3ActionBase {
public:
    using Match3ActionBase::Match3ActionBase;

    Routine Play(const ActionVictory& victory) {
        constexpr int ComfortableMoves = 3;
        if (_proxy.LevelSkipper) _proxy.LevelSkipper->AllowToSkip();
        HoldPlayback();
        _proxy.GameController->LockInput(true);
        AudioProxy::PlaySound("AllGoalsDone");
        // Winning with 0, 1 or 2 moves left counts as a near loss; from 3 on the ordinary line is
        // played.
        _proxy.VoiceoverPlayer->Play(victory.RemainingMoves < ComfortableMoves ? M3SpecialVoiceovers::LevelWonNearLoss
                                                                               : M3SpecialVoiceovers::LevelWon);
        co_await Seconds(victory.Time);
        // Paused only after the victory time, so that this time is still part of the recording.
        if (_proxy.ReplayRecording) _proxy.ReplayRecording->PauseRecording();
    }

    Routine Play(const ActionBonusTimeTitle&) {
        HoldPlayback();
        _proxy.GoalPanel->SetAllGoalsFinished();
        _proxy.GameController->StartBonusTime();
        // Returns when the title is up, so the sound below starts with the visible title and not
        // with its loading.
        co_await ShowTitle("Prefabs/BonusTimeOverlay", EndGameSettings::BonusTimeTitlePause);
        AudioProxy::PlaySound("BonusTimePopup");
        // The same time that the title was given, so the celebration begins about when the title
        // leaves.
        co_await Seconds(EndGameSettings::BonusTimeTitlePause);
        _proxy.PlayCharacter(Match3CharacterAnim::Celebration_BonusTime);
        _proxy.LockCharacter(true);
    }

    Routine Play(const ActionSuperBoostTitle&) {
        constexpr float TitleTime = 1.3f;
        HoldPlayback();
        _proxy.GameController->LockInput(true);
        // Waits for the title to appear, not for its 1.3 seconds to pass; the title may still be
        // showing when this action ends.
        co_await ShowTitle("Prefabs/SuperBoostOverlay", TitleTime);
        AudioProxy::PlaySound("SuperBoost");
        _proxy.Vibrations->PlayHaptic(ImpactPreset::MediumImpact);
    }

    Routine Play(const ActionUseSuperBoost& boost) {
        HoldPlayback();
        // Taken for the time of the boost only, and given back at the end of this routine.
        _proxy.GameController->LockInput(true);
        Cue used;
        if (const auto& panel = _proxy.SuperBoostController)
            panel->UseColorBombAsSuperBoost(boost.Target, used.Callback());
        else
            used.Callback()();
        co_await used;
        _proxy.GameController->LockInput(false);
    }

    Routine Play(const ActionComet& comet) {
        HoldPlayback();
        _proxy.FXRenderer->SpawnComet(comet.TargetCoords, Timings().TimeForComet);
        // The impact has its own timer because the action ends after TimeBetweenComets, which is
        // independent of the flight time. With 0.3 between comets and a flight of 0.8, the next
        // comet may start while this one is in the air. The target is copied, as the record's
        // action may be over by then.
        Rx::Invoke(_proxy.Aftermath(), Timings().TimeForComet,
                   [&proxy = _proxy, &grid = _grid, target = comet.TargetCoords] {
                       proxy.GridController->MoveGlassBehind(target);
                       // Looked up at the impact and not at the launch, so it is the view that
                       // stands there at that moment, if there is one.
                       if (TileView* view = proxy.TileController->GetTileViewByCoord(target))
                           proxy.TileController->ForceUpdateTileView(grid, *view);
                   });
        co_await Seconds(Timings().TimeBetweenComets);
    }
    // Play does not call this; the turn is taken off here only when the playback is cut short.
    void Complete(const ActionComet&) { _proxy.FXRenderer->ReduceOneTurn(); }

    Routine Play(const ActionStarWave&) {
        HoldPlayback();
        _proxy.FXRenderer->SpawnCircleWave(_grid.GetCenterVec2());
        // The circle gets a head start before the stars. The action lasts for this delay, the
        // whole star effect and the delay after it.
        co_await Seconds(EndGameSettings::DelayBetweenCircleAndStars);
        _proxy.FXRenderer->SpawnStars(_grid, _grid.GetCenterVec2(), EndGameSettings::StarWaveEffectTotalTime);
        co_await Seconds(EndGameSettings::StarWaveEffectTotalTime + EndGameSettings::DelayAfterStars);
    }

    Routine Play(const ActionStartRain&) {
        constexpr float UmbrellaTime = 1.5f, CloudTime = 0.2f;
        HoldPlayback();
        _proxy.SetCharacterIdle(Match3CharacterAnim::RainIdle);
        _proxy.PlayCharacter(Match3CharacterAnim::RainIntro);
        // The umbrella has to be open before the rain falls. Together with the cloud, the playback
        // is held for 1.7 seconds.
        co_await Seconds(UmbrellaTime);
        AudioProxy::PlaySound("UmbrellaOpen");
        // A loop that runs on after this action, until ActionEndRain stops it.
        AudioProxy::PlaySound("RainLoop");
        _proxy.FXRenderer->SpawnRainCloud();
        if (_proxy.SuperBoostSystem) _proxy.SuperBoostSystem->ResetProgress();
        _proxy.GameController->LockInput(true);
        co_await Seconds(CloudTime);
    }

    void Play(const ActionEndRain&) {
        constexpr float LastDropsTime = 2;
        // The sound, the rain and the dimming all outlast the action that started them, so each is
        // stopped explicitly.
        AudioProxy::StopSound("RainLoop");
        RainEffect::StopRain();
        DimEverythingEffect::StopDim();
        AudioProxy::PlaySound("SuperBoostEnd");
        // The umbrella closes also when the playback is cut short.
        Rx::Invoke(_proxy, LastDropsTime, [&proxy = _proxy] {
            proxy.SetCharacterIdle(Match3CharacterAnim::Idle);
            proxy.PlayCharacter(Match3CharacterAnim::RainOutro);
        });
    }
    // A shortened playback needs the full ending too, or the rain and its sound would go on over
    // the finished board.
    void Complete(const ActionEndRain& end) { Play(end); }

    Routine Play(const ActionDimBoard& dim) {
        const float time = _proxy.M3BoardSettings->DimTime;
        // A time of zero or less turns the dimming off altogether; the board is not dimmed in one
        // step instead.
        if (time <= 0) co_return;
        HoldPlayback();
        _proxy.GridController->DimBoard(dim.DimValue);
        co_await Seconds(time);
    }

    Routine Play(const ActionRealtimePause& pause) {
        // Stops the playback as a whole, unlike ActionPauseForCoord below, which only makes its
        // own action last longer.
        HoldPlayback();
        co_await Seconds(pause.Pause);
    }

    Routine Play(const ActionPauseForCoord& pause) { co_await Seconds(pause.PauseDuration); }

    void Play(const ActionTweenShakeBoard& shake) {
        _proxy.GridController->DoTweenShakeBoard(shake.SourceHashCode, -1, shake.ShakeType);
    }
    void Play(const ActionPureHapticFeedback& haptic) { _proxy.Vibrations->PlayHaptic(haptic.Type); }
    void Play(const ActionCharacterAnimationPlay& play) { _proxy.PlayCharacter(play.Anim); }

private:
    /// Ends when the title is on screen. It goes by itself, whatever becomes of the playback.
    Routine ShowTitle(std::string name, float seconds) const {
        const auto& overlays = _proxy.OverlayRenderer;
        // Without overlays there is no title, and the caller goes on at once with its sounds and
        // waits.
        if (!overlays) co_return;
        // The name is a by-value parameter, so it lives in the routine's frame while the launch is
        // pending. The callback copies the seconds for the same reason: it may run after this call
        // has suspended.
        const Promise<> launch = overlays->LoadAndLaunchOverlay(name, [seconds](OverlayEffect& title) {
            // The countdown starts when the title is launched, so loading time does not shorten
            // its stay.
            CallAfter(title, seconds, Bind(&title, &OverlayEffect::StopAndClear));
        });
        co_await launch.Settled();
    }
};

}  // namespace

// Gives null when the record belongs to another group.
std::unique_ptr<Match3ActionBase> MakePresentationAction(const ActionSetup& setup) {
    return MakeActionOf<PresentationAction>(setup);
}

}  // namespace QFN::Match3
