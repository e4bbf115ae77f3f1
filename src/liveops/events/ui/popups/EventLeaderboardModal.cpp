/*
 * Shows a competition's league table and lets the player submit a score, claim at the end, or open
 * the related pop-ups. The controller's Setup turns the event into a view model, plain values plus
 * getters that ask the live event, and hands it to the presenter's Refresh. The presenter keeps
 * its main buttons hidden until the list reports that its intro is complete, then chooses them by
 * the event's state. Presses travel back as signals, which the controller hears between OnShow and
 * OnHide. A submit passes through a confirmation dialog to the leaderboard and comes back through
 * HandleSubmitEnded. Rewards of an ended event are claimed in OnPostHide, once the pop-up is gone.
 */
#include "liveops/events/ui/popups/EventLeaderboardModal.h"

#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "account/profile/TamSprigProfile.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IEventDispatcher.h"
#include "core/events/IGameEventResourceManager.h"
#include "core/localization/ILocalizationManager.h"
#include "core/motion/ScaleAnimators.h"
#include "core/ui/SmallComponents.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "liveops/events/ui/InfoBubbles.h"
#include "liveops/events/ui/popups/CompetitionEventInfoModals.h"
#include "liveops/events/ui/popups/EventLeaderboardScrollView.h"
#include "liveops/quests/GenericInteractableDialog.h"
#include "log/BDebug.h"
#include "social/ranks/LeagueExtensions.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/text/HyperLinksHandler.h"
#include "ui/widgets/timers/ClockCountdownText.h"

namespace QFN {
namespace {

// A null button is skipped, so optional fields such as _submitInfoCloseButton can be passed
// without a check.
void SetButtonShown(Button* button, bool shown) {
    if (button) button->GetNode().SetActive(shown);
}

}  // namespace

// The view model

EventLeaderboardViewModel EventLeaderboardViewModel::CreateViewModel(CompetitionGameEvent& gameEvent) {
    // The plain values are copied and stay as they are at this call, while the getters below ask
    // the event each time. An event that ends later therefore needs a new model, which
    // OnEventExpired makes.
    EventLeaderboardViewModel model;
    model.EventUid = gameEvent.Uid();
    model.EventName = gameEvent.NameText();
    model.EventDescription = gameEvent.DescriptionText();
    const CompetitionEventLeaderboard* leaderboard = gameEvent.EventLeaderboard();
    // An event without a leaderboard gets Stone, the same league that ItemsFetchMethod reports
    // when it finds none.
    model.League = leaderboard ? leaderboard->CurrentLeague() : League::Stone;
    // The model may outlive the event: a restart, a quit or a new saved game makes the events anew while the pop-up
    // still shows, and its countdown and its list's last move still ask. So it holds the event weakly, and reaches the
    // leaderboard, which the event owns, through it at each call.
    const Ref<CompetitionGameEvent> competition(&gameEvent);
    model.TimeLeftGetter = GameEventUtils::CountdownOf(gameEvent);
    model.ScoreToSubmit = gameEvent.CurrentScore();
    // Answers 0 both when the event or its leaderboard is gone and when the submitted score is 0,
    // so a caller cannot tell these apart.
    model.GetSubmittedScore = [competition] {
        const CompetitionGameEvent* event = competition.Get();
        return event && event->EventLeaderboard() ? event->EventLeaderboard()->GetSubmittedScore() : 0;
    };
    // Differs from ScoreToSubmit once the event's score changes: HandleSubmitEnded reads this one,
    // as the copy still holds the score from before the submit.
    model.GetScoreToSubmit = [competition] { return competition ? competition->CurrentScore() : 0; };
    model.IsEnded = gameEvent.Status() == GameEventStatus::Ended;
    model.IsWon = [competition] { return competition && competition->IsWon(); };
    model.ItemsFetchMethod = [competition](bool resubmit, ItemsCallback callback) {
        CompetitionGameEvent* event = competition.Get();
        // The callback still runs, at once and with no rows, so the list is not left waiting for
        // an answer.
        if (!event || !event->EventLeaderboard()) return callback({}, League::Stone);
        event->EventLeaderboard()->FetchItems(resubmit, std::move(callback));
    };
    return model;
}

// The header and the top panel

void EventLeaderboardHeaderPanel::Describe(TypeBuilder<EventLeaderboardHeaderPanel>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_eventNameText, _leagueNameTexts, _leagueIcons, _mainLeagueIcon, _animator);
    type.Optional({"_eventNameText", "_animator"});
}

