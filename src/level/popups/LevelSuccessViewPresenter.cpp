#include "level/popups/LevelSuccessViewPresenter.h"

#include "account/level/Level.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "core/audio/AudioProxy.h"
#include "core/log/BDebug.h"
#include "core/routines/CoroutineExecutor.h"
#include "core/routines/Rx.h"
#include "core/ui/UiExtensions.h"
#include "economy/CurrencyIconsLoader.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "level/leaderboard/LevelLeaderboardManager.h"
#include "level/views/ItemsListPanel.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/IGameEventResourceManager.h"
#include "liveops/events/sidemap/SideMapGameEvent.h"
#include "liveops/leaderboards/LeaderboardResultFilters.h"
#include "social/cards/SocialCardsPanel.h"
#include "social/stealing/StealingManager.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/localization/LocalizedTextPro.h"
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

constexpr ScreenType SideMapAndMayorScreens =
    ScreenType::SideMapLevelScreen | ScreenType::SideMapScreen | ScreenType::MayorScreen | ScreenType::MayorLevelScreen;

}  // namespace

void LevelSuccessViewPresenter::Describe(TypeBuilder<LevelSuccessViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_delayBeforeCardAnimationStart, _delayBeforeButtonAnimationStart, _rewardsScaleUpTime,
                _rewardsScaleUpEase, _pauseBeforeStopRecording, _goButtonAnimator, _rewardsTransform, _rewardsList,
                _goButton, _socialCardsPanel, _titleText, _subtitleText, _okayTextLocalized, _shareTextLocalized,
                _fennecParts, _vaduParts, _visitorIconController, _stagePaletteApplier, _noThanksButton, _skipButton);
    type.Optional({"_stagePaletteApplier", "_vaduParts", "_shareTextLocalized", "_visitorIconController"});
    type.NeedsTexts({TitleTextKey, RoundTitleTextKey, PlayNextTextKey});
}

LevelSuccessViewPresenter::LevelSuccessViewPresenter() = default;
LevelSuccessViewPresenter::~LevelSuccessViewPresenter() = default;

void LevelSuccessViewPresenter::OnContextInitialized(IContext& context) {
    context.Inject(_routines, _leaderboards, _screensManager, _iconsLoader);
    _gameEvents = context.TryResolve<IGameEventManager>();
    _eventResources = context.TryResolve<IGameEventResourceManager>();
    _stealingManager = context.TryResolve<StealingManager>();
    _playerManager = context.TryResolve<IPlayerManager>();
    _filter = std::make_unique<AfterM3LeaderboardResultFilter>(context);
    ReplaceOnClick(_goButton, this, &LevelSuccessViewPresenter::OnGoButton);
    ReplaceOnClick(_noThanksButton, this, &LevelSuccessViewPresenter::OnNoThanksButton);
    _socialCardsPanel->Init(context);
    _socialCardsPanel->PrewarmPool(ILeaderboardResultFilter::FilteredCount);
    if (_visitorIconController) _visitorIconController->Init(context);
    // TODO(ShareVideoPanel): initialise it, cleared
    ResetButtons();
}

void LevelSuccessViewPresenter::ResetButtons() {
    _skipButton->SetActive(false);
    _noThanksButton->SetActive(false);
    _goButtonAnimator->SetActive(false);
    _okayTextLocalized->SetActive(true);
    if (_shareTextLocalized) _shareTextLocalized->SetActive(false);
}

void LevelSuccessViewPresenter::Setup(const LevelSuccessData& data) {
    _skippedFully = false;
    _score = data.Score;
    _rewardsList->Setup(SetupRewardView(data));

    switch (_viewState) {
        case WasReplayRequested: RemoveOnClickListeners(_skipButton.Get()); break;
        case Vadu: ReplaceOnClick(_skipButton, this, &LevelSuccessViewPresenter::MascotSkip); break;
        default: ReplaceOnClick(_skipButton, this, &LevelSuccessViewPresenter::DefaultSkip); break;
    }

    _subtitleText->SetTextId(Level::DificultyNameISOByStage.GetOr(data.InitialStage));
    if (_stagePaletteApplier) _stagePaletteApplier->Apply(data.InitialStage);
    const bool isRound = HasAny(_screensManager->CurrenScreenType(), SideMapAndMayorScreens);
    if (isRound) {
        const auto* sideMap = dynamic_cast<const SideMapGameEvent*>(CurrentSideMapEvent());
        _titleText->SetTextId(RoundTitleTextKey, {Data(sideMap ? sideMap->CurrentRound() : 0)});
    } else {
        _titleText->SetTextId(TitleTextKey, {Data(data.LevelName)});
    }
    _subtitleText->SetActive(!isRound);
    _rewardsTransform->SetScale(0.0f);
    RequestLeaderboard(data);
}

const GameEventBase* LevelSuccessViewPresenter::CurrentSideMapEvent() const {
    return _gameEvents ? _gameEvents->GetCurrentSideMapEvent() : nullptr;
}

