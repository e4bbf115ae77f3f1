/*
 * Runs the standings pop-up of a race: a common view, one view for each theme, and a controller.
 * Setup starts a fetch and a routine that first fills in what needs no answer, then the standings,
 * texts and buttons once fetching ends, and finally plays the transition when the pop-up is
 * visible. The views derive their button from the race's state and report clicks as events. The
 * controller mostly just remembers the click and hides the pop-up; OnPostHide then settles the
 * outcome, so the two click flags must survive until it has run.
 */
#include "liveops/races/ui/RaceCompetitionModal.h"

#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "account/profile/TamSprigProfile.h"
#include "core/routines/CoroutineExecutor.h"
#include "core/screens/IScreensManager.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "liveops/events/ui/InfoBubbles.h"
#include "liveops/races/ui/EventPictureRenderer.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/timers/ClockCountdownText.h"

namespace QFN {

// --- the common view ---

void RaceCompetitionModalViewPresenter::Describe(TypeBuilder<RaceCompetitionModalViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_infoButton, _raceEventNameText, _clockCountdownText, _loadingStateCanvas, _loadedStateCanvas,
                _rewardInfoCanvas, _rewardInfoControllers, _hideSpeechBubbleButton);
}

// The themes call this first and then wire their own buttons and leaderboard.
void RaceCompetitionModalViewPresenter::OnContextInitialized(IContext& context) {
    for (RewardInfoController* bubble : _rewardInfoControllers) bubble->InitWithContext(context);
    ReplaceOnClick(_infoButton, this, [this] { InfoButtonEvent(); });
    ReplaceOnClick(_hideSpeechBubbleButton, this, &RaceCompetitionModalViewPresenter::OnHideSpeechBubbleButton);
    _screensManager = context.Link<IScreensManager>();
}

// The two canvases are always switched together, so the loaded parts never show beneath the
// loading state.
void RaceCompetitionModalViewPresenter::SetLoadingStateActive(bool active) {
    _loadingStateCanvas->SetActive(active);
    _loadedStateCanvas->SetActive(!active);
}

// Must run before the other refresh steps, because they read the race stored here.
void RaceCompetitionModalViewPresenter::RefreshRemoteDataIndependent(QFN::RaceEvent& raceEvent) {
    RaceEvent = &raceEvent;
    // The countdown holds the race through a reference that it tests at each reading, and it
    // counts as no time left once the race is gone.
    _clockCountdownText->Init(*Localization, &raceEvent,
                              [race = Ref<QFN::RaceEvent>(&raceEvent)](const std::string& arg) {
                                  return race ? race->GetTimeLeft(arg) : TimeSpan{};
                              });
    // Removing first keeps a single subscription when the same view is filled again for another
    // Setup.
    _clockCountdownText->TimerExpired.Remove(this, &RaceCompetitionModalViewPresenter::UpdateButtons);
    _clockCountdownText->TimerExpired.Add(this, &RaceCompetitionModalViewPresenter::UpdateButtons);
}

// The expiry updates the buttons only until their first regular update.
void RaceCompetitionModalViewPresenter::UpdateButtons() {
    _clockCountdownText->TimerExpired.Remove(this, &RaceCompetitionModalViewPresenter::UpdateButtons);
}

// The prize is asked about before the time, so a finished race in a prize place offers the claim
// even while the event still runs. Finished without a prize, time left offers another start and no
// time left a plain continue.
RaceCompetitionModalViewPresenter::RaceButton RaceCompetitionModalViewPresenter::CurrentButton() const {
    if (!RaceEvent || !RaceEvent->IsFinished()) return RaceButton::Continue;
    if (RaceEvent->IsInPrizePlace(true)) return RaceButton::Claim;
    return RaceEvent->GetTimeLeft().count() > 0 ? RaceButton::StartAgain : RaceButton::ContinueAfterLoss;
}

namespace {

constexpr auto ContinueLoc = "RACE_CONTINUE";

}  // namespace