void EventLeaderboardHeaderPanel::Init(IContext& context) {
    _localization = context.Link<ILocalizationManager>();
    _resourceManager = context.Link<IGameEventResourceManager>();
}

void EventLeaderboardHeaderPanel::Refresh(const std::string& eventUid, const std::string& eventName, League league) {
    if (_eventNameText) _eventNameText->SetText(eventName);
    // Without the localization service the league's text id itself is shown.
    const std::string leagueName = _localization ? _localization->getLocalizedText(LeagueExtensions::ToNameLoc(league))
                                                 : LeagueExtensions::ToNameLoc(league);
    for (Text* text : _leagueNameTexts)
        if (text) text->SetText(leagueName);
    // A null result is assigned to the images too, so the picture of a previous league never stays
    // under the new league's name.
    const auto icon =
        _resourceManager ? _resourceManager->GetSprite(eventUid, LeagueExtensions::ToSpriteName(league)) : nullptr;
    for (Image* image : _leagueIcons)
        if (image) image->sprite = icon;
    _mainLeagueIcon->SetActive(true);
}

// Lets go of the sprites that Refresh set. The texts stay until the next Refresh overwrites them.
void EventLeaderboardHeaderPanel::Clear() {
    for (Image* image : _leagueIcons)
        if (image) image->sprite = nullptr;
    if (_animator) _animator->Rebind();
}

void EventLeaderboardTopPanel::Describe(TypeBuilder<EventLeaderboardTopPanel>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_leagueIcons, _composition);
}

void EventLeaderboardTopPanel::Init(IContext& context) {
    _resourceManager = context.Link<IGameEventResourceManager>();
    // The composition is given the service linked just above, so the link has to come first.
    _composition->Init(_resourceManager);
}

void EventLeaderboardTopPanel::Refresh(const std::string& eventUid, League league) {
    // The picture is looked up by the league's skin name, where the header panels use its sprite
    // name.
    const auto icon =
        _resourceManager ? _resourceManager->GetSprite(eventUid, LeagueExtensions::ToSkinName(league)) : nullptr;
    for (Image* image : _leagueIcons)
        if (image) image->sprite = icon;
    _composition->Refresh(eventUid, "animated_composition");
    // The league is captured by value, so the callback does not depend on this call's arguments. A
    // composition in which no ILeagueViewApplier is found is left as it is.
    _composition->InvokeOnGo([league](Node& composition) {
        if (auto* applier = composition.GetInChildren<ILeagueViewApplier>()) applier->Apply(league);
    });
}

// Only the league pictures are dropped here; the composition is not touched.
void EventLeaderboardTopPanel::Clear() {
    for (Image* image : _leagueIcons)
        if (image) image->sprite = nullptr;
}

// The view

void EventLeaderboardViewPresenter::Describe(TypeBuilder<EventLeaderboardViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_submitButton, _submitInfoButton, _submitInactiveButton, _submitInfoCloseButton, _okayButton,
                _centralOkayButton, _claimButton, _headerBGButton, _rewardsButton, _lotteryThrobAnimator,
                _claimButtonText, _finalText, _countdown, _scrollView, _submitInfoPanel, _submitInfoText,
                _currentScoreTexts, _headerPanels, _bottomText, _topPanel, _rulesLinks, _eventIcon, _rewardBubble,
                RulesButtonHandler, InfoButtonHandler);
    type.Optional({"_submitInfoButton", "_submitInfoCloseButton", "_centralOkayButton", "_headerBGButton",
                   "_lotteryThrobAnimator", "_topPanel", "_rulesLinks"});
    type.NeedsSounds({"GenericButtonTap"});
    type.NeedsTexts({SubmitActiveButtonInfoTextLoc, SubmitRecordInfoTextLoc, ClaimTextLoc, WonFinalTextLoc,
                     LostFinalTextLoc, GoToLoc});
}

// The rest of the presenter reaches the list through this call and checks it for null, so an
// override can supply another list, or none.
IEventLeaderboardMembersView* EventLeaderboardViewPresenter::EventLeaderboardMembersView() const {
    return _scrollView.Get();
}

