/*
 * Drives the pop-up of a won level as a small state machine kept in _viewState. Setup builds the
 * reward list, which also picks the state, then asks for the leaderboard; OnShow starts the timed
 * reveal. The cards wait for the leaderboard's answer. With a replay, the go button leads from the
 * preview to the offer to share, then to the shared state and the exit; the other states leave at
 * the first press. OnHide stops the timers and the routine and restores the buttons for the next
 * level.
 */
#include "level/popups/LevelSuccessViewPresenter.h"

#include "account/level/Level.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "assets/resources/CurrencyIconsLoader.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/analytics/DauInteractions.h"
#include "core/analytics/Engagement.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IGameEventResourceManager.h"
#include "core/routines/CoroutineExecutor.h"
#include "core/routines/Rx.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "level/leaderboard/LevelLeaderboardManager.h"
#include "level/replay/IMatch3ReplayRecordingController.h"
#include "level/replay/ReplayConditions.h"
#include "level/views/ItemsListPanel.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/sidemap/SideMapGameEvent.h"
#include "liveops/leaderboards/LeaderboardResultFilters.h"
#include "log/BDebug.h"
#include "platform/recording/ShareVideoPanel.h"
#include "social/cards/SocialCardsPanel.h"
#include "social/stealing/StealingManager.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/layout/CustomLayoutGroup.h"
#include "ui/widgets/theme/PaletteApplier.h"
#include "world/map/popups/VisitorIconController.h"

namespace QFN {
namespace {

using enum LevelSuccessViewState;

void SetAllActive(const std::vector<Ref<Node>>& nodes, bool active) {
    for (Node* node : nodes) {
        if (node) node->SetActive(active);
    }
}

// Levels won on these screens count as rounds: they get a round title, no subtitle and no stage
// currency.
constexpr ScreenType SideMapAndMayorScreens =
    ScreenType::SideMapLevelScreen | ScreenType::SideMapScreen | ScreenType::MayorScreen | ScreenType::MayorLevelScreen;

}  // namespace

void LevelSuccessViewPresenter::Describe(TypeBuilder<LevelSuccessViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_delayBeforeCardAnimationStart, _delayBeforeButtonAnimationStart, _rewardsScaleUpTime,
                _rewardsScaleUpEase, _pauseBeforeStopRecording, _goButtonAnimator, _rewardsTransform, _rewardsList,
                _customLayoutGroup, _goButton, _socialCardsPanel, _shareVideoPanel, _shareRewardNumberText,
                _shareRewardIconImage, _titleText, _subtitleText, _okayTextLocalized, _shareTextLocalized, _fennecParts,
                _vaduParts, _visitorIconController, _stagePaletteApplier, _noThanksButton, _skipButton, _earnedStars,
                _cardsHolder);
    // The code tests these for null or walks them as lists, so a template may leave them out.
    type.Optional({"_earnedStars", "_cardsHolder", "_stagePaletteApplier", "_vaduParts", "_shareTextLocalized",
                   "_visitorIconController", "_shareVideoPanel", "_shareRewardNumberText", "_shareRewardIconImage"});
    type.NeedsTexts({TitleTextKey, RoundTitleTextKey, PlayNextTextKey});
}

LevelSuccessViewPresenter::LevelSuccessViewPresenter() = default;
LevelSuccessViewPresenter::~LevelSuccessViewPresenter() = default;

void LevelSuccessViewPresenter::OnContextInitialized(IContext& context) {
    context.Inject(_routines, _leaderboards, _screensManager, _iconsLoader, _playerManager);
    _gameEvents = context.TryResolve<IGameEventManager>();
    _eventResources = context.TryResolve<IGameEventResourceManager>();
    _stealingManager = context.TryResolve<StealingManager>();
    _filter = std::make_unique<AfterM3LeaderboardResultFilter>(context);
    ReplaceOnClick(_goButton, this, &LevelSuccessViewPresenter::OnGoButton);
    ReplaceOnClick(_noThanksButton, this, &LevelSuccessViewPresenter::OnNoThanksButton);
    _socialCardsPanel->Init(context);
    _socialCardsPanel->PrewarmPool(ILeaderboardResultFilter::FilteredCount);
    if (_visitorIconController) _visitorIconController->Init(context);
    if (_shareVideoPanel) {
        _shareVideoPanel->Init(context);
        _shareVideoPanel->DisableAndClear();
    }
    ResetButtons();
}

