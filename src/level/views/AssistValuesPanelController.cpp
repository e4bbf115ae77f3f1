/*
 * Turns each AssistParamsUpdated event into two texts, the assist line and the goal progress.
 * InitializeByContext subscribes in a debug build; the event handler then takes the target win
 * rate and the cooldown from the game controller and hands them to DescribeAssist, which only
 * formats. Without a dispatcher no text is written, and without a controller the assist line is
 * still written, with defaults.
 */
#include "level/views/AssistValuesPanelController.h"

#include <cmath>

#include "account/level/Level.h"
#include "base/Log.h"
#include "base/Strings.h"
#include "core/AppDefinesConverter.h"
#include "core/events/IEventDispatcher.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "level/AssistSystem.h"
#include "level/GameController.h"
#include "match3/assist/AssistState.h"

namespace QFN {

void AssistValuesPanelController::Describe(TypeBuilder<AssistValuesPanelController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_assistEfficiencyText, _assitGoals, _loggerCanvas, _loggerBackgroundImage, _loggerToggleButton,
                LoggerToggleButtonHandler);
    // The toggle handler checks the canvas and the background for null. The two texts are used
    // unchecked, so they stay required.
    type.Optional({"_loggerCanvas", "_loggerBackgroundImage", "_loggerToggleButton"});
}

void AssistValuesPanelController::InitializeByContext(IContext& context) {
    if (!AppDefinesConverter::QfnDebug) {
        SetActive(false);
        return;
    }
    SetActive(true);
    _gameController = context.TryResolve<GameController>().Get();
    _eventDispatcher = context.TryResolve<IEventDispatcher>();
    if (!_eventDispatcher) return;
    // Removing first keeps a second initialization on the same dispatcher from leaving two
    // listeners.
    _eventDispatcher->RemoveListener(this, &AssistValuesPanelController::OnAssistParamsUpdated);
    _eventDispatcher->AddListener(this, &AssistValuesPanelController::OnAssistParamsUpdated);
}

// Runs on release from the context and again on destruction; dropping the dispatcher makes the
// second call do nothing.
void AssistValuesPanelController::Unsubscribe() {
    if (!_eventDispatcher) return;
    _eventDispatcher->RemoveListener(this, &AssistValuesPanelController::OnAssistParamsUpdated);
    _eventDispatcher = {};
}

std::string AssistValuesPanelController::DescribeAssist(const Match3::AssistParams& params, int targetWinRate,
                                                        bool inCoolDown) {
    using Match3::AssistMode;
    // With a target of 45, for example, this gives "AIM= 45%, WIN, CD=False DIFF=0.25". Constants
    // is dereferenced unchecked, so it must be set.
    if (params.Constants->NewAssist.Enabled)
        return fmt::format("AIM= {}%, {}, CD={} DIFF={:.2f}", targetWinRate,
                           params.Aim.AimAtWinningLevel ? "WIN" : "LOSE", inCoolDown ? "True" : "False",
                           params.WinLossValueDiff());
    std::string mode;
    switch (params.AssistMode) {
        case AssistMode::RestFromHard: mode = "HARD REST"; break;
        case AssistMode::Hard: mode = "HARD RESIST"; break;
        case AssistMode::Balancing: {
            // The sign becomes the word and the size the percentage: -0.256 gives "26% RESIST".
            // Zero counts as RESIST.
            const auto percent = static_cast<int>(std::nearbyint(std::abs(params.AssistValue) * 100.f));
            mode = fmt::format("{}% {}", percent, params.AssistValue > 0 ? "ASSIST" : "RESIST");
            break;
        }
        default: mode = ToUpper(ToString(params.AssistMode));
    }
    return fmt::format("MODE={} WV={:.2f} LV={:.2f}", mode, params.WinValue, params.LossValue);
}

void AssistValuesPanelController::OnAssistParamsUpdated(const AssistParamsUpdated& event) {
    const Match3::AssistParams& params = event.Data.AssistParams;
    int targetWinRate = 0;
    bool inCoolDown = false;
    if (_gameController && _gameController->HasLevel()) {
        const Level& level = _gameController->Level();
        const int stage = static_cast<int>(level.Stage());
        // Stage 0 takes the first rate, stage 1 the T2 rate, and any other stage the T3 rate.
        targetWinRate = stage == 0 ? level.TargetWinRate : stage == 1 ? level.TargetWinRateT2 : level.TargetWinRateT3;
        inCoolDown = _gameController->Attempt().Assist.IsInGridHelpCoolDown(params);
    }
    _assistEfficiencyText->SetText(DescribeAssist(params, targetWinRate, inCoolDown));
    const auto& progress = event.Data.Progress;
    // An event without progress clears the text, so that no old count stays on screen.
    _assitGoals->SetText(progress ? progress->Achieved.ToProgressString(progress->Original) : "");
}

void AssistValuesPanelController::LoggerToggleButtonHandler() {
    // The parts add up instead of replacing each other: taps from 0 give 1, 2, 3 and 0 again, and
    // at 2 the text and the canvas are on while the background is still off.
    _displayMode = (_displayMode + 1) % 4;
    _assistEfficiencyText->GetNode().SetActive(_displayMode >= 1);
    if (_loggerCanvas) _loggerCanvas->SetActive(_displayMode >= 2);
    if (_loggerBackgroundImage) _loggerBackgroundImage->GetNode().SetActive(_displayMode >= 3);
}

}  // namespace QFN
