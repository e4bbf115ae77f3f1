/*
 * Warns what leaving the level will cost, and plays the loss before letting the player go. The
 * controller stores its arguments in Setup and hands them to the view in OnShow, so Setup has to
 * come first. Confirming locks the buttons, runs the counters and both progress bars down to zero,
 * and then calls the exit callback and closes. Going back reaches the controller through the
 * view's signal and ends in the back callback. Either path clears the other's callback, so at most
 * one of the two runs per Setup.
 */
#include "level/popups/GameEventLoseLevelWarning.h"

#include "board/render/LevelHolder.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IGameEventResourceManager.h"
#include "core/scene/NodeExtensions.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "liveops/daily/IDailyEventManager.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/ui/GameEventIcon.h"
#include "log/BDebug.h"
#include "ui/widgets/progress/ProgressBar.h"

namespace QFN {
namespace {

void Place(Node* node, Vec2 position) {
    if (node) node->SetPosition(position);
}

// Skips a missing text, since the index labels are optional in the template.
void SetText(Text* text, std::string_view value) {
    if (text) text->SetText(std::string(value));
}

}  // namespace

void GameEventLoseLevelWarningViewPresenter::Describe(TypeBuilder<GameEventLoseLevelWarningViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_backButton, _exitButton, _gameEventIcon, _countText, _dailyEventCountText, _outOfMovesState,
                _competitionProgressWarningText, _genericIcons, _gameEventScorePanel, _dailyEventScorePanel,
                _buttonsPanel, _gameEventTopIndexText, _gameEventTopIndexObject, _gameEventLayoutIndexText,
                _gameEventLayoutIndexObject, _dailyEventTopIndexText, _dailyEventTopIndexObject,
                _dailyEventLayoutIndexText, _dailyEventLayoutIndexObject, _gameEventTopIcon, _dailyEventTopIcon,
                _dailyEventProgressBar, _gameEventProgressBar, _hideIndexNumbersIfOnlyOneEventIsActive,
                _progressBarEaseFunction, _progressBarDuration, OnExitClick);
    // The parts listed here may be absent, so reach them through null-checked calls. Others, such
    // as the score panels, are dereferenced directly in Layout.
    type.Optional({"_outOfMovesState", "_genericIcons", "_gameEventTopIndexText", "_gameEventTopIndexObject",
                   "_gameEventLayoutIndexText", "_gameEventLayoutIndexObject", "_dailyEventTopIndexText",
                   "_dailyEventTopIndexObject", "_dailyEventLayoutIndexText", "_dailyEventLayoutIndexObject"});
    type.NeedsSounds({"LifeLost"});
}

void GameEventLoseLevelWarningViewPresenter::OnContextInitialized(IContext& context) {
    // Both game event managers may be missing, which SetupGameEventIcon checks. The daily manager
    // is injected instead, because Layout and OnExitClick use it without a check.
    _gameEventManager = context.TryResolve<IGameEventManager>();
    _gameEventResourceManager = context.TryResolve<IGameEventResourceManager>();
    context.Inject(_dailyEventManager);
    ReplaceOnClick(_exitButton, this, &GameEventLoseLevelWarningViewPresenter::OnExitClick);
    ReplaceOnClick(_backButton, this, [this] { BackClicked(); });
}

// Locks or unlocks the three buttons together, so that the countdown can be neither interrupted
// nor started a second time.
void GameEventLoseLevelWarningViewPresenter::SetInteractable(bool interactable) {
    for (Button* button : {CloseButton.Get(), _backButton.Get(), _exitButton.Get()})
        if (button) button->SetInteractable(interactable);
}

