// The window of a competition before and around its league play: the qualification bar, or the five leagues with the
// player's own and the next as the goal, the first prize, the time left and the ways to the rules and rewards.
#pragma once

#include <functional>

#include "account/player/GameEventTypes.h"
#include "engine/animation/Curve.h"
#include "engine/animation/Ease.h"
#include "engine/runtime/Asset.h"
#include "liveops/events/GameEventPopupTypes.h"
#include "liveops/events/ui/popups/GameEventModalControllerBase.h"
#include "ui/framework/modals/BaseModalsController.h"
#include "ui/widgets/effects/MeshEffects.h"
#include "util/DateTime.h"

namespace QFN {

class Animator;
class AnimatableNumberText;
class ClockCountdownText;
class CompetitionGameEvent;
class GameEventBase;
class GameEventReplaceableGo;
class GradientEffect;
class IGameEventManager;
class IGameEventResourceManager;
class ILocalizationManager;
class IPlayerManager;
class Image;
class LocalizedTextPro;
class ProgressBar;
class Text;
struct EventGenericModalPaletteSettings;
struct Sprite;

QFN_ENUM(CompetitionEventViewMode, int, League, Qualification);

/// What the pop-up shows, built at each set-up.
struct CompetitionEventViewModel {
    /// The share of the league bar that each league fills.
    static constexpr float OneLeagueRatio = 0.2f;
    static constexpr std::string_view YouArePromotedNameLocText = "YOU_ARE_PROMOTED_NAME_LOC";
    static constexpr std::string_view YouArePromotedDescLocText = "YOU_ARE_PROMOTED_DESC_LOC";
    static constexpr std::string_view YouAreDemotedNameLocText = "YOU_ARE_DEMOTED_NAME_LOC";
    static constexpr std::string_view YouAreDemotedDescLocText = "YOU_ARE_DEMOTED_DESC_LOC";
    static constexpr std::string_view YourCurrentLeagueLocKey = "YOUR_CURRENT_LEAGUE_LOC";
    static constexpr std::string_view YourGoalBeforeFireLocKey = "YOUR_LEAD_GOAL_LOC";
    static constexpr std::string_view YourGoalInFireLocKey = "YOUR_LEAD_FIRE_GOAL_LOC";

    std::string GameEventUid;
    std::string NameText, DescriptionText, LongText;
    QFN::League League = QFN::League::Stone;
    std::string LeagueNameLoc;
    float ProgressToSet = 0;
    float ProgressDeltaToAnimate = 0;
    int CurScoreToSet = 0;
    int TargetScoreToAnimate = 0;
    int QualificationTarget = 0;
    std::string BottomDescriptionText;
    std::function<TimeSpan(const std::string&)> TimeLeftGetter;
    CompetitionEventViewMode ViewMode = CompetitionEventViewMode::League;
    float ForecastProgressToSet = 0;
    float ForecastProgressDeltaToAnimate = 0;

    /// Throws std::out_of_range naming "mode" for a mode that the pop-up does not know.
    [[nodiscard]] static CompetitionEventViewModel CreateViewModel(CompetitionEventOpeningMode mode,
                                                                   CompetitionGameEvent& gameEvent,
                                                                   const ILocalizationManager& localization);
};

/// Recolours the pop-up's titles and frame to an event's colours.
class CompetitionEventGenericModalPaletteApplier : public Component {
public:
    static void Describe(TypeBuilder<CompetitionEventGenericModalPaletteApplier>& type);

    void Setup(const EventGenericModalPaletteSettings& settings);

private:
    std::vector<Ref<Text>> _titleTexts;
    std::vector<Ref<Image>> _frameOutlineImages, _frameBackgroundImages;
    std::vector<Ref<GradientEffect>> _gradients;
};

/// The event's own picture behind the pop-up and its animated composition, dressed for the player's league.
class CompetitionEventView : public Component {
public:
    static void Describe(TypeBuilder<CompetitionEventView>& type);

