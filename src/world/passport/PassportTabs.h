// The three kinds of page of the passport book: the player's own page, a city's page and a page of event stamps.
#pragma once

#include "config/fb/QuestTables.h"
#include "core/util/RewardsUtility.h"
#include "engine/runtime/Asset.h"
#include "liveops/events/GameEventTypes.h"
#include "liveops/quests/QuestStates.h"
#include "ui/framework/views/ContextedUiBehaviour.h"
#include "ui/widgets/behaviours/MaterialSwapper.h"
#include "world/map/screen/MapFlow.h"
#include "world/passport/PassportModal.h"

namespace QFN {

class AsyncAvatar;
class AsyncLoadableImage;
class AsyncLoadablePrefab;
class ICoroutineExecutor;
class BaseNotifierWidget;
class ILocalizationManager;
class SpeechBubbleActivator;
class SpeechBubbleTriggerButton;
class Quest;
class QuestManager;
class QuestsSorter;
class TamSprigProfile;
class GenericSpeechBubble;
class UIRewardComponent;
class UpdatedConfigs;
class GameEventBase;
class GenericModalFactory;
class IModalsManager;
class IModalsBuilder;
class IScreensBuilder;
class IUIWalletManager;
class Image;
class LocalizedTextPro;
class MapPlaceable;
class MapPlaceableManager;
class POIManager;
class IGameEventManager;
class Template;
class TimeManager;
class WalletManager;
class YearBadgesView;
using MapPlaceablePtr = std::shared_ptr<MapPlaceable>;

/// One wonder of a city's page.
class PassportWonderItem : public Component {
public:
    static void Describe(TypeBuilder<PassportWonderItem>& type);

    /// Shows the icon of the wonder's point of interest, when the manager knows it.
    void Setup(MapPlaceablePtr wonder, bool cityUnlocked, POIManager* poiManager,
               std::function<void(PassportWonderItem&)> clickCallback,
               std::function<void()> restoreButtonClickCallback);
    void EnableRestoreButton();
    [[nodiscard]] const MapPlaceablePtr& Wonder() const { return _wonder; }

private:
    void OnClicked();

    std::vector<Ref<AsyncLoadableImage>> _wonderIcons;
    std::vector<Ref<Node>> _lockedHolders, _unlockedHolders, _locationLockedHolders, _locationUnlockedHolders;
    Ref<Button> _clickableArea, _restoreButton;
    Ref<Node> _restoreButtonHolder;
    MapPlaceablePtr _wonder;
    std::function<void(PassportWonderItem&)> _clickCallback;
    std::function<void()> _restoreCallback;
};

QFN_ENUM(PassportCityState, int, Locked = 0, Preview = 1, Unlocked = 2, Completed100 = 3);

class PassportTabCityView : public PassportTabView {
public:
    static void Describe(TypeBuilder<PassportTabCityView>& type);
    using CityState = PassportCityState;

    void SetupLocation(std::shared_ptr<ILocation> location) { _location = std::move(location); }
    /// The city on show; null while the page is hidden.
    [[nodiscard]] const std::shared_ptr<ILocation>& Location() const { return _location; }
    void EnableLoadingBar(bool enable);
    void PrepareForHideFlipping() override;

    Signal<> CompleteButtonClicked, PreviewButtonClicked, RestoreButtonClicked, ClaimButtonClicked;
    Signal<const MapPlaceablePtr&> DiscoverButtonClicked;

    [[nodiscard]] CityState State() const { return _cityState; }

private:
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void Update() override;
    /// Fills the stars, buttons and wonders after the city's state as it is now.
    void ShowState();
    /// Whether the city is locked, open for preview or unlocked; a finished city counts as unlocked.
    [[nodiscard]] CityState AccessOf(const ILocation& location) const;
    [[nodiscard]] bool AccessChanged() const;
    /// Brings the page up to date; then whether it is in `state`.
    bool StillIn(CityState state);
    void ShowButtons();
    void ShowWonders();
    /// The city's goals that are under way or wait to be claimed, on the page of the city that the player is in: a
    /// button that counts the reached ones, and the panel that it opens.
    void ShowGoals();
    void FillGoals(const std::vector<FBConfig::QuestObjectiveConfig>& goals);
    void ClaimGoal(const FBConfig::QuestObjectiveConfig& objective);
    void OnWonderClicked(PassportWonderItem& item);