void RaceCompetitionModalViewPresenter::LabelContinue(Button& button, RaceButton state) const {
    // Without a screens manager the screen is None, which gives the plain continue label.
    const ScreenType screen = _screensManager ? _screensManager->GetCurrentScreenType() : ScreenType::None;
    // The play label needs both a race still running and the map or mayor screen. The continue
    // button after a loss keeps the plain label even there.
    const bool playsOn = state == RaceButton::Continue && HasAny(screen, ScreenType::MapOrMayor);
    if (auto* label = button.GetNode().GetInChildren<LocalizedTextPro>(true))
        label->SetTextId(playsOn ? RaceInfoViewModel::GenericPlayLoc : ContinueLoc);
}

// The loading state goes up before the event, because leaving the race is answered through a
// callback. It covers the buttons until the controller hides the pop-up.
void RaceCompetitionModalViewPresenter::OnStartAgain() {
    SetLoadingStateActive(true);
    StartAgainButtonEvent();
}

std::optional<RewardMap> RaceCompetitionModalViewPresenter::PrizeOfPlace(int placeIndex) const {
    // The gifts of every row can be tapped; only the prize places are asked for their prize.
    if (!RaceEvent || placeIndex < 0 || placeIndex >= RaceEvent->GetCurrentRaceStagePrizeCount()) return std::nullopt;
    return RaceEvent->GetRewardForPlaceIndex(placeIndex);
}

void RaceCompetitionModalViewPresenter::ShowRewardButtonCallback(int placeIndex, Vec3 position) {
    const std::optional<RewardMap> reward = PrizeOfPlace(placeIndex);
    // A tap on a row without a prize leaves an open bubble as it is.
    if (!reward || _rewardInfoControllers.empty()) return;
    _rewardInfoCanvas->SetActive(true);
    const int bubbles = static_cast<int>(_rewardInfoControllers.size());
    // Places beyond the last bubble share it: with two bubbles, place index 0 uses bubble 0, while
    // 1 and 2 both use bubble 1.
    const int shown = std::clamp(placeIndex, 0, bubbles - 1);
    // Walks all the bubbles so that the one from an earlier tap closes when another opens.
    for (int i = 0; i < bubbles; ++i) {
        if (i == shown)
            _rewardInfoControllers[i]->ShowHideRewardButtonPressed(CurrencyDictionary(*reward), position);
        else
            _rewardInfoControllers[i]->HideRewardInfo();
    }
}

// The canvas is switched off from the bubbles' callback and not right here, since they sit on it
// while they hide.
void RaceCompetitionModalViewPresenter::OnHideSpeechBubbleButton() {
    for (RewardInfoController* bubble : _rewardInfoControllers)
        bubble->HideRewardInfo([this] { _rewardInfoCanvas->SetActive(false); });
}

void RaceCompetitionModalViewPresenter::OnHide() {
    // Needed when the pop-up closes while still loading, before any button update has dropped the
    // subscription.
    _clockCountdownText->TimerExpired.Remove(this, &RaceCompetitionModalViewPresenter::UpdateButtons);
    for (RewardInfoController* bubble : _rewardInfoControllers) bubble->HideRewardInfo();
}

void RaceCompetitionModalViewPresenter::ShowStagePicture(EventPictureRenderer& renderer, const char* format) {
    if (!RaceEvent) return;
    // For a stage uid "a_b" and the format "{}_event_picture", the renderer is asked for
    // "b_event_picture" of race "a". A uid without a separator shows no picture.
    const auto [racePart, stagePart] = RaceEventHelper::SplitRaceUid(RaceEvent->GetRaceStageUid());
    if (racePart) renderer.RefreshFromRaceConfig(*racePart, fmt::format(fmt::runtime(format), stagePart.value_or("")));
}

// --- the themes with button holders ---

void RaceButtonHoldersModalViewPresenter::Describe(TypeBuilder<RaceButtonHoldersModalViewPresenter>& type) {
    type.Extends<RaceCompetitionModalViewPresenter>();
    QFN_MEMBERS(_mainText, _continueButton, _claimButton, _startAgainButton, _continueButtonHolder, _claimButtonHolder,
                _startAgainButtonHolder);
}

void RaceButtonHoldersModalViewPresenter::OnContextInitialized(IContext& context) {
    RaceCompetitionModalViewPresenter::OnContextInitialized(context);
    ReplaceOnClick(_continueButton, this, &RaceButtonHoldersModalViewPresenter::OnContinue);
    ReplaceOnClick(_claimButton, this, &RaceButtonHoldersModalViewPresenter::OnClaim);
    ReplaceOnClick(_startAgainButton, this, &RaceButtonHoldersModalViewPresenter::OnStartAgain);
}

