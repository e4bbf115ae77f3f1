// The window of a daily collection: the target of the current step, the way to it, its reward, the grand prize of the
// last step and the time left.
#pragma once

#include <functional>

#include "base/Math.h"
#include "liveops/events/ui/popups/GameEventModal.h"
#include "match3/model/TileTypes.h"
#include "util/DateTime.h"

namespace QFN {

class CollectionGameEvent;
class CurrencyIconsLoader;
class GenericResourceProvider;
class GradientEffect;
class LocalizedTextPro;

// A copy of the values at one moment, so the view can keep it while the event goes on changing.
// The uid is the way back to the live event.
struct DailyCollectGameEventViewModel {
    std::string GameEventUid;
    std::string NameText;
    // Counted within the current step, not over the whole event, so it can be set against
    // ScoreGoal directly.
    int CurrentScore = 0;
    int ScoreGoal = 0;
    int GrandPrizeAmount = 0;
    int CurrentRewardAmount = 0;
    std::string CurrentProgressText;
    std::function<TimeSpan(const std::string&)> TimeLeftGetter;
    GameEventViewMode ViewMode = GameEventViewMode::Active;

    [[nodiscard]] static DailyCollectGameEventViewModel CreateViewModel(CollectionGameEvent& gameEvent);
};

/// The two colours of a target's look.
struct GradientRecord {
    static void Describe(TypeBuilder<GradientRecord>& type);

    // A row left at Undefined serves as the fallback in GetEventColors for targets that have no
    // row of their own.
    Match3::TileKinds TileKind = Match3::TileKinds::Undefined;
    Color Color1{1};
    Color Color2{1};
};

class IDailyCollectGameEventViewPresenter : public GameEventViewPresenterOf<DailyCollectGameEventViewModel> {
public:
    // Declared on the interface because the controller knows the view by this type and subscribes
    // here in OnShow.
    Signal<> OkButtonPressedEvent;
};

class DailyCollectGameEventViewPresenter : public IDailyCollectGameEventViewPresenter {
public:
    static constexpr std::string_view ColorPartyTextLocId = "GE_DAILYCOLLECT_COLORPARTY";
    static constexpr std::string_view RocketFestTextLocId = "GE_DAILYCOLLECT_BOOMBASTIC";
    static constexpr std::string_view DailyCollectRewardLocId = "GE_DAILYCOLLECT_REWARD_{0}";
    static constexpr std::string_view DailyCollectTargetTiles = "GE_DAILYCOLLECT_TARGET_TILES";
    static constexpr std::string_view DailyCollectTargetGeneric = "GE_DAILYCOLLECT_TARGET_{0}S";
    static constexpr std::string_view DailyCollectDetails = "GE_DAILYCOLLECT_DETAILS";
    static constexpr std::string_view TileColorLoc = "TILE_COLOR_{0}";

    static void Describe(TypeBuilder<DailyCollectGameEventViewPresenter>& type);

    using IDailyCollectGameEventViewPresenter::Refresh;
    void Refresh(const DailyCollectGameEventViewModel& viewModel) override;
    // Needs the model that Refresh stores, and returns without effect if it comes earlier.
    void OnShowAnimationFinished();
    /// The colours of the current target: its own, else those of Undefined, else a grey.
    [[nodiscard]] std::pair<Color, Color> GetEventColors(const CollectionGameEvent& gameEvent) const;
    /// Whether the score has reached the last step's goal.
    [[nodiscard]] static bool IsDone(const CollectionGameEvent& gameEvent);

protected:
    void OnContextInitialized(IContext& context) override;
    void OnHide() override;

private:
    void OnPlay();
    [[nodiscard]] CollectionGameEvent* Event() const;
    void RefreshGoalDescription(const CollectionGameEvent& gameEvent, Color color);
    /// Shows the fest's picture of the power-up that the goal collects.
    void ShowFestPicture(std::string_view goalName);

    // Must match the name of a node under _rocketFestCharacter. It is used both for an empty goal
    // name and for a goal that has no picture.
    static constexpr std::string_view FallbackFestPicture = "linebreaker";

    Ref<Button> _playButton;
    std::vector<Ref<LocalizedTextPro>> _nameTexts;
    Ref<GradientEffect> _topGradient, _mainGradient;
    Ref<Image> _grandPrizeImage, _progressGoalImage, _progressRewardImage, _mainGoalImage;
    Ref<Text> _grandPrizeAmount, _progressText, _rewardAmount;
    Ref<ProgressBar> _progressBar;
    Ref<Node> _progressRewardRibbon, _colorPartyCharacter, _rocketFestCharacter, _doneMark;
    Ref<ClockCountdownText> _countdown;
    Ref<LocalizedTextPro> _goalText;
    // Used for the first colour when the table has neither the target's row nor an Undefined one;
    // the second colour is then a fixed grey.
    float _defaultWhiteColorMultiplier = 0.75f;
    // If two rows share a tile kind, the earlier one is used.
    std::vector<GradientRecord> _colorTable;

    // Empty until the first Refresh and again after OnHide; the methods that read it test for
    // that.
    std::optional<DailyCollectGameEventViewModel> _viewModel;
    // Refresh tests this service and the next before using them; without one, the pictures it
    // would supply stay as they are.
    Service<CurrencyIconsLoader> _iconsLoader;
    Service<QFN::GenericResourceProvider> _genericResources;
    Service<IGameEventManager> _gameEventManager;
};

class DailyCollectGameEventModalController : public GameEventModalControllerBase<IDailyCollectGameEventViewPresenter> {
public:
    using IModalsController::Setup;

    // The controller keeps the uid and a model made during the call, not the event reference.
    void Setup(GameEventBase& gameEvent, CloseCallback closeCallback);

private:
    void OnInitializeByContext(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void OnPostHide() override;
    void PlayOpenningSound() override;
    void OkButtonHandler();

    // Kept as a field because the deferred Refresh call reads it after Setup has returned.
    DailyCollectGameEventViewModel _viewModel;
    Service<IPlayerManager> _playerManager;
};

}  // namespace QFN