    Ref<Text> _cityName, _progressText;
    Ref<LocalizedTextPro> _cityGreetingsText;
    Ref<Button> _completeButton, _collectButton, _previewButton, _overlayButton, _discoverButton;
    Ref<Node> _completeButtonHolder, _previewButtonHolder, _lockedCityHolder, _loadingHolder, _poiOverlayHolder;
    std::vector<Ref<Node>> _readyToClaimHolders;
    Ref<Image> _classicStar, _mediumStar, _hardStar;
    Ref<Node> _row1, _row2, _row3;
    Asset<Template> _wonderItemTemplate;
    Ref<UIRewardComponent> _rewardSpeechBubble;
    Ref<GenericSpeechBubble> _speechBubble;
    Ref<Button> _speechBubbleButton;
    /// Follow the wonder that the player chose, over the veil.
    std::vector<Ref<Node>> _wonderItemHighlightHolders;
    Ref<Node> _goalsButtonHolder, _goalsReachedHolder, _goalsHolder, _goalsRoot;
    Ref<Button> _goalsButton;
    std::vector<Ref<Button>> _goalsCloseButtons;
    Ref<Text> _goalsReachedText;
    Asset<Template> _goalTemplate;

    std::shared_ptr<ILocation> _location;
    Service<IPlayerManager> _playerManager;
    Service<MapPlaceableManager> _mapPlaceableManager;
    Service<LocationManager> _locationManager;
    Service<PassportManager> _passportManager;
    Service<NotifierAggregator> _notifiers;
    Service<POIManager> _poiManager;
    QuestManager* _questManager = nullptr;
    QuestsSorter* _questsSorter = nullptr;
    Ref<PassportWonderItem> _selectedWonder;
    CityState _cityState = CityState::Locked;
};

class PassportTabCityController : public PassportTabController<PassportTabCityView> {
public:
    /// The texts of the reward pop-up after a claim.
    static constexpr std::string_view HeaderLocalisedId = "ANNOUNCEMENT_REWARD_TITLE";
    static constexpr std::string_view SubtitleLocalisedId = "LEVES_COMPLETED_FLOW_CELEBRATORY_NUMBER_TITLE";

    [[nodiscard]] const std::shared_ptr<ILocation>& Location() const { return _location; }
    void SetupLocation(std::shared_ptr<ILocation> location) { _location = std::move(location); }

    void CompleteButtonClickedHandler();
    void PreviewButtonClickedHandler();
    void RestoreButtonClickedHandler();
    void ClaimButtonClickedHandler();
    void DiscoverButtonClickedHandler(const MapPlaceablePtr& wonder);
    /// The OK of the pop-up that says a claim found no connection: the page stays, to claim again.
    void NoConnectionClickedHandler(int) {}

private:
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void Close();
    /// The city of the page on show, else the one set up for the next showing.
    [[nodiscard]] std::shared_ptr<ILocation> PageCity() const;
    [[nodiscard]] bool IsCurrentCity(const ILocation& city) const;
    [[nodiscard]] bool OnMap() const;
    void ShowGlobe(const ILocation& city, std::optional<FlowType> flow);