void RaceButtonHoldersModalViewPresenter::RefreshRemoteDataIndependent(QFN::RaceEvent& raceEvent) {
    RaceCompetitionModalViewPresenter::RefreshRemoteDataIndependent(raceEvent);
    // The text depends on the server's answer, so the one from an earlier opening is cleared until
    // the answer is in.
    _mainText->SetText("");
}

// Exactly one holder is active for each state that CurrentButton returns, as both continue states
// share the same one.
void RaceButtonHoldersModalViewPresenter::UpdateButtons() {
    RaceCompetitionModalViewPresenter::UpdateButtons();
    const RaceButton button = CurrentButton();
    _continueButtonHolder->SetActive(button == RaceButton::Continue || button == RaceButton::ContinueAfterLoss);
    LabelContinue(*_continueButton, button);
    _claimButtonHolder->SetActive(button == RaceButton::Claim);
    _startAgainButtonHolder->SetActive(button == RaceButton::StartAgain);
}

// --- the world race ---

void RaceEventModalViewPresenter::Describe(TypeBuilder<RaceEventModalViewPresenter>& type) {
    type.Extends<RaceButtonHoldersModalViewPresenter>();
    QFN_MEMBERS(_flagGo, _raceEventLeaderboardView);
}

void RaceEventModalViewPresenter::OnContextInitialized(IContext& context) {
    RaceButtonHoldersModalViewPresenter::OnContextInitialized(context);
    _raceEventLeaderboardView->InitWithContext(context);
}

void RaceEventModalViewPresenter::RefreshRemoteDataIndependent(QFN::RaceEvent& raceEvent) {
    RaceButtonHoldersModalViewPresenter::RefreshRemoteDataIndependent(raceEvent);
    _raceEventNameText->SetText(raceEvent.EventNameText());
}

void RaceEventModalViewPresenter::RefreshRemoteDataDependent(const RaceCompetitionViewModel& viewModel) {
    // The leaderboard gets callbacks instead of the view itself: one leads to the claim, the other
    // opens the prize bubble at the tapped gift.
    _raceEventLeaderboardView->Refresh(
        viewModel, [this] { OnClaim(); }, [this](int place, Vec3 at) { ShowRewardButtonCallback(place, at); });
    _flagGo->SetActive(viewModel.FlagActive);
    _mainText->SetText(viewModel.RaceEventMainModalText);
    // Comes with the fresh standings and also ends the expiry subscription, so from here on the
    // buttons no longer change by the clock alone.
    UpdateButtons();
}

void RaceEventModalViewPresenter::StartTransitionToActualState(const RaceCompetitionViewModel& viewModel) {
    _raceEventLeaderboardView->TryStartTransitionToActualState(viewModel);
}

void RaceEventModalViewPresenter::OnHide() {
    RaceButtonHoldersModalViewPresenter::OnHide();
    _raceEventLeaderboardView->Hide();
    // Lowers the flag so that the next opening does not show it before its own standings arrive.
    _flagGo->SetActive(false);
}

// --- the food carnival ---

void FoodCarnivalModalViewPresenter::Describe(TypeBuilder<FoodCarnivalModalViewPresenter>& type) {
    type.Extends<RaceButtonHoldersModalViewPresenter>();
    QFN_MEMBERS(_eventPictureRenderer, _stageHolder, _stageNumber, _stageInfoSpeechBubble, _stageInfoButton,
                _stageInfoController, _foodCarnivalLeaderboardView);
}

void FoodCarnivalModalViewPresenter::OnContextInitialized(IContext& context) {
    RaceButtonHoldersModalViewPresenter::OnContextInitialized(context);
    _foodCarnivalLeaderboardView->InitWithContext(context);
    _eventPictureRenderer->InitWithContext(context);
    ReplaceOnClick(_stageInfoButton, this, &FoodCarnivalModalViewPresenter::OnStageInfoButton);
}

void FoodCarnivalModalViewPresenter::RefreshRemoteDataIndependent(QFN::RaceEvent& raceEvent) {
    RaceButtonHoldersModalViewPresenter::RefreshRemoteDataIndependent(raceEvent);
    _raceEventNameText->SetText(raceEvent.StageNameText());
}

