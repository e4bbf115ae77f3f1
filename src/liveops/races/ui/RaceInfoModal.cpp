/*
 * Fills the race info pop-ups and turns a press of their one button into an answer for whoever
 * opened them. A controller is given a race and a close callback through Setup, builds the view
 * model there, and hands it to its view in OnShow. The view raises PlayStartButtonPressedEvent,
 * which the controller listens to between OnShow and OnHide. The base controller then hides the
 * pop-up and answers in OnPostHide, while the disco rush one answers at the press and passes along
 * the action that closes it.
 */
#include "liveops/races/ui/RaceInfoModal.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "liveops/races/ui/EventPictureRenderer.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/timers/ClockCountdownText.h"

namespace QFN {

void RaceCompetitionInfoModalViewPresenter::Describe(TypeBuilder<RaceCompetitionInfoModalViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_playStartButton, _playStartButtonLocText, _headerText, _eventPictureRenderer, _clockText, _infoScreen,
                _helpScreen, _closeHelpScreen, ShowHelpScreen);
}

// Both clicks are wired here once, not in Refresh. The start button goes through the virtual
// OnPlayStartButton, so a derived view can add its own reaction.
void RaceCompetitionInfoModalViewPresenter::OnContextInitialized(IContext& context) {
    _eventPictureRenderer->InitWithContext(context);
    ReplaceOnClick(_playStartButton, this, [this] { OnPlayStartButton(); });
    ReplaceOnClick(_closeHelpScreen, this, [this] { SetHelp(false); });
}

void RaceCompetitionInfoModalViewPresenter::SetHelp(bool help) {
    _infoScreen->SetActive(!help);
    _helpScreen->SetActive(help);
}

void RaceCompetitionInfoModalViewPresenter::Refresh(const RaceInfoViewModel& viewModel) {
    _shown = viewModel;
    SetHelp(viewModel.ShowHelp);
    _playStartButtonLocText->SetTextId(viewModel.ButtonTextLoc);
    _headerText->SetText(viewModel.RaceEventNameText);
    // The race part picks the picture's config and the stage part its name: a stage part of "3"
    // gives "3_event_picture", and no stage part gives "_event_picture". Without a race part the
    // picture is left as it was.
    const auto [racePart, stagePart] = RaceEventHelper::SplitRaceUid(viewModel.RaceStageUid);
    if (racePart)
        _eventPictureRenderer->RefreshFromRaceConfig(*racePart,
                                                     fmt::format(EventPictureStringFormat, stagePart.value_or("")));
    _clockText->Init(*Localization, this, viewModel.TimeLeftGetter);
}

// Ends the countdown that Refresh started with this view and the view model's getter.
void RaceCompetitionInfoModalViewPresenter::OnHide() { _clockText->Uninit(); }

void RaceEventInfoModalViewPresenter::Describe(TypeBuilder<RaceEventInfoModalViewPresenter>& type) {
    type.Extends<RaceCompetitionInfoModalViewPresenter>();
    QFN_MEMBERS(_raceBody);
}

void RaceEventInfoModalViewPresenter::Refresh(const RaceInfoViewModel& viewModel) {
    RaceCompetitionInfoModalViewPresenter::Refresh(viewModel);
    _raceBody->SetText(viewModel.IntroText);
}

void FoodEventInfoModalViewPresenter::Describe(TypeBuilder<FoodEventInfoModalViewPresenter>& type) {
    type.Extends<RaceCompetitionInfoModalViewPresenter>();
    QFN_MEMBERS(_stageNumber, _streakRaceStageBody, _streakRaceStageName);
}

void FoodEventInfoModalViewPresenter::Refresh(const RaceInfoViewModel& viewModel) {
    RaceCompetitionInfoModalViewPresenter::Refresh(viewModel);
    // The index counts from 0 and the label from 1, so index 0 shows "1". An index of -1 gives 0
    // and leaves the stage texts untouched, as does a race of another type.
    const int stage = viewModel.RaceStageIndex + 1;
    if (stage <= 0 || viewModel.RaceEventType != RaceEventType::Streak) return;
    for (Text* number : _stageNumber) number->SetText(std::to_string(stage));
    _streakRaceStageBody->SetText(viewModel.IntroText);
    _streakRaceStageName->SetText(viewModel.RaceStageNameText);
}