    void Init(IContext& context);
    void Refresh(const CompetitionEventViewModel& viewModel);

private:
    Ref<Image> _background;
    std::vector<Ref<GameEventReplaceableGo>> _compositionSlots;
    Service<IGameEventResourceManager> _resourceManager;
};

class ICompetitionEventGenericViewPresenter : public GameEventViewPresenterOf<CompetitionEventViewModel> {
public:
    Signal<> OkayButtonPressedEvent;
    Signal<> CollectButtonPressedEvent;
    Signal<> RewardButtonPressedEvent;
    Signal<> LeagueRewardButtonPressedEvent;
    /// Nothing raises it.
    Signal<> LotteryButtonPressedEvent;
};

class CompetitionEventGenericViewPresenter : public ICompetitionEventGenericViewPresenter {
public:
    static constexpr std::string_view WellDoneBuddyLoc = "WELL_DONE_BUDDY_LOC";
    static constexpr std::string_view YouAreQualifiedDescLoc = "YOU_ARE_DESC_SUBTITLE_LOC";
    static constexpr std::string_view YouAreQualifiedLoc = "YOU_ARE_QUALIFIED_LOC";

    static void Describe(TypeBuilder<CompetitionEventGenericViewPresenter>& type);

    using ICompetitionEventGenericViewPresenter::Refresh;
    void Refresh(const CompetitionEventViewModel& viewModel) override;
    /// The end of the opening animation: the bars grow.
    void OnShowAnimationFinished();

protected:
    void OnContextInitialized(IContext& context) override;
    void OnHide() override;

private:
    void SetListedButtonsInteractable(bool interactable);
    void SwitchToCollect();
    void OnAnimationComplete(float fill);
    [[nodiscard]] ProgressBar* ModeBar() const;
    [[nodiscard]] AnimatableNumberText* ModeCounter() const;
    [[nodiscard]] bool IsQualification() const;
    [[nodiscard]] std::shared_ptr<const Sprite> EventSprite(const std::string& name) const;
    void Raise(Signal<>& signal);

    Ref<Button> _backgroundButton, _goButton, _collectButton;
    std::vector<Ref<Button>> _rewardInfoButtons, _leagueRewardButtons;
    Ref<ProgressBar> _qualificationBar, _leagueBar, _leagueForecastBar;
    std::vector<Ref<Image>> _leagueIcons;
    Ref<Text> _nameText, _descriptionText, _longText, _targetScoreText, _goalText, _leagueNameText,
        _leagueNameShadowText;
    Ref<AnimatableNumberText> _qualificationCounter, _leagueCounter;
    Ref<ClockCountdownText> _countdown;
    Ref<Animator> _barFillAnimator;
    Ref<CompetitionEventView> _eventView;
    std::vector<Ref<Node>> _arrows, _qualificationHolders, _leagueHolders;
    Ref<CompetitionEventGenericModalPaletteApplier> _paletteApplier;
    Ref<Image> _firstPlaceRewardImage, _eventIcon;
    Ref<LocalizedTextPro> _firstPlaceRewardTitle;
    std::vector<Ref<Image>> _scoreIcons;
    float _barAnimationSpeed = 0.2f;
    Curve _barEase = Ease::OutQuad;

    std::optional<CompetitionEventViewModel> _viewModel;
    std::vector<Asset<Sprite>> _defaultBodySprites;
    Service<IGameEventResourceManager> _resourceManager;
};

/// Opened by the event manager, which hears from the close callback whether Go closed it.
class CompetitionEventGenericModalController
    : public GameEventModalControllerBase<ICompetitionEventGenericViewPresenter> {
public:
    using IModalsController::Setup;

    /// Throws std::out_of_range naming "mode" for a mode that the pop-up does not know.
    void Setup(CompetitionEventOpeningMode mode, GameEventBase& gameEvent, CloseCallback closeCallback);

private:
    void OnInitializeByContext(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void OnPostHide() override;
    void PlayOpenningSound() override;

    void OkayButtonHandler();
    void CollectButtonHandler();
    void RewardButtonHandler();
    void LeagueRewardButtonHandler();
    void ShowViewAgain();
    void Unsubscribe();
    [[nodiscard]] CompetitionGameEvent* Event() const;

    CompetitionEventOpeningMode _mode = CompetitionEventOpeningMode::Qualification;
    std::optional<CompetitionEventViewModel> _viewModel;
    /// Between its show and its hide: the info or the league prizes over it may close after it, and must not bring
    /// back its view then.
    bool _isShown = false;

    Service<IPlayerManager> _playerManager;
    Service<ILocalizationManager> _localization;
};

}  // namespace QFN
