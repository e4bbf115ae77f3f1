// The main window of a completion event: its picture of the pieces that its milestones uncover, the pieces won, the
// time left and the one button that leads on.
#pragma once

#include <functional>

#include "config_records/Geometry.h"
#include "currency/Balance.h"
#include "engine/animation/Curve.h"
#include "engine/animation/Ease.h"
#include "engine/runtime/Asset.h"
#include "liveops/events/GameEventPopupTypes.h"
#include "liveops/events/ui/popups/GameEventModalControllerBase.h"
#include "ui/framework/modals/BaseModalsController.h"
#include "util/DateTime.h"

namespace QFN {

class Animator;
class AnimatableNumberText;
class ClockCountdownText;
class CompletionGameEvent;
class GameEventBase;
class IEventDispatcher;
class IGameEventManager;
class IGameEventResourceManager;
class IPlayerManager;
class Image;
class JigsawView;
class LocalizedTextPro;
class IPoiScreenOpenings;
class ProgressBar;
class RewardInfoController;
class Text;
struct Sprite;
struct JigsawAnimationEnded;

QFN_ENUM(GameEventViewMode, int, Active, Success, Failure, WanderfeedInvite);

/// What the pop-up shows, built by its controller at each set-up.
struct GameEventViewModel {
    std::string GameEventUid;
    std::string GenericCharacterSpriteName;
    std::string NameText;
    std::string DescriptionText;
    std::string LongText;
    std::vector<PBConfig::Point> CoordsToInstantShow;
    std::vector<PBConfig::Point> CoordsToAnimateShowing;
    bool AreAllJigsawsOpened = false;
    int ScoreGoal = 0;
    int CurScoreToSet = 0;
    int CurScoreDeltaToShow = 0;
    std::function<TimeSpan(const std::string&)> TimeLeftGetter;
    GameEventViewMode ViewMode = GameEventViewMode::Active;
    CurrencyDictionary Rewards;
    /// The pieces of the event's milestones, all that its picture has places for.
    int TotalJigsawPieces = 12;

    [[nodiscard]] int JigsawLeft() const {
        return TotalJigsawPieces - static_cast<int>(CoordsToInstantShow.size() + CoordsToAnimateShowing.size());
    }

    /// The coordinates and texts of the event in its status. An opening reason or a status that the pop-up cannot
    /// show is logged, and leaves the pieces or the body text empty.
    [[nodiscard]] static GameEventViewModel CreateViewModel(GameEventOpeningReason reason,
                                                            CompletionGameEvent& gameEvent);
};

class IGameEventViewPresenter : public GameEventViewPresenterOf<GameEventViewModel> {
public:
    Signal<> OkayButtonPressedEvent;
    Signal<> WanderfeedButtonPressedEvent;
    Signal<> CollectButtonPressedEvent;
};

class GameEventViewPresenter : public IGameEventViewPresenter {
public:
    static constexpr std::string_view TOP_TEXT_LOC = "GAME_EVENT_TOP_TEXT";
    static constexpr std::string_view TIME_IS_OVER_LOC = "TIME_IS_OVER_LOC";

    static void Describe(TypeBuilder<GameEventViewPresenter>& type);

    using IGameEventViewPresenter::Refresh;
    void Refresh(const GameEventViewModel& viewModel) override;
    /// The end of the opening animation: the won pieces fly in.
    void OnShowAnimationFinished();

protected:
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void OnHide() override;

private:
    void OnOkayButton();
    void OnWanderfeedButton();
    void OnCollectButton();
    void OnRewardBubbleButton();
    void OnJigsawAnimationEnded(const JigsawAnimationEnded&);
    void SetInstantProgress(int instantPieces);
    void AnimateProgress();
    void OnBarFilled(float fill);
    void HideRewardBubble();
    [[nodiscard]] std::vector<Ref<Button>> AnimatedButtons() const;

    Ref<Button> _backgroundButton, _okayButton, _wanderfeedButton, _collectButton, _rewardBubbleButton;
    Ref<Text> _nameText, _descriptionText, _longText, _topText;
    /// The tulips towards the next piece, as the map's button counts them.
    Ref<Text> _scoreCountText;
    Ref<Node> _failureText, _congratulationTitle, _rewardBubbleAnchor;
    Ref<JigsawView> _jigsawView;
    Ref<ProgressBar> _progressBar;
    Ref<AnimatableNumberText> _piecesCounter;
    Ref<Image> _scoreTypeImage;
    Ref<ClockCountdownText> _countdown;
    Ref<Animator> _barFillAnimator;
    Ref<RewardInfoController> _rewardBubble;
    float _barAnimationSpeed = 0.2f;
    Curve _barEase = Ease::OutQuad;

    std::optional<GameEventViewModel> _viewModel;
    CurrencyDictionary _rewards;
    std::vector<Asset<Sprite>> _defaultSprites;
    /// Whether each button that the reveal hides was shown before it.
    std::vector<std::pair<Ref<Button>, bool>> _buttonStates;

    Service<IGameEventResourceManager> _resourceManager;
    Service<IEventDispatcher> _eventDispatcher;
};

/// Opened by the event manager, which hears from the close callback whether Go closed it.
class GameEventModalController : public GameEventModalControllerBase<IGameEventViewPresenter> {
public:
    using IModalsController::Setup;

    void Setup(GameEventOpeningReason reason, GameEventBase& gameEvent, CloseCallback closeCallback);

private:
    void OnInitializeByContext(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void OnPostHide() override;
    void PlayOpenningSound() override;

    void OkayButtonHandler();
    void WanderfeedButtonHandler();
    void CollectButtonHandler();
    void Unsubscribe();
    [[nodiscard]] CompletionGameEvent* Event() const;

    bool _failure = false;
    GameEventViewModel _viewModel;

    Service<IPoiScreenOpenings> _poiOpenings;
    Service<IPlayerManager> _playerManager;
};

}  // namespace QFN