void LevelSuccessViewPresenter::RequestLeaderboard(const LevelSuccessData& data) {
    _socialCardsPanel->SetActive(false);
    _waitingForResponse = true;
    _leaderboards->GetLevelLeaderboard(data.LocationUid, data.LevelUid, data.InitialStage)
        .Then(this, [this](const GetLeaderboardData& answer) {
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

    // TODO(Match3ReplayRecordingController): WasReplayRequested when a replay was requested, marking it used
    _viewState = None;
    if (_stealingManager && data.WasStealingEnabled && _stealingManager->IsStealingActiveAndHasNonZeroScore()) {
        _viewState = Vadu;
        SetAllActive(_vaduParts, true);
        if (_visitorIconController) _visitorIconController->HideCurrentIconInstance();
    } else if (_visitorIconController &&
               _visitorIconController->IsShouldDisplayIcon(data.Config, data.Board.get(), false)) {
        _visitorIconController->ShowVisitorIconForLevel(data.Config);
    } else {
        SetAllActive(_fennecParts, true);
        if (_visitorIconController) _visitorIconController->HideCurrentIconInstance();
    }
    _skipButton->SetActive(_viewState == None);
    return items;
}

void LevelSuccessViewPresenter::OnShow() {
    _cardAnimDelayTweener = Rx::Invoke(this, _delayBeforeCardAnimationStart,
                                       [this] { _cardRoutine = _routines->StartCoroutine(this, CardRoutine()); });
    if (_viewState == None || _viewState == Vadu)
        _goButtonDelayTweener = Rx::Invoke(this, _delayBeforeButtonAnimationStart, [this] { GoButtonAnimAction(); });
    // TODO(Match3ReplayRecordingController): resume the recording
}

Routine LevelSuccessViewPresenter::CardRoutine() {
    co_await While([this] { return _waitingForResponse; });
    if (_viewState == Vadu) _skipButton->SetActive(true);
    _socialCardsPanel->StartAnimate(Bind(this, [this] {
        if (_viewState == None) _skipButton->SetActive(false);
        if (_viewState == Vadu) _noThanksButton->SetActive(true);
        // TODO(Match3ReplayRecordingController): in WasReplayRequested, stop the recording after
        // _pauseBeforeStopRecording, show the no-thanks button and the fennec, and once the preview is ready bring up
        // the go button and the fennec's bubble with GetFennecText ("Chosen reason is null" without a reason)
    }));
}

void LevelSuccessViewPresenter::GoButtonAnimAction() {
    _goButtonDelayTweener = {};
    if (!_goButtonAnimator) return;
    switch (_viewState) {
        case WasReplayRequested: _okayTextLocalized->SetTextId(PreviewTextKey); break;
        case Vadu:
            _okayTextLocalized->SetTextId(SendVaduButtonTitleKey);
            _skipButton->SetActive(false);
            break;
        default: _okayTextLocalized->SetTextId(PlayNextTextKey); break;
    }
    _goButtonAnimator->SetActive(true);
    Tweens::Scale(*_rewardsTransform, 1, _rewardsScaleUpTime).From(0).SetEase(_rewardsScaleUpEase);
}

void LevelSuccessViewPresenter::OnGoButton() {
    switch (_viewState) {
        case None:
        case Shared:
            AudioProxy::PlaySound("PlayNext");
            OnExitButtonClicked();
            break;
        case WasReplayRequested:
            // TODO(ShareVideoPanel): the fennec's bubble with GetFennecShareButtonText, the last recording in the
            // panel, the share text for the okay text, and the sharing reward's icon and "+{0}" when it is valid
            _viewState = SharingSuggested;
            break;
        case SharingSuggested:
            // TODO(ShareVideoPanel): share the video; on completion hide the fennec, give the sharing reward and report
            // the social engagement ("replay", "share") and the daily interaction ("replay", "replay_shared", its
            // reason)
            _okayTextLocalized->SetTextId(PlayNextTextKey);
            _noThanksButton->SetActive(false);
            _viewState = Shared;
            break;
        case Vadu:
            OnShowVaduEvent();
            TriggerOnCloseClicked();
            break;
        default: throw std::out_of_range("[LevelSuccessViewPresenter] Unknown view state");
    }
}

void LevelSuccessViewPresenter::OnNoThanksButton() {
    if (_viewState == Vadu && _playerManager) {
        StealStateProxy& steal = _playerManager->Player().StealStateProxy();
        steal.ResetScore();
        steal.Deactivate();
    }
    // TODO(Match3ReplayRecordingController): in WasReplayRequested and SharingSuggested, the daily interaction
    // ("replay", "replay_interaction_happened", the type name of its chosen reason)
    _viewState = None;
    AudioProxy::PlaySound("PlayNext");
    OnExitButtonClicked();
}

void LevelSuccessViewPresenter::DefaultSkip() {
    _goButtonDelayTweener.Kill();
    _cardAnimDelayTweener.Kill();
    _skippedFully = true;
    _socialCardsPanel->Skip();
    GoButtonAnimAction();
    _skipButton->SetActive(false);
    OnGoButton();
}

void LevelSuccessViewPresenter::MascotSkip() {
    _goButtonDelayTweener.Kill();
    GoButtonAnimAction();
}

void LevelSuccessViewPresenter::OnHide() {
    _viewState = None;
    _goButtonDelayTweener.Kill();
    _cardAnimDelayTweener.Kill();
    _cardRoutine.Stop();
    ResetButtons();
    _socialCardsPanel->Clear();
    // TODO(ShareVideoPanel): clear it
    if (_visitorIconController) _visitorIconController->HideCurrentIconInstance();
}

}  // namespace QFN
