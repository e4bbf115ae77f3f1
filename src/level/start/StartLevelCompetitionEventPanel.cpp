/*
 * Picks the competition to show beside the start form and leads the panel through its states:
 * loading, table, prize to claim, or results without a prize. TryToShow chooses the event and
 * stores it in _competitionGameEvent, and RefreshView then turns on the holder that fits. For a
 * running event that goes through the Fetching coroutine, which waits for the data and lets
 * FillLeaderboard build the rows. Hide stops that coroutine. The buttons hand the stored event
 * back to the event manager, which opens the larger pop-ups.
 */
#include "level/start/StartLevelCompetitionEventPanel.h"

#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "core/routines/CoroutineExecutor.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/competition/CompetitionEventLeaderboard.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "liveops/races/ui/EventPictureRenderer.h"
#include "liveops/races/ui/StartLevelRaceEventPanel.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/widgets/timers/ClockCountdownText.h"

namespace QFN {

void StartLevelCompetitionEventPanel::Describe(TypeBuilder<StartLevelCompetitionEventPanel>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_root, _loadingHolder, _leaderboardStateHolder, _claimStateHolder, _noClaimStateHolder,
                _showEventButton, _claimButton, _checkResultsButton, _leaderboardRoot, _playerPrefab, _eventTitle,
                _clockText, _chestImage, _eventPictureRendererNoClaim);
}

void StartLevelCompetitionEventPanel::InitWithContextInternal(IContext& context) {
    context.Inject(_eventDispatcher, _coroutineExecutor, _screensBuilder, _localizationManager, _accountManager);
    // The one service that may be absent, which is why TryToShow and both click handlers test it
    // for null before use.
    _gameEventManager = context.TryResolve<IGameEventManager>();
    for (EventPictureRenderer* renderer : {_chestImage.Get(), _eventPictureRendererNoClaim.Get()})
        renderer->InitWithContext(context);
    ReplaceOnClick(_showEventButton, this, &StartLevelCompetitionEventPanel::OnShowEvent);
    ReplaceOnClick(_claimButton, this, &StartLevelCompetitionEventPanel::OnClaim);
    // Claiming a prize and looking at the results share one handler: ShowEvent gets the event's
    // uid in both cases.
    ReplaceOnClick(_checkResultsButton, this, &StartLevelCompetitionEventPanel::OnClaim);
}

bool StartLevelCompetitionEventPanel::TryToShow(bool isRetryModal) {
    // This must come first, as the lines below already use services that the initialisation fills
    // in.
    LazyInit();
    // Switched off before any decision, so each early return below leaves the panel hidden, even
    // if an earlier call had shown it.
    _root->SetActive(false);
    _isRetryModal = isRetryModal;
    if (!_gameEventManager) return false;
    const ScreenType screen = _screensBuilder->CurrenScreenType();
    // On the side map and the mayor's screen the candidate is the current side map event, taken
    // without a filter. Elsewhere the filter admits active competitions that may show on this
    // screen.
    GameEventBase* candidate = HasAny(screen, ScreenType::SideMap | ScreenType::Mayor)
                                   ? _gameEventManager->GetCurrentSideMapEvent()
                                   : _gameEventManager->GetHighestPriorityEvent([screen](GameEventBase& event) {
                                         return event.Status() == GameEventStatus::Active &&
                                                dynamic_cast<CompetitionGameEvent*>(&event) != nullptr &&
                                                event.CanShowInScreen(screen);
                                     });
    // The side map branch can yield another type of event or null, and the cast turns both into
    // null.
    auto* competition = dynamic_cast<CompetitionGameEvent*>(candidate);
    if (!competition || isRetryModal || !competition->ShouldShowHudIcon()) return false;
    _competitionGameEvent = competition;
    RefreshView();
    return true;
}

void StartLevelCompetitionEventPanel::Hide() {
    // Hidden before its context came: nothing runs yet.
    if (!_coroutineExecutor) return;
    // Without the stop, a fetch still waiting for its data would go on and fill the table of a
    // hidden panel.
    _fetchingCoroutine.Stop();
    if (_root) _root->SetActive(false);
}