// Puts the buttons in their state before the reveal, both at creation and after each hide. The go
// button stays hidden until GoButtonAnimAction, and the okay label takes the place of the share
// label.
void LevelSuccessViewPresenter::ResetButtons() {
    _skipButton->SetActive(false);
    _noThanksButton->SetActive(false);
    _goButtonAnimator->SetActive(false);
    _okayTextLocalized->SetActive(true);
    if (_shareTextLocalized) _shareTextLocalized->SetActive(false);
    if (_shareRewardIconImage) _shareRewardIconImage->SetActive(false);
    if (_shareRewardNumberText) _shareRewardNumberText->SetActive(false);
}

void LevelSuccessViewPresenter::Setup(const LevelSuccessData& data) {
    _skippedFully = false;
    // SuggestSharing may have hidden the holder for the level before.
    if (_cardsHolder) _cardsHolder->SetActive(true);
    _score = data.Score;
    _replay = data.Replay;
    // SetupRewardView also sets _viewState, so it must run before the switch below picks the skip
    // button's handler.
    _rewardsList->Setup(SetupRewardView(data));
    if (_customLayoutGroup) _customLayoutGroup->RefreshEverything();

    switch (_viewState) {
        // With a replay requested the skip button has no action; the Vadu state skips only the
        // wait for the go button, and the default skips everything and leaves.
        case WasReplayRequested: RemoveOnClickListeners(_skipButton.Get()); break;
        case Vadu: ReplaceOnClick(_skipButton, this, &LevelSuccessViewPresenter::MascotSkip); break;
        default: ReplaceOnClick(_skipButton, this, &LevelSuccessViewPresenter::DefaultSkip); break;
    }

    _subtitleText->SetTextId(Level::DificultyNameISOByStage.GetOr(data.InitialStage));
    // The stage just won is the last one lit; a complete level has all of them.
    const int earned = std::min(static_cast<int>(data.InitialStage) + 1, 3);
    // Stage value 0 lights one star and value 1 two; values 2 and 3 both light three, as the count
    // stops at 3.
    for (int i = 0; i < std::ssize(_earnedStars); ++i) {
        if (_earnedStars[i]) _earnedStars[i]->SetActive(i < earned);
    }
    if (_stagePaletteApplier) _stagePaletteApplier->Apply(data.InitialStage);
    const bool isRound = HasAny(_screensManager->CurrenScreenType(), SideMapAndMayorScreens);
    if (isRound) {
        // A side map event of another type, or none, gives a null pointer, and the title then
        // shows round 0.
        const auto* sideMap = dynamic_cast<const SideMapGameEvent*>(CurrentSideMapEvent());
        _titleText->SetTextId(RoundTitleTextKey, {Data(sideMap ? sideMap->CurrentRound() : 0)});
    } else {
        _titleText->SetTextId(TitleTextKey, {Data(data.LevelName)});
    }
    _subtitleText->SetActive(!isRound);
    // Hidden by scale, not by SetActive; GoButtonAnimAction grows it back to 1.
    _rewardsTransform->SetScale(0.0f);
    RequestLeaderboard(data);
}

const GameEventBase* LevelSuccessViewPresenter::CurrentSideMapEvent() const {
    return _gameEvents ? _gameEvents->GetCurrentSideMapEvent() : nullptr;
}

void LevelSuccessViewPresenter::RequestLeaderboard(const LevelSuccessData& data) {
    _socialCardsPanel->SetActive(false);
    // Keeps CardRoutine waiting. It is cleared only after the panel has been set up, so the cards
    // do not animate before they have content.
    _waitingForResponse = true;
    _leaderboards->GetLevelLeaderboard(data.LocationUid, data.LevelUid, data.InitialStage)
        .Then(this, [this](const GetLeaderboardData& answer) {
            // An answer that comes after DefaultSkip is dropped, so it does not refill the panel
            // that has been skipped.
            if (_skippedFully) return;
            if (answer.Items.empty()) {
                _socialCardsPanel->Setup(_leaderboards->GetListWithOwnItem(_score), _score);
            } else {
                _socialCardsPanel->SetActive(true);
                _filter->Setup(answer.Items, _leaderboards->FriendSet);
                _socialCardsPanel->Setup(_filter->GetLeaderboardItems(_score), _score);
            }
            _waitingForResponse = false;
        });
}

