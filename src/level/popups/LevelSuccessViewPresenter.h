#pragma once

#include <memory>
#include <vector>

#include "base/Enum.h"
#include "config_tables/LevelTables.h"
#include "core/context/Service.h"
#include "engine/animation/Ease.h"
#include "engine/animation/Tween.h"
#include "engine/runtime/Routine.h"
#include "match3/model/Stage.h"
#include "ui/framework/views/ViewPresenter.h"
#include "util/RewardsUtility.h"

namespace QFN {

class AfterM3LeaderboardResultFilter;
class Button;
class CustomLayoutGroup;
class CurrencyIconsLoader;
class GameEventBase;
class IGameEventManager;
class IGameEventResourceManager;
class ICoroutineExecutor;
class IMatch3ReplayRecordingController;
class Image;
class ShareVideoPanel;
class Text;
class IPlayerManager;
class IScreensBuilder;
class ItemsListPanel;
class LevelLeaderboardManager;
class LocalizedTextPro;
class SocialCardsPanel;
class StealingManager;
class StagePaletteApplier;
class VisitorIconController;
namespace Match3 {
class Grid;
}
struct ItemListPanelViewData;
struct Sprite;

QFN_ENUM(LevelSuccessViewState, int, None, WasReplayRequested, SharingSuggested, Shared, Vadu);

/// What the success pop-up shows of the level that was won, taken when the level controller sets it up.
struct LevelSuccessData {
    std::string LevelUid;
    std::string LocationUid;
    std::string LevelName;
    std::string StageCurrency;
    RewardMap Rewards;
    int Score = 0;
    Stage InitialStage = Stage::Good;
    bool WasStealingEnabled = false;
    FBConfig::LevelConfig Config;
    /// The level's board as it began, for a visitor that must stand on it.
    std::shared_ptr<const Match3::Grid> Board;
    /// The points that the win brought the running event, with its score picture.
    int GameEventScore = 0;
    std::shared_ptr<const Sprite> GameEventScoreSprite;
    /// The items that a collection race counted in this level, with the race's score picture.
    int RaceScore = 0;
    std::shared_ptr<const Sprite> RaceScoreSprite;
    /// The video of the level's end, when one may have been recorded.
    std::shared_ptr<IMatch3ReplayRecordingController> Replay;
};

/// The view of the level success pop-up: the title, the rewards, the friends' cards of the level's leaderboard, and the
/// go button that comes up last. Owned by the root of the template "LevelSuccessModal".
class LevelSuccessViewPresenter : public ModalsViewPresenter {
public:
    using ViewState = LevelSuccessViewState;

    static constexpr auto TitleTextKey = "LEVEL_COMPLETED";
    static constexpr auto RoundTitleTextKey = "ROUND_COMPLETED";
    static constexpr auto PreviewTextKey = "HUD_STAMPS_MENU_PREVIEW";
    static constexpr auto PlayNextTextKey = "PLAY_NEXT";
    static constexpr auto SendVaduButtonTitleKey = "STEAL_MODAL_SEND_BUTTON_TITLE";

    static void Describe(TypeBuilder<LevelSuccessViewPresenter>& type);
    LevelSuccessViewPresenter();
    ~LevelSuccessViewPresenter() override;

    void Setup(const LevelSuccessData& data);
    /// Puts a text id into the visiting character's speech bubble.
    void ShowShareSpeechBubble(const std::string& textId);
    [[nodiscard]] ViewState ViewStateField() const { return _viewState; }
    [[nodiscard]] bool IsWaitingForLeaderboard() const { return _waitingForResponse; }

    Signal<> OnExitButtonClicked;
    Signal<> OnShowVaduEvent;

protected:
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void OnHide() override;

private:
    [[nodiscard]] const GameEventBase* CurrentSideMapEvent() const;
    void ResetButtons();
    [[nodiscard]] std::vector<ItemListPanelViewData> SetupRewardView(const LevelSuccessData& data);
    void RequestLeaderboard(const LevelSuccessData& data);
    Routine CardRoutine();
    void GoButtonAnimAction();
    void OnGoButton();
    void OnNoThanksButton();
    void DefaultSkip();
    void MascotSkip();
    void OnReplayPreviewReady();
    void SuggestSharing();
    void ShareReplay();
    [[nodiscard]] std::string ChosenReasonType() const;

    float _delayBeforeCardAnimationStart = 3;
    float _delayBeforeButtonAnimationStart = 5;
    float _rewardsScaleUpTime = 0.5f;
    Ease _rewardsScaleUpEase = Ease::OutElastic;
    float _pauseBeforeStopRecording = 1;
    Ref<Node> _goButtonAnimator;
    Ref<Node> _rewardsTransform;
    Ref<ItemsListPanel> _rewardsList;
    Ref<CustomLayoutGroup> _customLayoutGroup;
    Ref<Button> _goButton;
    Ref<SocialCardsPanel> _socialCardsPanel;
    Ref<ShareVideoPanel> _shareVideoPanel;
    Ref<Text> _shareRewardNumberText;
    Ref<Image> _shareRewardIconImage;
    Ref<LocalizedTextPro> _titleText;
    Ref<LocalizedTextPro> _subtitleText;
    Ref<LocalizedTextPro> _okayTextLocalized;
    Ref<LocalizedTextPro> _shareTextLocalized;
    std::vector<Ref<Node>> _fennecParts;
    std::vector<Ref<Node>> _vaduParts;
    Ref<VisitorIconController> _visitorIconController;
    Ref<StagePaletteApplier> _stagePaletteApplier;
    Ref<Button> _noThanksButton;
    Ref<Button> _skipButton;
    /// What holds the friends' cards, which the video takes the place of once it is offered for sharing.
    Ref<Node> _cardsHolder;
    /// The stars of the level's stages, in order: as many show as the win has earned, as on the map's marker.
    std::vector<Ref<Node>> _earnedStars;

    ViewState _viewState = ViewState::None;
    bool _waitingForResponse = false;
    bool _skippedFully = false;
    int _score = 0;
    Tween _goButtonDelayTweener;
    Tween _cardAnimDelayTweener;
    RoutineHandle _cardRoutine;
    std::unique_ptr<AfterM3LeaderboardResultFilter> _filter;
    std::shared_ptr<IMatch3ReplayRecordingController> _replay;

    Service<ICoroutineExecutor> _routines;
    Service<LevelLeaderboardManager> _leaderboards;
    Service<IScreensBuilder> _screensManager;
    Service<CurrencyIconsLoader> _iconsLoader;
    Service<IGameEventManager> _gameEvents;
    Service<IGameEventResourceManager> _eventResources;
    Service<StealingManager> _stealingManager;
    Service<IPlayerManager> _playerManager;
};

}  // namespace QFN
