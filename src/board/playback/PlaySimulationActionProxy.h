#pragma once

#include <map>
#include <set>

#include "board/render/cells/CellController.h"
#include "core/context/IContext.h"
#include "match3/actions/HitWaitParams.h"
#include "match3/actions/PresentationCues.h"

namespace QFN {
class GoalIconFlyAnimator;
class ILevelSkipper;
class IVibrationsWrapper;
class OverlaysRenderer;
}  // namespace QFN

namespace QFN::Match3 {

class AwardRenderer;
class CommonSettings;
class IM3CharacterAnimator;
class FxRenderer;
class GoalsSystem;
class IGoalDisplay;
class ILevelRules;
class ISuperBoostLauncher;
class ISuperBoostMeter;
class IVictoryRecording;
class M3BoardSettings;
class Match3SpecialVoiceoversPlayer;
class PlayedAttempt;
class ScoreRenderer;
class TileController;
class TileResourceSelector;
class TilesResources;
class TileTickPlayer;

/// All that an action can reach while it plays: the level's services, and the little that actions tell each other.
/// Owned by the simulation player.
class PlaySimulationActionProxy : public Object {
public:
    explicit PlaySimulationActionProxy(IContext& context);

    /// Owns the calls and routines that outlast their actions.
    [[nodiscard]] Owner Aftermath() const { return *_aftermath; }
    /// Drops those, and what actions have told each other.
    void Restart();

    /// The level's character plays it once.
    void PlayCharacter(Match3CharacterAnim anim) const;
    void SetCharacterIdle(Match3CharacterAnim anim) const;
    void LockCharacter(bool locked) const;
    void ReportStuckEvent(const std::string& action) const;

    /// For the parts of the level's screen that a board can do without: use TryResolve.
    Ref<IContext> Context;

    Service<Match3SpecialVoiceoversPlayer> VoiceoverPlayer;
    Service<PlayedAttempt> GameController;
    Service<Match3::GoalsSystem> GoalsSystem;
    Service<IGoalDisplay> GoalPanel;
    Service<IGridController> GridController;
    Service<ICellController> CellController;
    Service<Match3::TileController> TileController;
    Service<Match3::ScoreRenderer> ScoreRenderer;
    Service<FxRenderer> FXRenderer;
    Service<Match3::RendererContainers> RendererContainers;
    Service<Match3::M3BoardSettings> M3BoardSettings;
    Service<IVibrationsWrapper> Vibrations;
    Service<Match3::TileResourceSelector> TileResourceSelector;
    Service<Match3::TilesResources> TilesResources;
    Service<Match3::TileTickPlayer> TileTickPlayer;
    Service<Match3::CommonSettings> CommonSettings;
    Service<QFN::GoalIconFlyAnimator> GoalIconFlyAnimator;
    /// These are null for a board without a level around it, or a level screen without them.
    Service<ISuperBoostMeter> SuperBoostSystem;
    Service<IM3CharacterAnimator> CharacterAnimator;
    Service<QFN::OverlaysRenderer> OverlayRenderer;
    Service<Match3::AwardRenderer> AwardRenderer;
    Service<IVictoryRecording> ReplayRecording;
    Service<ILevelSkipper> LevelSkipper;
    Service<ISuperBoostLauncher> SuperBoostController;
    Service<ILevelRules> LevelRules;
    /// Nothing sets it yet.
    std::function<void()> UnPausePlayer;

    TileFeedbackNotificationHandler TilesFeedbackNotificationsHandler;
    /// The tiles that are flying in, with their cells.
    std::map<int, Coords> TilesUnderLongSpawningAnimation;
    std::set<WaitLink> TriggeredLinks;
    /// How many icons are flying to the TNT block or tuk-tuk in each cell, whose counter shows that many more.
    std::map<Coords, int> IconsUnderWay;

private:
    std::unique_ptr<Object> _aftermath = std::make_unique<Object>();
};

}  // namespace QFN::Match3
