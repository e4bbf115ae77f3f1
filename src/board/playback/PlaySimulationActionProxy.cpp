/*
 * Collects, once at construction, the services that playing actions reach through the proxy, and
 * wraps a few of those that can be absent. Required services come through one Inject call,
 * optional ones through TryResolve, so the latter can be null. The character and report methods
 * check for that, which lets actions call them on any board. Restart renews the state that
 * outlives single actions.
 */
#include "board/playback/PlaySimulationActionProxy.h"

#include "board/playback/IM3CharacterAnimator.h"
#include "board/playback/TileTickPlayer.h"
#include "board/render/CommonSettings.h"
#include "board/render/LevelLinks.h"
#include "board/render/M3BoardSettings.h"
#include "board/render/Match3SpecialVoiceoversPlayer.h"
#include "board/render/RendererContainers.h"
#include "board/render/ScoreRenderer.h"
#include "board/render/TileController.h"
#include "board/render/TileResourceSelector.h"
#include "board/render/TilesResources.h"
#include "board/render/fx/AwardRenderer.h"
#include "board/render/fx/FxRenderer.h"
#include "board/render/fx/OverlaysRenderer.h"
#include "core/device/IVibrationsWrapper.h"
#include "core/motion/FlyAnimators.h"
#include "log/BDebug.h"
#include "match3/goals/GoalsSystem.h"

namespace QFN::Match3 {

PlaySimulationActionProxy::PlaySimulationActionProxy(IContext& context) : Context(&context) {
    context.Inject(VoiceoverPlayer, GameController, GoalsSystem, GoalPanel, GridController, CellController,
                   TileController, ScoreRenderer, FXRenderer, RendererContainers, M3BoardSettings, Vibrations,
                   TileResourceSelector, TilesResources, TileTickPlayer, CommonSettings, GoalIconFlyAnimator);
    // From here on a service may be missing, so code that uses these fields directly must test
    // them first.
    SuperBoostSystem = context.TryResolve<ISuperBoostMeter>();
    CharacterAnimator = context.TryResolve<IM3CharacterAnimator>();
    OverlayRenderer = context.TryResolve<OverlaysRenderer>();
    AwardRenderer = context.TryResolve<Match3::AwardRenderer>();
    ReplayRecording = context.TryResolve<IVictoryRecording>();
    LevelSkipper = context.TryResolve<ILevelSkipper>();
    SuperBoostController = context.TryResolve<ISuperBoostLauncher>();
    LevelRules = context.TryResolve<ILevelRules>();
}

void PlaySimulationActionProxy::Restart() {
    // Replacing the object ends the calls and routines that the old one owned. Ask Aftermath()
    // again after a restart, since an owner taken earlier refers to the replaced object.
    _aftermath = std::make_unique<Object>();
    TilesUnderLongSpawningAnimation.clear();
    IconsUnderWay.clear();
}

void PlaySimulationActionProxy::PlayCharacter(Match3CharacterAnim anim) const {
    if (CharacterAnimator) CharacterAnimator->PlayAnimation(anim);
}

void PlaySimulationActionProxy::SetCharacterIdle(Match3CharacterAnim anim) const {
    if (CharacterAnimator) CharacterAnimator->SetCurrentIdleAnim(anim);
}

void PlaySimulationActionProxy::LockCharacter(bool locked) const {
    if (CharacterAnimator) CharacterAnimator->Lock(locked);
}

// The log entry is written in either case; the level's rules hear of it only where the board has
// them.
void PlaySimulationActionProxy::ReportStuckEvent(const std::string& action) const {
    BDebug::LogError(LogCat::Match3, "The playback is stuck in {}", action);
    if (LevelRules) LevelRules->ReportStuckEvent(action);
}

}  // namespace QFN::Match3