void FoodCarnivalModalViewPresenter::RefreshRemoteDataDependent(const RaceCompetitionViewModel& viewModel) {
    _mainText->SetText(viewModel.RaceEventMainModalText);
    _foodCarnivalLeaderboardView->Refresh(
        viewModel, [this] { OnClaim(); }, [this](int place, Vec3 at) { ShowRewardButtonCallback(place, at); });
    ShowStagePicture(*_eventPictureRenderer, EventPictureStringFormat);
    // The index counts from 0 and the label from 1, so index 1 reads "2". Without a race the
    // number is 0, which keeps the holder below hidden.
    const int stage = RaceEvent ? RaceEvent->GetCurrentStageIndex() + 1 : 0;
    for (Text* number : _stageNumber) number->SetText(std::to_string(stage));
    // The stage badge belongs to streak races only; the numbers are set regardless.
    _stageHolder->SetActive(stage >= 1 && RaceEvent && RaceEvent->RaceEventType() == RaceEventType::Streak);
    UpdateButtons();
}

void FoodCarnivalModalViewPresenter::StartTransitionToActualState(const RaceCompetitionViewModel& viewModel) {
    _foodCarnivalLeaderboardView->TryStartTransitionToActualState(viewModel);
}

void FoodCarnivalModalViewPresenter::OnStageInfoButton() {
    if (!RaceEvent) return;
    _stageInfoSpeechBubble->SetActive(true);
    // The text takes the stage counted from 1 and the total: index 1 of three stages passes 2 and
    // 3.
    _stageInfoController->ShowHideRewardButtonPressed(
        StageInfoText, {Data(RaceEvent->GetCurrentStageIndex() + 1), Data(RaceEvent->TotalRaceStages())});
    // The stage bubble and the prize bubbles exclude each other; ShowRewardButtonCallback does the
    // same the other way round.
    for (RewardInfoController* bubble : _rewardInfoControllers) bubble->HideRewardInfo();
}

void FoodCarnivalModalViewPresenter::ShowRewardButtonCallback(int placeIndex, Vec3 position) {
    RaceButtonHoldersModalViewPresenter::ShowRewardButtonCallback(placeIndex, position);
    // Tests the prize just as the base does, so a tap that opens no prize bubble does not close
    // the stage bubble either.
    if (PrizeOfPlace(placeIndex)) _stageInfoController->HideRewardInfo({});
}

void FoodCarnivalModalViewPresenter::OnHideSpeechBubbleButton() {
    RaceButtonHoldersModalViewPresenter::OnHideSpeechBubbleButton();
    // As with the prize canvas, the bubble's node is switched off only from the callback.
    _stageInfoController->HideRewardInfo([this] { _stageInfoSpeechBubble->SetActive(false); });
}

void FoodCarnivalModalViewPresenter::OnHide() {
    RaceButtonHoldersModalViewPresenter::OnHide();
    _foodCarnivalLeaderboardView->Hide();
    _stageHolder->SetActive(false);
    _stageInfoController->HideRewardInfo({});
    if (RaceEvent) {
        // The names must be built just as ShowStagePicture builds them, or the lookup misses and
        // the picture stays visible.
        const auto [racePart, stagePart] = RaceEventHelper::SplitRaceUid(RaceEvent->GetRaceStageUid());
        _eventPictureRenderer->HideEventPicture(racePart.value_or(""),
                                                fmt::format(EventPictureStringFormat, stagePart.value_or("")));
    }
}

// --- the disco rush ---

void DiscoRushModalViewPresenter::Describe(TypeBuilder<DiscoRushModalViewPresenter>& type) {
    type.Extends<RaceCompetitionModalViewPresenter>();
    QFN_MEMBERS(_eventPictureRenderer, _discoRushLeaderboardView, _claimButton, _continueButton, _winBannerHolder,
                _looseBannerHolder, _regularBannerHolder, _rankNumberText, _secondCloseButton, _mainText);
}

