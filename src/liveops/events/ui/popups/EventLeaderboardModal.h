// The league table of a competition, with its header for the player's league, the score not yet submitted, and the
// buttons to submit, to claim at the end, and to open the rules, the info and the league prizes.
#pragma once

#include <functional>

#include "base/Math.h"
#include "core/events/Events.h"
#include "liveops/events/GameEventPopupTypes.h"
#include "liveops/events/competition/CompetitionEventLeaderboard.h"
#include "ui/framework/modals/BaseModalsController.h"
#include "util/DateTime.h"

namespace QFN {

class Animator;
class ClockCountdownText;
class CompetitionGameEvent;
class GameEventBase;
class GameEventReplaceableGo;
class HyperLinksHandler;
class IAccountManager;
class IEventDispatcher;
class IGameEventManager;
class IGameEventResourceManager;
class IPlayerManager;
class Image;
class LocalizedTextPro;
class RewardInfoController;
class Text;
class ThrobbingAnimator;
class CurrencyDictionary;
class EventLeaderboardScrollView;

/// The list's opening has ended.
QFN_EVENT(EventLeaderboardIntroComplete);

/// What the pop-up shows of one competition.
struct EventLeaderboardViewModel {
    using ItemsCallback = std::function<void(const EventLeaderboardRows&, League)>;

    std::string EventUid, EventName, EventDescription;
    QFN::League League = QFN::League::Stone;
    int ScoreToSubmit = 0;
    bool IsEnded = false;
    std::function<TimeSpan(const std::string&)> TimeLeftGetter;
    std::function<int()> GetSubmittedScore;
    /// The score not yet on the server's table, as it stands now: nought after a submit that reached it.
    std::function<int()> GetScoreToSubmit;
    std::function<bool()> IsWon;
    /// Fetches the rows, resubmitting when asked; the callback gets them with the player's league.
    std::function<void(bool resubmit, ItemsCallback)> ItemsFetchMethod;

    [[nodiscard]] static EventLeaderboardViewModel CreateViewModel(CompetitionGameEvent& gameEvent);
};

/// The table, as the pop-up sees it; another pop-up may bring another.
class IEventLeaderboardMembersView {
public:
    using RewardPressed = std::function<void(const CurrencyDictionary&, Vec3)>;

    virtual ~IEventLeaderboardMembersView() = default;
    virtual void Init(IContext& context) = 0;
    virtual void Refresh(const EventLeaderboardViewModel& viewModel, std::function<void(League)> dataLoadedCallback,
                         RewardPressed showRewardButtonPressed,
                         std::function<void(std::function<void()>)> dragStartedHandler) = 0;
    virtual void HandleContentChangeStarted() = 0;
    virtual void HandleContentChangeEnded(const EventLeaderboardRows& items) = 0;
    virtual void SetShownValues() = 0;
    virtual void Clear() = 0;
};

/// The header of one league: the event's name, the league's name and icon.
class EventLeaderboardHeaderPanel : public Component {
public:
    static void Describe(TypeBuilder<EventLeaderboardHeaderPanel>& type);

    void Init(IContext& context);
    void Refresh(const std::string& eventUid, const std::string& eventName, League league);
    void Clear();

private:
    Ref<Text> _eventNameText;
    std::vector<Ref<Text>> _leagueNameTexts;
    std::vector<Ref<Image>> _leagueIcons;
    Ref<Node> _mainLeagueIcon;
    Ref<Animator> _animator;
    Service<ILocalizationManager> _localization;
    Service<IGameEventResourceManager> _resourceManager;
};

/// The event's composition, dressed for the league, and the league's pictures.
class EventLeaderboardTopPanel : public Component {
public:
    static void Describe(TypeBuilder<EventLeaderboardTopPanel>& type);

    void Init(IContext& context);
    void Refresh(const std::string& eventUid, League league);
    void Clear();

private:
    std::vector<Ref<Image>> _leagueIcons;
    Ref<GameEventReplaceableGo> _composition;
    Service<IGameEventResourceManager> _resourceManager;
};

class IEventLeaderboardViewPresenter : public ModalsViewPresenter {
public:
    Signal<> OnSubmitButton, OnOkayButton, OnRewardsButton, HeaderButtonClicked, RulesButtonClicked, OnInfoButton;

    using ModalsViewPresenter::Refresh;
    virtual void Refresh(const EventLeaderboardViewModel& viewModel) = 0;
    virtual void HandleSubmitEnded(const EventLeaderboardRows& items, int newSubmittedScore, League league) = 0;
    virtual void SetButtonsInteractible(bool value) = 0;
    virtual void HandleContentChangeStarted() = 0;
};

class EventLeaderboardViewPresenter : public IEventLeaderboardViewPresenter {
public:
    static constexpr std::string_view SubmitActiveButtonInfoTextLoc = "SUBMIT_ACTIVE_BUTTON_INFO_TEXT_LOC";
    static constexpr std::string_view SubmitRecordInfoTextLoc = "SUBMIT_INFO_TEXT";
    static constexpr std::string_view ClaimTextLoc = "DAILY_EVENT_CLAIM";
    static constexpr std::string_view WonFinalTextLoc = "CGE_WON_FINAL_TEXT_LOC";
    static constexpr std::string_view LostFinalTextLoc = "CGE_LOST_FINAL_TEXT_LOC";
    static constexpr std::string_view GoToLoc = "GOTO_MAP";

