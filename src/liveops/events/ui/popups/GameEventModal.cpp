/*
 * Shows a completion event as a modal with a jigsaw picture, a progress bar and one action button
 * that depends on the event's state. The controller's Setup turns the event into a view model, and
 * its OnShow passes that to the view's Refresh. Refresh draws the pieces already known and hides
 * the buttons if new ones are to be uncovered; OnShowAnimationFinished then animates those, and
 * JigsawAnimationEnded brings the buttons back. Presses return to the controller as events, and
 * OnPostHide reports to the opener and claims the rewards of a failed event.
 */
#include "liveops/events/ui/popups/GameEventModal.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IEventDispatcher.h"
#include "core/events/IGameEventResourceManager.h"
#include "core/localization/ILocalizationManager.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "hud/IPoiScreenOpenings.h"
#include "liveops/events/CompletionGameEvent.h"
#include "liveops/events/GameEventSettings.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/ui/InfoBubbles.h"
#include "liveops/events/ui/Jigsaw.h"
#include "log/BDebug.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/widgets/progress/ProgressBar.h"
#include "ui/widgets/text/AnimatableNumberText.h"
#include "ui/widgets/timers/ClockCountdownText.h"

namespace QFN {
namespace {

// Takes the first list by value, so the event's own lists are not changed by the join.
std::vector<PBConfig::Point> Joined(std::vector<PBConfig::Point> first, const std::vector<PBConfig::Point>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Accepts an unset button and does nothing for it.
void SetButtonShown(const Ref<Button>& button, bool shown) {
    if (button) button->GetNode().SetActive(shown);
}

}  // namespace

// The view model

GameEventViewModel GameEventViewModel::CreateViewModel(GameEventOpeningReason reason, CompletionGameEvent& gameEvent) {
    GameEventViewModel model;
    model.GameEventUid = gameEvent.Uid();
    model.GenericCharacterSpriteName = gameEvent.CharacterSpriteName();
    model.NameText = gameEvent.NameText();
    model.DescriptionText = gameEvent.DescriptionText();
    if (const auto reward = gameEvent.GetWinReward())
        for (const auto& [uid, amount] : *reward) model.Rewards[uid] = amount;

    // Status is read once and used twice: it decides here whether new pieces are animated, and
    // further down which view mode and long text are used.
    const GameEventStatus status = gameEvent.Status();
    const CompletionGameEvent::JigsawCoordState coords = gameEvent.GetJigsawCoordState();
    // Splits pieces into those drawn at once and those uncovered by animation. With 4 previous and
    // 2 current pieces a running event draws 4 and animates 2, while a failed one draws all 6 with
    // no animation.
    const auto animated = [&] {
        if (status == GameEventStatus::Failed) {
            model.CoordsToInstantShow = Joined(coords.Previous, coords.Current);
        } else {
            model.CoordsToInstantShow = coords.Previous;
            model.CoordsToAnimateShowing = coords.Current;
        }
    };
    // Opening by hand animates only while the event still waits to be notified; otherwise the
    // player would see the same pieces uncovered again on every visit. An unknown reason is logged
    // and leaves both lists empty.
    switch (reason) {
        case GameEventOpeningReason::AutoOpen: animated(); break;
        case GameEventOpeningReason::ManualOpen:
            if (gameEvent.WaitingToBeNotified())
                animated();
            else
                model.CoordsToInstantShow = Joined(coords.Previous, coords.Current);
            break;
        default: BDebug::LogError(LogCat::General, "Unknown game event modal opening reason {}", ToString(reason));
    }

    model.TotalJigsawPieces = gameEvent.JigsawPiecesCount();
    model.ScoreGoal = gameEvent.ScoreGoal();
    model.CurScoreDeltaToShow = gameEvent.LastAddedScoreDelta();
    // The score before the last gain. A current score of 130 with a last gain of 30 gives 100
    // here, and Refresh adds the two again to get 130.
    model.CurScoreToSet = gameEvent.CurrentScore() - model.CurScoreDeltaToShow;
    model.TimeLeftGetter = GameEventUtils::CountdownOf(gameEvent);

    // Picks the mode and its matching text. Both accomplished states mark the whole picture as
    // opened. Another status is logged, and the model keeps its default mode and an unset long
    // text.
    switch (status) {
        case GameEventStatus::Active:
            model.ViewMode = GameEventViewMode::Active;
            model.LongText = gameEvent.DetailsText();
            break;
        case GameEventStatus::Accomplished:
            model.ViewMode = GameEventViewMode::WanderfeedInvite;
            model.LongText = gameEvent.WanderfeedInvitationMessageText();
            model.AreAllJigsawsOpened = true;
            break;
        case GameEventStatus::Failed:
            model.ViewMode = GameEventViewMode::Failure;
            model.LongText = gameEvent.FailureMessageText();
            break;
        case GameEventStatus::AccomplishedWanderfeedViewed:
            model.ViewMode = GameEventViewMode::Success;
            model.LongText = gameEvent.VictoryMessageText();
            model.AreAllJigsawsOpened = true;
            break;
        default: BDebug::LogError(LogCat::General, "Can not show game event modal for status {}", ToString(status));
    }
    return model;
}

// The view

void GameEventViewPresenter::Describe(TypeBuilder<GameEventViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_backgroundButton, _okayButton, _wanderfeedButton, _collectButton, _rewardBubbleButton, _nameText,
                _descriptionText, _longText, _topText, _failureText, _congratulationTitle, _rewardBubbleAnchor,
                _jigsawView, _progressBar, _piecesCounter, _scoreTypeImage, _countdown, _barFillAnimator, _rewardBubble,
                _barAnimationSpeed, _barEase, _scoreCountText, OnShowAnimationFinished);
    // Matches the null checks in the view: these three members may be unset, and the code that
    // uses them tests first.
    type.Optional({"_backgroundButton", "_barFillAnimator", "_scoreCountText"});
    type.NeedsTriggers("_barFillAnimator", {"Reward"});
    type.NeedsSounds({"GenericButtonTap", "GameEventProgressBar"});
    type.NeedsTexts({TOP_TEXT_LOC, TIME_IS_OVER_LOC});
}

void GameEventViewPresenter::OnContextInitialized(IContext& context) {
    _resourceManager = context.Link<IGameEventResourceManager>();
    _eventDispatcher = context.Link<IEventDispatcher>();
    _jigsawView->Init(_resourceManager, _eventDispatcher);
    // Refresh may replace these sprites with the event's own, so the original set is saved here,
    // before the first showing, and OnHide puts it back.
    _defaultSprites = _longText->sprites;
    _rewardBubble->InitWithContext(context);
    ReplaceOnClick(_okayButton, this, &GameEventViewPresenter::OnOkayButton);
    ReplaceOnClick(_wanderfeedButton, this, &GameEventViewPresenter::OnWanderfeedButton);
    ReplaceOnClick(_collectButton, this, &GameEventViewPresenter::OnCollectButton);
    ReplaceOnClick(_rewardBubbleButton, this, &GameEventViewPresenter::OnRewardBubbleButton);
    if (_backgroundButton) ReplaceOnClick(_backgroundButton, this, [this] { HideFromCloseButton(); });
}

// Buttons that are hidden while pieces are uncovered. The background button is not among them,
// since it stays visible and only stops taking input. Entries may be null.
std::vector<Ref<Button>> GameEventViewPresenter::AnimatedButtons() const {
    return {_okayButton, _wanderfeedButton, _collectButton, CloseButton};
}

void GameEventViewPresenter::Refresh(const GameEventViewModel& viewModel) {
    // Stored first because SetInstantProgress reads the piece total from _viewModel and not from
    // the argument.
    _viewModel = viewModel;
    // A separate copy for the reward bubble, which therefore does not depend on _viewModel; OnHide
    // resets that one.
    _rewards = viewModel.Rewards;
    const GameEventViewMode mode = viewModel.ViewMode;
    // The mode shows one of the three action buttons: okay for a running or failed event, the
    // invitation once it is accomplished, collect after that.
    SetButtonShown(_okayButton, mode == GameEventViewMode::Active || mode == GameEventViewMode::Failure);
    SetButtonShown(_wanderfeedButton, mode == GameEventViewMode::WanderfeedInvite);
    SetButtonShown(_collectButton, mode == GameEventViewMode::Success);

    _nameText->SetText(viewModel.NameText);
    _descriptionText->SetText(viewModel.DescriptionText);
    // The body shows the event's own inline sprites; an event without a set of its own shows its score icon as
    // <sprite=0>.
    if (const auto inline_ = _resourceManager ? _resourceManager->GetGenericAsset<TextSpriteAsset>(
                                                    viewModel.GameEventUid, "sprite_asset")
                                              : nullptr)
        _longText->sprites = inline_->sprites;
    else if (const auto icon =
                 _resourceManager ? _resourceManager->GetSprite(viewModel.GameEventUid, "score_icon") : nullptr)
        _longText->sprites = {Asset<Sprite>(icon)};
    _longText->SetText(viewModel.LongText);
    _failureText->SetActive(mode == GameEventViewMode::Failure);

    _jigsawView->Refresh(viewModel);
    SetInstantProgress(static_cast<int>(viewModel.CoordsToInstantShow.size()));
    // The bar counts pieces and the map's button the score towards the next one: the score's icon carries that count
    // here too, so that the two read as what they are.
    if (_scoreCountText) {
        // Score needed for one piece of progress. With a goal of 500 and 5 milestones it would be
        // 100, so a score of 230 reads "30 / 100" and exactly 200 reads "0 / 100". A goal below
        // the milestone count divides to 0, and the length > 0 test then keeps the modulo from
        // dividing by zero.
        const int length = viewModel.ScoreGoal / CompletionGameEvent::MilestonesCountConst;
        const int score = viewModel.CurScoreToSet + viewModel.CurScoreDeltaToShow;
        const bool counting = mode == GameEventViewMode::Active && length > 0 && score < viewModel.ScoreGoal;
        _scoreCountText->GetNode().SetActive(counting);
        if (counting) _scoreCountText->SetText(fmt::format("{} / {}", score % length, length));
    }
    if (_resourceManager)
        _scoreTypeImage->sprite = _resourceManager->GetSprite(viewModel.GameEventUid, "score_icon_outline");
    _countdown->Init(*Localization, this, viewModel.TimeLeftGetter);
    _rewardBubbleButton->SetInteractable(true);

    // Outside failure, the top text shows how many pieces are left and disappears at 0. The
    // congratulation needs both no pieces left and a winning mode, so a running event with none
    // left shows neither.
    const int left = viewModel.JigsawLeft();
    if (mode == GameEventViewMode::Failure) {
        _topText->GetNode().SetActive(true);
        _topText->SetText(Localization->getLocalizedText(TIME_IS_OVER_LOC));
        _congratulationTitle->SetActive(false);
    } else {
        _congratulationTitle->SetActive(
            left < 1 && (mode == GameEventViewMode::Success || mode == GameEventViewMode::WanderfeedInvite));
        _topText->GetNode().SetActive(left > 0);
        if (left > 0) _topText->SetText(Localization->getLocalizedTextWithArgs(TOP_TEXT_LOC, left));
    }

    // Has to come after the mode has set the action buttons, because the active states saved here
    // are the ones OnJigsawAnimationEnded restores. A button that the mode hid is saved as hidden
    // and stays so.
    _buttonStates.clear();
    if (!viewModel.CoordsToAnimateShowing.empty()) {
        for (const Ref<Button>& button : AnimatedButtons()) {
            if (!button) continue;
            _buttonStates.emplace_back(button, button->GetNode().IsActive());
            button->GetNode().SetActive(false);
        }
        if (_backgroundButton) _backgroundButton->SetInteractable(false);
    }
}

// The bar, its count, the picture and the title count one thing: the pieces uncovered of all the picture's pieces.
void GameEventViewPresenter::SetInstantProgress(int instantPieces) {
    // At least 1, so an event without pieces does not divide by zero. With 9 pieces and 6
    // uncovered the bar stands at about 0.67 and the counter at 6.
    const int total = std::max(_viewModel->TotalJigsawPieces, 1);
    const float fill = static_cast<float>(instantPieces) / total;
    _progressBar->SetProgress(fill);
    _piecesCounter->SetMaxScore(total);
    _piecesCounter->SetScoreInstant(instantPieces);
    // No animation runs here to report a full bar, so the handler is called directly.
    if (fill >= 1) OnBarFilled(fill);
}

// Also the callback of the animated bar, which can stop short of the end. At 7 of 9 pieces the
// fill is below 1 and nothing happens.
void GameEventViewPresenter::OnBarFilled(float fill) {
    if (fill < 1) return;
    if (_barFillAnimator) _barFillAnimator->SetTrigger("Reward");
    HideRewardBubble();
}

void GameEventViewPresenter::HideRewardBubble() {
    _rewardBubbleButton->SetInteractable(false);
    _rewardBubble->HideRewardInfo();
}

void GameEventViewPresenter::OnShowAnimationFinished() {
    // OnHide resets the view model, so a show animation that finishes after hiding starts nothing.
    if (!_viewModel) return;
    AnimateProgress();
    // Called even when there are no new pieces, since the flag for a fully opened picture is
    // passed here too.
    _jigsawView->Animate(_viewModel->CoordsToAnimateShowing, _viewModel->AreAllJigsawsOpened);
}

// Moves the bar and the counter from the pieces already drawn to the new total. With 9 pieces, 4
// drawn and 2 new, the bar goes from 0.44 to 0.67 and the counter from 4 to 6.
void GameEventViewPresenter::AnimateProgress() {
    int animated = static_cast<int>(_viewModel->CoordsToAnimateShowing.size());
    if (animated <= 0) return;
    const int total = std::max(_viewModel->TotalJigsawPieces, 1);
    animated = std::min(animated, total);
    const int previous = static_cast<int>(_viewModel->CoordsToInstantShow.size());
    // The time grows with the share of the bar being filled, so the pace is the same for one piece
    // or many. Two of 9 pieces at a speed of 0.5 take about 0.44. The counter gets the same
    // duration so that both end together.
    const float duration = (static_cast<float>(animated) / total) / _barAnimationSpeed;
    _piecesCounter->SetMaxScore(total);
    _progressBar->AnimateProgressTo(static_cast<float>(animated + previous) / total, duration, _barEase,
                                    Bind(this, &GameEventViewPresenter::OnBarFilled));
    _piecesCounter->SetScoreAnimated(previous, previous + animated, duration);
    AudioProxy::PlaySound("GameEventProgressBar");
}

void GameEventViewPresenter::OnShow() {
    // Removed before it is added, so showing the view twice in a row still leaves one listener.
    _eventDispatcher->RemoveListener(this, &GameEventViewPresenter::OnJigsawAnimationEnded);
    _eventDispatcher->AddListener(this, &GameEventViewPresenter::OnJigsawAnimationEnded);
}

// Gives the buttons back as Refresh saved them. Clearing the list afterwards keeps a second event
// from applying old states again.
void GameEventViewPresenter::OnJigsawAnimationEnded(const JigsawAnimationEnded&) {
    for (const auto& [button, shown] : _buttonStates)
        if (button) button->GetNode().SetActive(shown);
    if (_backgroundButton) _backgroundButton->SetInteractable(true);
    _buttonStates.clear();
}

// Undoes what Refresh and the animations set up: the countdown and the counter stop, the text gets
// its default sprites back, and the event's icon and pieces are let go. Resetting the view model
// marks the view as having nothing to show.
void GameEventViewPresenter::OnHide() {
    if (_eventDispatcher) _eventDispatcher->RemoveListener(this, &GameEventViewPresenter::OnJigsawAnimationEnded);
    HideRewardBubble();
    _countdown->Uninit();
    _longText->sprites = _defaultSprites;
    _scoreTypeImage->sprite = nullptr;
    _jigsawView->Clean();
    _progressBar->Clean();
    _piecesCounter->KillIfNeeded();
    _viewModel.reset();
}

// The three action buttons only play a sound and raise an event; what a press means is decided by
// the controller.
void GameEventViewPresenter::OnOkayButton() {
    AudioProxy::PlaySound("GenericButtonTap");
    OkayButtonPressedEvent();
}

void GameEventViewPresenter::OnWanderfeedButton() {
    AudioProxy::PlaySound("GenericButtonTap");
    WanderfeedButtonPressedEvent();
}

void GameEventViewPresenter::OnCollectButton() {
    AudioProxy::PlaySound("GenericButtonTap");
    CollectButtonPressedEvent();
}

// Handled inside the view without the controller, because it changes nothing but the bubble.
void GameEventViewPresenter::OnRewardBubbleButton() {
    AudioProxy::PlaySound("GenericButtonTap");
    _rewardBubble->ShowHideRewardButtonPressed(_rewards, _rewardBubbleAnchor->WorldPosition());
}

// The controller

void GameEventModalController::OnInitializeByContext(IContext& context) {
    context.Inject(_gameEventManager, _playerManager);
    _poiOpenings = context.Link<IPoiScreenOpenings>();
}

CompletionGameEvent* GameEventModalController::Event() const { return EventAs<CompletionGameEvent>(); }

// Keeps the uid and not a pointer to the event, so the handlers look the event up again and test
// for null. An event of another type is logged and leaves an empty view model, but the uid and the
// callback are already stored, so closing still reports back.
void GameEventModalController::Setup(GameEventOpeningReason reason, GameEventBase& gameEvent,
                                     CloseCallback closeCallback) {
    _eventUid = gameEvent.Uid();
    _closeCallback = std::move(closeCallback);
    auto* completion = dynamic_cast<CompletionGameEvent*>(&gameEvent);
    if (!completion) {
        BDebug::LogError(LogCat::General, "Game event {} is no completion event", _eventUid);
        _viewModel = {};
        _failure = false;
        return;
    }
    _viewModel = GameEventViewModel::CreateViewModel(reason, *completion);
    _failure = _viewModel.ViewMode == GameEventViewMode::Failure;
}

void GameEventModalController::PlayOpenningSound() { AudioProxy::PlaySound("GameEventModalOpenning"); }

void GameEventModalController::OnShow() {
    View->Refresh(_viewModel);
    // Reset on each showing so that a value from the last opening cannot reach the close callback
    // in OnPostHide.
    _go = false;
    if (_playerManager->HasPlayer()) _playerManager->Player().MarkAsVisited(ModalsType::GameEvent);
    // Handlers left from an earlier showing come off first; a doubled one would run its action
    // twice for one press.
    Unsubscribe();
    View->OkayButtonPressedEvent.Add(this, &GameEventModalController::OkayButtonHandler);
    View->WanderfeedButtonPressedEvent.Add(this, &GameEventModalController::WanderfeedButtonHandler);
    View->CollectButtonPressedEvent.Add(this, &GameEventModalController::CollectButtonHandler);
}

void GameEventModalController::Unsubscribe() {
    if (!View) return;
    View->OkayButtonPressedEvent.Remove(this, &GameEventModalController::OkayButtonHandler);
    View->WanderfeedButtonPressedEvent.Remove(this, &GameEventModalController::WanderfeedButtonHandler);
    View->CollectButtonPressedEvent.Remove(this, &GameEventModalController::CollectButtonHandler);
}

void GameEventModalController::OnHide() { Unsubscribe(); }

void GameEventModalController::OkayButtonHandler() { GoOn(); }

// The event is marked and its entity queued before HideModal, because OnPostHide clears the stored
// uid, and before the screen that follows is shown. If the event is gone, the modal still closes
// and the screen still opens.
void GameEventModalController::WanderfeedButtonHandler() {
    CompletionGameEvent* gameEvent = Event();
    if (gameEvent) {
        gameEvent->MarkWanderfeedViewed();
        _poiOpenings->PushEntity(gameEvent->PoiEntityUid());
    }
    HideModal();
    ScreensBuilder->ShowScreen(ScreenType::POIScreen);
}

void GameEventModalController::CollectButtonHandler() {
    // Claims while the uid is still set. A failed event does not come through here; its rewards
    // are claimed in OnPostHide.
    if (GameEventBase* gameEvent = Event()) _gameEventManager->ClaimRewardsFor(*gameEvent);
    HideModal();
}

// Runs for whichever way the modal was closed, so a failed event's rewards are claimed even
// without a button press. The callback gets true only if the player went on and the event had not
// failed. The failure flag and the uid are used by the steps above and are therefore cleared last.
void GameEventModalController::OnPostHide() {
    CallCloseCallback(_go && !_failure);
    if (GameEventBase* gameEvent = Event()) {
        gameEvent->MarkClean();
        if (_failure) _gameEventManager->ClaimRewardsFor(*gameEvent);
    }
    _failure = false;
    _eventUid.clear();
}

}  // namespace QFN