void EventLeaderboardViewPresenter::OnContextInitialized(IContext& context) {
    _gameEventManager = context.Link<IGameEventManager>();
    _eventDispatcher = context.Link<IEventDispatcher>();
    _accountManager = context.Link<IAccountManager>();
    _resourceManager = context.Link<IGameEventResourceManager>();
    for (EventLeaderboardHeaderPanel* panel : _headerPanels)
        if (panel) panel->Init(context);
    if (_topPanel) _topPanel->Init(context);
    _rewardBubble->InitWithContext(context);
    if (IEventLeaderboardMembersView* list = EventLeaderboardMembersView()) list->Init(context);

    // Null fields are skipped, so optional buttons need no test at the calls. Each button bound
    // here also joins _allButtons, the list that SetButtonsInteractible goes through.
    const auto bind = [this](Button* button, void (EventLeaderboardViewPresenter::*handler)()) {
        if (!button) return;
        ReplaceOnClick(button, this, handler);
        _allButtons.emplace_back(button);
    };
    bind(_submitButton, &EventLeaderboardViewPresenter::SubmitButtonHandler);
    bind(_submitInfoButton, &EventLeaderboardViewPresenter::SubmitInfoButtonHandler);
    bind(_submitInactiveButton, &EventLeaderboardViewPresenter::SubmitInactiveInfoButtonHandler);
    bind(_submitInfoCloseButton, &EventLeaderboardViewPresenter::SubmitInfoCloseButtonHandler);
    // The three share one handler, so a claim reaches the controller as an okay press; the rewards
    // themselves are claimed later, in OnPostHide.
    for (Button* button : {_okayButton.Get(), _centralOkayButton.Get(), _claimButton.Get()})
        bind(button, &EventLeaderboardViewPresenter::OkayButtonHandler);
    for (Button* button : _rewardsButton) bind(button, &EventLeaderboardViewPresenter::RewardsButtonHandler);
    bind(_headerBGButton, &EventLeaderboardViewPresenter::HeaderButtonHandler);
    // The close button is given no handler here and only joins the list, so that it too is locked
    // while a submit is under way.
    if (CloseButton) _allButtons.emplace_back(CloseButton.Get());
}

void EventLeaderboardViewPresenter::AddButton(Button& button) { _allButtons.emplace_back(&button); }

Button* EventLeaderboardViewPresenter::CentralOkayButton() const { return _centralOkayButton.Get(); }

// With ignoredWhenEnded, a press on an ended event does nothing, not even the sound. Without a
// view model the press goes through.
void EventLeaderboardViewPresenter::Raise(Signal<>& signal, bool ignoredWhenEnded) {
    if (ignoredWhenEnded && _viewModel && _viewModel->IsEnded) return;
    AudioProxy::PlaySound("GenericButtonTap");
    signal();
}

// Passes false although an ended event takes no submit: the controller's handler makes that check
// itself and logs it.
void EventLeaderboardViewPresenter::SubmitButtonHandler() { Raise(OnSubmitButton, false); }
// Has to work on an ended event, since the claim button comes through here as well.
void EventLeaderboardViewPresenter::OkayButtonHandler() { Raise(OnOkayButton, false); }
void EventLeaderboardViewPresenter::RewardsButtonHandler() { Raise(OnRewardsButton, true); }
void EventLeaderboardViewPresenter::HeaderButtonHandler() { Raise(HeaderButtonClicked, true); }
void EventLeaderboardViewPresenter::RulesButtonHandler() { Raise(RulesButtonClicked, true); }
void EventLeaderboardViewPresenter::InfoButtonHandler() { Raise(OnInfoButton, true); }

// Both info buttons share this one panel and flip its state, so a press on either while it is open
// closes it.
void EventLeaderboardViewPresenter::ToggleSubmitInfo(const std::string& text) {
    AudioProxy::PlaySound("GenericButtonTap");
    _submitInfoText->SetText(text);
    _submitInfoPanel->SetActive(!_submitInfoPanel->IsActive());
    // The buttons' hiding takes the panel's close with them; an open panel shows its own.
    SetButtonShown(_submitInfoCloseButton, true);
}

void EventLeaderboardViewPresenter::SubmitInfoButtonHandler() {
    ToggleSubmitInfo(Localization->getLocalizedText(SubmitActiveButtonInfoTextLoc));
}

// The text exists only after the intro of a running event has completed or a submit has ended;
// until then the panel opens with an empty text.
void EventLeaderboardViewPresenter::SubmitInactiveInfoButtonHandler() {
    ToggleSubmitInfo(_submitInactiveInfoText.value_or(""));
}