void GameEventLoseLevelWarningViewPresenter::Setup(int scoreWillBeLost, bool competitionProgressLost, bool isOutOfMoves,
                                                   bool isDailyEventStreakLevel, std::function<void()> onExitClick) {
    SetInteractable(true);
    _onExitClickEvent = std::move(onExitClick);
    SetActiveSafe(_outOfMovesState, isOutOfMoves);
    // The game event part is skipped when no score is at stake and the level belongs to the daily
    // streak. Otherwise a score of 30 reads "30", and a score of 0 reads "?".
    if (scoreWillBeLost > 0 || !isDailyEventStreakLevel) {
        SetText(_countText, scoreWillBeLost < 1 ? "?" : std::to_string(scoreWillBeLost));
        _gameEventScoreWillBeLost = scoreWillBeLost;
        SetupGameEventIcon();
    }
    Layout(scoreWillBeLost > 0, isDailyEventStreakLevel);
    SetActiveSafe(_competitionProgressWarningText, competitionProgressLost);
}

// The most pressing event gives the icon: the running one, else one just over, else any.
void GameEventLoseLevelWarningViewPresenter::SetupGameEventIcon() {
    if (!IsAlive()) return BDebug::LogError(LogCat::General, "Game Event Icon warning panel was destroyed.");
    if (!_gameEventManager || !_gameEventResourceManager) {
        BDebug::LogError(LogCat::General, "Game Event Icon warning panel is not initialized.");
        GetNode().SetActive(false);
        return;
    }
    // Gives the highest-priority event in one of the statuses, or null. The captured
    // initializer_list still points at the caller's array, so the predicate must not be kept
    // beyond this call.
    const auto withStatus = [this](std::initializer_list<GameEventStatus> statuses) {
        return _gameEventManager->GetHighestPriorityEvent(
            [statuses](GameEventBase& event) { return std::ranges::find(statuses, event.Status()) != statuses.end(); });
    };
    // Without a running event the warning stays up all the same: its losses are the level's, and hiding it would
    // leave the player before a window that cannot be seen.
    GameEventBase* gameEvent = withStatus({GameEventStatus::Active});
    if (!gameEvent) {
        BDebug::LogError(LogCat::General, "No active game event found");
        gameEvent = withStatus({GameEventStatus::Accomplished, GameEventStatus::Failed});
    }
    if (!gameEvent) {
        BDebug::LogError(LogCat::General, "No closed game event found");
        gameEvent = withStatus({GameEventStatus::None, GameEventStatus::Missing});
    }
    if (!gameEvent) {
        BDebug::LogError(LogCat::General, "No any game event found");
        // With no event at all, the picture is dropped and the generic icons get an empty uid.
        // Setup then still goes on to the layout.
        _gameEventIcon->sprite = nullptr;
        _gameEventIcon->SetEnabled(false);
        for (GameEventIcon* icon : _genericIcons)
            if (icon) icon->RefreshForGameEvent("");
        return;
    }
    auto sprite =
        _gameEventResourceManager->GetSprite(gameEvent->Uid(), gameEvent->GetScoreIconSpriteNameForCurrentMilestone());
    // Without a sprite the image is switched off, so it cannot go on showing the picture of an
    // earlier event.
    _gameEventIcon->SetEnabled(sprite != nullptr);
    if (sprite)
        _gameEventIcon->sprite = std::move(sprite);
    else
        BDebug::LogError(LogCat::General, "No any game event sprite found for event: {}", gameEvent->Uid());
    // The generic icons work from the uid, so they are refreshed even when no score sprite was
    // found.
    for (GameEventIcon* icon : _genericIcons)
        if (icon) icon->RefreshForGameEvent(gameEvent->Uid());
}

// The total is read anew on every call, so during the countdown just the first number falls: "2/5"
// ends as "0/5".
std::string GameEventLoseLevelWarningViewPresenter::DailyCount(int completed) const {
    const int total = _dailyEventManager->TotalLevelsCountInCurrentEvent();
    return fmt::format("{}/{}", completed, total);
}