void DiscoRushInfoModalViewPresenter::Describe(TypeBuilder<DiscoRushInfoModalViewPresenter>& type) {
    type.Extends<RaceCompetitionInfoModalViewPresenter>();
    QFN_MEMBERS(_raceBody, _loadingButtonObject);
}

void DiscoRushInfoModalViewPresenter::Refresh(const RaceInfoViewModel& viewModel) {
    RaceCompetitionInfoModalViewPresenter::Refresh(viewModel);
    _startEvent = viewModel.RaceInfoOpeningReason == RaceInfoOpeningReason::Start;
    // Undoes the waiting state that an earlier press may have left, since the same view can be
    // refreshed for another show. CloseButton is optional.
    if (CloseButton) CloseButton->SetInteractable(true);
    _loadingButtonObject->SetActive(false);
    _playStartButton->SetActive(true);
    _raceBody->SetText(viewModel.IntroText);
}

// The press is reported first, then the view goes into its waiting state. That happens only when
// the pop-up was opened to start a race; for other reasons the buttons stay as they are.
void DiscoRushInfoModalViewPresenter::OnPlayStartButton() {
    RaceCompetitionInfoModalViewPresenter::OnPlayStartButton();
    if (!_startEvent) return;
    // The player waits for the join to finish.
    if (CloseButton) CloseButton->SetInteractable(false);
    _loadingButtonObject->SetActive(true);
    _playStartButton->SetActive(false);
}

void RaceCompetitionInfoModalController::OnInitializeByContext(IContext& context) { context.Inject(_playerManager); }

// Must run before the pop-up is shown: OnShow draws the view model built here, and OnPostHide
// needs both the race and the callback.
void RaceCompetitionInfoModalController::Setup(RaceInfoOpeningReason reason, RaceEvent& raceEvent,
                                               CloseCallback closeCallback, bool showHelp) {
    _raceEvent = &raceEvent;
    _closeCallback = std::move(closeCallback);
    _viewModel = RaceInfoViewModel::Create(reason, raceEvent, showHelp);
}

void RaceCompetitionInfoModalController::OnShow() {
    View->Refresh(_viewModel);
    // Cleared at each show, so closing without the button reports false even if the last show
    // ended with a press.
    _okayButtonClicked = false;
    _playerManager->Player().MarkAsVisited(ModalsType::GameEvent);
    // Removing before adding keeps one subscription even if OnShow runs twice without OnHide
    // between; otherwise one press would be handled twice.
    View->PlayStartButtonPressedEvent.Remove(this, &RaceCompetitionInfoModalController::PlayStartButtonHandler);
    View->PlayStartButtonPressedEvent.Add(this, &RaceCompetitionInfoModalController::PlayStartButtonHandler);
}

void RaceCompetitionInfoModalController::OnHide() {
    if (View)
        View->PlayStartButtonPressedEvent.Remove(this, &RaceCompetitionInfoModalController::PlayStartButtonHandler);
}

void RaceCompetitionInfoModalController::PlayStartButtonHandler() {
    // Set before hiding, because OnPostHide reads it to tell how the pop-up was closed.
    _okayButtonClicked = true;
    HideModal();
}

void RaceCompetitionInfoModalController::OnPostHide() {
    // The member is emptied before the call, so the callback can set this controller up again
    // without its new callback being lost, and a second OnPostHide finds nothing to call.
    const CloseCallback callback = std::exchange(_closeCallback, {});
    if (callback && _raceEvent) callback(_okayButtonClicked, *_raceEvent);
}

void DiscoRushInfoModalController::Setup(RaceInfoOpeningReason reason, RaceEvent& raceEvent,
                                         CloseCallback closeCallback, bool showHelp) {
    // The base gets an empty callback, because this class keeps its own, with a different
    // signature, in a member that hides the base's of the same name.
    RaceCompetitionInfoModalController::Setup(reason, raceEvent, {}, showHelp);
    _closeCallback = std::move(closeCallback);
}

// Unlike the base handler it does not hide the pop-up; the receiver does so by calling the action
// passed as the third argument. As OnPostHide is empty here, closing in another way calls nothing.
void DiscoRushInfoModalController::PlayStartButtonHandler() {
    _okayButtonClicked = true;
    if (_closeCallback && _raceEvent) _closeCallback(true, *_raceEvent, Bind(this, [this] { HideModal(); }));
}

}  // namespace QFN