void StartLevelCompetitionEventPanel::RefreshView() {
    CompetitionGameEvent& event = *_competitionGameEvent;
    // All four holders go off first, so the branches below need only turn on their own and no
    // state of an earlier event stays visible.
    for (Node* holder :
         {_loadingHolder.Get(), _noClaimStateHolder.Get(), _claimStateHolder.Get(), _leaderboardStateHolder.Get()})
        holder->SetActive(false);
    _eventTitle->SetText(event.NameText());
    _clockText->Init(*_localizationManager, &event,
                     [event = Ref<CompetitionGameEvent>(&event)](const std::string& arg) {
                         // The clock may ask after the event is gone. The captured Ref then tests
                         // false and the time left is zero, where a plain reference would dangle.
                         return event ? event->GetTimeLeft(arg) : TimeSpan{};
                     });
    if (event.ActiveTimeNow()) {
        // A new update is requested only when none is running; the coroutine below waits for
        // either one in the same way.
        if (!event.IsUpdatingDataNow()) event.UpdateRemoteDataIfNeeded();
        // The old coroutine is stopped before its handle is overwritten, or two of them could fill
        // the same table.
        _fetchingCoroutine.Stop();
        _fetchingCoroutine = _coroutineExecutor->StartCoroutine(this, Fetching());
    } else if (event.IsWon()) {
        _claimStateHolder->SetActive(true);
        _chestImage->RefreshFromRaceConfig(event.Uid(), ChestIcon);
    } else {
        _noClaimStateHolder->SetActive(true);
        _eventPictureRendererNoClaim->RefreshFromRaceConfig(event.Uid(), HudIcon);
    }
    _root->SetActive(true);
}

// Waits by frames for as long as the event reports an update, and shows the loading holder
// meanwhile. If no update is running, it passes straight on to the table.
Routine StartLevelCompetitionEventPanel::Fetching() {
    _root->SetActive(true);
    _loadingHolder->SetActive(true);
    for (Node* holder : {_leaderboardStateHolder.Get(), _claimStateHolder.Get(), _noClaimStateHolder.Get()})
        holder->SetActive(false);
    while (_competitionGameEvent && _competitionGameEvent->IsUpdatingDataNow()) co_await NextFrame();
    _loadingHolder->SetActive(false);
    // The event is tested again because it may have vanished during the wait, which also ends the
    // loop above.
    if (_competitionGameEvent) FillLeaderboard();
}

// Rebuilds the table from CachedOpponents. The old rows are walked over a copy of the child list,
// so destroying a row cannot disturb the walk.
void StartLevelCompetitionEventPanel::FillLeaderboard() {
    // The row template may wait in the root, inactive.
    for (Node* child : std::vector<Node*>(_leaderboardRoot->Children()))
        if (child->IsActive()) child->Destroy();
    const std::string ownUid = _accountManager->Profile().Uid();
    std::vector<const PlayerEventLeaderboardItem*> players;
    // Entries of other types fail the cast and are left out, so they do not count towards the
    // limits below.
    for (const EventLeaderboardItemPtr& item : _competitionGameEvent->CachedOpponents)
        if (const auto* player = dynamic_cast<const PlayerEventLeaderboardItem*>(item.get())) players.push_back(player);
    const bool hasOwn = std::ranges::any_of(players, [&](const auto* player) { return player->Uid == ownUid; });
    _leaderboardStateHolder->SetActive(true);
    // Both cases come to five rows when there are players enough: the player and 4 others, or 5
    // others.
    const int othersAllowed = hasOwn ? OthersBesideOwn : OthersAlone;
    int others = 0;
    for (const PlayerEventLeaderboardItem* player : players) {
        const bool isOwn = player->Uid == ownUid;
        // The loop skips and does not break, since the player may stand further down. With the
        // player eighth in the list, the first four others get rows, the next three are passed
        // over, and the player still gets the fifth row.
        if (!isOwn && others >= othersAllowed) continue;
        if (!isOwn) ++others;
        // Each row goes first, so the rows stand in the reverse of the list's order.
        Node& row = _playerPrefab->Instantiate(_leaderboardRoot);
        row.SetAsFirstSibling();
        row.SetActive(true);
        row.Require<StartLevelEventPanelPlayerView>().Setup(*player, isOwn, _localizationManager.Get());
    }
    _loadingHolder->SetActive(false);
}

void StartLevelCompetitionEventPanel::OnShowEvent() {
    if (_isRetryModal || !_competitionGameEvent || !_gameEventManager) return;
    _gameEventManager->ShowLeaderboardModal(*_competitionGameEvent, ShowMode::Delayed);
    // StartLevelViewPresenter listens for this event and closes the start form if it is visible.
    // It is sent after the leaderboard has been requested.
    _eventDispatcher->TriggerEvent(StartLevelEventPanelShownCallbackEvent{});
}

void StartLevelCompetitionEventPanel::OnClaim() {
    if (_isRetryModal || !_competitionGameEvent || !_gameEventManager) return;
    _gameEventManager->ShowEvent(_competitionGameEvent->Uid(), ShowMode::Delayed);
}

}  // namespace QFN
