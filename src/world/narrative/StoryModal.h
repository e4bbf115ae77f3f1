// The restoration story of the current city: its wonders with the star price of each, the player's stars, how many
// wonders are done, and a footer that moves the story on: collect stars, restore, finish a construction, collect a
// wonder's reward, or travel on.
#pragma once

#include "currency/Balance.h"
#include "economy/ui/CurrencyFlights.h"
#include "economy/ui/OverlayEffects.h"
#include "engine/animation/Tween.h"
#include "saved_game/EconomyRecords.h"
#include "ui/framework/modals/BaseModalsController.h"

namespace QFN {

// Forward declarations are enough for the pointers, references and handles below. A file that
// calls into one of these types must include that type's own header.
class IVideoAdConditionValidator;
class Animator;
class AsyncLoadableImage;
class Button;
class GoPool;
class CurrencyIconsLoader;
class ILocation;
class Image;
class IPlayerManager;
class IScreensBuilder;
class IVibrationsWrapper;
class LevelByFlowProvider;
class LightweightWalletWidget;
class MapPlaceable;
class MapPlaceableManager;
class ScrollView;
class StoryPlaceableView;
class Template;
class Text;
class TimeManager;
class UIPriceComponent;
class UIProgressBarComponent;
class UIRewardComponent;
class UITimerComponent;
class IEventDispatcher;

// The numbers are written out, so reordering the names leaves them as they are. A presenter starts
// out as Completed, so the state has to be worked out before anything is switched by it.
QFN_ENUM(LocationProgressState, int, HasAvailableToRestorePlaceables = 0, HasNotAvailableToRestorePlaceables = 1,
         Completed = 2);

// Joins three roles: the modal's view, the provider that answers a currency uid with a node, and
// the controller that currency impact receivers sign up with.
// StoryPlaceableView::SetupCurrencyImpactController takes an object of the last kind and hands its
// address to the card's receivers, so such a controller has to stay in place while they may still
// use it.
class StoryViewPresenter : public ModalsViewPresenter,
                           public ICurrencyObjectProvider,
                           public ICurrencyImpactController {
public:
    static void Describe(TypeBuilder<StoryViewPresenter>& type);
    // Constructor and destructor are only declared here, so their bodies can sit where the
    // forward-declared types are complete.
    StoryViewPresenter();
    ~StoryViewPresenter() override;

    Signal<> ShopButtonClicked;

    void SetupStarsBalance(const PBGame::PBTiersProgression& balance);
    void SetupLocation(const ILocation& location);
    // The presenter shares ownership of the wonder. A later call replaces the earlier one, and a
    // null pointer clears it.
    void SetupJustCompletedPlaceable(std::shared_ptr<MapPlaceable> placeable) { _justCompleted = std::move(placeable); }
    // Without this call the flag keeps its starting value, true.
    void SetupFocusingOnRestore(bool shouldFocus) { _shouldFocus = shouldFocus; }
    void SetupPlaceables(std::vector<std::shared_ptr<MapPlaceable>> placeables);
    /// The wonders that the progress bar counts, when the cards show others: the city's own, as its story button
    /// counts them, while a lesson's stand-in is the one card.
    void SetupCountedPlaceables(std::vector<std::shared_ptr<MapPlaceable>> placeables) {
        _countedPlaceables = std::move(placeables);
    }

    Node* GetCurrencyObject(std::string_view currencyUid) override;
    void AddReceiver(CurrencyImpactReceiver& receiver) override;
    void RemoveReceiver(const CurrencyImpactReceiver& receiver) override;
    void CurrencyCoinHit(const std::string& pathUid, int coinIndex, int renderCount, Vec3 position);

private:
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void OnCloseButton() override;
    void Update() override;

    void DefineLocationProgressState();
    void SwitchObjectsBasedOnLocationProgressState();
    void RefreshProgressBar();
    void RefreshPlaceablesView();
    void RefreshFooter();
    void RefreshRestorationProgressBar();
    void RestorationFinishedHandler();
    void ShowStoreModal();
    void RestoreButtonClickedHandler();
    void FlyStars(const std::string& currency, int count, const std::string& path, float delay);
    void StartBalanceDecreasingAnimation(Text& label, int from, int to, float delay);
    void CollectStars();
    void InstantFinish();
    void WatchAd();
    void CollectReward();
    void GoToOtherCities();
    void UnlockNextWonder();
    void ShowHideRewardButtonPressed(const MapPlaceable& placeable, Vec3 position);
    void HideRewardInfo();
    void EnableInfo();
    void HideInfo();
    void LockInput(bool locked);

    // std::less<> lets the map be searched with a string_view, such as the uid that
    // GetCurrencyObject takes, without building a std::string first.
    std::map<std::string, Ref<CurrencyImpactReceiver>, std::less<>> _receiversDict;
    // Tiers go bronze, silver, gold here and in StoryPlaceableView, whose AnimateStarProgress
    // numbers them 0, 1 and 2 in that order.
    Ref<Text> _bronzeStarsNumber, _silverStarsNumber, _goldStarsNumber;
    Ref<StoryModalTransformDrivenPathHolder> _bronzePathHolder, _silverPathHolder, _goldPathHolder;
    // The starting values stagger the tiers by a quarter of a second: bronze at 0, silver at 0.25
    // and gold at 0.5.
    float _bronzeRestoreAnimationDelay = 0, _silverRestoreAnimationDelay = 0.25f, _goldRestoreAnimationDelay = 0.5f;
    Asset<CurrencyFlightSettings> _restoreStarsSettings;
    Ref<Node> _inputLocker;
    float _balanceUpdateAnimationLength = 1, _delayBeforeBalanceUpdateAnimation = 0.2f, _restoreAnimationLength = 1.5f;
    Asset<Template> _baseCurrencyPrefab;
    Ref<Node> _poolRoot;
    Ref<Text> _locationName;
    Ref<AsyncLoadableImage> _thumbnail;
    Ref<Image> _vipProgressBarFill;
    Ref<Text> _progressText;
    std::vector<Ref<Button>> _storeButtons;
    Ref<LightweightWalletWidget> _vipBalanceWidget;
    float _progressBarFillingTime = 1;
    Ref<Node> _placeablesRoot;
    Asset<Template> _placeableViewPrefab;
    // One node for each value of LocationProgressState, in the order of the enum; a further state
    // would need a node of its own.
    Ref<Node> _hasAvailableToRestorePlaceablesHolder, _hasNotAvailableToRestorePlaceablesHolder, _completedHolder;
    /// Says, in place of the header that asks for stars, that the lesson's first restoration is a gift.
    Ref<Node> _giftedRestoreHolder;
    Ref<Node> _scrollRootToResetCoords;
    Ref<ScrollView> _scrollRect;
    Ref<Button> _collectStarsButton, _restoreButton, _instantFinishButton, _watchAdButton, _collectRewardButton,
        _goToOtherCitiesButton, _unlockNextWonderButton;
    Ref<Node> _collectStarsButtonHolder, _goToOtherCitiesButtonHolder;
    Ref<UIPriceComponent> _instantFinishPriceComponent;
    Ref<UITimerComponent> _constructionTimer;
    Ref<UIProgressBarComponent> _constructionProgressBar;
    Ref<Node> _underConstructionWatchAdHolder;
    std::vector<Ref<Node>> _collectStarsHolders;
    Ref<Node> _restoreHolder, _restoringHolder, _collectRewardHolder, _cityCompletedHolder, _notAvailableWonderHolder;
    Ref<Button> _infoButton, _infoOverlayButton;
    Ref<Node> _infoHolder;
    Ref<Animator> _infoAnimator;
    Ref<Button> _rewardSpeechBubbleButton;
    Ref<Node> _rewardHolder;
    Ref<Animator> _rewardAnimator;
    Ref<UIRewardComponent> _rewardSpeechBubble;
    bool _speechBubbleShown = false;

    Service<IPlayerManager> _playerManager;
    Service<IEventDispatcher> _eventDispatcher;
    // A bare pointer among Service handles: it starts null and says nothing about who owns the
    // object, so it must be set before it is used.
    IVideoAdConditionValidator* _videoAdConditionValidator = nullptr;
    Service<MapPlaceableManager> _mapPlaceableManager;
    Service<IScreensBuilder> _screensBuilder;
    Service<CurrencyIconsLoader> _currencyIconsLoader;
    Service<LevelByFlowProvider> _levelByFlowProvider;
    Service<TimeManager> _timeManager;
    Service<IVibrationsWrapper> _vibrationsWrapper;
    Service<OverlayEffectRenderer> _effectRenderer;
    // Null until a context is stored. The pointer does not keep the context alive.
    IContext* _context = nullptr;

    std::shared_ptr<MapPlaceable> _justCompleted;
    PBGame::PBTiersProgression _tiersBalance;
    Ref<StoryPlaceableView> _currentView;
    std::shared_ptr<GoPool> _currencyItemsPool;
    std::vector<std::shared_ptr<MapPlaceable>> _mapPlaceables, _countedPlaceables;
    std::shared_ptr<MapPlaceable> _currentPlaceable;
    // Empty means that no price is on record, which differs from a recorded price without entries.
    std::optional<CurrencyDictionary> _lastPrice;
    LocationProgressState _locationProgressState = LocationProgressState::Completed;
    bool _focusToWonderOnMapBeforeLevel = false;
    // StoryModalController has a flag of the same name that also starts true; change the two
    // defaults together.
    bool _shouldFocus = true;
    // Shared pointers keep a command alive for as long as it stays in the list, even if whoever
    // started it has let go of it.
    std::vector<std::shared_ptr<AnimateCurrencyCommand>> _flights;
    std::vector<Tween> _tweens;
};

using IStoryViewPresenter = StoryViewPresenter;

// Focusing and the just completed wonder have setters of the same name here and on the presenter,
// while the close callback belongs to the controller alone.
class StoryModalController : public BaseModalsController<IStoryViewPresenter> {
public:
    /// These three hold for the next showing.
    void SetupCloseCallback(std::function<void()> closeCallback) { _closeCallback = std::move(closeCallback); }
    /// Dropped from the queue unshown, it runs its close callback all the same.
    void OnDiscard() override;
    void SetupFocusingOnRestore(bool shouldFocus) { _shouldFocus = shouldFocus; }
    void SetupJustCompletedPlaceable(std::shared_ptr<MapPlaceable> placeable) {
        _justCompletedPlaceable = std::move(placeable);
    }

private:
    void OnInitializeByContext(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void OpenShop();

    Service<IPlayerManager> _playerManager;
    Service<MapPlaceableManager> _mapPlaceableManager;
    std::shared_ptr<MapPlaceable> _justCompletedPlaceable;
    // May be empty, and calling an empty std::function throws std::bad_function_call, so test it
    // before the call.
    std::function<void()> _closeCallback;
    bool _shouldFocus = true;
    // Kept as a plain Object, so this header needs no knowledge of the shop's type.
    std::shared_ptr<Object> _shop;
};

}  // namespace QFN
