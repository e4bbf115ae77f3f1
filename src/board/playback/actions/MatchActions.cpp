// Matches, and the goals, scores and praise that they earn.
#include "base/Random.h"
#include "base/StackTrace.h"
#include "board/playback/actions/RecordAction.h"
#include "board/render/ScoreRenderer.h"
#include "board/render/fx/AwardRenderer.h"
#include "core/routines/Rx.h"
#include "log/BDebug.h"

namespace QFN::Match3 {
namespace {

using namespace Actions;

// The count of same tiles is a separate argument because the board's set-up has no match to take
// it from and passes -1.
GoalProgress ToProgress(const ActionCollectGoal& goal, int sameTileCount) {
    return {goal.Goal, SourceOf(goal.Hit), goal.From,         goal.TileId,
            goal.Skin, goal.CoordsOffset,  goal.MatchIndex(), sameTileCount};
}

/// Empty for what is no match.
std::string SoundOf(const ActionMatchesSound& match) {
    constexpr int CascadeSounds = 6;
    // Cascades repeat after the sixth sound: index 1 gives Cascade1, 6 gives Cascade6 and 7 gives
    // Cascade1 again.
    if (match.MatchIndex > 0) return fmt::format("Cascade{}", (match.MatchIndex - 1) % CascadeSounds + 1);
    // The corner sound is for a length of exactly 4. A corner match of length 5 falls through to
    // Match5, as does a length of 6 because of the cap.
    if (match.LongestMatchLength == 4 && match.LongestMatchCorner) return "MatchCorner";
    return match.LongestMatchLength < 3 ? "" : fmt::format("Match{}", std::min(match.LongestMatchLength, 5));
}

class MatchAction : public Match3ActionBase {
public:
    using Match3ActionBase::Match3ActionBase;

    WaitCondition WaitFor(const ActionAnimateMatches& matches) {
        // Stored for CanPlay and Play, which both read it, so WaitFor has to run before them.
        // While the list is empty CanPlay holds nothing back.
        _affectedCoords = matches.AffectedCoords();
        return ActionWaitConditionFactory::Create(matches.MatchedCoords());
    }

    bool CanPlay(const ActionAnimateMatches&) const {
        // The match may not start while an affected cell has a future target lock, as judged
        // against this action's priority.
        return std::ranges::none_of(
            _affectedCoords, [this](Coords coords) { return Objects().AreThereFutureTargetLocks(coords, Priority); });
    }

    Routine Play(const ActionAnimateMatches& matches) {
        const M3BoardSettings& settings = *_proxy.M3BoardSettings;
        const bool isInput = matches.InputMatches;
        const BoostConvergeParams& converge =
            isInput ? settings.BoostConvergeParamsNormal : settings.BoostConvergeParamsAuto;

        // The cells that must not be released at the start. Converging cells are released after
        // the cut below, shrinking ones when their tween ends, and all other affected cells right
        // away.
        BoardMask held;
        std::vector<Tween> tweeners;
        for (const BoostConvergeEvent& event : matches.BoostConvergeEvents) {
            for (const Coords source : event.SourceCoords) {
                // Added even if the tile does not move, because the loop after the wait releases
                // every source cell.
                held.Add(source);
                if (const Tween move = Converge(source, event, converge)) tweeners.push_back(move);
            }
        }
        for (const Coords coords : matches.SimpleMatchCoords) {
            if (Shrink(coords, isInput ? settings.TileShrinkParamsNormal : settings.TileShrinkParamsAuto))
                held.Add(coords);
        }
        for (const Coords coords : _affectedCoords) {
            if (!held.Contains(coords)) Release(coords);
        }

        // Cuts the movement short: with a time of 0.5 and a cut of 0.8 the wait is 0.4, after
        // which the tweens are completed at once. Without a moving tile there is no wait.
        if (!tweeners.empty()) co_await Seconds(converge.RelativeTimeCut * converge.Time);
        for (const Tween& move : tweeners) move.Complete();
        for (const BoostConvergeEvent& event : matches.BoostConvergeEvents) {
            for (const Coords source : event.SourceCoords) Release(source);
        }
        // Shrinking tiles release their cells later, from their own callbacks, so the action stays
        // until then.
        co_await Until([this] { return HasFinished(); });
    }

    void Play(const ActionCollectGoal& goal) {
        // A tile in a long spawning animation is not counted until it has landed. The lambdas copy
        // the id and the progress, so the delayed report needs neither the record nor the action.
        const auto hasLanded = [&proxy = _proxy, id = goal.TileId] {
            return !proxy.TilesUnderLongSpawningAnimation.contains(id);
        };
        const auto show = [&proxy = _proxy, progress = ToProgress(goal, goal.SameTileCount())] {
            proxy.GoalPanel->VisualizeGoalProgressIfNeeded(progress);
        };
        if (hasLanded()) return show();
        StartRoutine(_proxy.Aftermath(), Rx::WaitUntil(hasLanded, show));
    }