// Builds the reward entries and, on the way, chooses what the pop-up offers. The stage's currency
// comes first with an amount of 1, then the event scores, the race score and the level's rewards:
// a currency, an event score of 12 and two rewards make four entries.
std::vector<ItemListPanelViewData> LevelSuccessViewPresenter::SetupRewardView(const LevelSuccessData& data) {
    SetAllActive(_fennecParts, false);
    SetAllActive(_vaduParts, false);
    std::vector<ItemListPanelViewData> items;
    const bool isRound = HasAny(_screensManager->CurrenScreenType(), SideMapAndMayorScreens);
    if (!data.StageCurrency.empty() && !isRound)
        items.push_back({_iconsLoader->GetCurrencySprite(data.StageCurrency), 1});
    if (data.GameEventScore > 0 && data.GameEventScoreSprite)
        items.push_back({Asset<Sprite>(data.GameEventScoreSprite), data.GameEventScore});
    if (HasAny(_screensManager->CurrenScreenType(), ScreenType::Mayor)) {
        const GameEventBase* sideMap = CurrentSideMapEvent();
        const auto icon =
            sideMap && _eventResources ? _eventResources->GetSprite(sideMap->Uid(), "score_icon") : nullptr;
        if (icon) items.push_back({Asset<Sprite>(icon), sideMap->LastAddedScoreDelta()});
    }
    if (data.RaceScore != 0 && data.RaceScoreSprite)
        items.push_back({Asset<Sprite>(data.RaceScoreSprite), data.RaceScore});
    for (const auto& [uid, amount] : data.Rewards) items.push_back({_iconsLoader->GetCurrencySprite(uid), amount});

    _viewState = None;
    // The offers exclude each other and the order is their priority: stealing, then the replay,
    // then a visitor's icon, and the fennec when none applies. Only the first two set a state of
    // their own.
    if (_stealingManager && data.WasStealingEnabled && _stealingManager->IsStealingActiveAndHasNonZeroScore()) {
        _viewState = Vadu;
        SetAllActive(_vaduParts, true);
        if (_visitorIconController) _visitorIconController->HideCurrentIconInstance();
    } else if (data.Replay && data.Replay->WasRecordingRequested()) {
        _viewState = WasReplayRequested;
        data.Replay->SetAsUsed();
        if (_visitorIconController) _visitorIconController->HideCurrentIconInstance();
    } else if (_visitorIconController &&
               _visitorIconController->IsShouldDisplayIcon(data.Config, data.Board.get(), false)) {
        _visitorIconController->ShowVisitorIconForLevel(data.Config);
    } else {
        SetAllActive(_fennecParts, true);
        if (_visitorIconController) _visitorIconController->HideCurrentIconInstance();
    }
    // In the Vadu state the button is hidden for now, and CardRoutine shows it once the
    // leaderboard has answered.
    _skipButton->SetActive(_viewState == None);
    return items;
}

void LevelSuccessViewPresenter::OnShow() {
    _cardAnimDelayTweener = Rx::Invoke(this, _delayBeforeCardAnimationStart,
                                       [this] { _cardRoutine = _routines->StartCoroutine(this, CardRoutine()); });
    // With a replay requested no delay is started for the button: it appears from
    // OnReplayPreviewReady instead.
    if (_viewState == None || _viewState == Vadu)
        _goButtonDelayTweener = Rx::Invoke(this, _delayBeforeButtonAnimationStart, [this] { GoButtonAnimAction(); });
    if (_replay) _replay->UnpauseRecording();
}