void DiscoRushModalViewPresenter::OnContextInitialized(IContext& context) {
    RaceCompetitionModalViewPresenter::OnContextInitialized(context);
    _discoRushLeaderboardView->InitWithContext(context);
    _eventPictureRenderer->InitWithContext(context);
    ReplaceOnClick(_continueButton, this, &DiscoRushModalViewPresenter::OnContinue);
    ReplaceOnClick(_claimButton, this, &DiscoRushModalViewPresenter::OnClaim);
    // Passes the click on to the regular close button, so both buttons do whatever is bound to
    // that one.
    ReplaceOnClick(_secondCloseButton, this, [this] {
        if (CloseButton) CloseButton->Click();
    });
}

void DiscoRushModalViewPresenter::RefreshRemoteDataIndependent(QFN::RaceEvent& raceEvent) {
    RaceCompetitionModalViewPresenter::RefreshRemoteDataIndependent(raceEvent);
    _raceEventNameText->SetText(raceEvent.EventNameText());
}

// This theme has no button for starting again: a lost race shows the losing banner with the
// continue button whether or not time is left, and OnPostHide then handles it as a loss.
void DiscoRushModalViewPresenter::UpdateButtons() {
    RaceCompetitionModalViewPresenter::UpdateButtons();
    const RaceButton button = CurrentButton();
    _claimButton->SetActive(button == RaceButton::Claim);
    _continueButton->SetActive(button != RaceButton::Claim);
    LabelContinue(*_continueButton, button);
    _winBannerHolder->SetActive(button == RaceButton::Claim);
    _regularBannerHolder->SetActive(button == RaceButton::Continue);
    _looseBannerHolder->SetActive(button == RaceButton::StartAgain || button == RaceButton::ContinueAfterLoss);
}

void DiscoRushModalViewPresenter::RefreshRemoteDataDependent(const RaceCompetitionViewModel& viewModel) {
    _discoRushLeaderboardView->Refresh(viewModel, [this](int place, Vec3 at) { ShowRewardButtonCallback(place, at); });
    ShowStagePicture(*_eventPictureRenderer, EventPictureStringFormat);
    // The rank is the position of the player's own row, so it relies on the list being in order of
    // place: the third row gives 3.
    const auto own = std::ranges::find(viewModel.PlayersList, true, &PlayerRowViewData::IsOwn);
    const int place = static_cast<int>(own - viewModel.PlayersList.begin()) + 1;
    for (LocalizedTextPro* rank : _rankNumberText) rank->SetTextId(RankNumberItem, {Data(place)});
    _mainText->SetText(viewModel.RaceEventMainModalText);
    UpdateButtons();
}

void DiscoRushModalViewPresenter::StartTransitionToActualState(const RaceCompetitionViewModel& viewModel) {
    _discoRushLeaderboardView->TryStartTransitionToActualState(viewModel);
}

void DiscoRushModalViewPresenter::OnHide() {
    RaceCompetitionModalViewPresenter::OnHide();
    _discoRushLeaderboardView->Hide();
}

// --- the controller ---

void RaceCompetitionModalController::OnInitializeByContext(IContext& context) {
    context.Inject(_playerManager, _accountManager, _coroutineExecutor, _raceEventManager);
}

// May run before the view exists, since the routine waits for it. A fetch already under way is
// shared instead of being doubled.
void RaceCompetitionModalController::Setup(RaceEvent& raceEvent) {
    _raceEvent = &raceEvent;
    if (!raceEvent.FetchingDataNow()) raceEvent.TryFetchRaceRemoteData({});
    // Stops the routine of an earlier Setup, which would otherwise fill the same view alongside
    // the new one.
    _fetchingWaitRoutine.Stop();
    _fetchingWaitRoutine = _coroutineExecutor->StartCoroutine(this, FetchingWait());
}

Routine RaceCompetitionModalController::FetchingWait() {
    co_await While([this] { return !IsReady() || !View; });
    // The race is tested again after each wait that may outlast it.
    if (!_raceEvent) co_return;
    View->RefreshRemoteDataIndependent(*_raceEvent);
    View->SetLoadingStateActive(true);
    // Waits at least one frame before the first test, so the loading state gets its turn even when
    // no fetch is running. The loop ends with the fetch, whatever its result, and the race is then
    // shown as it stands.
    do co_await NextFrame();
    while (_raceEvent && _raceEvent->FetchingDataNow());
    if (!_raceEvent) co_return;
    // One snapshot serves both the refresh and the transition, so the rows move towards the same
    // standings they were filled from.
    const RaceCompetitionViewModel viewModel = RaceCompetitionViewModel::Create(*_accountManager, *_raceEvent);
    View->RefreshRemoteDataDependent(viewModel);
    View->SetLoadingStateActive(false);
    // The answer can arrive before the pop-up is on screen; started then, the transition would
    // play unseen.
    co_await While([this] { return !IsVisible(); });
    View->StartTransitionToActualState(viewModel);
}