void EventLeaderboardViewPresenter::SubmitInfoCloseButtonHandler() {
    AudioProxy::PlaySound("GenericButtonTap");
    _submitInfoPanel->SetActive(false);
}

// May run again while the pop-up is up, as it does when the event expires. Each run hides the main
// buttons and the final text again until the next intro-complete event.
void EventLeaderboardViewPresenter::Refresh(const EventLeaderboardViewModel& viewModel) {
    if (_eventDispatcher) {
        // Removing first keeps one listener when Refresh runs twice without a hide between;
        // otherwise the handler would be added a second time.
        _eventDispatcher->RemoveListener(this, &EventLeaderboardViewPresenter::IntroCompleteHandler);
        _eventDispatcher->AddListener(this, &EventLeaderboardViewPresenter::IntroCompleteHandler);
    }
    // Stored before the list is refreshed, because the list's league callback ends in
    // RefreshHeaderForLeague, which does nothing without a model.
    _viewModel = viewModel;
    if (IEventLeaderboardMembersView* list = EventLeaderboardMembersView())
        list->Refresh(
            viewModel, Bind(this, &EventLeaderboardViewPresenter::OnLeagueRefreshed),
            Bind(this, [this](const CurrencyDictionary& reward,
                              Vec3 position) { _rewardBubble->ShowHideRewardButtonPressed(reward, position); }),
            Bind(this, [this](const std::function<void()>&) { _rewardBubble->HideRewardInfo(); }));
    _countdown->Init(*Localization, this, viewModel.TimeLeftGetter);
    for (Text* text : _currentScoreTexts)
        if (text) text->SetText(std::to_string(viewModel.ScoreToSubmit));
    // From here the main buttons stay hidden until IntroCompleteHandler calls EnableButtons.
    DisableButtons();
    _finalText->GetNode().SetActive(false);
    // Shows the league known when the model was made; OnLeagueRefreshed sets the header again when
    // the list reports one.
    RefreshHeaderForLeague(viewModel.League);
    if (_lotteryThrobAnimator) {
        // A profile without a Facebook email counts as not linked, and only such a player sees the
        // throbbing.
        const bool linked = !_accountManager->Profile().FacebookEmail().empty();
        if (!_lotteryThrobbingDone && !linked) {
            _lotteryThrobAnimator->SetEnabled(true);
            _lotteryThrobAnimator->SetStepDoneCallback(this, [this](int step) {
                // Stops at the first step reported as 2 or more: steps 0 and 1 leave the animator
                // running, step 2 switches it off. The field is checked again because the callback
                // runs later than this method.
                if (step >= 2 && _lotteryThrobAnimator) _lotteryThrobAnimator->SetEnabled(false);
            });
            // Set as soon as the throbbing starts, not when it ends, so closing the pop-up early
            // does not earn a second round.
            _lotteryThrobbingDone = true;
        } else {
            // Also reached by a second Refresh during the throbbing, which stops it early.
            _lotteryThrobAnimator->SetEnabled(false);
        }
    }
    // Without a sprite the image keeps the picture it has, unlike the league icons, which are
    // emptied.
    if (_resourceManager)
        if (auto icon = _resourceManager->GetSprite(viewModel.EventUid, "icon")) _eventIcon->sprite = icon;
}

void EventLeaderboardViewPresenter::OnLeagueRefreshed(League league) { RefreshHeaderForLeague(league); }

void EventLeaderboardViewPresenter::IntroCompleteHandler(const EventLeaderboardIntroComplete&) {
    // OnHide drops the model, so an intro that completes with nothing shown is ignored.
    if (!_viewModel) return;
    _finalText->GetNode().SetActive(_viewModel->IsEnded);
    if (_viewModel->IsEnded) {
        // Asked at this moment rather than taken from the model's making. If the event object is
        // gone by now the getter answers false, and the lost text is shown.
        const bool won = _viewModel->IsWon && _viewModel->IsWon();
        _finalText->SetTextId(won ? WonFinalTextLoc : LostFinalTextLoc, {_viewModel->EventName});
        _claimButtonText->SetTextId(won ? ClaimTextLoc : GoToLoc);
    } else {
        const int submitted = _viewModel->GetSubmittedScore ? _viewModel->GetSubmittedScore() : 0;
        // Prepared here for the inactive submit button, whose handler only shows the stored text.
        _submitInactiveInfoText = Localization->getLocalizedTextWithArgs(SubmitRecordInfoTextLoc, submitted);
    }
    EnableButtons();
}

