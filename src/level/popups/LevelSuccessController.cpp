/*
 * Collects the results of a won level into one LevelSuccessData for the view and chooses the
 * screen that follows. Setup reads the level, event and race at once but hands the data over only
 * when the view is ready. The exit button hides the pop-up and opens the next screen, while a
 * request for the vadu modal is only noted and carried out in OnPostHide.
 */
#include "level/popups/LevelSuccessController.h"

#include "account/level/Level.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IGameEventResourceManager.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/IGameEventMatch3Manager.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "liveops/races/IRaceEventMatch3Manager.h"
#include "match3/model/Grid.h"
#include "net/NetworkStatusManager.h"
#include "social/stealing/StealingManager.h"
#include "ui/framework/screens/IScreensBuilder.h"

namespace QFN {

void LevelSuccessController::OnInitializeByContext(IContext& context) {
    context.Inject(_screensBuilder, _networkStatus);
    // These three may be absent from the context, so their uses below test them for null.
    _gameEventResourceManager = context.TryResolve<IGameEventResourceManager>();
    _gameEventManager = context.TryResolve<IGameEventManager>();
    _stealingManager = context.TryResolve<StealingManager>();
}

void LevelSuccessController::Setup(const Level& level, int score, Stage initialStage, bool wasStealingEnabled,
                                   std::shared_ptr<IGameEventMatch3Manager> gameEventBridge,
                                   const IRaceEventMatch3Manager* race,
                                   std::shared_ptr<IMatch3ReplayRecordingController> replay, ViewAction onShow,
                                   ViewAction onHide) {
    _gameEventMatch3Manager = std::move(gameEventBridge);
    _onShow = std::move(onShow);
    _onHide = std::move(onHide);
    LevelSuccessData data{.LevelUid = level.LevelUid(),
                          .LocationUid = std::string(level.Config().LocationUid()),
                          .LevelName = level.LevelName,
                          .StageCurrency = level.GetStageCurrency(),
                          .Rewards = level.RewardsDictionary,
                          .Score = score,
                          .InitialStage = initialStage,
                          .WasStealingEnabled = wasStealingEnabled,
                          .Config = level.Config(),
                          .Replay = std::move(replay)};
    // The board is cloned only when the config's visitor tile state is at least 1; otherwise Board
    // stays empty, and the view's test for a visitor icon gets null.
    if (level.Grid && level.Config().VisitorTileState() >= 1)
        data.Board = std::make_shared<const Match3::Grid>(level.Grid->Clone());
    const GameEventBase* gameEvent = _gameEventMatch3Manager ? _gameEventMatch3Manager->ActiveGameEvent() : nullptr;
    // With a score of 0 or no resource manager the event's fields are not filled, and the view's
    // reward list then has no entry for them.
    if (gameEvent && _gameEventMatch3Manager->LastCollectedScores() > 0 && _gameEventResourceManager) {
        data.GameEventScore = _gameEventMatch3Manager->LastCollectedScores();
        data.GameEventScoreSprite = _gameEventResourceManager->GetSprite(
            gameEvent->Uid(), gameEvent->GetScoreIconSpriteNameForLastAddedScore());
    }
    if (race && race->IsCollectEvent() && race->GetScore() != 0 && _gameEventResourceManager) {
        data.RaceScore = race->GetScore();
        data.RaceScoreSprite = _gameEventResourceManager->GetSprite(race->GetEventUid(), "score_icon_outline");
    }
    // The data moves into the closure, since the call may run after Setup has returned; race is
    // not kept, so what is needed from it has been read by now.
    DoWhenReady([this, data = std::move(data)] { View->Setup(data); });
}

void LevelSuccessController::PlayOpenningSound() { AudioProxy::PlaySound("LevelSuccessPopupAppearing"); }

void LevelSuccessController::OnShow() {
    if (_onShow) _onShow(View->GetNode());
    View->OnExitButtonClicked.Remove(this, &LevelSuccessController::OnGoButtonClicked);
    View->OnExitButtonClicked.Add(this, &LevelSuccessController::OnGoButtonClicked);
    View->OnShowVaduEvent.Remove(this, &LevelSuccessController::OnShowVadu);
    View->OnShowVaduEvent.Add(this, &LevelSuccessController::OnShowVadu);
}

void LevelSuccessController::OnHide() {
    if (_onHide) _onHide(View->GetNode());
    View->OnExitButtonClicked.Remove(this, &LevelSuccessController::OnGoButtonClicked);
    // The owner's actions serve one showing; the next Setup must pass them again.
    _onShow = _onHide = nullptr;
}

void LevelSuccessController::OnPostHide() {
    // The flag set by the view's event is spent here and reset, so the next win does not open the
    // modal again by itself.
    if (_showVaduOnHide && _stealingManager) _stealingManager->TryShowSendVaduModal();
    _showVaduOnHide = false;
    View->OnShowVaduEvent.Remove(this, &LevelSuccessController::OnShowVadu);
}

// A round goes back to the side map of the event that it was played for, while that event runs; the mayor's screen
// has one event at a time.
void LevelSuccessController::OnGoButtonClicked() {
    HideModal();
    GameEventBase* levelEvent = _gameEventMatch3Manager ? _gameEventMatch3Manager->ActiveGameEvent() : nullptr;
    if (auto* competition = dynamic_cast<CompetitionGameEvent*>(levelEvent)) {
        // Runs before the status is read below, so a change that it makes to the event also
        // decides the next screen.
        competition->TryCompleteRelativeEvent();
        competition->TryProcessSpecialEvent();
    }
    ScreenType next = ScreenType::MapScreen;
    const ScreenType screen = _screensBuilder->CurrenScreenType();
    const bool online = _networkStatus->IsNetworkReachable();
    if (screen == ScreenType::SideMapLevelScreen) {
        // From a side map level with an active event the way leads to the side map; offline, or
        // with the event not active, next stays MapScreen.
        if (online && levelEvent && levelEvent->Status() == GameEventStatus::Active) next = ScreenType::SideMapScreen;
    } else if (screen == ScreenType::MayorLevelScreen && online && _gameEventManager) {
        const GameEventBase* sideMapEvent = _gameEventManager->GetCurrentSideMapEvent();
        if (sideMapEvent && sideMapEvent->Status() == GameEventStatus::Active) next = ScreenType::MayorScreen;
    }
    _screensBuilder->ShowScreen(next);
}

}  // namespace QFN