Routine LevelSuccessViewPresenter::CardRoutine() {
    // Waits until the leaderboard's answer is in; OnHide stops the routine if the pop-up goes
    // first.
    co_await While([this] { return _waitingForResponse; });
    if (_viewState == Vadu) _skipButton->SetActive(true);
    _socialCardsPanel->StartAnimate(Bind(this, [this] {
        if (_viewState == None) _skipButton->SetActive(false);
        if (_viewState == Vadu) _noThanksButton->SetActive(true);
        if (_viewState != WasReplayRequested) return;
        // Reuses the card delay's field, whose first timer has fired by now, so the Kill in OnHide
        // also covers this pause.
        _cardAnimDelayTweener = Rx::Invoke(this, _pauseBeforeStopRecording, [this] {
            _noThanksButton->SetActive(true);
            SetAllActive(_fennecParts, true);
            if (_replay) _replay->StopRecordingIfNeeded(Bind(this, &LevelSuccessViewPresenter::OnReplayPreviewReady));
        });
    }));
}

void LevelSuccessViewPresenter::OnReplayPreviewReady() {
    // Comes before the check of the reason, so without one the player loses only the speech bubble
    // and can still go on.
    GoButtonAnimAction();
    const Match3ReplayConditionBase* reason = _replay ? _replay->GetChosenReason() : nullptr;
    if (!reason) return BDebug::LogError(LogCat::General, "Chosen reason is null");
    ShowShareSpeechBubble(reason->GetFennecText());
}

void LevelSuccessViewPresenter::ShowShareSpeechBubble(const std::string& textId) {
    if (_visitorIconController) _visitorIconController->ShowSpeechBubbleWithText(textId);
}

std::string LevelSuccessViewPresenter::ChosenReasonType() const {
    const Match3ReplayConditionBase* reason = _replay ? _replay->GetChosenReason() : nullptr;
    return reason ? reason->GetTypeName() : std::string();
}

void LevelSuccessViewPresenter::SuggestSharing() {
    if (const Match3ReplayConditionBase* reason = _replay ? _replay->GetChosenReason() : nullptr)
        ShowShareSpeechBubble(reason->GetFennecShareButtonText());
    if (_shareVideoPanel && _replay) {
        const auto [type, file] = _replay->GetLastRecordingData();
        _shareVideoPanel->Enable(type, file);
        // The cards have been seen; with them the window would grow past the screen's top.
        if (_cardsHolder) _cardsHolder->SetActive(false);
    }
    // The labels swap only if the template has a share label; otherwise the okay label stays, so
    // the button is not left blank.
    if (_shareTextLocalized) {
        _shareTextLocalized->SetActive(true);
        _okayTextLocalized->SetActive(false);
    }
    const RewardMap* reward = _replay ? &_replay->GetSharingReward() : nullptr;
    // The reward is checked before its first entry is read. Only that entry is shown, so an amount
    // of 50 reads +50.
    if (reward && RewardsUtility::IsRewardValid(*reward)) {
        const auto& [uid, amount] = *reward->begin();
        if (_shareRewardIconImage) {
            _shareRewardIconImage->sprite = _iconsLoader->GetCurrencySprite(uid);
            _shareRewardIconImage->SetActive(true);
        }
        if (_shareRewardNumberText) {
            _shareRewardNumberText->SetText(fmt::format("+{}", amount));
            _shareRewardNumberText->SetActive(true);
        }
    }
    _viewState = SharingSuggested;
}

void LevelSuccessViewPresenter::ShareReplay() {
    if (_replay) {
        // The callback holds its own copy of the replay, since the field may belong to another
        // level by the time sharing ends.
        _replay->ShareVideo(Bind(this, [this, replay = _replay](SharingResult) {
            SetAllActive(_fennecParts, false);
            if (_visitorIconController) _visitorIconController->Hide();
            replay->GiveSharingReward();
            const Match3ReplayConditionBase* reason = replay->GetChosenReason();
            const std::string type = reason ? reason->GetTypeName() : std::string();
            Analytics::LogEvent(SocialEngagementEvent(Engagement::Social::Replay, Engagement::Social::Share));
            Analytics::LogEvent(
                DauInteractionsEvent(DauInteractions::Replay::Name, DauInteractions::Replay::ReplayShared, type));
        }));
    }
    // These steps do not wait for the callback: the state turns to Shared at once, and the next
    // press of the go button leaves.
    _okayTextLocalized->SetTextId(PlayNextTextKey);
    _okayTextLocalized->SetActive(true);
    if (_shareTextLocalized) _shareTextLocalized->SetActive(false);
    _noThanksButton->SetActive(false);
    if (_shareRewardIconImage) _shareRewardIconImage->SetActive(false);
    if (_shareRewardNumberText) _shareRewardNumberText->SetActive(false);
    if (_shareVideoPanel) _shareVideoPanel->DisableAndClear();
    _viewState = Shared;
}