void GameEventLoseLevelWarningViewPresenter::Layout(bool isGameEventScore, bool isDailyEventLevel) {
    const bool both = isGameEventScore && isDailyEventLevel;
    const float eventHeight = _gameEventScorePanel->Size().y;
    const float dailyHeight = _dailyEventScorePanel->Size().y;
    SetActiveSafe(_gameEventScorePanel, both || isGameEventScore);
    SetActiveSafe(_dailyEventScorePanel, both || !isGameEventScore);
    // With both losses the panels stack downwards from zero. For heights of 120 and 80, the daily
    // panel sits at -120 and the buttons at -200.
    if (both) {
        Place(_gameEventScorePanel, {0, 0});
        Place(_dailyEventScorePanel, {0, -eventHeight});
        Place(_buttonsPanel, {0, -(eventHeight + dailyHeight)});
    } else {
        // With a single panel, the buttons are offset by their own height and not by that of the
        // panel shown.
        Node* shown = isGameEventScore ? _gameEventScorePanel.Get() : _dailyEventScorePanel.Get();
        Place(shown, {0, 0});
        Place(_buttonsPanel, {0, -_buttonsPanel->Size().y});
    }

    SetActiveSafe(_gameEventTopIcon, both || isGameEventScore);
    SetActiveSafe(_dailyEventTopIcon, both || !isGameEventScore);
    Place(_gameEventTopIcon, {0, 0});
    // Beside the game event icon, the daily icon moves right by that icon's width, say to x = 60
    // for a width of 60. Alone it takes the place at zero.
    Place(_dailyEventTopIcon, {both ? _gameEventTopIcon->Size().x : 0, 0});

    // An empty number hides the label's node and leaves its text as it was.
    const auto index = [](Node* object, Text* text, std::optional<int> number) {
        SetActiveSafe(object, number.has_value());
        if (number) SetText(text, std::to_string(*number));
    };
    // Two events are numbered 1 and 2. A single one gets 1, unless the template asks for numbers
    // to be hidden in that case.
    std::optional<int> eventIndex, dailyIndex;
    if (both) {
        eventIndex = 1;
        dailyIndex = 2;
    } else if (!_hideIndexNumbersIfOnlyOneEventIsActive) {
        (isGameEventScore ? eventIndex : dailyIndex) = 1;
    }
    // The top icon and the panel of an event get the same number, which ties the two together for
    // the player.
    index(_gameEventTopIndexObject, _gameEventTopIndexText, eventIndex);
    index(_gameEventLayoutIndexObject, _gameEventLayoutIndexText, eventIndex);
    index(_dailyEventTopIndexObject, _dailyEventTopIndexText, dailyIndex);
    index(_dailyEventLayoutIndexObject, _dailyEventLayoutIndexText, dailyIndex);

    // The event bar starts full because it stands for the whole score at stake, which OnExitClick
    // then drains.
    if (isGameEventScore) _gameEventProgressBar->SetProgress(1);
    if (isDailyEventLevel) {
        const int completed = _dailyEventManager->CurrentCompletedLevelsCount();
        const int total = _dailyEventManager->TotalLevelsCountInCurrentEvent();
        SetText(_dailyEventCountText, DailyCount(completed));
        // The cast avoids integer division, so 2 of 5 levels gives 0.4. A total of zero shows an
        // empty bar instead of dividing by it.
        _dailyEventProgressBar->SetProgress(total > 0 ? static_cast<float>(completed) / total : 0);
    }
}