// Has to run before EnableButtons, which does not hide everything that is out of place: its ended
// branch shows the claim button but leaves the submit buttons as they are.
void EventLeaderboardViewPresenter::DisableButtons() {
    for (Button* button : {_claimButton.Get(), _submitButton.Get(), _submitInactiveButton.Get(),
                           _submitInfoCloseButton.Get(), _okayButton.Get()})
        SetButtonShown(button, false);
    _bottomText->GetNode().SetActive(false);
}

void EventLeaderboardViewPresenter::EnableButtons() {
    if (!_viewModel) return;
    if (_viewModel->IsEnded) {
        SetButtonShown(_claimButton, true);
        _bottomText->GetNode().SetActive(false);
        return;
    }
    // The event is looked up by uid at each call, since the manager may have made it anew. If it
    // is not found, the buttons stay as they were before the call.
    const auto* competition =
        _gameEventManager
            ? dynamic_cast<const CompetitionGameEvent*>(_gameEventManager->FindGameEventByUid(_viewModel->EventUid))
            : nullptr;
    if (!competition) return;
    // With automatic submitting there is no submit to press, so both submit buttons go and the
    // central okay stands in for the ordinary one.
    if (competition->ShouldAutoSubmit()) {
        SetButtonShown(_submitButton, false);
        SetButtonShown(_submitInactiveButton, false);
        SetButtonShown(_okayButton, false);
        SetButtonShown(_centralOkayButton, true);
    } else {
        // Exactly one of the two submit buttons is meant to show: the active one when the
        // available action is Submit, otherwise the inactive one, whose press only opens the
        // explanation.
        const bool submit = competition->GetCurrentAction() == CompetitionEventAvailableAction::Submit;
        SetButtonShown(_submitButton, submit);
        SetButtonShown(_submitInactiveButton, !submit);
        SetButtonShown(_okayButton, true);
    }
    std::optional<std::string> argument;
    // An empty id means there is no hint: the label keeps its old text and is hidden below. The
    // argument joins the text only if it has a value.
    const std::string hint = competition->GetHintTextId(_submitJustEnded, argument);
    if (!hint.empty()) {
        TextArgs args;
        if (argument) args.emplace_back(*argument);
        _bottomText->SetTextId(hint, args);
    }
    _bottomText->GetNode().SetActive(!hint.empty());
}

void EventLeaderboardViewPresenter::RefreshHeaderForLeague(League league) {
    if (!_viewModel) return;
    for (EventLeaderboardHeaderPanel* panel : _headerPanels)
        if (panel) panel->GetNode().SetActive(false);
    // The league's underlying number is the index, so a league numbered 2 shows _headerPanels[2],
    // and the panels must be listed in the enum's order. All were hidden above, so a number
    // outside the list leaves no header showing rather than a wrong one.
    const int index = ToUnderlying(league);
    if (index >= 0 && index < static_cast<int>(_headerPanels.size()))
        if (EventLeaderboardHeaderPanel* panel = _headerPanels[index]) {
            panel->Refresh(_viewModel->EventUid, _viewModel->EventName, league);
            panel->GetNode().SetActive(true);
        }
    if (_topPanel) _topPanel->Refresh(_viewModel->EventUid, league);
}

// Changes whether the buttons can be pressed, not whether they are shown, so it works
// independently of EnableButtons and DisableButtons.
void EventLeaderboardViewPresenter::SetButtonsInteractible(bool value) {
    for (Button* button : _allButtons)
        if (button) button->SetInteractable(value);
}

void EventLeaderboardViewPresenter::HandleContentChangeStarted() {
    if (IEventLeaderboardMembersView* list = EventLeaderboardMembersView()) list->HandleContentChangeStarted();
}