    std::shared_ptr<ILocation> _location;
    Ref<IContext> _context;
    Service<IScreensManager> _screensManager;
    Service<IScreensBuilder> _screensBuilder;
    Service<IPlayerManager> _playerManager;
    Service<WalletManager> _walletManager;
    Service<IModalsBuilder> _modalsBuilder;
    Service<GenericModalFactory> _genericModalFactory;
    Service<IEventDispatcher> _eventDispatcher;
    Service<MapPlaceableManager> _mapPlaceableManager;
    Service<LocationManager> _locationManager;
    Service<IUIWalletManager> _uiWalletManager;
    Service<NotifierAggregator> _notifiers;
};

/// The page's sound hooks, which its animations call.
class PassportTabCitySounds : public Component {
public:
    static void Describe(TypeBuilder<PassportTabCitySounds>& type);
    void PlayProgressBarSound();
    void PlaySettleSound();
    void PlaySpinSound();
};

/// One rank of the rank panel: its picture, title and reward, and whether it is to reach, to claim or claimed.
class PassportRanksObjectiveView : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<PassportRanksObjectiveView>& type);

    void Setup(const FBConfig::QuestObjectiveConfig& objective, ObjectiveState state,
               std::function<void()> claimCallback);
    void SetAsCurrent();
    void SetReachedBackground();
    void ClaimObjective();

private:
    void InitWithContextInternal(IContext& context) override;

    Ref<Node> _inProgressHolder, _readyToClaimHolder, _claimedHolder;
    std::vector<Ref<UIRewardComponent>> _rewards;
    std::vector<Ref<Node>> _currentRankObjects;
    Ref<Node> _reachedRankBackground;
    std::vector<Ref<LocalizedTextPro>> _titles, _descriptions;
    Ref<Button> _claimButton;
    Ref<AsyncLoadableImage> _image;
    MaterialSwapper _materialSwapper;
    std::function<void()> _claimCallback;
};

class PassportTabInfoView : public PassportTabView {
public:
    static void Describe(TypeBuilder<PassportTabInfoView>& type);
    static constexpr std::string_view DateFormat = "PASSPORT_INFO_DATE_FORMAT";

    Signal<> TrophiesClicked, CitiesExploredClicked, CitiesCompletedClicked, FriendsClicked, DailyTourClicked,
        ChangeNameClicked;
    Signal<const std::string&> CityItemClicked;

    void SetupLocationConfig(IConfig& config, const UpdatedConfigs& updated);
    void RefreshRanksInfo();
    void RefreshRanksQuest();
    void ResetRanks();
    void ShowQuest();
    void HideQuest();
    void ClaimObjective(const FBConfig::QuestObjectiveConfig& objective);
    void UpdatePlayerAvatar();
    void PrepareForHideFlipping() override {}

    /// The install date in the player's clock, as the pattern of the texts writes it.
    /// By the pattern of the language's texts, in its words.
    [[nodiscard]] static std::string FormatDate(int64_t unixSeconds, std::string_view pattern,
                                                std::string_view languageCode);
    [[nodiscard]] int TotalCityNumber() const { return _totalCityNumber; }

private:
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;

    std::vector<Ref<Text>> _trophiesTexts;
    Ref<Text> _rankProgressText, _nameText, _date, _uid;
    Ref<LocalizedTextPro> _citiesText, _nextCityText, _citiesCompletedText, _friendsText, _dailyTourCompletedText,
        _longestStreak, _currentRankText, _nextRankText, _nextRankTextDescription;
    Ref<AsyncLoadableImage> _currentRankImage;
    Ref<Image> _rankProgressImage;
    Ref<Button> _trophiesButton, _citiesButton, _citiesCompletedButton, _friendsButton, _dailyTourButton,
        _ranksQuestCloseButton;
    std::vector<Ref<Button>> _ranksQuestOpenButton, _changeNameButtons;
    Ref<Node> _questHolder, _objectivesRoot;
    Ref<Animator> _ranksHolderAnimator;
    Asset<Template> _objectiveTemplate, _specialObjectiveTemplate;
    Ref<YearBadgesView> _yearBadgesView;
    Ref<AsyncAvatar> _asyncAvatar;
    Ref<BaseNotifierWidget> _baseNotifierWidget;