    void Play(const ActionNotifyNearCellAboutMatch& match) {
        _proxy.TilesFeedbackNotificationsHandler.NotifyNearCellsAboutMatch(_grid, match.Target);
    }

    void Play(const ActionMatchesSound& match) {
        if (const std::string sound = SoundOf(match); !sound.empty()) AudioProxy::PlaySound(sound);
    }

    void Play(const ActionScoreText& text) {
        if (text.ShouldRenderScoresOnBoard) _proxy.ScoreRenderer->SpawnScore(text);
        // The panel gets the score even when no text is drawn on the board.
        _proxy.GoalPanel->OnScoreChanged(text.Score);
    }

    void Play(const ActionVaduScore& score) {
        _proxy.GoalPanel->OnVaduScoreChanged(score.Score, score.ShouldAnimateVadu);
    }
    // Completing does the same as playing, so the score reaches the panel either way.
    void Complete(const ActionVaduScore& score) { Play(score); }

    void Play(const ActionAward& award) {
        static constexpr std::array CharacterAnims{Match3CharacterAnim::Celebration,
                                                   Match3CharacterAnim::Celebration_02};
        // The award renderer may be absent; the character celebrates all the same.
        if (const auto& praise = _proxy.AwardRenderer) praise->RenderAwardForCombo(award.MatchesCount);
        _proxy.PlayCharacter(Random::Pick(CharacterAnims));
    }

private:
    /// Null for a tile that outlives the match, such as one in chains.
    [[nodiscard]] TileView* DyingViewAt(Coords coords) const {
        const Cell* cell = _grid.GetCell(coords);
        return cell && WillTileDieIfHit(cell->Tile) ? ViewAt(coords) : nullptr;
    }

    Tween Converge(Coords source, const BoostConvergeEvent& event, const BoostConvergeParams& params) {
        // The tile on the target cell stays where it is, so the others gather on it. It gives an
        // empty tween, as does a tile that survives the match.
        TileView* view = source == event.TargetCoords ? nullptr : DyingViewAt(source);
        if (!view) return {};
        // Lifts the moving tile by the number of other sources, 4 for a group of five. The end of
        // the tween takes it out of the raised order again.
        view->AddToSortOrder(int(event.SourceCoords.size()) - 1);
        const Tween move = view->TweenLocalPosition(source, event.TargetCoords, params.Time, {}, params.Curve);
        Vanish(*view, source, move, params.Time, TileLayerViewAnimParams::SkipDestroy);
        return move;
    }

    // True means that the cell stays held until the end of the tween releases it; on false the
    // caller releases it at once.
    bool Shrink(Coords coords, const TileShrinkParams& params) {
        TileView* view = DyingViewAt(coords);
        if (!view) return false;
        Vanish(*view, coords, view->ShrinkScaleTo(params.Time, params.TargetScale, params.Curve), params.Time,
               TileLayerViewAnimParams::None);
        return true;
    }

    void Vanish(TileView& view, Coords coords, const Tween& tween, float time, TileLayerViewAnimParams animParams) {
        Occupy(coords, time);
        // The action may be gone when the tween ends, so the reference to it is tested first. The
        // view is hidden in either case.
        const auto onGone = [&view, coords, action = Ref(this)] {
            // Runs inside the tween's callback, so a standard exception is logged here rather than
            // passed on to the code that drives the tween.
            try {
                view.RemoveFromSortOrder();
                if (action) action->Release(coords);
                view.Hide();
            } catch (const std::exception& error) {
                BDebug::LogError(LogCat::General, "Exception: {}Stack: {}", error.what(), CurrentStackTrace());
            }
        };
        _proxy.TileController->VisualizeTileDestruction(*_grid.GetCell(coords), animParams, {tween, onGone});
    }

    CoordsList _affectedCoords;
};

}  // namespace

std::unique_ptr<Match3ActionBase> MakeMatchAction(const ActionSetup& setup) { return MakeActionOf<MatchAction>(setup); }

void ExecuteForBoardInitialize(const LoggedAction& action, const PlaySimulationActionProxy& proxy) {
    if (const auto* goal = action.As<ActionCollectGoal>())
        proxy.GoalPanel->VisualizeGoalProgressIfNeeded(ToProgress(*goal, -1));
    // A removal is reported just when it counts towards a goal; other records of the set-up pass
    // without effect.
    if (const auto* removal = action.As<ActionRemoveState>(); removal && removal->AffectedGoal != GoalType::None)
        proxy.GoalPanel->OnTileModRemoved(removal->Start, removal->TargetState, SourceOf(removal->Hit));
}

}  // namespace QFN::Match3
