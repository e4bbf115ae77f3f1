#include "level/popups/LevelSuccessController.h"

#include "account/level/Level.h"
#include "core/audio/AudioProxy.h"
#include "match3/model/Grid.h"
#include "ui/framework/screens/IScreensBuilder.h"

namespace QFN {

void LevelSuccessController::OnInitializeByContext(IContext& context) { context.Inject(_screensBuilder); }

void LevelSuccessController::Setup(const Level& level, int score, Stage initialStage, bool wasStealingEnabled) {
    // TODO(IGameEventMatch3Manager): keep the level's event bridge, for the rewards and the competition on the way out
    LevelSuccessData data{.LevelUid = level.LevelUid(),
                          .LocationUid = std::string(level.Config().LocationUid()),
                          .LevelName = level.LevelName,
                          .StageCurrency = level.GetStageCurrency(),
                          .Rewards = level.RewardsDictionary,
                          .Score = score,
                          .InitialStage = initialStage,
                          .WasStealingEnabled = wasStealingEnabled,
                          .Config = level.Config()};
    if (level.Grid && level.Config().VisitorTileState() >= 1)
        data.Board = std::make_shared<const Match3::Grid>(level.Grid->Clone());
    DoWhenReady([this, data = std::move(data)] { View->Setup(data); });
}

void LevelSuccessController::PlayOpenningSound() { AudioProxy::PlaySound("LevelSuccessPopupAppearing"); }

void LevelSuccessController::OnShow() {
    View->OnExitButtonClicked.Remove(this, &LevelSuccessController::OnGoButtonClicked);
    View->OnExitButtonClicked.Add(this, &LevelSuccessController::OnGoButtonClicked);
    View->OnShowVaduEvent.Remove(this, &LevelSuccessController::OnShowVadu);
    View->OnShowVaduEvent.Add(this, &LevelSuccessController::OnShowVadu);
}

void LevelSuccessController::OnHide() {
    View->OnExitButtonClicked.Remove(this, &LevelSuccessController::OnGoButtonClicked);
}

void LevelSuccessController::OnPostHide() {
    // TODO(StealingManager): TryShowSendVaduModal when the mascot was sent
    _showVaduOnHide = false;
    View->OnShowVaduEvent.Remove(this, &LevelSuccessController::OnShowVadu);
}

void LevelSuccessController::OnGoButtonClicked() {
    HideModal();
    // TODO(IGameEventMatch3Manager): for a competition event, TryToCompleteRelativeEvent and ProcessSpecialEvent
    // TODO(IGameEventManager): online, back to the side map from its level screen while its event is Active, and to the
    // mayor's screen from its level screen while the current side-map event is
    const ScreenType next = ScreenType::MapScreen;
    _screensBuilder->ShowScreen(next);
}

}  // namespace QFN
