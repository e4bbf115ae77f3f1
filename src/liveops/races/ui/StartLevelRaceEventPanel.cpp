/*
 * Runs the race block of the start-level window. TryToShow picks the race of highest priority,
 * asks for its remote data and starts the Loading coroutine, which shows a loading state until the
 * fetch ends and then calls RefreshView. That method draws one of four states: join, leaderboard,
 * claim or no claim. The buttons lead to OnJoin, which joins and shows the panel anew, or to
 * OnShowEvent, which opens the race pop-up. The race in _raceEvent is shared by these steps and is
 * tested again after waiting.
 */
#include "liveops/races/ui/StartLevelRaceEventPanel.h"

#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "assets/resources/CurrencyIconsLoader.h"
#include "core/events/IEventDispatcher.h"
#include "core/events/IGameEventResourceManager.h"
#include "core/localization/ILocalizationManager.h"
#include "core/routines/CoroutineExecutor.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "liveops/events/competition/CompetitionEventLeaderboard.h"
#include "liveops/races/ui/EventPictureRenderer.h"
#include "liveops/races/ui/RaceViewModels.h"
#include "social/teams/ISocialManager.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/avatars/AsyncAvatar.h"
#include "ui/widgets/avatars/AvatarInfo.h"
#include "ui/widgets/timers/ClockCountdownText.h"

namespace QFN {

// --- a row ---

void StartLevelEventPanelPlayerView::Describe(TypeBuilder<StartLevelEventPanelPlayerView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_nameText, _scoreText, _placeText, _asyncAvatar, _placeImage, _eventIcon, _placeSprites, _ownBackground,
                _friendBackground, _normalNicknameColor, _friendNickNameColor);
}

// Fills a row for a race participant. The config, icons and social manager may each be null:
// without the first two the event icon is hidden, and without the last nobody is marked as a team
// mate.
void StartLevelEventPanelPlayerView::Setup(const PlayerRowViewData& row, int place, const RaceEvent& raceEvent,
                                           const RaceEventVisualConfig* visualConfig, CurrencyIconsLoader* icons,
                                           const ISocialManager* socialManager) {
    _nameText->SetText(row.Name());
    _asyncAvatar->Setup(AvatarInfo(row.Avatar, row.Country));
    _placeText->SetText(std::to_string(place));
    std::string score = std::to_string(row.CurrentScore);
    // A collect race shows the bare score, such as "12"; the other types add the goal, as in
    // "12/30".
    if (raceEvent.RaceEventType() != RaceEventType::Collect)
        score += fmt::format("/{}", raceEvent.GetCurrentRaceScoreGoal());
    _scoreText->SetText(score);
    _ownBackground->SetActive(row.IsOwn);
    // The own row is ruled out first, so the own and friend backgrounds are never both on.
    const bool mate = !row.IsOwn && socialManager && socialManager->IsTeamMate(row.Uid);
    _friendBackground->SetActive(mate);
    _nameText->color = mate ? _friendNickNameColor : _normalNicknameColor;

    const bool showIcon = visualConfig && visualConfig->ShowEventIcon && icons;
    _eventIcon->GetNode().SetActive(showIcon);
    if (showIcon)
        _eventIcon->sprite = Asset<Sprite>(icons->GetCurrencySprite("race_event_" + raceEvent.GetRaceStageUid()));
    if (!_placeSprites.empty()) {
        // Places beyond the prizes share the last picture.
        const int prizes = raceEvent.GetCurrentRaceStagePrizeCount();
        // With 4 pictures and 3 prizes, places 1 to 3 take indices 0 to 2, and places 4 and 9 both
        // take 3. The min covers a stage with more prizes than pictures: with 2 pictures, place 3
        // takes index 1. The max below turns the -1 of a place 0 into the first picture.
        const int index = place > prizes ? static_cast<int>(_placeSprites.size()) - 1
                                         : std::min(place - 1, static_cast<int>(_placeSprites.size()) - 1);
        _placeImage->sprite = _placeSprites[std::max(index, 0)];
    }
}