    Service<TimeManager> _timeManager;
    Service<ILocalizationManager> _localizationManager;
    Service<class QuestManager> _questManager;
    Service<IPlayerManager> _playerManager;
    Service<LocationManager> _locationManager;
    Service<PassportManager> _passportManager;
    Service<IConfig> _config;
    Service<NotifierAggregator> _notifiers;
    TamSprigProfile* _profile = nullptr;
    int _totalCityNumber = 0;
};

class PassportTabInfoController : public PassportTabController<PassportTabInfoView> {
public:
    void TrophiesClickedHandler();
    void CitiesExploredClickedHandler();
    void CitiesCompletedClickedHandler();
    void FriendsClickedHandler();
    void DailyTourClickedHandler();
    void CityItemClickedHandler(const std::string& locationUid);
    void ChangeNameClickedHandler();
    void ChangeNameModalCloseHandler();

private:
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void ShowDailyTour(std::string tag);

    Ref<IContext> _context;
    Service<class ISocialManager> _socialManager;
    Service<LocationManager> _locationManager;
    Service<IModalsBuilder> _modalsBuilder;
    Service<IScreensManager> _screensManager;
    Service<class DailyEventManager> _dailyEventManager;
    Service<IPlayerManager> _playerManager;
    Service<class ILeaderboardManager> _leaderboardManager;
    Service<GenericModalFactory> _genericModalFactory;
    Service<class INetworkStatusObserver> _networkStatus;
    Ref<IController> _changeNameController;
};

/// One place of an events page.
struct GameEventPassportSettings {
    std::string GameEventUid;
    std::string FallbackDisplayName;
    /// Held weakly: the events are made anew at a restart or with a new saved game while the page waits for pictures.
    Ref<GameEventBase> GameEvent;
    PassportEventMasteryState MasteryLevel{};
};

/// What the full-screen stamp shows for a number of stars.
struct BgStateData {
    static void Describe(TypeBuilder<BgStateData>& type);
    Ref<Node> BgState;
    std::vector<Ref<Node>> ObjectsToActivate;
};

/// An event's stamp over the whole page: its picture, the dates of its stars, its progress to the third, and its
/// reward.
class PassportFullscreenStampPanel : public Component {
public:
    static void Describe(TypeBuilder<PassportFullscreenStampPanel>& type);
    static constexpr std::string_view CompleteProgressStateDefault = "CompleteProgress";
    static constexpr int PROGRESS_MAX_VALUE = 10;

    void Init(PassportManager& passportManager, ICoroutineExecutor* coroutineExecutor,
              SpeechBubbleActivator* speechBubble);
    void Setup(const std::string& gameEventUid, const std::string& pictureName, const std::string& compositionName,
               std::optional<League> bestLeague, const std::string& title, const std::string& subtitle,
               const std::string& author, bool allowWanderfeedButton, const std::vector<int>& timeStamps,
               std::function<void()> onWanderfeedClick, std::function<void()> onCollectClick);
    void Show();
    void Hide();
    void Cleanup();

    /// A star's day as the stamp writes it: "Jan, 5, 2026".
    [[nodiscard]] static std::string FormatStarDate(int unixSeconds, std::string_view languageCode);

    Signal<> onShowEvent, onHideEvent;

private:
    void OnStart() override;
    void OnDisable() override;
    void SetupProgress(const std::string& gameEventUid, int count, bool animate);
    Routine WaitUntilShown(int last, int count, int goal);
    Routine AnimateProgress(int last, int count, int goal);
    void ShowButtons(const std::string& gameEventUid, int count, int goal);

    Ref<Button> CloseButton, Bg, WanderfeedButton, CollectRewardButton;
    Ref<AsyncLoadableImage> FullscreenImage;
    Ref<AsyncLoadablePrefab> FullscreenAnimatedForeground;
    Ref<Animator> AnimatorRef;
    Ref<Text> TitleText, HandwritingSubtitleText, HandwritingAuthorText, ProgressText;
    std::vector<Ref<Text>> StarCompletedDateTexts;
    std::vector<BgStateData> StarsActivationStates;
    std::vector<Ref<Node>> AllStates;
    std::vector<Ref<SpeechBubbleTriggerButton>> _speechBubbleTriggers;
    Ref<Image> ProgressFill;
    std::string CompleteProgressState = std::string(CompleteProgressStateDefault);
    float ProgressBarAnimationDuration = 1, ProgressBarAnimationStartDelay = 1;
    std::string _showSfxUid = "Placeables_ConstructionCompleted";
    PassportManager* _passportManager = nullptr;
    ICoroutineExecutor* _coroutineExecutor = nullptr;
    std::string _gameEventUid;
    bool _allowWanderfeedButton = false;
    std::function<void()> _onWanderfeedClick, _onCollectClick;
    RoutineHandle _progress, _waiting;
};