void EventLeaderboardViewPresenter::HandleSubmitEnded(const EventLeaderboardRows& items, int newSubmittedScore,
                                                      League league) {
    // Set before EnableButtons, which passes it on to choose the hint. It stays set until the
    // pop-up hides.
    _submitJustEnded = true;
    // The submit may have changed the available action, so the buttons are cleared and chosen
    // again.
    DisableButtons();
    EnableButtons();
    if (IEventLeaderboardMembersView* list = EventLeaderboardMembersView()) list->HandleContentChangeEnded(items);
    // A submit that found no server sent nothing: its score still waits, and is not shown as sent.
    const int left = _viewModel && _viewModel->GetScoreToSubmit ? _viewModel->GetScoreToSubmit() : 0;
    for (Text* text : _currentScoreTexts)
        if (text) text->SetText(std::to_string(left));
    // Replaces the text made when the intro completed, which still names the earlier submitted
    // score.
    _submitInactiveInfoText = Localization->getLocalizedTextWithArgs(SubmitRecordInfoTextLoc, newSubmittedScore);
    RefreshHeaderForLeague(league);
}

void EventLeaderboardViewPresenter::OnShow() {
    if (!_rulesLinks) return;
    // Removed first, so that a second show without a hide does not raise the rules signal twice
    // for one click.
    _rulesLinks->LinkClicked.RemoveAll(this);
    // Which link was clicked makes no difference. Going through the button's handler gives links
    // the same sound and the same silence on an ended event.
    _rulesLinks->LinkClicked.Add(this, [this](const std::string&) { RulesButtonHandler(); });
}

void EventLeaderboardViewPresenter::OnHide() {
    _rewardBubble->HideRewardInfo();
    if (_eventDispatcher) _eventDispatcher->RemoveListener(this, &EventLeaderboardViewPresenter::IntroCompleteHandler);
    if (_rulesLinks) _rulesLinks->LinkClicked.RemoveAll(this);
    for (EventLeaderboardHeaderPanel* panel : _headerPanels)
        if (panel) panel->Clear();
    if (_topPanel) _topPanel->Clear();
    if (IEventLeaderboardMembersView* list = EventLeaderboardMembersView()) {
        list->SetShownValues();
        list->Clear();
    }
    DisableButtons();
    // Without a model, IntroCompleteHandler, EnableButtons and RefreshHeaderForLeague return at
    // once, so a callback that comes late changes nothing in them.
    _viewModel.reset();
    _submitInfoPanel->SetActive(false);
    _finalText->GetNode().SetActive(false);
    _submitInactiveInfoText.reset();
    // Otherwise the next opening would ask for its hint as if a submit had just ended.
    _submitJustEnded = false;
}

// The controller

void EventLeaderboardModalController::OnInitializeByContext(IContext& context) {
    context.Inject(_playerManager, _gameEventManager, _localization);
}

// Looks the event up by uid each time instead of keeping a pointer, since the event can be made
// anew while the pop-up is up. Null means no uid is set, the event was not found or it is no
// competition, so callers must check.
CompetitionGameEvent* EventLeaderboardModalController::Event() const {
    return !_eventUid.empty() ? dynamic_cast<CompetitionGameEvent*>(_gameEventManager->FindGameEventByUid(_eventUid))
                              : nullptr;
}

void EventLeaderboardModalController::Setup(GameEventBase* gameEvent, CloseCallback closeCallback) {
    auto* competition = dynamic_cast<CompetitionGameEvent*>(gameEvent);
    // A null event and one of another kind both fail the cast. The method leaves before storing
    // closeCallback, so that callback is not called.
    if (!competition) {
        BDebug::LogError(LogCat::Events, "Attempt to setup leaderboard with null event!");
        HideModal();
        return;
    }
    _eventUid = competition->Uid();
    // Reflects the event at setup; OnEventExpired moves it to Ended if the event ends while the
    // table is up.
    _callbackCode =
        competition->IsEnded() ? EventLeaderboardCallbackCode::Ended : EventLeaderboardCallbackCode::Default;
    _closeCallback = std::move(closeCallback);
    const EventLeaderboardViewModel model = EventLeaderboardViewModel::CreateViewModel(*competition);
    // The model is captured by copy because the local one may be gone when this runs.
    DoWhenReady(Bind(this, [this, model] {
        if (View) View->Refresh(model);
    }));
}

void EventLeaderboardModalController::PlayOpenningSound() { AudioProxy::PlaySound("GameEventAllJigsawsRevealed"); }