// Handlers are removed even when subscribing, so showing the pop-up twice does not make one click
// count twice.
void RaceCompetitionModalController::Subscribe(bool subscribe) {
    View->InfoButtonEvent.Remove(this, &RaceCompetitionModalController::OnInfo);
    View->ClaimButtonEvent.Remove(this, &RaceCompetitionModalController::OnClaim);
    View->ContinueButtonEvent.Remove(this, &RaceCompetitionModalController::OnContinue);
    View->StartAgainButtonEvent.Remove(this, &RaceCompetitionModalController::OnStartAgain);
    if (!subscribe) return;
    View->InfoButtonEvent.Add(this, &RaceCompetitionModalController::OnInfo);
    View->ClaimButtonEvent.Add(this, &RaceCompetitionModalController::OnClaim);
    View->ContinueButtonEvent.Add(this, &RaceCompetitionModalController::OnContinue);
    View->StartAgainButtonEvent.Add(this, &RaceCompetitionModalController::OnStartAgain);
}

void RaceCompetitionModalController::OnShow() {
    _playerManager->Player().MarkAsVisited(ModalsType::GameEvent);
    // Clicks of an earlier opening must not decide what OnPostHide does after this one.
    _continueButtonClicked = _startAgainButtonClicked = false;
    Subscribe(true);
}

void RaceCompetitionModalController::OnHide() {
    // The pop-up can be hidden before its view was made, and then there is nothing to unsubscribe.
    if (View) Subscribe(false);
    // A late answer must not refresh or animate a view that is already closing.
    _fetchingWaitRoutine.Stop();
}

void RaceCompetitionModalController::OnCloseButton() {
    // After a click on start again the close button is ignored, because the answer to leaving the
    // race hides the pop-up itself.
    if (!_startAgainButtonClicked) IModalsController::OnCloseButton();
}

void RaceCompetitionModalController::OnInfo() {
    // Does not set the continue flag, so going to the info pop-up with the race still running does
    // not enter a level.
    if (_raceEvent) _raceEventManager->ShowRace(*_raceEvent, ShowMode::Delayed, RaceInfoOpeningReason::Play, true);
    HideModal();
}

void RaceCompetitionModalController::OnContinue() {
    // Only noted here; the level flow starts from OnPostHide, once the pop-up is gone. After a
    // finished race the flag has no effect.
    _continueButtonClicked = true;
    HideModal();
}

void RaceCompetitionModalController::OnStartAgain() {
    // Set before the request, as it both blocks the close button during the wait and keeps
    // OnPostHide from handling a loss.
    _startAgainButtonClicked = true;
    if (!_raceEvent) return HideModal();
    // The callback keeps its own reference to the race, so the answer applies to the race that was
    // left even if Setup has since set another. A failed leave just hides the pop-up.
    _raceEvent->LeaveRace([this, race = _raceEvent](bool succeeded) {
        if (succeeded && race)
            _raceEventManager->ShowRace(*race, ShowMode::Immediate, RaceInfoOpeningReason::Start, false);
        HideModal();
    });
}

// Settles the race however the pop-up was closed. A finished race in a prize place is claimed even
// without a click on claim; one without a prize is handled as a loss unless it is being started
// again. A running race leads into a level only after a click on continue.
void RaceCompetitionModalController::OnPostHide() {
    if (!_raceEvent) return;
    _raceEvent->HandleAfterSeen(_accountManager->Profile().Uid());
    if (_raceEvent->IsFinished()) {
        if (_raceEvent->IsInPrizePlace(true))
            _raceEventManager->ClaimRewardFor(*_raceEvent);
        else if (!_startAgainButtonClicked)
            _raceEventManager->HandleLoss(*_raceEvent);
    } else if (_continueButtonClicked) {
        _raceEventManager->EnterLevelFlow();
    }
}

}  // namespace QFN