/// One stamp: the event's picture and name, the stars that its completions have earned, and a way to its point of
/// interest or, for a competition, to its ranks.
class PassportGameEventStampView : public Component {
public:
    static void Describe(TypeBuilder<PassportGameEventStampView>& type);
    static constexpr int MAX_RANK_TO_DISPLAY = 10;

    void Setup(std::shared_ptr<const Sprite> eventMainSprite, const std::string& localizedDisplayName,
               GameEventBase* gameEvent, IGameEventManager* gameEventManager, PassportEventMasteryState masteryLevel,
               SpeechBubbleActivator* speechBubble, std::function<void()> onStampClick,
               std::function<void()> onPoiClick, std::function<void()> onRankClick);
    /// Called by the stars' animations.
    void PlayStarSpinAndSettleSound();

    /// Stars by the mastery: 1, 2 or 3 for a reached level, else 0.
    [[nodiscard]] static int StarsOf(PassportEventMasteryState mastery);
    /// The animator state that shows the mastery, reached or just reached.
    [[nodiscard]] std::string StateOf(PassportEventMasteryState mastery) const;
    /// The player's best place in the Fire league, or "?".
    [[nodiscard]] static std::string RankText(bool leaderboardInitialised, League league, int place);

private:
    std::vector<Ref<Node>> _masteryStarObjects;
    std::vector<Color> _masteryBackgroundColor{{0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1}, {1, 0.92156863f, 0.015686275f, 1}};
    Ref<Text> _titleText;
    Ref<Image> _background;
    Ref<AsyncLoadableImage> _mainImage;
    Ref<Button> _stampButton, _completionEventPoiButton, _competitionEventRankButton;
    Ref<Text> _competitionEventRankText;
    Ref<Animator> _anim;
    std::string _starFrom0To1Clip = "StarFrom0To1", _star1State = "Star1", _starFrom1To2Clip = "StarFrom1To2",
                _star2State = "Star2", _starFrom2To3Clip = "StarFrom2To3", _star3State = "Star3",
                _lockedState = "Locked";
    bool _autoSwitchBackgroundState = true, _autoSwitchStarsActiveState = true;
    Ref<SpeechBubbleTriggerButton> _speechBubbleActiveTrigger, _speechBubbleLockedTrigger;
    std::function<void()> _onStampClick, _onPoiClick, _onRankClick;
};

/// The empty place under a stamp, shown where the event has no picture.
class PassportGameEventStampSlotView : public Component {
public:
    static void Describe(TypeBuilder<PassportGameEventStampSlotView>& type);

    void Setup(const std::string& titleText, SpeechBubbleActivator* speechBubble);
    void SetActiveSlotParts(bool active);

private:
    Ref<Text> _titleText;
    Ref<SpeechBubbleTriggerButton> _speechBubbleButton;
    std::vector<Ref<Node>> _staticParts;
};

class PassportTabEventsView : public PassportTabView {
public:
    static void Describe(TypeBuilder<PassportTabEventsView>& type);
    static constexpr std::string_view COMING_SOON_TEXT = "PASSPORT_GAMEEVENT_STAMP_EMPTY";
    static constexpr std::string_view MAIN_IMAGE_ENDING = "_mainbackground";
    static constexpr std::string_view FULL_COMPOSITION_ENDING = "_animated_composition";
    /// The page's states while a stamp is shown over it.
    static constexpr std::string_view ShowFullscreenPanelAnimState = "ShowPanel";
    static constexpr std::string_view HideFullscreenPanelAnimState = "HidePanel";
    /// The stamp's small picture: the event uid without its digits, and this.
    [[nodiscard]] static std::string GetPreviewSpriteName(std::string_view gameEventUid);