// Fills the same row from a competition leaderboard entry, which brings its own place and type, so
// no race is needed and the event icon stays hidden.
void StartLevelEventPanelPlayerView::Setup(const PlayerEventLeaderboardItem& item, bool isOwn,
                                           const ILocalizationManager* localization) {
    // For the player's own two entry types FullName is used as a localization key; without a
    // localization manager the row falls back to Name().
    const bool namedById = item.Type == PlayerItemType::OwnSubmitted || item.Type == PlayerItemType::OwnUnsubmitted;
    _nameText->SetText(namedById && localization ? localization->getLocalizedText(item.FullName) : item.Name());
    _asyncAvatar->Setup(AvatarInfo(item));
    // A place of 0 or less means no rank here: the text is left empty, and the picture chosen
    // below is the last one.
    _placeText->SetText(item.Place > 0 ? std::to_string(item.Place) : "");
    // An override text, where the entry has one, replaces the number.
    _scoreText->SetText(item.ScoreOverride.value_or(std::to_string(item.Score)));
    _ownBackground->SetActive(isOwn);
    _friendBackground->SetActive(!isOwn && item.Type == PlayerItemType::Friend);
    _nameText->color = item.Type == PlayerItemType::Friend ? _friendNickNameColor : _normalNicknameColor;
    _eventIcon->GetNode().SetActive(false);
    if (!_placeSprites.empty()) {
        const int last = static_cast<int>(_placeSprites.size()) - 1;
        // With 4 pictures, place 2 takes index 1, place 7 is held at 3, and an entry without a
        // place also takes 3.
        _placeImage->sprite = _placeSprites[item.Place > 0 ? std::min(item.Place - 1, last) : last];
    }
}

// --- the panel ---

void StartLevelRaceEventPanel::Describe(TypeBuilder<StartLevelRaceEventPanel>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_root, _loadingHolder, _joinStateHolder, _leaderboardStateHolder, _claimStateHolder,
                _noClaimStateHolder, _joinButton, _showEventButton, _claimButton, _checkResultsButton, _leaderboardRoot,
                _playerPrefab, _clockText, _raceEventTitle, _raceEventStartDescription, _finishLineImage,
                _stagedRaceEventNameText, _stageRaceEventSubText, _eventPictureRendererStart,
                _eventPictureRendererNoClaim, _chestImage);
    // The title may be left out of the layout, which is why RefreshView tests it before each use;
    // the other members are used there without such a test.
    type.Optional({"_raceEventTitle"});
}

void StartLevelRaceEventPanel::InitWithContextInternal(IContext& context) {
    _localizationManager = context.Link<ILocalizationManager>();
    _accountManager = context.Link<IAccountManager>();
    _resourceManager = context.Link<IGameEventResourceManager>();
    _raceEventManager = context.Link<IRaceEventManager>();
    _eventDispatcher = context.Link<IEventDispatcher>();
    _coroutineExecutor = context.Link<ICoroutineExecutor>();
    _screensBuilder = context.Link<IScreensBuilder>();
    _currencyIconsLoader = context.Link<CurrencyIconsLoader>();
    _socialManager = context.Link<ISocialManager>();
    for (EventPictureRenderer* renderer :
         {_eventPictureRendererStart.Get(), _eventPictureRendererNoClaim.Get(), _chestImage.Get()})
        renderer->InitWithContext(context);
    // The three buttons besides join share one handler, since claiming and checking results both
    // happen in the race pop-up.
    ReplaceOnClick(_joinButton, this, &StartLevelRaceEventPanel::OnJoin);
    ReplaceOnClick(_showEventButton, this, &StartLevelRaceEventPanel::OnShowEvent);
    ReplaceOnClick(_claimButton, this, &StartLevelRaceEventPanel::OnShowEvent);
    ReplaceOnClick(_checkResultsButton, this, &StartLevelRaceEventPanel::OnShowEvent);
    if (_eventDispatcher) {
        // Removing the listener before adding it keeps a single registration when the panel is
        // initialised more than once; otherwise one race update would be handled several times.
        _eventDispatcher->RemoveListener(this, &StartLevelRaceEventPanel::OnRaceEventUpdated);
        _eventDispatcher->AddListener(this, &StartLevelRaceEventPanel::OnRaceEventUpdated);
    }
}

void StartLevelRaceEventPanel::UnInitWithContextInternal(IContext*) {
    if (_eventDispatcher) _eventDispatcher->RemoveListener(this, &StartLevelRaceEventPanel::OnRaceEventUpdated);
}