// Starts two text countdowns and two bar animations side by side, with the same duration. The exit
// waits for the bars; the texts do not hold it up.
void GameEventLoseLevelWarningViewPresenter::OnExitClick() {
    SetInteractable(false);
    AudioProxy::PlaySound("LifeLost");
    const int completed = _dailyEventManager->CurrentCompletedLevelsCount();
    StartRoutine(CountDown(_dailyEventCountText, completed, 0, [this](int value) { return DailyCount(value); }));
    StartRoutine(CountDown(_countText, _gameEventScoreWillBeLost, 0, [](int value) { return std::to_string(value); }));
    // The callback is copied into both animations, so the counter has to be shared: the first bar
    // to finish takes it from 2 to 1 and returns, the second reaches 0 and goes on. Both bars are
    // animated even when one panel is hidden, because both must report.
    auto bars = std::make_shared<int>(2);
    const auto barDone = [this, bars](float) {
        if (--*bars > 0) return;
        SetInteractable(true);
        // The callback is emptied before it runs, so it cannot run twice. It also comes before the
        // close: the controller's OnExit drops the back callback, and closing afterwards does not
        // count as turning back.
        if (auto onExit = std::exchange(_onExitClickEvent, nullptr)) onExit();
        TriggerOnCloseClicked();
    };
    _dailyEventProgressBar->AnimateProgressTo(0, _progressBarDuration, _progressBarEaseFunction, barDone);
    _gameEventProgressBar->AnimateProgressTo(0, _progressBarDuration, _progressBarEaseFunction, barDone);
}

// The parameters are taken by value because the coroutine goes on using them after the caller has
// returned.
Routine GameEventLoseLevelWarningViewPresenter::CountDown(Ref<Text> text, int from, int to,
                                                          std::function<std::string(int)> format) {
    const double start = Time::Now();
    const double duration = _progressBarDuration;
    // The text is tested again after each wait, as it may be gone by the next frame. A duration of
    // zero skips the loop and goes straight to the final value.
    while (text && Time::Now() < start + duration) {
        // Counting from 10 to 0, a quarter of the way through gives 0 - 0.75 * (0 - 10) = 7.5,
        // shown as 8. At three quarters, 2.5 is shown as 2.
        const double shown = to - (1 - (Time::Now() - start) / duration) * (to - from);
        text->SetText(format(static_cast<int>(std::nearbyint(shown))));
        co_await NextFrame();
    }
    // The last frame inside the loop can fall short of the end, so the exact final value is
    // written here.
    if (text) text->SetText(format(to));
}

void GameEventLoseLevelWarningController::Setup(int scoreWillBeLost, bool competitionProgressLost, bool isOutOfMoves,
                                                bool isDailyEventStreakLevel, std::function<void()> onExitClick,
                                                std::function<void()> onBackClick) {
    _scoreWillBeLost = scoreWillBeLost;
    _competitionProgressLost = competitionProgressLost;
    _isOutOfMoves = isOutOfMoves;
    _isDailyEventStreakLevel = isDailyEventStreakLevel;
    _onExit = std::move(onExitClick);
    _onBack = std::move(onBackClick);
}

void GameEventLoseLevelWarningController::OnShow() {
    View->Setup(_scoreWillBeLost, _competitionProgressLost, _isOutOfMoves, _isDailyEventStreakLevel,
                Bind(this, &GameEventLoseLevelWarningController::OnExit));
    // Removing before adding leaves one subscription however often the modal is shown; otherwise
    // one click would be handled several times.
    View->BackClicked.Remove(this, &GameEventLoseLevelWarningController::OnCloseButton);
    View->BackClicked.Add(this, &GameEventLoseLevelWarningController::OnCloseButton);
}

void GameEventLoseLevelWarningController::OnCloseButton() {
    // The callback is moved out before the base class closes the modal and runs last, so it may
    // call Setup again without its new callbacks being cleared here.
    const auto back = std::exchange(_onBack, nullptr);
    _onExit = nullptr;
    BaseModalsController::OnCloseButton();
    if (back) back();
}

// Does not close the modal itself: the view triggers the close once this returns.
void GameEventLoseLevelWarningController::OnExit() {
    const auto exit = std::exchange(_onExit, nullptr);
    // Cleared before the exit callback runs, so the close that follows finds no back callback to
    // call.
    _onBack = nullptr;
    if (exit) exit();
}

}  // namespace QFN