void LevelSuccessViewPresenter::GoButtonAnimAction() {
    _goButtonDelayTweener = {};
    if (!_goButtonAnimator) return;
    switch (_viewState) {
        case WasReplayRequested: _okayTextLocalized->SetTextId(PreviewTextKey); break;
        case Vadu:
            _okayTextLocalized->SetTextId(SendVaduButtonTitleKey);
            // The skip only hastened the go button, so it goes once that button is here.
            _skipButton->SetActive(false);
            break;
        default: _okayTextLocalized->SetTextId(PlayNextTextKey); break;
    }
    _goButtonAnimator->SetActive(true);
    Tweens::Scale(*_rewardsTransform, 1, _rewardsScaleUpTime).From(0).SetEase(_rewardsScaleUpEase);
}

// What a press means depends on the state. A replay takes three presses: the first offers sharing,
// the second shares and the third leaves.
void LevelSuccessViewPresenter::OnGoButton() {
    switch (_viewState) {
        case None:
        case Shared:
            AudioProxy::PlaySound("PlayNext");
            OnExitButtonClicked();
            break;
        case WasReplayRequested: SuggestSharing(); break;
        case SharingSuggested: ShareReplay(); break;
        case Vadu:
            // Raised before the close, as the controller notes the request here and acts on it in
            // OnPostHide.
            OnShowVaduEvent();
            TriggerOnCloseClicked();
            break;
        default: throw std::out_of_range("[LevelSuccessViewPresenter] Unknown view state");
    }
}

void LevelSuccessViewPresenter::OnNoThanksButton() {
    if (_viewState == Vadu) {
        // Declining the vadu ends the stealing for the player: its score is reset and its state
        // deactivated before leaving.
        StealStateProxy& steal = _playerManager->Player().StealStateProxy();
        steal.ResetScore();
        steal.Deactivate();
    }
    // Logged before the state is reset below, which would make this test fail. Once the replay has
    // been shared the state is Shared and nothing is logged here.
    if (_viewState == WasReplayRequested || _viewState == SharingSuggested)
        Analytics::LogEvent(DauInteractionsEvent(
            DauInteractions::Replay::Name, DauInteractions::Replay::ReplayInteractionHappened, ChosenReasonType()));
    _viewState = None;
    AudioProxy::PlaySound("PlayNext");
    OnExitButtonClicked();
}

// Skips everything and leaves. The timers are killed first so that they cannot start the cards or
// the button later, and the flag makes a late leaderboard answer be ignored. In the None state the
// final OnGoButton call raises the exit event at once.
void LevelSuccessViewPresenter::DefaultSkip() {
    _goButtonDelayTweener.Kill();
    _cardAnimDelayTweener.Kill();
    _skippedFully = true;
    _socialCardsPanel->Skip();
    GoButtonAnimAction();
    _skipButton->SetActive(false);
    OnGoButton();
}

// Brings the go button early but lets the cards go on; the player still chooses between that
// button and declining.
void LevelSuccessViewPresenter::MascotSkip() {
    _goButtonDelayTweener.Kill();
    GoButtonAnimAction();
}

void LevelSuccessViewPresenter::OnHide() {
    _viewState = None;
    _goButtonDelayTweener.Kill();
    _cardAnimDelayTweener.Kill();
    // The routine may still be waiting for the leaderboard, so killing the timers is not enough.
    _cardRoutine.Stop();
    ResetButtons();
    _socialCardsPanel->Clear();
    if (_shareVideoPanel) _shareVideoPanel->DisableAndClear();
    if (_visitorIconController) _visitorIconController->HideCurrentIconInstance();
}

}  // namespace QFN