    static void Describe(TypeBuilder<EventLeaderboardViewPresenter>& type);

    using IEventLeaderboardViewPresenter::Refresh;
    void Refresh(const EventLeaderboardViewModel& viewModel) override;
    void HandleSubmitEnded(const EventLeaderboardRows& items, int newSubmittedScore, League league) override;
    void SetButtonsInteractible(bool value) override;
    void HandleContentChangeStarted() override;
    [[nodiscard]] virtual IEventLeaderboardMembersView* EventLeaderboardMembersView() const;
    virtual void RefreshHeaderForLeague(League league);
    virtual void EnableButtons();
    void DisableButtons();

    /// For a control that a template binds.
    void RulesButtonHandler();
    void InfoButtonHandler();

    /// One per run of the app: the lottery button throbs only at the first opening.
    static inline bool _lotteryThrobbingDone = false;

protected:
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    /// Joins the buttons that are enabled and disabled together.
    void AddButton(Button& button);
    [[nodiscard]] Button* CentralOkayButton() const;

private:
    void SubmitButtonHandler();
    void SubmitInfoButtonHandler();
    void SubmitInactiveInfoButtonHandler();
    void SubmitInfoCloseButtonHandler();
    void OkayButtonHandler();
    void RewardsButtonHandler();
    void HeaderButtonHandler();
    void OnLeagueRefreshed(League league);
    void IntroCompleteHandler(const EventLeaderboardIntroComplete&);
    void ToggleSubmitInfo(const std::string& text);
    void Raise(Signal<>& signal, bool ignoredWhenEnded);

    Ref<Button> _submitButton, _submitInfoButton, _submitInactiveButton, _submitInfoCloseButton, _okayButton,
        _centralOkayButton, _claimButton, _headerBGButton;
    std::vector<Ref<Button>> _rewardsButton;
    Ref<ThrobbingAnimator> _lotteryThrobAnimator;
    Ref<LocalizedTextPro> _claimButtonText, _finalText;
    Ref<ClockCountdownText> _countdown;
    Ref<EventLeaderboardScrollView> _scrollView;
    Ref<Node> _submitInfoPanel;
    Ref<Text> _submitInfoText;
    std::vector<Ref<Text>> _currentScoreTexts;
    std::vector<Ref<EventLeaderboardHeaderPanel>> _headerPanels;
    Ref<LocalizedTextPro> _bottomText;
    Ref<EventLeaderboardTopPanel> _topPanel;
    Ref<HyperLinksHandler> _rulesLinks;
    Ref<Image> _eventIcon;
    Ref<RewardInfoController> _rewardBubble;
    std::vector<Ref<Button>> _allButtons;

    std::optional<EventLeaderboardViewModel> _viewModel;
    std::optional<std::string> _submitInactiveInfoText;
    bool _submitJustEnded = false;

    Service<IGameEventManager> _gameEventManager;
    Service<IEventDispatcher> _eventDispatcher;
    Service<IAccountManager> _accountManager;
    Service<IGameEventResourceManager> _resourceManager;
};

/// Opened by the event manager, which hears how it closed: the callback code, and whether by okay or claim.
class EventLeaderboardModalController : public BaseModalsController<IEventLeaderboardViewPresenter> {
public:
    static constexpr std::string_view SubmitUnderPrizePlaceLoc = "SUBMIT_DIALOG_TITLE_LOC";
    static constexpr std::string_view SubmitToPrizePlaceLoc = "SUBMIT_WARNING_DIALOG_TITLE_LOC";
    static constexpr std::string_view DialogAcceptLoc = "YES_LOC";
    static constexpr std::string_view DialogDeclineLoc = "NO_LOC";
    static constexpr std::string_view SubmitDialogHeaderLoc = "SUBMIT_DIALOG_HEADER_LOC";

    using CloseCallback = std::function<void(EventLeaderboardCallbackCode, bool okay)>;
    using IModalsController::Setup;

    void Setup(GameEventBase* gameEvent, CloseCallback closeCallback);
    [[nodiscard]] int DisplayPriority() const override { return -100; }

protected:
    void OnInitializeByContext(IContext& context) override;
    virtual void OnOkayButtonPressed();
    void OnShow() override;
    void OnHide() override;
    void OnPostHide() override;
    void PlayOpenningSound() override;
    [[nodiscard]] CompetitionGameEvent* Event() const;

private:
    void Unsubscribe();
    void OnSubmitButtonPressed();
    void OnRewardsButtonPressed();
    void OnHeaderButtonPressed();
    void OnRulesButtonPressed();
    void OnInfoButtonPressed();
    void OnEventExpired(GameEventBase& gameEvent);
    void ShowViewAgain();
    void HideView();

    EventLeaderboardCallbackCode _callbackCode = EventLeaderboardCallbackCode::Default;
    CloseCallback _closeCallback;
    std::string _eventUid;
    bool _okayButtonPressed = false;
    /// Between its show and its hide: a pop-up that it opened over itself may close after it, and must not bring back
    /// its view then.
    bool _isShown = false;

    Service<IPlayerManager> _playerManager;
    Service<IGameEventManager> _gameEventManager;
    Service<ILocalizationManager> _localization;
};

}  // namespace QFN