void EventLeaderboardModalController::OnShow() {
    _isShown = true;
    // Cleared at each show, so an okay from an earlier opening is not reported for this one.
    _okayButtonPressed = false;
    if (_playerManager->HasPlayer()) _playerManager->Player().MarkAsVisited(ModalsType::EventLeaderboard);
    // Drops what an earlier show may have left, so that each press is handled once.
    Unsubscribe();
    View->OnSubmitButton.Add(this, &EventLeaderboardModalController::OnSubmitButtonPressed);
    View->OnOkayButton.Add(this, &EventLeaderboardModalController::OnOkayButtonPressed);
    View->OnRewardsButton.Add(this, &EventLeaderboardModalController::OnRewardsButtonPressed);
    View->HeaderButtonClicked.Add(this, &EventLeaderboardModalController::OnHeaderButtonPressed);
    View->RulesButtonClicked.Add(this, &EventLeaderboardModalController::OnRulesButtonPressed);
    View->OnInfoButton.Add(this, &EventLeaderboardModalController::OnInfoButtonPressed);
    if (_gameEventManager)
        _gameEventManager->OnGameEventExpired.Add(this, &EventLeaderboardModalController::OnEventExpired);
}

void EventLeaderboardModalController::Unsubscribe() {
    // Comes before the view check, so the manager's signal is let go even when no view is left.
    if (_gameEventManager) _gameEventManager->OnGameEventExpired.RemoveAll(this);
    if (!View) return;
    for (Signal<>* signal : {&View->OnSubmitButton, &View->OnOkayButton, &View->OnRewardsButton,
                             &View->HeaderButtonClicked, &View->RulesButtonClicked, &View->OnInfoButton})
        signal->RemoveAll(this);
}

void EventLeaderboardModalController::OnHide() {
    _isShown = false;
    Unsubscribe();
}

// A season that ends while its table is up turns the table into the ended one, with its claim and without its submit,
// once the manager has stepped the event on to its end.
void EventLeaderboardModalController::OnEventExpired(GameEventBase& gameEvent) {
    // The signal comes from the manager and may concern another event, which is ignored here.
    if (gameEvent.Uid() != _eventUid || !View) return;
    // Runs a frame after the signal, so everything is checked anew: by then the pop-up may be
    // hidden or the event gone.
    const auto showEnded = [this] {
        CompetitionGameEvent* competition = Event();
        if (!_isShown || !View || !competition || !competition->IsEnded()) return;
        // A table set up for an ended event already carries this code, so it is not refreshed, and
        // its intro not awaited, a second time.
        if (_callbackCode == EventLeaderboardCallbackCode::Ended) return;
        _callbackCode = EventLeaderboardCallbackCode::Ended;
        View->Refresh(EventLeaderboardViewModel::CreateViewModel(*competition));
    };
    CallNextFrame(View, Bind(this, showEnded));
}

void EventLeaderboardModalController::OnOkayButtonPressed() {
    // Set before closing, because OnPostHide passes it to the close callback.
    _okayButtonPressed = true;
    OnCloseButton();
}

// Only switches the view off. _isShown stays true, which is what lets ShowViewAgain bring the view
// back.
void EventLeaderboardModalController::HideView() {
    if (View) View->SetGoActive(false);
}

void EventLeaderboardModalController::ShowViewAgain() {
    // Closing all pop-ups at once closes this one before the bar or the info over it, whose goodbye calls here.
    if (View && _isShown) View->SetGoActive(true);
}

void EventLeaderboardModalController::OnRewardsButtonPressed() {
    const auto rewards =
        ModalsBuilder->CreateModalView<CompetitionEventLeagueRewardsModalController>(ModalsType::LeagueRewards);
    // Checked before the view is hidden: with no pop-up to open, nothing would call ShowViewAgain
    // and the table would stay out of sight.
    if (!rewards) return;
    HideView();
    rewards->Setup(_eventUid, Bind(this, &EventLeaderboardModalController::ShowViewAgain));
    rewards->ShowModal(ShowMode::Immediate);
}

void EventLeaderboardModalController::OnHeaderButtonPressed() {
    CompetitionGameEvent* competition = Event();
    if (!competition) return;
    HideView();
    // The view is already hidden, so both answers have to deal with it: true closes the table
    // altogether, false brings it back.
    _gameEventManager->ShowInformationModal(*competition, Bind(this, [this](bool go) {
        if (go)
            HideModal();
        else
            ShowViewAgain();
    }));
}

void EventLeaderboardModalController::OnRulesButtonPressed() {
    CompetitionGameEvent* competition = Event();
    const auto rules =
        ModalsBuilder->CreateModalView<CompetitionEventRulesModalController>(ModalsType::CompetitionEventRules);
    if (!competition || !rules) return;
    HideView();
    rules->Setup(*competition, Bind(this, &EventLeaderboardModalController::ShowViewAgain));
    rules->ShowModal(ShowMode::Immediate);
}