    void Setup(const std::vector<GameEventPassportSettings>& states) { _eventsStates = &states; }
    [[nodiscard]] static bool IsJustUnlockedStar(PassportEventMasteryState state);
    void ShowFullscreenStamp(const std::string& gameEventUid);
    void PrepareForHideFlipping() override {}

    Signal<const std::string&> OnWanderfeedClickedEvent, OnCollectRewardClickedEvent;

private:
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    /// Opens the stamp by itself after a while, unless the player opens one first.
    void StartAutoDisplayFullscreen(const std::string& gameEventUid);
    Routine AutoDisplayFullscreen(std::string gameEventUid);
    void GoToWanderfeedScreen(const std::string& gameEventUid);
    void TriggerShowFullscreenPanelAnimation();
    void TriggerHideFullscreenPanelAnimation();
    void ShowSlot(size_t index, const std::string& name);
    void ShowStamp(size_t index, const GameEventPassportSettings& record, const std::string& name,
                   std::shared_ptr<const Sprite> picture);

    std::vector<Ref<PassportGameEventStampView>> _stampsSlots;
    std::vector<Ref<PassportGameEventStampSlotView>> _emptySlots;
    Ref<SpeechBubbleActivator> _speechBubble;
    Ref<PassportFullscreenStampPanel> _fullScreenPanel;
    Service<class GenericResourceProvider> _resourceProvider;
    int _shownVersion = 0;
    float _autoDisplayFullScreenDelay = 3;
    Service<ILocalizationManager> _localizationManager;
    Service<PassportManager> _passportManager;
    Service<IPlayerManager> _playerManager;
    Service<IGameEventManager> _gameEventManager;
    const std::vector<GameEventPassportSettings>* _eventsStates = nullptr;
    RoutineHandle _autoDisplay;
};

class PassportTabEventsController : public PassportTabController<PassportTabEventsView> {
public:
    static constexpr int SLOTS_COUNT = 8;
    /// Paid for an event whose own reward for all its stars is empty.
    static inline const RewardMap _fallbackFullProgressReward{
        {"regular", 100}, {"shovel", 1}, {"bomb", 1}, {"linecrush", 1}, {"lightningstrike", 1}};

    [[nodiscard]] int LocalPageIndex() const { return _localPageIndex; }
    void SetupLocalPage(int localPageIndex) { _localPageIndex = localPageIndex; }
    [[nodiscard]] int MaxPositionIndex() const;
    [[nodiscard]] int LocalPagesAmount() const { return (MaxPositionIndex() + SLOTS_COUNT) / SLOTS_COUNT; }
    [[nodiscard]] const std::vector<GameEventPassportSettings>& CurrentState() const { return _currentState; }

    void SetupCurrentState(std::vector<GameEventPassportSettings>& list) const;
    void UpdateVisitedState(const std::vector<GameEventPassportSettings>& list) const;
    void GoToPOIForGameEvent(const std::string& gameEventUid);
    /// Credits the event's reward for all its stars, or a fallback one.
    void CollectFullProgressReward(const std::string& gameEventUid);

private:
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void OnHide() override;

    std::vector<GameEventPassportSettings> _currentState;
    Service<IPlayerManager> _playerManager;
    Service<IModalsManager> _modalsManager;
    Service<IModalsBuilder> _modalsBuilder;
    Service<WalletManager> _walletManager;
    Service<IUIWalletManager> _uiWalletManager;
    Service<PassportManager> _passportManager;
    Service<IGameEventManager> _gameEventManager;
    Service<NotifierAggregator> _notifiers;
    Ref<IContext> _context;
    int _localPageIndex = 0;
};

}  // namespace QFN