// Answers whether the panel has a race to show. True means only that Loading has been started: the
// state itself is drawn once the race's data fetch is over.
bool StartLevelRaceEventPanel::TryToShow(bool isRetryModal) {
    LazyInit();
    // Hidden before the checks, so that each early return of false leaves the root inactive;
    // Loading turns it on again.
    _root->SetActive(false);
    _isRetryModal = isRetryModal;
    RaceEvent* race = _raceEventManager ? _raceEventManager->GetHighestPriorityEvent() : nullptr;
    if (!race || !race->ShouldShowIcon()) return false;
    const ScreenType screen = _screensBuilder ? _screensBuilder->CurrenScreenType() : ScreenType::None;
    // On any of these screens the panel gives way, whatever state the race is in.
    if (HasAny(screen, ScreenType::SideMap | ScreenType::Mayor | ScreenType::MayorLevelScreen)) return false;
    _raceEvent = race;
    // A retry shows only a race that is under way.
    const bool running = race->RemoteDataLoaded() && race->Joined() && !race->IsFinished();
    // On a retry, a race not yet joined, already finished or still without its remote data is
    // refused, so the join and claim states belong to the first showing.
    if (isRetryModal && !running) return false;
    // The fetch is asked for before the coroutine starts, because Loading waits only while
    // FetchingDataNow is true. A fetch already running is shared rather than started twice.
    if (!race->FetchingDataNow()) race->TryFetchRaceRemoteData({});
    // The earlier coroutine is stopped first, or two of them could draw the same panel one after
    // the other.
    _fetchingCoroutine.Stop();
    _fetchingCoroutine = _coroutineExecutor->StartCoroutine(this, Loading());
    return true;
}

void StartLevelRaceEventPanel::Hide() {
    // Stopping the coroutine comes first, so that a fetch that ends later does not redraw a panel
    // already hidden.
    _fetchingCoroutine.Stop();
    if (_root) _root->SetActive(false);
}

// Turns on the given holder and turns off the other three, so two states are never seen together.
// Null matches none of them and turns all four off.
void StartLevelRaceEventPanel::SetStateHolders(Node* active) {
    for (Node* holder :
         {_joinStateHolder.Get(), _leaderboardStateHolder.Get(), _claimStateHolder.Get(), _noClaimStateHolder.Get()})
        holder->SetActive(holder == active);
}

// Shows the loading state, then looks at the race once a frame until its fetch is over. The race
// is tested on each pass and again before drawing, as it may be gone by then. With no fetch
// running the loop is passed without a wait.
Routine StartLevelRaceEventPanel::Loading() {
    _root->SetActive(true);
    _loadingHolder->SetActive(true);
    SetStateHolders(nullptr);
    // Until RefreshView starts it for the race, the clock could only read zero.
    _clockText->GetNode().SetActive(false);
    while (_raceEvent && _raceEvent->FetchingDataNow()) co_await NextFrame();
    _loadingHolder->SetActive(false);
    if (_raceEvent) RefreshView(*_raceEvent);
}