void EventLeaderboardModalController::OnInfoButtonPressed() {
    CompetitionGameEvent* competition = Event();
    const auto info =
        ModalsBuilder->CreateModalView<CompetitionEventInfoModalController>(ModalsType::CompetitionEventInfo);
    if (!competition || !info) return;
    HideView();
    info->Setup(*competition, CompetitionInfoType::Main, Bind(this, &EventLeaderboardModalController::ShowViewAgain));
    info->ShowModal(ShowMode::Immediate);
}

void EventLeaderboardModalController::OnSubmitButtonPressed() {
    CompetitionGameEvent* competition = Event();
    if (!competition) return;
    // Can be reached in the frame between the event's expiry and the refresh, while the submit
    // button is still on screen.
    if (competition->IsEnded()) {
        BDebug::LogError(LogCat::Events, "Something went wrong, you can not submit an ended event {}", _eventUid);
        return;
    }
    CompetitionEventLeaderboard* leaderboard = competition->EventLeaderboard();
    const auto dialog =
        ModalsBuilder->CreateModalView<GenericInteractableDialogController>(ModalsType::InteractableDialog);
    if (!leaderboard || !dialog) return;
    const int score = competition->CurrentScore();
    const bool reachable = leaderboard->CanGetToWinningPlace(score);
    // Both texts take the same arguments in the same order, so with a score of 120 and a base
    // score of 100 either one gets 120, then 100. Only the choice of text depends on whether a
    // winning place can be reached.
    const std::string text = _localization->getLocalizedTextWithArgs(
        reachable ? SubmitToPrizePlaceLoc : SubmitUnderPrizePlaceLoc, score, leaderboard->CurrentLeagueBaseScore());
    dialog->SetupDialogText(text, _localization->getLocalizedText(DialogAcceptLoc),
                            _localization->getLocalizedText(DialogDeclineLoc), std::string(SubmitDialogHeaderLoc));
    // Handed over for two of the dialog's callbacks; both bring the view back and submit nothing.
    const auto declined = Bind(this, &EventLeaderboardModalController::ShowViewAgain);
    dialog->SetupCallbacks(
        Bind(this,
             [this] {
                 ShowViewAgain();
                 AudioProxy::PlaySound("AllGoalsDone");
                 // Looked up again, since the event may have been made anew while the dialog was
                 // open.
                 CompetitionGameEvent* submitted = Event();
                 if (!View || !submitted || !submitted->EventLeaderboard()) return;
                 // Locks every button in the presenter's list, the close button included, until
                 // the answer unlocks them, so a second submit cannot be started meanwhile.
                 View->SetButtonsInteractible(false);
                 View->HandleContentChangeStarted();
                 submitted->EventLeaderboard()->SubmitCurrentScore(Bind(this, [this](const EventLeaderboardRows& rows) {
                     CompetitionGameEvent* done = Event();
                     if (!View || !done || !done->EventLeaderboard()) return;
                     // The score and league are read when the answer arrives, so they are the
                     // leaderboard's values after the submit, not those the dialog was built with.
                     View->HandleSubmitEnded(rows, done->EventLeaderboard()->GetSubmittedScore(),
                                             done->EventLeaderboard()->CurrentLeague());
                     View->SetButtonsInteractible(true);
                 }));
             }),
        declined, declined, nullptr);
    dialog->ShowModal(ShowMode::Immediate);
    HideView();
}

void EventLeaderboardModalController::OnPostHide() {
    // Moved out of the member before use, so one Setup's callback is called at most once.
    const CloseCallback callback = std::exchange(_closeCallback, nullptr);
    if (CompetitionGameEvent* competition = Event()) {
        competition->MarkClean();
        if (competition->IsEnded()) {
            _gameEventManager->ClaimRewardsFor(*competition);
            // The claim may make the manager drop the event, so it is looked up again instead of
            // using the pointer from before.
            if (CompetitionGameEvent* still = Event()) still->TryProcessSpecialEvent();
        }
    }
    // Called after the claim, so the listener hears of the closing once ClaimRewardsFor has
    // returned.
    if (callback) callback(_callbackCode, _okayButtonPressed);
    // Cleared last, because both lookups above need it. From here Event() answers null and the
    // button handlers that use it return early.
    _eventUid.clear();
}

}  // namespace QFN