// Redraws the whole panel from the race as it stands now. The holders are turned off at the start,
// and the one for the race's state is turned on again below, according to whether the race is
// joined, finished and won.
void StartLevelRaceEventPanel::RefreshView(RaceEvent& race) {
    SetStateHolders(nullptr);
    if (_raceEventTitle) _raceEventTitle->SetText(race.EventNameText());
    if (_localizationManager)
        _clockText->Init(*_localizationManager, &race, [race = Ref<RaceEvent>(&race)](const std::string& arg) {
            // The clock keeps asking after this method has returned, so the lambda holds a Ref and
            // answers zero time once the race is gone.
            return race ? race->GetTimeLeft(arg) : TimeSpan{};
        });
    _clockText->GetNode().SetActive(true);
    const auto [raceName, stageName] = RaceEventHelper::SplitRaceUid(race.GetRaceStageUid());
    // A part that the stage uid does not have becomes an empty string, so the picture names below
    // can still be formed.
    const std::string racePart = raceName.value_or(""), stagePart = stageName.value_or("");
    const std::string picture = fmt::format(EventPictureStringFormat, stagePart);
    const auto visuals = _resourceManager ? _resourceManager->GetGenericAsset<RaceEventVisualConfig>(
                                                race.Uid(), EventPictureRenderer::SettingsAssetName)
                                          : nullptr;
    // Without visual settings the finish line keeps the colour it has, and the rows below get a
    // null config, which hides their event icon.
    if (visuals) _finishLineImage->color = visuals->FinishLineColor;

    const int stages = race.TotalRaceStages();
    // A race of several stages shows its name with a stage line; a race of one stage shows the
    // plain title instead. The two layouts are switched by the same count, so they never appear
    // together.
    _stagedRaceEventNameText->GetNode().SetActive(stages > 1);
    _stageRaceEventSubText->GetNode().SetActive(stages > 1);
    if (_raceEventTitle) _raceEventTitle->GetNode().SetActive(stages < 2);
    if (stages > 1) {
        _stagedRaceEventNameText->SetText(race.EventNameText());
        // The stage index counts from 0, so the first stage is shown as 1.
        _stageRaceEventSubText->SetTextId(CurrentStage, {Data(race.GetCurrentStageIndex() + 1)});
    }

    // The order of the tests matters: a race that was not joined gets the join state even if it is
    // finished, and only a joined race can reach the claim or leaderboard states.
    if (!race.Joined()) {
        SetStateHolders(_joinStateHolder);
        _eventPictureRendererStart->RefreshFromRaceConfig(racePart, picture);
        _raceEventStartDescription->SetTextId(StartLevelDescription, {Data(race.EventNameText())});
    } else if (race.IsFinished()) {
        if (race.IsInPrizePlace(false)) {
            SetStateHolders(_claimStateHolder);
            _chestImage->RefreshFromRaceConfig(racePart, fmt::format(ChestIcon, race.Uid()));
        } else {
            SetStateHolders(_noClaimStateHolder);
            _eventPictureRendererNoClaim->RefreshFromRaceConfig(racePart, picture);
        }
    } else {
        // Without an account manager the list is empty, and the leaderboard state is shown with no
        // rows.
        const std::vector<PlayerRowViewData> rows =
            _accountManager ? BuildStandings(_accountManager->Profile(), race) : std::vector<PlayerRowViewData>{};
        // The row template may wait in the root, inactive.
        for (Node* child : std::vector<Node*>(_leaderboardRoot->Children()))
            if (child->IsActive()) child->Destroy();
        // From the last place up, so that the first place draws on top.
        for (int place = static_cast<int>(rows.size()); place >= 1; --place) {
            // Rows are made on each refresh. Being switched on after Setup shows them only once
            // filled, and also marks them as active children, which the next refresh clears away
            // while an inactive template stays.
            Node& row = _playerPrefab->Instantiate(_leaderboardRoot);
            row.Require<StartLevelEventPanelPlayerView>().Setup(rows[place - 1], place, race, visuals.get(),
                                                                _currencyIconsLoader.Get(), _socialManager.Get());
            row.SetActive(true);
        }
        SetStateHolders(_leaderboardStateHolder);
    }
}

void StartLevelRaceEventPanel::OnJoin() {
    RaceEvent* race = _raceEventManager ? _raceEventManager->GetHighestPriorityEvent() : nullptr;
    if (!race) return;
    // The panel's race is copied into the callback, because the TryToShow below may set _raceEvent
    // to another race before the answer comes. The copy is tested then, as that race may be gone.
    race->TryJoinRace(Bind(this, [this, panelRace = _raceEvent](bool joined, ResultRaceStatus) {
        if (panelRace) _raceEventManager->CollectEventInitialSetup(joined, *panelRace, {});
    }));
    // Called without waiting for the answer, so the panel goes back to its loading state at once,
    // in the same retry mode as before.
    TryToShow(_isRetryModal);
}

void StartLevelRaceEventPanel::OnShowEvent() {
    // On a retry the panel only informs: its show, claim and results buttons do nothing.
    if (_isRetryModal || !_raceEvent) return;
    _raceEventManager->ShowRace(*_raceEvent, ShowMode::Delayed, RaceInfoOpeningReason::Start, false);
    _eventDispatcher->TriggerEvent(StartLevelEventPanelShownCallbackEvent{});
}

}  // namespace QFN
