/*
 * Runs three kinds of passport page: a city with its wonders and goals, the player's own figures
 * and ranks, and the stamps of game events. For each kind a view fills the widgets and raises
 * signals, while a controller subscribes on show, unsubscribes on hide and carries out the taps,
 * mostly by closing the passport and opening another screen or modal. The views read progress from
 * the managers again on show and after a claim. The events page also depends on order: its
 * controller builds the records, hands them to the view and marks the stars as visited last.
 */
#include "world/passport/PassportTabs.h"

#include "economy/store/PurchasePath.h"
#include "economy/store/StoreModal.h"
#include "economy/store/StoreModalView.h"
#include "liveops/quests/QuestsSorter.h"
#include "net/TimeManager.h"
#include "social/ranks/LeagueExtensions.h"
#include "ui/actions/MapActions.h"
#include "ui/framework/actions/NavigationActions.h"
#include "world/poi/POIManager.h"
#include "world/poi/PoiParameterStack.h"

#include <cmath>

#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "assets/loadable/AsyncLoadable.h"
#include "assets/resources/GenericResourceProvider.h"
#include "config/fb/FlatBufferHelper.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IEventDispatcher.h"
#include "core/log/BDebug.h"
#include "core/routines/CoroutineExecutor.h"
#include "core/routines/Rx.h"
#include "core/util/DateTime.h"
#include "economy/popups/RewardPopups.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/WalletManager.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "liveops/daily/DailyEventManager.h"
#include "liveops/events/GameEventBase.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "liveops/leaderboards/ILeaderboardManager.h"
#include "liveops/quests/ChangeNameModal.h"
#include "liveops/quests/Quest.h"
#include "liveops/quests/QuestManager.h"
#include "net/NetworkStatusManager.h"
#include "net/RpcCommands.h"
#include "net/commands/VIPCommands.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/AnalyticsEvents.h"
#include "social/avatars/AsyncAvatar.h"
#include "social/avatars/AvatarInfo.h"
#include "social/profile/TamSprigProfile.h"
#include "social/teams/ISocialManager.h"
#include "ui/currency/Balance.h"
#include "ui/framework/actions/GenericModalFactory.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/framework/screens/IScreensManager.h"
#include "ui/hud/Notifiers.h"
#include "ui/localization/ILocalizationManager.h"
#include "ui/localization/LanguageHelper.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/behaviours/MaterialSwapper.h"
#include "ui/widgets/bubbles/GenericSpeechBubble.h"
#include "ui/widgets/currency/UIRewardComponent.h"
#include "world/cities/LocationManager.h"
#include "world/globe/EarthScreenParams.h"
#include "world/globe/SafeMapOpener.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {
namespace {

void LogTap(std::string_view item) { Analytics::LogEvent(DauInteractionsEvent("tap_on_hud", "passport", item)); }

// Clears the button before adding the action, so that running a setup again leaves one action on
// it and not two. This drops the actions of other owners too. A button that the template leaves
// unset is skipped.
void Replace(const Ref<Button>& button, Object* owner, std::function<void()> action) {
    if (!button) return;
    button->onClick.Clear();
    button->onClick.Add(owner, std::move(action));
}

// Nodes that a template leaves unset are passed over, so callers can switch optional parts without
// a check of their own.
void Toggle(const Ref<Node>& node, bool active) {
    if (node) node->SetActive(active);
}

}  // namespace

void PassportWonderItem::Describe(TypeBuilder<PassportWonderItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_wonderIcons, _lockedHolders, _unlockedHolders, _locationLockedHolders, _locationUnlockedHolders,
                _clickableArea, _restoreButtonHolder, _restoreButton);
    type.Optional({"_locationLockedHolders", "_locationUnlockedHolders"});
}

// Fills one tile of the city page from a wonder and the access to its city. It may run again on
// the same tile, since the buttons are replaced and each holder is set one way or the other. The
// wonder must not be null, as its state and config are read without a check.
void PassportWonderItem::Setup(MapPlaceablePtr wonder, bool cityUnlocked, POIManager* poiManager,
                               std::function<void(PassportWonderItem&)> clickCallback,
                               std::function<void()> restoreButtonClickCallback) {
    _wonder = std::move(wonder);
    // The icon comes from the wonder's POI entity when the manager is there and finds it;
    // otherwise the thumbnail of the wonder's own config stands in.
    const auto entity = poiManager ? poiManager->GetEntity(_wonder->POIEntityUid()) : nullptr;
    const std::string icon = entity ? entity->IconName() : _wonder->Config().Thumbnail;
    for (const Ref<AsyncLoadableImage>& image : _wonderIcons) {
        if (image) image->Show(icon);
    }
    // There are two independent pairs of holders: the first follows the wonder, the second the
    // city. A wonder not yet inaugurated in an unlocked city therefore shows its locked holders
    // together with the unlocked ones of the location.
    const bool inaugurated = _wonder->State == MapPlaceableState::Inaugurated;
    for (const Ref<Node>& holder : _lockedHolders) Toggle(holder, !inaugurated);
    for (const Ref<Node>& holder : _unlockedHolders) Toggle(holder, inaugurated);
    for (const Ref<Node>& holder : _locationLockedHolders) Toggle(holder, !cityUnlocked);
    for (const Ref<Node>& holder : _locationUnlockedHolders) Toggle(holder, cityUnlocked);
    _clickCallback = std::move(clickCallback);
    _restoreCallback = std::move(restoreButtonClickCallback);
    // Hidden by default. ShowWonders may turn it on afterwards, so EnableRestoreButton has to come
    // after Setup or it would be undone here.
    Toggle(_restoreButtonHolder, false);
    Replace(_clickableArea, this, [this] { OnClicked(); });
    Replace(_restoreButton, this, [this] {
        if (_restoreCallback) _restoreCallback();
    });
}

// A wonder locked by level swallows the tap. The other states pass it on, and the city view then
// opens its overlay for inaugurated wonders only.
void PassportWonderItem::OnClicked() {
    if (_wonder && _wonder->State != MapPlaceableState::LockedByLevel && _clickCallback) _clickCallback(*this);
}

void PassportWonderItem::EnableRestoreButton() { Toggle(_restoreButtonHolder, true); }

void PassportTabCityView::Describe(TypeBuilder<PassportTabCityView>& type) {
    type.Extends<PassportTabView>();
    QFN_MEMBERS(_cityName, _progressText, _cityGreetingsText, _completeButton, _collectButton, _previewButton,
                _overlayButton, _discoverButton, _completeButtonHolder, _previewButtonHolder, _lockedCityHolder,
                _loadingHolder, _poiOverlayHolder, _readyToClaimHolders, _classicStar, _mediumStar, _hardStar, _row1,
                _row2, _row3, _wonderItemTemplate, _rewardSpeechBubble, _speechBubble, _speechBubbleButton,
                _wonderItemHighlightHolders, _goalsButtonHolder, _goalsReachedHolder, _goalsHolder, _goalsRoot,
                _goalsButton, _goalsCloseButtons, _goalsReachedText, _goalTemplate);
    type.Optional({"_wonderItemHighlightHolders", "_goalsButtonHolder", "_goalsReachedHolder", "_goalsHolder",
                   "_goalsRoot", "_goalsButton", "_goalsCloseButtons", "_goalsReachedText", "_goalTemplate"});
}

// Resolves the services and wires the buttons. The POI, quest and sorter services may be missing:
// the tiles then use thumbnails and the goals stay empty. The injected services are used without
// checks.
void PassportTabCityView::OnContextInitialized(IContext& context) {
    context.Inject(_playerManager, _mapPlaceableManager, _locationManager, _passportManager, _notifiers);
    _poiManager = context.TryResolve<POIManager>();
    _questManager = context.TryResolve<QuestManager>();
    _questsSorter = context.TryResolve<QuestsSorter>();
    // A tap acts only on the state that its button was shown for; when the city has moved on since, the page shows
    // the buttons of its new state instead.
    Replace(_completeButton, this, [this] {
        _speechBubble->HideSpeechBubble();
        if (StillIn(CityState::Unlocked)) CompleteButtonClicked();
    });
    Replace(_collectButton, this, [this] {
        _speechBubble->HideSpeechBubble();
        if (StillIn(CityState::Completed100)) ClaimButtonClicked();
    });
    Replace(_previewButton, this, [this] {
        _speechBubble->HideSpeechBubble();
        if (StillIn(CityState::Preview)) PreviewButtonClicked();
    });
    Replace(_speechBubbleButton, this, [this] { _speechBubble->ToggleSpeechBubble(); });
    _rewardSpeechBubble->Init(context);
    // The holder has to be active before ShowGoals runs, because the list is filled only while its
    // holder is active.
    Replace(_goalsButton, this, [this] {
        Toggle(_goalsHolder, true);
        ShowGoals();
    });
    for (const auto& button : _goalsCloseButtons) Replace(button, this, [this] { Toggle(_goalsHolder, false); });
    // Closing the overlay also forgets the chosen wonder, so that the discover button has nothing
    // left to act on.
    Replace(_overlayButton, this, [this] {
        Toggle(_poiOverlayHolder, false);
        _selectedWonder = nullptr;
    });
    Replace(_discoverButton, this, [this] {
        Toggle(_poiOverlayHolder, false);
        if (_selectedWonder) DiscoverButtonClicked(_selectedWonder->Wonder());
    });
}

void PassportTabCityView::EnableLoadingBar(bool enable) { Toggle(_loadingHolder, enable); }

// Starts the page with the overlay and the goals panel closed. The location has to be set before
// this runs; without one the method stops early and the texts, stars and buttons stay as they
// were.
void PassportTabCityView::OnShow() {
    Toggle(_poiOverlayHolder, false);
    Toggle(_goalsHolder, false);
    _notifiers->GetOtherQuestNotifier().ResetNotifier();
    if (!_location) return;
    if (_cityName) _cityName->SetText(_location->LocalizedName());
    if (_cityGreetingsText) {
        // The text id is built from the city's uid in capitals, so the uid "rome" gives
        // "ROME_GREETINGS". The lambda takes an unsigned char because toupper has no defined
        // result for a negative char.
        std::string id = _location->Uid();
        std::ranges::transform(id, id.begin(), [](unsigned char c) { return std::toupper(c); });
        _cityGreetingsText->SetTextId(id + "_GREETINGS");
    }
    ShowState();
}

// Reads access and progress again and redraws the stars, buttons, wonders, goals and reward from
// them. Update and StillIn call it when the access changes under an open page, so it must not rely
// on OnShow having just run. It needs a location.
void PassportTabCityView::ShowState() {
    const auto [good, better, best] = _location->GetStagesProgress();
    _cityState = AccessOf(*_location);
    // Full progress counts only in an unlocked city, so a city open for preview keeps its preview
    // button even at 100. The last of the three stages alone decides this.
    if (_cityState == CityState::Unlocked && best >= 100) _cityState = CityState::Completed100;
    for (const auto& [star, count] : {std::pair{_classicStar, good}, {_mediumStar, better}, {_hardStar, best}}) {
        if (star) star->fillAmount = count / 100.f;
    }
    // The average of the three stages as a rounded percentage: stages of 100, 50 and 0 give 150 /
    // 300 * 100, shown as "50%". Dividing by 300.0 keeps the calculation in floating point until
    // lrint rounds it.
    if (_progressText) _progressText->SetText(fmt::format("{}%", std::lrint((good + better + best) / 300.0 * 100)));
    ShowButtons();
    ShowWonders();
    ShowGoals();
    _rewardSpeechBubble->SetupReward(CurrencyDictionary(_location->CompletionReward()));
}

void PassportTabCityView::PrepareForHideFlipping() { _speechBubble->HideSpeechBubble(); }

// Dropping the location makes AccessChanged and StillIn answer false, so Update and late taps on
// the complete, claim and preview buttons do nothing on a hidden page. The location has to be
// given again before the next show.
void PassportTabCityView::OnHide() {
    _speechBubble->HideSpeechBubble();
    _location = nullptr;
}

// Collects the goals and refreshes the button, the badge with the number of reached goals and, if
// it is open, the list. Without goals the button is hidden and the panel closes. That is so in a
// city the player is not in, and when the quest services are missing.
void PassportTabCityView::ShowGoals() {
    std::vector<FBConfig::QuestObjectiveConfig> goals;
    // The list knows the goals of the city that the player is in.
    if (_questsSorter && _questManager && _location && _location->Uid() == _playerManager->CurrentLocationUid())
        goals = _questsSorter->GetListOfObjectivesByCategory(QuestCategory::WC);
    // Counts the goals that are reached but not yet claimed. With one goal claimed, two done and
    // one in progress the badge shows 2. The quest manager needs no check here, since the goals
    // stay empty without it.
    const auto reached = std::ranges::count_if(goals, [this](const auto& objective) {
        Quest* quest = _questManager->GetQuest(objective.QuestId());
        return quest && quest->GetObjectiveState(objective.Uid()) == ObjectiveState::Done;
    });
    Toggle(_goalsButtonHolder, !goals.empty());
    Toggle(_goalsReachedHolder, reached > 0);
    if (_goalsReachedText) _goalsReachedText->SetText(std::to_string(reached));
    // The panel is closed before the next line looks at it, so FillGoals runs only for an open
    // panel that has goals to show.
    if (goals.empty()) Toggle(_goalsHolder, false);
    if (_goalsHolder && _goalsHolder->IsActive()) FillGoals(goals);
}

// Rebuilds the list from nothing, so that entries of an earlier filling do not pile up. The
// counter is found by the node name "count" in the template; a template without that node shows no
// numbers.
void PassportTabCityView::FillGoals(const std::vector<FBConfig::QuestObjectiveConfig>& goals) {
    if (!_goalsRoot || !_goalTemplate) return;
    _goalsRoot->DestroyChildren();
    for (const auto& objective : goals) {
        Node& node = _goalTemplate->Instantiate(_goalsRoot.Get());
        auto* entry = node.Get<PassportRanksObjectiveView>();
        Quest* quest = _questManager->GetQuest(objective.QuestId());
        if (!entry || !quest) continue;
        // The objective is captured by value, so a later claim does not depend on the local vector
        // of ShowGoals, which is gone by then.
        entry->Setup(objective, quest->GetObjectiveState(objective.Uid()), [this, objective] { ClaimGoal(objective); });
        if (Node* count = node.Find("count"); count && count->Get<Text>()) {
            const int progress = _questManager->GetObjectiveProgressNumber(objective.QuestId(), objective.Uid());
            count->Get<Text>()->SetText(fmt::format("{}/{}", progress, objective.ProgressiveObjective()));
            // A goal without a target number hides its counter. With a target of 5 and 3 done it
            // reads "3/5".
            count->SetActive(objective.ProgressiveObjective() > 0);
        }
    }
}

// ShowGoals comes last, so that the badge and the entries are drawn from the states after the
// claim. Called earlier, it would still offer the goal as ready.
void PassportTabCityView::ClaimGoal(const FBConfig::QuestObjectiveConfig& objective) {
    AudioProxy::PlaySound("ClaimOrRevealButtonTap");
    // Through the quest, which claims only a goal that is reached and then starts the quest's next one.
    if (Quest* quest = _questManager ? _questManager->GetQuest(objective.QuestId()) : nullptr)
        quest->ClaimObjective(objective.Uid());
    _notifiers->GetOtherQuestNotifier().ResetNotifier();
    ShowGoals();
}

// Preview is asked first, so a city that both checks accept counts as a preview. The result is not
// Completed100, which ShowState works out from the progress.
PassportTabCityView::CityState PassportTabCityView::AccessOf(const ILocation& location) const {
    if (_locationManager->IsLocationAvailableForPreview(location.Uid())) return CityState::Preview;
    return _locationManager->IsLocationUnlocked(location.Uid()) ? CityState::Unlocked : CityState::Locked;
}

// Completed100 is folded back to Unlocked before comparing, because AccessOf does not return it.
// Without this a finished city would look changed on each Update and be redrawn again and again.
bool PassportTabCityView::AccessChanged() const {
    if (!_location) return false;
    const CityState shown = _cityState == CityState::Completed100 ? CityState::Unlocked : _cityState;
    return AccessOf(*_location) != shown;
}

void PassportTabCityView::Update() {
    // The globe's lessons and the lock rules may open the city while its page is up.
    if (AccessChanged()) ShowState();
}

// Redraws the page first when the access has moved on, then compares with the state as it is now.
// A tap on preview in a city that was unlocked meanwhile thus brings up the new buttons and goes
// no further.
bool PassportTabCityView::StillIn(CityState state) {
    if (!_location) return false;
    if (AccessChanged()) ShowState();
    return _cityState == state;
}

// The four kinds of holder go off first, so that each case below turns on just its own part and
// nothing of an earlier state is left behind.
void PassportTabCityView::ShowButtons() {
    Toggle(_completeButtonHolder, false);
    for (const Ref<Node>& holder : _readyToClaimHolders) Toggle(holder, false);
    Toggle(_previewButtonHolder, false);
    Toggle(_lockedCityHolder, false);
    switch (_cityState) {
        case CityState::Locked: return Toggle(_lockedCityHolder, true);
        case CityState::Preview: return Toggle(_previewButtonHolder, true);
        case CityState::Unlocked:
            // The complete button waits until the manager reports no incomplete wonder in the
            // city. Until then the restore button on a tile is the way on.
            if (!_mapPlaceableManager->IsAnyIncompletedPlaceablesOnLocation(_location->Uid()))
                Toggle(_completeButtonHolder, true);
            return;
        case CityState::Completed100: {
            const auto& claimed = _playerManager->Player().ClaimedLocations();
            // A city whose reward was claimed shows no claim holder, but it is still entered in
            // the set of cities already shown.
            if (std::ranges::find(claimed, _location->Uid()) == claimed.end()) {
                for (const Ref<Node>& holder : _readyToClaimHolders) Toggle(holder, true);
            }
            _passportManager->LocationsAlreadyShown.insert(_location->Uid());
            return;
        }
    }
}

// Clears the three rows and lays the city's wonders out again in the order of the manager's list.
// Without a tile template the rows stay empty.
void PassportTabCityView::ShowWonders() {
    for (const Ref<Node>& row : {_row1, _row2, _row3}) {
        if (!row) continue;
        // Walks a copy of the children, since destroying a child may change the list that is being
        // walked.
        for (Node* child : std::vector(row->Children().begin(), row->Children().end())) child->Destroy();
    }
    if (!_wonderItemTemplate) return;
    const bool unlocked = _locationManager->IsLocationUnlocked(_location->Uid());
    bool restoreOffered = false;
    int kept = 0;
    for (const MapPlaceablePtr& wonder : _mapPlaceableManager->GetPlaceablesByLocation(_location->Uid())) {
        if (wonder->IsFake()) continue;
        // Three tiles go in the first row, three in the second and the rest in the third. Fake
        // wonders are skipped before the counting, so they leave no gap: the seventh real wonder
        // finds kept at 6 and opens the third row.
        const Ref<Node>& row = kept < 3 ? _row1 : kept < 6 ? _row2 : _row3;
        ++kept;
        // The wonder has been counted by now, so tiles meant for a missing row are left out and do
        // not move into another one.
        if (!row) continue;
        auto& item = _wonderItemTemplate->Instantiate(row.Get()).Require<PassportWonderItem>();
        item.Setup(
            wonder, unlocked, _poiManager.Get(), [this](PassportWonderItem& chosen) { OnWonderClicked(chosen); },
            [this] {
                _speechBubble->HideSpeechBubble();
                RestoreButtonClicked();
            });
        // Only the first wonder not yet inaugurated can carry the restore button, and only in an
        // unlocked city. The flag keeps the later ones from getting it too.
        if (!restoreOffered && wonder->State != MapPlaceableState::Inaugurated) {
            restoreOffered = true;
            if (unlocked) item.EnableRestoreButton();
        }
    }
}

// Opens the overlay for an inaugurated wonder and moves the highlights onto its tile. The tile is
// remembered, because the discover button passes on the wonder of the tile that opened the
// overlay.
void PassportTabCityView::OnWonderClicked(PassportWonderItem& item) {
    if (!item.Wonder() || item.Wonder()->State != MapPlaceableState::Inaugurated) return;
    Toggle(_poiOverlayHolder, true);
    for (const Ref<Node>& highlight : _wonderItemHighlightHolders) {
        if (highlight) highlight->SetWorldPosition(item.GetNode().WorldPosition());
    }
    _selectedWonder = &item;
}

void PassportTabCityController::OnContextInitialized(IContext& context) {
    _context = &context;
    context.Inject(_screensManager, _screensBuilder, _playerManager, _walletManager, _modalsBuilder,
                   _genericModalFactory, _eventDispatcher, _mapPlaceableManager, _locationManager, _uiWalletManager,
                   _notifiers);
}

// Falls back to the player's current city when no other was chosen, connects to the view and then
// hands it the city. Without a view it still picks the city and resets the notifier.
void PassportTabCityController::OnShow() {
    if (InternalView) InternalView->EnableLoadingBar(false);
    if (!_location) _location = _playerManager->CurrentLocation();
    if (_notifiers->GetCityExploredQuestNotifier().GetStatus() > 0)
        _notifiers->GetCityExploredQuestNotifier().ResetNotifier();
    if (!InternalView) return;
    PassportTabCityView& view = *InternalView;
    // Handlers are removed before they are added, because a second show with no hide in between
    // would otherwise run them twice for one tap.
    view.CompleteButtonClicked.RemoveAll(this);
    view.PreviewButtonClicked.RemoveAll(this);
    view.RestoreButtonClicked.RemoveAll(this);
    view.ClaimButtonClicked.RemoveAll(this);
    view.DiscoverButtonClicked.RemoveAll(this);
    view.CompleteButtonClicked.Add(this, &PassportTabCityController::CompleteButtonClickedHandler);
    view.PreviewButtonClicked.Add(this, &PassportTabCityController::PreviewButtonClickedHandler);
    view.RestoreButtonClicked.Add(this, &PassportTabCityController::RestoreButtonClickedHandler);
    view.ClaimButtonClicked.Add(this, &PassportTabCityController::ClaimButtonClickedHandler);
    view.DiscoverButtonClicked.Add(this, &PassportTabCityController::DiscoverButtonClickedHandler);
    view.SetupLocation(_location);
}

void PassportTabCityController::OnHide() {
    if (InternalView) {
        InternalView->CompleteButtonClicked.RemoveAll(this);
        InternalView->PreviewButtonClicked.RemoveAll(this);
        InternalView->RestoreButtonClicked.RemoveAll(this);
        InternalView->ClaimButtonClicked.RemoveAll(this);
        InternalView->DiscoverButtonClicked.RemoveAll(this);
    }
    // The chosen city is forgotten only if this tab is the active one and the explored-city
    // notifier stands at 0. The next show then starts from the current city again; otherwise it
    // comes back to the same one.
    if (IsActive() && _notifiers->GetCityExploredQuestNotifier().GetStatus() == 0) _location = nullptr;
}

// The reset callback runs before the modal is hidden, so that its effect is in place when the
// hiding starts. Either callback may be unset.
void PassportTabCityController::Close() {
    if (ResetHideCallback) ResetHideCallback();
    if (HideModal) HideModal();
}

std::shared_ptr<ILocation> PassportTabCityController::PageCity() const {
    // A page that another city was asked for keeps showing its own until it is shown again; its buttons are for it.
    if (InternalView && InternalView->Location()) return InternalView->Location();
    return _location;
}

bool PassportTabCityController::IsCurrentCity(const ILocation& city) const {
    return city.Uid() == _playerManager->CurrentLocationUid();
}

bool PassportTabCityController::OnMap() const {
    return _screensManager->GetCurrentScreenType() == ScreenType::MapScreen;
}

// Opens the globe with the player's city and the chosen one. A given flow goes along as a map
// parameter; for a preview there is none and param stays empty.
void PassportTabCityController::ShowGlobe(const ILocation& city, std::optional<FlowType> flow) {
    std::optional<MapScreenControllerFlowParam> param;
    if (flow) param.emplace(*flow);
    _screensBuilder->ShowScreen(
        ScreenType::MainScreen,
        EarthScreenLocationSelectionParam(_playerManager->CurrentLocationUid(), city.Uid(), true, param));
}

// On the map, the current city starts its story flow by an event, while another city goes through
// the globe. Away from the map, an unlocked city opens its own map with the story flow. When the
// city has no current placeable to restore, the early returns skip Close and the passport stays
// open.
void PassportTabCityController::RestoreButtonClickedHandler() {
    LogTap("restore_button");
    const std::shared_ptr<ILocation> city = PageCity();
    if (!city) return;
    const std::string uid = city->Uid();
    if (OnMap()) {
        if (!_mapPlaceableManager->GetCurrentPlaceableOnLocation(uid)) return;
        if (IsCurrentCity(*city))
            _eventDispatcher->TriggerEvent(StoryFlowRequestedEvent(StoryFlowRequestedEventData{}));
        else
            ShowGlobe(*city, FlowType::Story);
    } else if (_locationManager->IsLocationUnlocked(uid)) {
        if (!_mapPlaceableManager->GetCurrentPlaceableOnLocation(uid)) return;
        // Close runs straight after this call, so the callback holds the screens builder by its
        // own reference and does not touch the controller. The reference is checked again when the
        // callback runs.
        Ref<IScreensBuilder> screens = _screensBuilder.Get();
        SafeMapOpener(*_context).OpenMapScreen(uid, [screens] {
            if (screens) screens->ShowScreen(ScreenType::MapScreen, MapScreenControllerFlowParam(FlowType::Story));
        });
    } else {
        BDebug::LogError(LogCat::General, "Attempt to restore wonder on not unlocked yet location: " + uid);
    }
    Close();
}

// Splits by map and city as restoring does, but without a story flow. Once there is a city, each
// branch ends in Close, including those that only write to the log.
void PassportTabCityController::PreviewButtonClickedHandler() {
    LogTap("preview_button");
    const std::shared_ptr<ILocation> city = PageCity();
    if (!city) return;
    const std::string uid = city->Uid();
    if (OnMap()) {
        // A player who travelled to the city open for preview sees its page with the preview button; a tap there
        // only closes the passport, which is no fault of the game's.
        if (IsCurrentCity(*city))
            BDebug::LogWarning(LogCat::General, "Preview somehow invoked within preview location: " + uid);
        else
            ShowGlobe(*city, std::nullopt);
    } else if (_locationManager->IsLocationAvailableForPreview(uid)) {
        Ref<IScreensBuilder> screens = _screensBuilder.Get();
        SafeMapOpener(*_context).OpenMapScreen(uid, [screens] {
            if (screens) screens->ShowScreen(ScreenType::MapScreen);
        });
    } else {
        BDebug::LogError(LogCat::General,
                         "Attempt to preview location on not available for preview yet location: " + uid);
    }
    Close();
}

// In the current city the passport flow is raised as an event on the map; away from the map, the
// city's map opens first. Another city has to be unlocked, and is reached through the globe from
// the map or by its own map from elsewhere. A city not unlocked is logged, and the passport closes
// all the same.
void PassportTabCityController::CompleteButtonClickedHandler() {
    LogTap("complete_button");
    const std::shared_ptr<ILocation> city = PageCity();
    if (!city) return;
    const std::string uid = city->Uid();
    if (IsCurrentCity(*city)) {
        if (OnMap())
            _eventDispatcher->TriggerEvent(PassportFlowRequestedEvent());
        else
            SafeMapOpener(*_context).OpenMapScreen(uid);
    } else if (!_locationManager->IsLocationUnlocked(uid)) {
        BDebug::LogError(LogCat::General, "Attempt to complete not unlocked yet location: " + uid);
    } else if (OnMap()) {
        ShowGlobe(*city, FlowType::Passport);
    } else {
        SafeMapOpener(*_context).OpenMapScreen(uid);
    }
    Close();
}

// The parameter is pushed before the screen is shown, so that it is on the stack when the POI
// screen opens. Without a wonder nothing happens and the passport stays open.
void PassportTabCityController::DiscoverButtonClickedHandler(const MapPlaceablePtr& wonder) {
    LogTap("discover_button");
    if (!wonder) return;
    POIScreenParameter parameter;
    parameter.SetLocation(wonder->Location());
    parameter.SetEntity(wonder->POIEntityUid());
    _context->Resolve<PoiParameterStack>().PushTransition(parameter);
    _screensBuilder->ShowScreen(ScreenType::POIScreen);
    Close();
}

// Sends the claim first and gives the reward only if the command comes back confirmed. The loading
// bar covers the wait and goes off for either result. An unconfirmed claim shows the no-connection
// modal, and neither the wallet nor the list of claimed cities changes.
void PassportTabCityController::ClaimButtonClickedHandler() {
    const std::shared_ptr<ILocation> city = PageCity();
    if (!city) return;
    if (InternalView) InternalView->EnableLoadingBar(true);
    Ref<PassportTabCityController> self = this;
    RpcCommands::Send<ClaimVIPCoinsForLocationCommand>(city->Uid()).Then(this, [this, city](const auto& command) {
        if (InternalView) InternalView->EnableLoadingBar(false);
        if (!command->IsConfirmed())
            return _genericModalFactory->ShowMonetizrNoConnectionModal(
                Bind(this, &PassportTabCityController::NoConnectionClickedHandler));
        const RewardMap reward = city->CompletionReward();
        auto transaction = std::make_shared<Transaction>();
        transaction->SetAnalyticsData("passport", "location_completed", city->Uid()).Earn(reward).AddTag("VIP_Updated");
        const auto popup =
            _modalsBuilder->CreateModalView<CurrenciesRewardModalController>(ModalsType::CurrenciesRewardModal);
        // The popup calls back later, when the passport may have been closed, so the callback gets
        // its own copies of the services and does not use this controller.
        Service<WalletManager> wallet = _walletManager;
        Service<IUIWalletManager> walletView = _uiWalletManager;
        Service<IPlayerManager> players = _playerManager;
        Service<IModalsBuilder> modals = _modalsBuilder;
        const std::string uid = city->Uid();
        popup->SetupInitialParams(
            reward, "ANNOUNCEMENT_REWARD_TITLE", "LEVES_COMPLETED_FLOW_CELEBRATORY_NUMBER_TITLE", true,
            [wallet, walletView, players, modals, transaction, uid] {
                // Both are needed together. ShowButtons offers the claim until the city is among
                // the claimed ones, so a payment without that entry would leave the button there.
                if (!wallet || !players) return;
                wallet->TransactionController().MakeTransaction(*transaction);
                players->Player().ClaimedLocations().push_back(uid);
                // Finds transactions by their tag, so it has to follow MakeTransaction and use the
                // same tag that the transaction got above.
                if (walletView) walletView->VisualizeAllTransactionsWithTag("VIP_Updated");
                // Queued, it waits for the flight.
                if (const auto store =
                        modals ? modals->CreateModalView<StoreModalController>(ModalsType::Store) : nullptr) {
                    PurchasePath::Start("passport");
                    PurchasePath::Append("auto_popup");
                    store->Show(StoreCategory::VIP, false, ShowMode::Delayed, ModalsTags::Iap);
                }
            },
            {city->LocalizedName()});
        // The passport is hidden first and the popup is then queued with the delayed mode, so that
        // it follows the passport and does not lie on top of it.
        if (HideModal) HideModal();
        popup->ShowModal(ShowMode::Delayed);
    });
}

// The strings are the names under which these methods are bound. A changed name has to be changed
// as well wherever the method is called by it.
void PassportTabCitySounds::Describe(TypeBuilder<PassportTabCitySounds>& type) {
    type.Extends<Component>();
    type.Method("PlayProgressBarSound", &PassportTabCitySounds::PlayProgressBarSound);
    type.Method("PlaySettleSound", &PassportTabCitySounds::PlaySettleSound);
    type.Method("PlaySpinSound", &PassportTabCitySounds::PlaySpinSound);
}

void PassportTabCitySounds::PlayProgressBarSound() { AudioProxy::PlaySound("GameEventProgressBar"); }
void PassportTabCitySounds::PlaySettleSound() { AudioProxy::PlaySound("QuestHud_Settle"); }
void PassportTabCitySounds::PlaySpinSound() { AudioProxy::PlaySound("QuestHud_Fly"); }

void PassportRanksObjectiveView::Describe(TypeBuilder<PassportRanksObjectiveView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_inProgressHolder, _readyToClaimHolder, _claimedHolder, _rewards, _currentRankObjects,
                _reachedRankBackground, _titles, _descriptions, _claimButton, _image, _materialSwapper, ClaimObjective);
    type.Optional({"_reachedRankBackground"});
}

// The original material values are stored here, before Setup can swap them. Setup calls LazyInit
// before it touches the rewards or the material.
void PassportRanksObjectiveView::InitWithContextInternal(IContext& context) {
    for (const auto& reward : _rewards) {
        if (reward) reward->Init(context);
    }
    _materialSwapper.StoreOriginalValues();
}

// Shows one objective in its present state, both for the goals of a city and for the ranks on the
// info page. It switches off the reached background and the current marks, so SetReachedBackground
// and SetAsCurrent have to come after it.
void PassportRanksObjectiveView::Setup(const FBConfig::QuestObjectiveConfig& objective, ObjectiveState state,
                                       std::function<void()> claimCallback) {
    LazyInit();
    if (_image) _image->Show(objective.Thumbnail());
    _claimCallback = std::move(claimCallback);
    for (const Ref<Node>& holder : {_inProgressHolder, _readyToClaimHolder, _claimedHolder, _reachedRankBackground})
        Toggle(holder, false);
    for (const auto& mark : _currentRankObjects) Toggle(mark, false);
    Replace(_claimButton, this, [this] { ClaimObjective(); });
    // Done and Claimed show their own holders. States other than these and Expired count as in
    // progress and get the swapped material. An expired objective shows none of the holders and
    // leaves the material as it was.
    switch (state) {
        case ObjectiveState::Done: Toggle(_readyToClaimHolder, true); break;
        case ObjectiveState::Claimed: Toggle(_claimedHolder, true); break;
        case ObjectiveState::Expired: break;
        default:
            Toggle(_inProgressHolder, true);
            _materialSwapper.SetNewValue();
            break;
    }
    // An entry set up before may still have the in-progress material, so the two reached states
    // put the original back.
    if (state == ObjectiveState::Done || state == ObjectiveState::Claimed) _materialSwapper.SetOriginalValue();
    for (const auto& title : _titles) {
        if (title) title->SetTextId(objective.Title());
    }
    for (const auto& description : _descriptions) {
        if (description) description->SetTextId(objective.Desc());
    }
    const auto reward = FlatBufferHelper::ToDict(objective.Reward());
    CurrencyDictionary amounts;
    for (const auto& [uid, amount] : reward) amounts[uid] = amount;
    // Each reward widget gets the full set of amounts, not a share of it.
    for (const auto& widget : _rewards) {
        if (widget) widget->SetupReward(amounts);
    }
}

void PassportRanksObjectiveView::SetAsCurrent() {
    for (const auto& mark : _currentRankObjects) Toggle(mark, true);
}

void PassportRanksObjectiveView::SetReachedBackground() { Toggle(_reachedRankBackground, true); }

// Listed among the members in Describe, so it may be reached without the claim button. Before
// Setup there is no callback and the call does nothing.
void PassportRanksObjectiveView::ClaimObjective() {
    if (_claimCallback) _claimCallback();
}

void PassportTabInfoView::Describe(TypeBuilder<PassportTabInfoView>& type) {
    type.Extends<PassportTabView>();
    QFN_MEMBERS(_trophiesTexts, _rankProgressText, _nameText, _date, _uid, _citiesText, _nextCityText,
                _citiesCompletedText, _friendsText, _dailyTourCompletedText, _longestStreak, _currentRankText,
                _nextRankText, _nextRankTextDescription, _currentRankImage, _rankProgressImage, _trophiesButton,
                _citiesButton, _citiesCompletedButton, _friendsButton, _dailyTourButton, _ranksQuestCloseButton,
                _ranksQuestOpenButton, _changeNameButtons, _questHolder, _objectivesRoot, _ranksHolderAnimator,
                _objectiveTemplate, _specialObjectiveTemplate, _yearBadgesView, _asyncAvatar, _baseNotifierWidget);
    type.Optional({"_yearBadgesView", "_baseNotifierWidget", "_asyncAvatar"});
    // OnShow looks up the date pattern among the texts and HideQuest fires the "Hide" trigger, so
    // the texts and the animator have to provide them.
    type.NeedsTexts({DateFormat});
    type.NeedsTriggers("_ranksHolderAnimator", {"Hide"});
}

void PassportTabInfoView::OnContextInitialized(IContext& context) {
    if (const auto accounts = context.TryResolve<IAccountManager>()) _profile = &accounts->Profile();
    context.Inject(_playerManager, _locationManager, _passportManager, _config, _localizationManager);
    _questManager = context.TryResolve<QuestManager>();
    _timeManager = context.TryResolve<TimeManager>();
    _notifiers = context.TryResolve<NotifierAggregator>();
    // Uses the injected config, so it cannot move above Inject. It keeps the total of cities up to
    // date through SetupLocationConfig.
    FollowConfig(*_config, this, &PassportTabInfoView::SetupLocationConfig);
    for (const auto& button : _ranksQuestOpenButton) Replace(button, this, [this] { ShowQuest(); });
    Replace(_ranksQuestCloseButton, this, [this] { HideQuest(); });
    Replace(_trophiesButton, this, [this] { TrophiesClicked(); });
    Replace(_citiesButton, this, [this] { CitiesExploredClicked(); });
    Replace(_citiesCompletedButton, this, [this] { CitiesCompletedClicked(); });
    Replace(_friendsButton, this, [this] { FriendsClicked(); });
    Replace(_dailyTourButton, this, [this] { DailyTourClicked(); });
    for (const auto& button : _changeNameButtons) Replace(button, this, [this] { ChangeNameClicked(); });
}

// The signal belongs to the IConfig type and not to this view, so it can outlive the view. Without
// the removal a later config update would call into a destroyed object.
void PassportTabInfoView::OnDestroy() {
    IConfig::OnConfigUpdated.RemoveAll(this);
    PassportTabView::OnDestroy();
}

// Counts from zero again when an update touches the locations; other updates leave the number
// alone. The negated flag adds 1 or 0, so three cities with one coming soon make 2.
void PassportTabInfoView::SetupLocationConfig(IConfig& config, const UpdatedConfigs& updated) {
    if (!updated.Overlaps<FBConfig::LocationConfig>()) return;
    _totalCityNumber = 0;
    for (const auto& [uid, city] : config.Get<FBConfig::LocationConfig>()) _totalCityNumber += !city.IsComingSoon();
}

// Formats the seconds as UTC and adds no shift of its own, so the caller has to pass a time
// already moved to the clock it wants shown.
std::string PassportTabInfoView::FormatDate(int64_t unixSeconds, std::string_view pattern,
                                            std::string_view languageCode) {
    return QFN::FormatDate(FromUnixTimeSecondsUtc(static_cast<double>(unixSeconds)), pattern, languageCode);
}

// Fills the page from the services as they stand now. Widgets missing from the template are passed
// over. It ends with page flips allowed and the badge notifier connected, if both the widget and
// the service are there.
void PassportTabInfoView::OnShow() {
    for (const auto& text : _trophiesTexts) {
        if (text) text->SetText(std::to_string(_profile ? _profile->Trophies : 0));
    }
    if (_citiesText) _citiesText->FormatSetArgs({_locationManager->GetUnlockedLocationsCount(), _totalCityNumber});
    if (_nextCityText) {
        // If the last unlocked city has no location object, the text gets an empty name.
        const auto last = _locationManager->GetLocationByUid(_locationManager->GetLastUnlockedLocation());
        _nextCityText->FormatSetArgs({last ? last->LocalizedName() : ""});
    }
    // Locked cities are skipped before the lookup, and a uid without a location object adds 0.
    // With four cities unlocked and one of them completed the count is 1.
    int completed = 0;
    for (const auto& [uid, city] : _config->Get<FBConfig::LocationConfig>()) {
        if (!_locationManager->IsLocationUnlocked(uid)) continue;
        const auto location = _locationManager->GetLocationByUid(uid);
        completed += location && location->IsCompleted();
    }
    if (_citiesCompletedText) _citiesCompletedText->FormatSetArgs({completed, _totalCityNumber});
    if (_friendsText) _friendsText->FormatSetArgs({-1, -1});
    if (_dailyTourCompletedText)
        _dailyTourCompletedText->FormatSetArgs({_playerManager->Player().NumberOfCompletedDailyTours()});
    if (_longestStreak) _longestStreak->FormatSetArgs({_playerManager->Player().LongestWinStreak()});
    if (_nameText) _nameText->SetText(_profile ? _profile->Name() : "");
    if (_date && _timeManager) {
        // The install date in the device's own clock.
        const std::time_t now = std::time(nullptr);
        std::tm local{}, utc{};
        localtime_r(&now, &local);
        gmtime_r(&now, &utc);
        const int64_t offset = static_cast<int64_t>(std::mktime(&local) - std::mktime(&utc));
        _date->SetText(FormatDate(static_cast<int64_t>(_timeManager->InstallDate) + offset,
                                  _localizationManager->getLocalizedText(DateFormat),
                                  LanguageHelper::GetISOCodeFromSystemLanguageEx()));
    }
    // The day of the install counts as day 1: 0 days since the install is passed on as 1.
    if (_yearBadgesView && _timeManager) _yearBadgesView->Refresh(_timeManager->DaysSinceInstall() + 1);
    if (_uid) _uid->SetText(_profile ? _profile->Uid() : "");
    RefreshRanksInfo();
    UpdatePlayerAvatar();
    CanBeFlipped = true;
    if (_baseNotifierWidget && _notifiers) _baseNotifierWidget->Init(_notifiers->GetBadgeQuestNotifier());
}

void PassportTabInfoView::UpdatePlayerAvatar() {
    if (_asyncAvatar && _profile) _asyncAvatar->Setup(AvatarInfo(*_profile));
}

// HideQuest puts the panel away after a delay, which is too late for a page that is going, so the
// holder is switched off at once as well. HideQuest is still needed because it allows page flips
// again.
void PassportTabInfoView::OnHide() {
    HideQuest();
    Toggle(_questHolder, false);
}

// Shows the progress between two ranks and the titles of the reached and the next one. The bar and
// the numbers are set before the quest is looked up, so they are filled even when there is no
// quest.
void PassportTabInfoView::RefreshRanksInfo() {
    int start = 0, current = 0, max = 0;
    _passportManager->GetRankQuestProgress(start, current, max);
    // The bar is measured from start and not from 0: start 10, current 15 and max 30 give 5 / 20,
    // a quarter, while the text beside it reads "15/30". Equal start and max would divide by zero
    // and give an empty bar.
    if (_rankProgressImage)
        _rankProgressImage->fillAmount =
            max == start ? 0 : std::clamp(float(current - start) / (max - start), 0.f, 1.f);
    if (_rankProgressText) _rankProgressText->SetText(fmt::format("{}/{}", current, max));
    Quest* quest = _passportManager->RanksQuest();
    if (!quest || !_questManager) return;
    // The conditions are refreshed before the state is read below, so that a quest whose condition
    // has been met is not taken for a waiting one.
    _questManager->QuestsConditionsRefresh();
    const auto& objectives = quest->GetObjectives();
    if (objectives.empty()) return ResetRanks();
    const auto show = [this](const FBConfig::QuestObjectiveConfig& reached,
                             const FBConfig::QuestObjectiveConfig& next) {
        if (_currentRankText) _currentRankText->SetTextId(reached.Title());
        if (_nextRankText) _nextRankText->SetTextId(next.Title());
        if (_nextRankTextDescription) _nextRankTextDescription->SetTextId(next.Desc());
        if (_currentRankImage) _currentRankImage->Show(reached.Thumbnail());
    };
    // A finished quest has no next rank, so its last objective stands for both.
    if (quest->IsFinished(true)) return show(objectives.back(), objectives.back());
    if (quest->GetState() == QuestState::WaitingForCondition) return ResetRanks();
    // Walks the ranks in order up to the first one not reached. With claimed, done and in
    // progress, the second is the reached rank and the third the next. If the first is not reached
    // yet, the rank display is cleared; if nothing follows the reached one, it is shown as the
    // next as well.
    const FBConfig::QuestObjectiveConfig* reached = nullptr;
    const FBConfig::QuestObjectiveConfig* next = nullptr;
    for (const auto& objective : objectives) {
        const ObjectiveState state = quest->GetObjectiveState(objective.Uid());
        if (state == ObjectiveState::Done || state == ObjectiveState::Claimed) {
            reached = &objective;
        } else {
            next = &objective;
            break;
        }
    }
    if (!reached) return ResetRanks();
    show(*reached, next ? *next : *reached);
}

// Clears the picture and the three rank texts. The progress bar and its numbers stay as they are.
void PassportTabInfoView::ResetRanks() {
    if (_currentRankImage) _currentRankImage->Hide();
    for (const Ref<LocalizedTextPro>& text : {_currentRankText, _nextRankText, _nextRankTextDescription}) {
        if (text) text->SetRawText("");
    }
}

// The flag does two things: it blocks page flips, and it tells a HideQuest that is still waiting
// to leave the panel open. The list is built before the holder is switched on.
void PassportTabInfoView::ShowQuest() {
    CanBeFlipped = false;
    RefreshRanksQuest();
    Toggle(_questHolder, true);
}

void PassportTabInfoView::HideQuest() {
    CanBeFlipped = true;
    // A panel that is not on screen has nothing to fade, so only the flag changes.
    if (!_questHolder || !_questHolder->IsActiveInTree()) return;
    if (_ranksHolderAnimator) _ranksHolderAnimator->SetTrigger("Hide");
    // The panel is put away once it has faded.
    Rx::Invoke(this, 0.35f, [this] {
        // If the panel was opened again within the 0.35 seconds, ShowQuest has set the flag to
        // false and the panel stays up.
        if (CanBeFlipped) Toggle(_questHolder, false);
    });
}

// Builds the rank list from the last objective to the first, so the highest rank becomes the first
// child and gets the special template. Old entries are destroyed first, which allows a call after
// a claim. A missing template leaves out the entries that need it.
void PassportTabInfoView::RefreshRanksQuest() {
    Quest* quest = _passportManager->RanksQuest();
    if (!quest || !_objectivesRoot) return;
    _objectivesRoot->DestroyChildren();
    const auto& objectives = quest->GetObjectives();
    bool currentMarked = false;
    for (auto it = objectives.rbegin(); it != objectives.rend(); ++it) {
        const Asset<Template>& entryTemplate =
            it == objectives.rbegin() ? _specialObjectiveTemplate : _objectiveTemplate;
        if (!entryTemplate) continue;
        auto* entry = entryTemplate->Instantiate(_objectivesRoot.Get()).Get<PassportRanksObjectiveView>();
        if (!entry) continue;
        // A copy for the claim callback, which then does not refer back into the quest's own list.
        const FBConfig::QuestObjectiveConfig objective = *it;
        const ObjectiveState state = quest->GetObjectiveState(objective.Uid());
        entry->Setup(objective, state, [this, objective] { ClaimObjective(objective); });
        if (state != ObjectiveState::Done && state != ObjectiveState::Claimed) continue;
        entry->SetReachedBackground();
        // exchange returns the old value, so only the first reached entry is marked as current.
        // The walk goes downwards, so this is the highest reached rank: with the first two of
        // three ranks reached, the second is marked and the first gets just the background.
        if (!std::exchange(currentMarked, true)) entry->SetAsCurrent();
    }
}

// The list is rebuilt after the claim, so that the entries are drawn with their new states. The
// notifier service may be missing and is checked.
void PassportTabInfoView::ClaimObjective(const FBConfig::QuestObjectiveConfig& objective) {
    AudioProxy::PlaySound("ClaimOrRevealButtonTap");
    // Through the quest, which claims only a reached rank and starts counting towards the next one.
    if (Quest* quest = _passportManager->RanksQuest()) quest->ClaimObjective(objective.Uid());
    if (_notifiers) _notifiers->GetBadgeQuestNotifier().ResetNotifier();
    RefreshRanksQuest();
}

void PassportTabInfoController::OnContextInitialized(IContext& context) {
    _context = &context;
    context.Inject(_locationManager, _modalsBuilder, _genericModalFactory, _playerManager);
    _socialManager = context.TryResolve<ISocialManager>();
    _screensManager = context.TryResolve<IScreensManager>();
    _dailyEventManager = context.TryResolve<DailyEventManager>();
    _leaderboardManager = context.TryResolve<ILeaderboardManager>();
    _networkStatus = context.TryResolve<INetworkStatusObserver>();
}

// Calls OnHide first to drop earlier subscriptions, since two shows in a row would otherwise make
// one tap run its handler twice.
void PassportTabInfoController::OnShow() {
    if (!InternalView) return;
    OnHide();
    PassportTabInfoView& view = *InternalView;
    view.TrophiesClicked.Add(this, &PassportTabInfoController::TrophiesClickedHandler);
    view.CitiesExploredClicked.Add(this, &PassportTabInfoController::CitiesExploredClickedHandler);
    view.CitiesCompletedClicked.Add(this, &PassportTabInfoController::CitiesCompletedClickedHandler);
    view.FriendsClicked.Add(this, &PassportTabInfoController::FriendsClickedHandler);
    view.DailyTourClicked.Add(this, &PassportTabInfoController::DailyTourClickedHandler);
    view.CityItemClicked.Add(this, &PassportTabInfoController::CityItemClickedHandler);
    view.ChangeNameClicked.Add(this, &PassportTabInfoController::ChangeNameClickedHandler);
}

void PassportTabInfoController::OnHide() {
    if (!InternalView) return;
    PassportTabInfoView& view = *InternalView;
    for (Signal<>* signal : {&view.TrophiesClicked, &view.CitiesExploredClicked, &view.CitiesCompletedClicked,
                             &view.FriendsClicked, &view.DailyTourClicked, &view.ChangeNameClicked})
        signal->RemoveAll(this);
    view.CityItemClicked.RemoveAll(this);
}

// Waits half a second before the passport closes. The leaderboard follows only if the social part
// is unlocked and its manager exists; otherwise the tap just closes the passport.
void PassportTabInfoController::TrophiesClickedHandler() {
    Rx::Invoke(this, 0.5f, [this] {
        if (HideModal) HideModal();
        if (_socialManager && _socialManager->IsSocialUnlocked() && _leaderboardManager)
            _leaderboardManager->ShowLeaderboard(LeaderboardFilter::PlayersWorld, ShowMode::Delayed,
                                                 std::string(PassportManager::PassportTag));
    });
}

void PassportTabInfoController::FriendsClickedHandler() {
    if (HideModal) HideModal();
    if (_socialManager) _socialManager->ShowSocialModal({});
}

void PassportTabInfoController::ShowDailyTour(std::string tag) {
    if (_dailyEventManager) _dailyEventManager->ShowDailyEventModal(false, std::move(tag), true, ShowMode::Delayed);
}

// Below the required level nothing happens and the passport stays open. Otherwise it closes, and
// the tour opens directly if it can be visited from the current location. If not, a player on the
// map is taken to the globe, and the tour opens when that action has finished.
void PassportTabInfoController::DailyTourClickedHandler() {
    if (!_dailyEventManager || !_dailyEventManager->IsReachedRequiredLevel()) return;
    if (HideModal) HideModal();
    if (_dailyEventManager->IsDailyTourAvailableForVisitFromCurrentLocation())
        return ShowDailyTour(std::string(PassportManager::PassportTag));
    if (!_screensManager || _screensManager->GetCurrentScreenType() != ScreenType::MapScreen || !_context) return;
    ShowScreenAction().Execute(*_context, ActionParams{{"screen", "globe"}}).Then(this, [this] { ShowDailyTour(""); });
}

// Without a network the no-connection modal appears and the passport stays as it is. The close
// handler is connected before the dialog is shown, and the passport is hidden only once there is a
// dialog to take its place.
void PassportTabInfoController::ChangeNameClickedHandler() {
    if (_networkStatus && !_networkStatus->IsNetworkReachable()) return _genericModalFactory->ShowNoConnectionModal();
    const auto dialog = _modalsBuilder->CreateModalView<ChangeNameModalController>(ModalsType::ChangeName);
    if (!dialog) return;
    _changeNameController = dialog.Get();
    dialog->OnClose.RemoveAll(this);
    dialog->OnClose.Add(this, &PassportTabInfoController::ChangeNameModalCloseHandler);
    dialog->ShowModal(ShowMode::Delayed, std::string(PassportManager::PassportTag));
    if (HideModal) HideModal();
}

// Takes itself off the dialog before going back, so that one closing brings the passport back
// once. With no modal to return to it stops after that.
void PassportTabInfoController::ChangeNameModalCloseHandler() {
    if (_changeNameController) _changeNameController->OnClose.RemoveAll(this);
    _changeNameController = nullptr;
    if (!Modal) return;
    // Back to the player's own page.
    Modal->Setup(PassportTab::Info);
    Modal->ShowModal(ShowMode::Delayed);
}

// Flips to the last entry of the unlocked list. With no city unlocked the tap does nothing.
void PassportTabInfoController::CitiesExploredClickedHandler() {
    const auto& unlocked = _locationManager->GetListOfUnlockedLocations();
    if (!unlocked.empty()) Modal->FlipDownToCity(unlocked.back());
}

// Flips to the first unlocked city that is not completed, or to the last unlocked one if there is
// none. With Rome completed and Oslo and Lima open, in this order, it goes to Oslo. A uid without
// a location object is passed over in the search.
void PassportTabInfoController::CitiesCompletedClickedHandler() {
    const auto unlocked = _locationManager->GetListOfUnlockedLocations();
    if (unlocked.empty()) return;
    const auto open = std::ranges::find_if(unlocked, [this](const std::string& uid) {
        const auto city = _locationManager->GetLocationByUid(uid);
        return city && !city->IsCompleted();
    });
    Modal->FlipDownToCity(open == unlocked.end() ? unlocked.back() : *open);
}

void PassportTabInfoController::CityItemClickedHandler(const std::string& locationUid) {
    Modal->FlipDownToCity(locationUid);
}

void BgStateData::Describe(TypeBuilder<BgStateData>& type) {
    QFN_MEMBERS(BgState, ObjectsToActivate);
    type.Optional({"ObjectsToActivate"});
}

void PassportFullscreenStampPanel::Describe(TypeBuilder<PassportFullscreenStampPanel>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(CloseButton, Bg, WanderfeedButton, CollectRewardButton, FullscreenImage, FullscreenAnimatedForeground,
                AnimatorRef, TitleText, HandwritingSubtitleText, HandwritingAuthorText, ProgressText,
                StarCompletedDateTexts, StarsActivationStates, AllStates, _speechBubbleTriggers, ProgressFill,
                CompleteProgressState, ProgressBarAnimationDuration, ProgressBarAnimationStartDelay, _showSfxUid);
    type.Optional({"HandwritingSubtitleText", "HandwritingAuthorText", "FullscreenImage",
                   "FullscreenAnimatedForeground", "_speechBubbleTriggers"});
    type.NeedsStates("AnimatorRef", {"CompleteProgress"});
}

// Setup calls this too, so the buttons work even if Setup comes before the panel's own start;
// Replace keeps the second run from doubling the actions. The lambdas read the callbacks at the
// time of the tap, so a later Setup or Cleanup takes effect at once.
void PassportFullscreenStampPanel::OnStart() {
    Replace(CloseButton, this, [this] { Hide(); });
    Replace(Bg, this, [this] { Hide(); });
    Replace(WanderfeedButton, this, [this] {
        if (_onWanderfeedClick) _onWanderfeedClick();
    });
    Replace(CollectRewardButton, this, [this] {
        if (_onCollectClick) _onCollectClick();
    });
}

// Has to run before Setup, which uses the passport manager without a check. The executor may be
// null, and SetupProgress then starts its wait on the panel itself. A bubble trigger that already
// has a target keeps it.
void PassportFullscreenStampPanel::Init(PassportManager& passportManager, ICoroutineExecutor* coroutineExecutor,
                                        SpeechBubbleActivator* speechBubble) {
    _passportManager = &passportManager;
    _coroutineExecutor = coroutineExecutor;
    for (const auto& trigger : _speechBubbleTriggers) {
        if (trigger && !trigger->Target) trigger->Target = speechBubble;
    }
}

std::string PassportFullscreenStampPanel::FormatStarDate(int unixSeconds, std::string_view languageCode) {
    return FormatDateAsUsual(FromUnixTimeSecondsUtc(unixSeconds), "yMMMd", languageCode);
}

// Fills the panel for one event and starts its progress bar. The size of timeStamps is taken as
// the completed count, from which the stars, the dates and the progress follow.
void PassportFullscreenStampPanel::Setup(const std::string& gameEventUid, const std::string& pictureName,
                                         const std::string& compositionName, std::optional<League> bestLeague,
                                         const std::string& title, const std::string& subtitle,
                                         const std::string& author, bool allowWanderfeedButton,
                                         const std::vector<int>& timeStamps, std::function<void()> onWanderfeedClick,
                                         std::function<void()> onCollectClick) {
    OnStart();
    _gameEventUid = gameEventUid;
    if (FullscreenImage) FullscreenImage->Show(pictureName);
    // An event without a moving picture shows its still one alone.
    if (FullscreenAnimatedForeground && FindAsset<Template>(compositionName)) {
        FullscreenAnimatedForeground->Show(compositionName, [bestLeague](Node& composition) {
            // Without a league the composition keeps the look of its template.
            if (!bestLeague) return;
            if (auto* look = composition.GetInChildren<ILeagueViewApplier>(true)) look->Apply(*bestLeague);
        });
    }
    _allowWanderfeedButton = allowWanderfeedButton;
    _onWanderfeedClick = std::move(onWanderfeedClick);
    _onCollectClick = std::move(onCollectClick);
    if (TitleText) TitleText->SetText(title);
    if (HandwritingSubtitleText) HandwritingSubtitleText->SetText(subtitle);
    if (HandwritingAuthorText) HandwritingAuthorText->SetText(author);
    const int count = static_cast<int>(timeStamps.size());
    const int stars = static_cast<int>(_passportManager->CompletedCountToStarIndex(count, gameEventUid));
    for (int star = static_cast<int>(StarCompletedDateTexts.size()); star >= 1; --star) {
        const Ref<Text>& text = StarCompletedDateTexts[star - 1];
        if (!text) continue;
        // A star's date is that of the completion which reached its goal: with a goal of 3 it is
        // timeStamps[2]. The lower limit of 1 keeps the index from becoming -1, and the test of
        // count against goal keeps it inside the list.
        const int goal = std::max(1, _passportManager->GoalToAchieve(gameEventUid, PassportStarIndex(star)));
        const bool reached = stars >= star && count >= goal;
        text->GetNode().SetActive(reached);
        if (!reached) continue;
        const std::string date = FormatStarDate(timeStamps[goal - 1], LanguageHelper::GetISOCodeFromSystemLanguageEx());
        // A text of the template's own takes the date as its argument.
        auto* localized = text->GetNode().Get<LocalizedTextPro>();
        if (localized && !localized->GetTextId().empty()) {
            localized->FormatSetArgs({date});
        } else {
            text->SetText(date);
        }
    }
    for (const auto& node : AllStates) Toggle(node, false);
    // The star index picks the entry directly, so entry 0 is the look without a star. An index
    // outside the list leaves the states switched off by the loop above.
    if (stars >= 0 && stars < std::ssize(StarsActivationStates)) {
        const BgStateData& state = StarsActivationStates[stars];
        Toggle(state.BgState, true);
        for (const auto& node : state.ObjectsToActivate) Toggle(node, true);
    }
    SetupProgress(gameEventUid, count, true);
}

// Starts from the count the player saw last time, marks the present one as seen and moves the bar
// from the old to the new. If nothing has changed it goes straight to the buttons.
void PassportFullscreenStampPanel::SetupProgress(const std::string& gameEventUid, int count, bool animate) {
    const int goal = _passportManager->GoalToAchieve(gameEventUid, PassportStarIndex::Star3);
    // Read before the next line marks the current count as seen; the other way round there would
    // be no difference left to animate. The cap makes an event seen at 7 with a goal of 5 start at
    // "5/5".
    const int last = std::min(_passportManager->GetGameEventLastSeenCompletedCount(gameEventUid), goal);
    _passportManager->MarkGameEventCurrentCompletedCountSeen(gameEventUid);
    if (ProgressFill) ProgressFill->fillAmount = goal > 0 ? static_cast<float>(last) / goal : 0;
    if (ProgressText) ProgressText->SetText(fmt::format("{}/{}", last, goal));
    // A run from an earlier Setup may still be waiting or moving the bar, and would write into the
    // same widgets, so both routines stop first.
    _progress.Stop();
    _waiting.Stop();
    // There is nothing to run when no animation is wanted, when the bar was already seen full or
    // when the count has not grown. With 2 seen, 4 completed and a goal of 5 the animation goes
    // ahead.
    if (!animate || last >= goal || last >= count) return ShowButtons(gameEventUid, count, goal);
    // The bar runs once the panel is on screen, which it may not be yet.
    if (_coroutineExecutor) {
        _waiting = _coroutineExecutor->StartCoroutine(this, WaitUntilShown(last, count, goal));
    } else {
        _waiting = StartRoutine(WaitUntilShown(last, count, goal));
    }
}

// Starts the bar once the panel is active in the tree. After more than 3 seconds of waiting it
// gives up, and the bar stays at the count seen last.
Routine PassportFullscreenStampPanel::WaitUntilShown(int last, int count, int goal) {
    for (float waited = 0; !GetNode().IsActiveInTree(); waited += Time::Delta()) {
        if (waited > 3) co_return;
        co_await NextFrame();
    }
    _progress = StartRoutine(AnimateProgress(last, count, goal));
}

// Full progress offers the reward until it is collected, and after that the feed button if Setup
// allowed it. The bar is shown through its parent node, and only while the progress is not full.
void PassportFullscreenStampPanel::ShowButtons(const std::string& gameEventUid, int count, int goal) {
    const bool full = count >= goal;
    const bool collected = _passportManager->IsFullProgressRewardCollected(gameEventUid);
    if (CollectRewardButton) CollectRewardButton->GetNode().SetActive(full && !collected);
    if (WanderfeedButton) WanderfeedButton->GetNode().SetActive(full && collected && _allowWanderfeedButton);
    if (ProgressFill) ProgressFill->GetNode().Parent()->SetActive(!full);
}

// Moves the bar and its text from last to count over ProgressBarAnimationDuration, after a
// starting delay. It hides both buttons and shows the bar's parent, which an earlier ShowButtons
// may have switched off. The caller lets it run only with last below goal, so for counts from 0 up
// the goal it divides by is above 0.
Routine PassportFullscreenStampPanel::AnimateProgress(int last, int count, int goal) {
    Toggle(WanderfeedButton ? Ref<Node>(&WanderfeedButton->GetNode()) : nullptr, false);
    Toggle(CollectRewardButton ? Ref<Node>(&CollectRewardButton->GetNode()) : nullptr, false);
    if (ProgressFill) ProgressFill->GetNode().Parent()->SetActive(true);
    co_await Seconds(ProgressBarAnimationStartDelay);
    const int end = std::min(count, goal);
    for (float elapsed = 0; elapsed < ProgressBarAnimationDuration; elapsed += Time::Delta()) {
        const float share = std::clamp(elapsed / ProgressBarAnimationDuration, 0.f, 1.f);
        // With 2 seen, 4 completed, a goal of 5 and half the time gone, the fill is (2 + 0.5 * 2)
        // / 5, or 0.6, and the text reads "3/5". Neither passes the goal: the fill is cut at 1,
        // and the text runs to end, which is capped.
        if (ProgressFill) ProgressFill->fillAmount = std::min(1.f, (last + share * (count - last)) / goal);
        if (ProgressText) ProgressText->SetText(fmt::format("{}/{}", std::lrint(last + share * (end - last)), goal));
        co_await NextFrame();
    }
    // The loop stops once the duration is reached and may not have drawn the last step, so the end
    // values are set here. With a duration of 0 the loop is skipped and these lines alone give the
    // result.
    if (ProgressFill) ProgressFill->fillAmount = static_cast<float>(end) / goal;
    if (ProgressText) ProgressText->SetText(fmt::format("{}/{}", end, goal));
    if (count >= goal && AnimatorRef) AnimatorRef->Play(CompleteProgressState);
}

void PassportFullscreenStampPanel::Show() {
    GetNode().SetActive(true);
    onShowEvent();
    AudioProxy::PlaySound(_showSfxUid);
}

// The event is raised while the panel is still active, because the events page checks for that
// before it plays the closing animation. A panel that is not active in the tree raises nothing, so
// a second Hide has no effect.
void PassportFullscreenStampPanel::Hide() {
    if (!GetNode().IsActiveInTree()) return;
    onHideEvent();
    GetNode().SetActive(false);
}

void PassportFullscreenStampPanel::OnDisable() {
    if (FullscreenAnimatedForeground) FullscreenAnimatedForeground->Hide();
}

// The routines stop first, so that nothing moves the bar afterwards. Hide does nothing if the page
// has already left the tree, so the node is switched off again at the end; otherwise the panel
// would come back with the page. Dropping the callbacks releases what they had captured.
void PassportFullscreenStampPanel::Cleanup() {
    _progress.Stop();
    _waiting.Stop();
    Hide();
    if (FullscreenImage) FullscreenImage->Hide();
    if (FullscreenAnimatedForeground) FullscreenAnimatedForeground->Clear();
    _onWanderfeedClick = _onCollectClick = nullptr;
    GetNode().SetActive(false);
}

void PassportGameEventStampView::Describe(TypeBuilder<PassportGameEventStampView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_masteryStarObjects, _masteryBackgroundColor, _titleText, _background, _mainImage, _stampButton,
                _completionEventPoiButton, _competitionEventRankButton, _competitionEventRankText, _anim,
                _starFrom0To1Clip, _star1State, _starFrom1To2Clip, _star2State, _starFrom2To3Clip, _star3State,
                _lockedState, _autoSwitchBackgroundState, _autoSwitchStarsActiveState, _speechBubbleActiveTrigger,
                _speechBubbleLockedTrigger, PlayStarSpinAndSettleSound);
    type.Optional({"_speechBubbleActiveTrigger", "_speechBubbleLockedTrigger", "_anim"});
    type.NeedsSounds({"Quests_CardSpin"});
}

// Counts on the mastery holding the bits of one level: the tests go from the lowest up and the
// first match wins. No match means 0 stars, which Setup shows as a locked stamp.
int PassportGameEventStampView::StarsOf(PassportEventMasteryState mastery) {
    using enum PassportEventMasteryState;
    const auto has = [mastery](PassportEventMasteryState level) {
        return (mastery & level) != PassportEventMasteryState{};
    };
    return has(Level1) ? 1 : has(Level2) ? 2 : has(Level3) ? 3 : 0;
}

// Picks the animator state: the star's own state if it was visited, or the clip leading to it if
// it was just unlocked. The highest level is tested first, and visited comes before just unlocked
// within a level. With no bit set the stamp is locked.
std::string PassportGameEventStampView::StateOf(PassportEventMasteryState mastery) const {
    using enum PassportEventMasteryState;
    const auto has = [mastery](PassportEventMasteryState level) {
        return (mastery & level) != PassportEventMasteryState{};
    };
    if (has(Level3Visited)) return _star3State;
    if (has(Level3JustUnlocked)) return _starFrom2To3Clip;
    if (has(Level2Visited)) return _star2State;
    if (has(Level2JustUnlocked)) return _starFrom1To2Clip;
    if (has(Level1Visited)) return _star1State;
    if (has(Level1JustUnlocked)) return _starFrom0To1Clip;
    return _lockedState;
}

// A place is written as a number only in the Fire league and from 1 to MAX_RANK_TO_DISPLAY;
// otherwise the text is "?". The place 0 that Setup passes without a ready leaderboard also gives
// "?".
std::string PassportGameEventStampView::RankText(bool leaderboardInitialised, League league, int place) {
    return leaderboardInitialised && league == League::Fire && place >= 1 && place <= MAX_RANK_TO_DISPLAY
               ? std::to_string(place)
               : "?";
}

// Fills a stamp for one event and may run again on a stamp used before, since callbacks, buttons
// and visible parts are set anew. A null gameEvent is accepted: the cast below then gives null,
// and the stamp is treated as one without a competition.
void PassportGameEventStampView::Setup(std::shared_ptr<const Sprite> eventMainSprite,
                                       const std::string& localizedDisplayName, GameEventBase* gameEvent,
                                       IGameEventManager*, PassportEventMasteryState masteryLevel,
                                       SpeechBubbleActivator* speechBubble, std::function<void()> onStampClick,
                                       std::function<void()> onPoiClick, std::function<void()> onRankClick) {
    _onStampClick = std::move(onStampClick);
    _onPoiClick = std::move(onPoiClick);
    _onRankClick = std::move(onRankClick);
    Replace(_stampButton, this, [this] {
        if (_onStampClick) _onStampClick();
    });
    Replace(_completionEventPoiButton, this, [this] {
        if (_onPoiClick) _onPoiClick();
    });
    Replace(_competitionEventRankButton, this, [this] {
        if (_onRankClick) _onRankClick();
    });
    if (_stampButton) _stampButton->SetInteractable(static_cast<int>(masteryLevel) > 1);
    const int stars = StarsOf(masteryLevel);
    if (_titleText) _titleText->SetText(localizedDisplayName);
    if (_mainImage) {
        _mainImage->GetNode().SetActive(true);
        if (eventMainSprite) _mainImage->Show(eventMainSprite);
    }
    // One of the two bubbles is shown: the active one from the first star on, the locked one with
    // no star. Both get the same target, so the tap works in either case.
    for (const auto& [trigger, shown] :
         {std::pair{_speechBubbleActiveTrigger, stars >= 1}, std::pair{_speechBubbleLockedTrigger, stars == 0}}) {
        if (!trigger) continue;
        trigger->Target = speechBubble;
        trigger->GetNode().SetActive(shown);
    }
    const auto* competition = dynamic_cast<const CompetitionGameEvent*>(gameEvent);
    if (competition) {
        const CompetitionEventLeaderboard* board = competition->EventLeaderboard();
        const bool initialised = board && board->IsInitialized();
        const int place = initialised ? board->GetTopSubmittedOwnPlace() : 0;
        if (_competitionEventRankText)
            _competitionEventRankText->SetText(
                RankText(initialised, initialised ? board->CurrentLeague() : League::Stone, place));
        Toggle(_completionEventPoiButton ? Ref<Node>(&_completionEventPoiButton->GetNode()) : nullptr, false);
        Toggle(_competitionEventRankButton ? Ref<Node>(&_competitionEventRankButton->GetNode()) : nullptr,
               competition->IsLaunched());
    } else {
        Toggle(_completionEventPoiButton ? Ref<Node>(&_completionEventPoiButton->GetNode()) : nullptr, true);
        Toggle(_competitionEventRankButton ? Ref<Node>(&_competitionEventRankButton->GetNode()) : nullptr, false);
    }
    if (_background) {
        // The colour follows the number of stars but stops at the last one: with three colours, 3
        // stars use index 2. The test for an empty list matters, because size() - 1 would wrap
        // round to a huge number.
        if (_autoSwitchBackgroundState && !_masteryBackgroundColor.empty())
            _background->color = _masteryBackgroundColor[std::min<size_t>(stars, _masteryBackgroundColor.size() - 1)];
        _background->GetNode().SetActive(true);
    }
    // Star i is on when i is below the count, so 2 stars light the objects 0 and 1.
    if (_autoSwitchStarsActiveState) {
        for (size_t i = 0; i < _masteryStarObjects.size(); ++i)
            Toggle(_masteryStarObjects[i], static_cast<int>(i) < stars);
    }
    const std::string state = StateOf(masteryLevel);
    if (_anim) {
        // An empty state name switches the animator off, so that it is not asked to play a state
        // without a name.
        _anim->SetEnabled(!state.empty());
        if (!state.empty()) _anim->Play(state);
    }
}

void PassportGameEventStampView::PlayStarSpinAndSettleSound() { AudioProxy::PlaySound("Quests_CardSpin"); }

void PassportGameEventStampSlotView::Describe(TypeBuilder<PassportGameEventStampSlotView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_titleText, _speechBubbleButton, _staticParts);
    type.Optional({"_speechBubbleButton"});
}

void PassportGameEventStampSlotView::Setup(const std::string& titleText, SpeechBubbleActivator* speechBubble) {
    if (_titleText) _titleText->SetText(titleText);
    if (_speechBubbleButton) _speechBubbleButton->Target = speechBubble;
}

// Switches the parts and the bubble button. The slot's own node is left as it is.
void PassportGameEventStampSlotView::SetActiveSlotParts(bool active) {
    for (const auto& part : _staticParts) Toggle(part, active);
    if (_speechBubbleButton) _speechBubbleButton->GetNode().SetActive(active);
}

void PassportTabEventsView::Describe(TypeBuilder<PassportTabEventsView>& type) {
    type.Extends<PassportTabView>();
    QFN_MEMBERS(_stampsSlots, _emptySlots, _speechBubble, _fullScreenPanel, _autoDisplayFullScreenDelay);
    type.Optional({"_speechBubble"});
    type.NeedsStates("PageAnimator", {ShowFullscreenPanelAnimState, HideFullscreenPanelAnimState});
}

// A star is new when its level's mask matches but the visited bit is not set. ShowStamp uses this
// to open the full panel by itself.
bool PassportTabEventsView::IsJustUnlockedStar(PassportEventMasteryState state) {
    using enum PassportEventMasteryState;
    for (const auto [pair, visited] :
         {std::pair{Level1, Level1Visited}, {Level2, Level2Visited}, {Level3, Level3Visited}}) {
        if ((state & pair) != PassportEventMasteryState{} && (state & visited) == PassportEventMasteryState{})
            return true;
    }
    return false;
}

void PassportTabEventsView::OnContextInitialized(IContext& context) {
    context.Inject(_localizationManager, _passportManager, _playerManager);
    _gameEventManager = context.TryResolve<IGameEventManager>();
    _resourceProvider = context.TryResolve<GenericResourceProvider>();
    // The panel is given its helpers here, before a stamp can open it, because its Setup relies on
    // the passport manager from Init.
    if (_fullScreenPanel)
        _fullScreenPanel->Init(*_passportManager, context.TryResolve<ICoroutineExecutor>().Get(), _speechBubble.Get());
}

// Gathers the texts, the league and the completion times of an event and opens the full panel with
// them. If the event itself is not found, the panel still opens, without a league and without the
// feed button.
void PassportTabEventsView::ShowFullscreenStamp(const std::string& gameEventUid) {
    if (gameEventUid.empty() || !_fullScreenPanel) return;
    const auto settings = _passportManager->GetGameEventSettings(gameEventUid);
    const auto text = [this](const std::string& id) {
        return id.empty() ? "" : _localizationManager->getLocalizedText(id);
    };
    const GameEventBase* event = _gameEventManager ? _gameEventManager->FindGameEventByUid(gameEventUid) : nullptr;
    const bool hasFeed = event && !event->PoiEntityUid().empty();
    std::optional<League> league;
    if (const auto* competition = dynamic_cast<const CompetitionGameEvent*>(event))
        league = competition->BestReachedLeague();
    _fullScreenPanel->Setup(
        gameEventUid, gameEventUid + std::string(MAIN_IMAGE_ENDING),
        gameEventUid + std::string(FULL_COMPOSITION_ENDING), league, text(settings.FallbackDisplayName),
        text(settings.HandwritingSubtitleLocKey), text(settings.HandwritingAuthorLocKey), hasFeed,
        _playerManager->Player().PassportInfo().GetGameEventCompletedTimeStamps(gameEventUid),
        [this, gameEventUid] { GoToWanderfeedScreen(gameEventUid); },
        [this, gameEventUid] {
            // The panel closes before the signal goes out, so its closing animation starts while
            // the page is still up. The controller's handler hides the passport afterwards.
            _fullScreenPanel->Hide();
            OnCollectRewardClickedEvent(gameEventUid);
        });
    // One panel serves all the stamps, so the old subscriptions go before new ones are added. Both
    // have to be in place before Show, which raises onShowEvent straight away.
    _fullScreenPanel->onShowEvent.RemoveAll(this);
    _fullScreenPanel->onHideEvent.RemoveAll(this);
    _fullScreenPanel->onShowEvent.Add(this, &PassportTabEventsView::TriggerShowFullscreenPanelAnimation);
    _fullScreenPanel->onHideEvent.Add(this, &PassportTabEventsView::TriggerHideFullscreenPanelAnimation);
    _fullScreenPanel->Show();
}

// Pages cannot be flipped while the panel is up; the closing counterpart below allows it again.
void PassportTabEventsView::TriggerShowFullscreenPanelAnimation() {
    CanBeFlipped = false;
    if (PageAnimator) PageAnimator->Play(ShowFullscreenPanelAnimState);
    if (_speechBubble) _speechBubble->Hide();
}

void PassportTabEventsView::TriggerHideFullscreenPanelAnimation() {
    CanBeFlipped = true;
    // A panel that goes with its page leaves the page as it is.
    if (!_fullScreenPanel || !_fullScreenPanel->GetNode().IsActive()) return;
    if (PageAnimator) PageAnimator->Play(HideFullscreenPanelAnimState);
    if (_speechBubble) _speechBubble->Hide();
}

// While one display is waiting, further calls are ignored, so two new stars on a page open one
// panel by themselves and not two in a row.
void PassportTabEventsView::StartAutoDisplayFullscreen(const std::string& gameEventUid) {
    if (!_autoDisplay.IsRunning()) _autoDisplay = StartRoutine(AutoDisplayFullscreen(gameEventUid));
}

void PassportTabEventsView::GoToWanderfeedScreen(const std::string& gameEventUid) {
    if (!gameEventUid.empty()) OnWanderfeedClickedEvent(gameEventUid);
}

// Takes the uid by value, because the routine lives on after the call and a reference could
// dangle. It waits frame by frame and not in one stretch, so that a panel opened by hand ends it
// at once.
Routine PassportTabEventsView::AutoDisplayFullscreen(std::string gameEventUid) {
    for (float timer = 0; timer < _autoDisplayFullScreenDelay; timer += Time::Delta()) {
        co_await NextFrame();
        // The player opened a stamp first.
        if (_fullScreenPanel && _fullScreenPanel->GetNode().IsActiveInTree()) co_return;
    }
    ShowFullscreenStamp(gameEventUid);
}

// The waiting display is stopped first, so that it cannot open the panel on a page that has gone.
// The records live in the controller, and the view lets go of its pointer to them.
void PassportTabEventsView::OnHide() {
    _autoDisplay.Stop();
    if (_fullScreenPanel) _fullScreenPanel->Cleanup();
    _eventsStates = nullptr;
}

// Digits are taken out, so numbered events of one kind share a picture: "Carnival12" gives
// "Carnival_mainbackground_Preview".
std::string PassportTabEventsView::GetPreviewSpriteName(std::string_view gameEventUid) {
    std::string name;
    for (const char letter : gameEventUid) {
        if (!std::isdigit(static_cast<unsigned char>(letter))) name += letter;
    }
    return name + "_mainbackground_Preview";
}

// A slot and a stamp with the same index share one place, so the one goes on as the other goes
// off. The two lists may differ in length, hence a bounds check for each.
void PassportTabEventsView::ShowSlot(size_t index, const std::string& name) {
    if (index < _emptySlots.size() && _emptySlots[index]) {
        _emptySlots[index]->Setup(name, _speechBubble.Get());
        _emptySlots[index]->SetActiveSlotParts(true);
    }
    if (index < _stampsSlots.size() && _stampsSlots[index]) _stampsSlots[index]->GetNode().SetActive(false);
}

// The counterpart of ShowSlot for an event whose picture has loaded. The callbacks keep their own
// copy of the uid, as the record is not theirs. A new star also starts the automatic display.
void PassportTabEventsView::ShowStamp(size_t index, const GameEventPassportSettings& record, const std::string& name,
                                      std::shared_ptr<const Sprite> picture) {
    PassportGameEventStampView* stamp = index < _stampsSlots.size() ? _stampsSlots[index].Get() : nullptr;
    if (!stamp) return;
    const std::string uid = record.GameEventUid;
    stamp->Setup(
        std::move(picture), name, record.GameEvent, _gameEventManager.Get(), record.MasteryLevel, _speechBubble.Get(),
        [this, uid] { ShowFullscreenStamp(uid); }, [this, uid] { GoToWanderfeedScreen(uid); },
        [this, uid] {
            if (HideModal) HideModal();
            if (_gameEventManager) _gameEventManager->ShowEvent(uid, ShowMode::Delayed);
        });
    if (index < _emptySlots.size() && _emptySlots[index]) _emptySlots[index]->SetActiveSlotParts(false);
    stamp->GetNode().SetActive(true);
    if (IsJustUnlockedStar(record.MasteryLevel)) StartAutoDisplayFullscreen(uid);
}

// Lays the page out place by place. Places past the records show the coming-soon text, records
// that cannot have a stamp show a named or coming-soon slot, and the others are filled when their
// picture arrives.
void PassportTabEventsView::OnShow() {
    const std::string comingSoon = _localizationManager->getLocalizedText(COMING_SOON_TEXT);
    const size_t records = _eventsStates ? _eventsStates->size() : 0;
    // Gives this showing a number that the loads below carry along, so that they can tell whether
    // their result is still wanted.
    const int version = ++_shownVersion;
    for (size_t i = 0; i < std::max(_stampsSlots.size(), _emptySlots.size()); ++i) {
        if (i >= records) {
            ShowSlot(i, comingSoon);
            continue;
        }
        const GameEventPassportSettings& record = (*_eventsStates)[i];
        // A mayor event's stamp keeps its configured name.
        const bool ownName = record.GameEvent && record.GameEvent->EventConfig &&
                             record.GameEvent->EventConfig->GameplayType != PBConfig::GameEventGameplayType::Mayor;
        const std::string name = _localizationManager->getLocalizedText(
            ownName ? std::string(record.GameEvent->EventConfig->DisplayName) : record.FallbackDisplayName, true);
        // A record that cannot have a stamp keeps its place on the page: with a name as an empty
        // slot under that name, without one as coming soon.
        if (name.empty() || !record.GameEvent || !_resourceProvider) {
            ShowSlot(i, name.empty() ? comingSoon : name);
            continue;
        }
        // Copied because the record lies in the controller's list, which may be rebuilt or let go
        // of before the picture arrives.
        const GameEventPassportSettings copy = record;
        _resourceProvider->CacheAndLoadAsync<Sprite>(this, GetPreviewSpriteName(record.GameEventUid))
            .Then(this,
                  [this, i, copy, name, version](const std::shared_ptr<const Sprite>& picture) {
                      // A later showing has laid the page out anew.
                      if (version != _shownVersion) return;
                      if (picture) return ShowStamp(i, copy, name, picture);
                      // A load that ends without a picture is treated like a failed one: the place
                      // shows an empty slot with the event's name.
                      ShowSlot(i, name);
                  })
            .Catch(this, [this, i, name, version](const std::exception&) {
                if (version == _shownVersion) ShowSlot(i, name);
            });
    }
    if (_fullScreenPanel) _fullScreenPanel->GetNode().SetActive(false);
    CanBeFlipped = true;
}

void PassportTabEventsController::OnContextInitialized(IContext& context) {
    context.Inject(_playerManager, _passportManager, _notifiers, _modalsManager, _modalsBuilder, _walletManager,
                   _uiWalletManager);
    _gameEventManager = context.TryResolve<IGameEventManager>();
    _context = &context;
}

void PassportTabEventsController::OnHide() {
    if (!InternalView) return;
    InternalView->OnWanderfeedClickedEvent.RemoveAll(this);
    InternalView->OnCollectRewardClickedEvent.RemoveAll(this);
}

// Without the event or its POI entity there is nowhere to go, and the passport stays open.
void PassportTabEventsController::GoToPOIForGameEvent(const std::string& gameEventUid) {
    const GameEventBase* event = _gameEventManager ? _gameEventManager->FindGameEventByUid(gameEventUid) : nullptr;
    if (!event || event->PoiEntityUid().empty()) return;
    if (_context) (void)ShowPOIScreenAction().Execute(*_context, ActionParams{{"entity", event->PoiEntityUid()}});
    if (HideModal) HideModal();
}

// Pays the reward for full progress and shows it in a popup. If the event is not found it stops
// before anything has changed, so neither the mark nor the payment is made.
void PassportTabEventsController::CollectFullProgressReward(const std::string& gameEventUid) {
    if (!_gameEventManager || !_gameEventManager->FindGameEventByUid(gameEventUid)) return;
    if (HideModal) HideModal();
    RewardMap reward;
    // Amounts outside 1 to 999,999 are dropped, so entries of 0 or 1,000,000 are not paid. If
    // nothing is left after that, the fallback reward takes its place.
    for (const auto& [uid, amount] : _passportManager->GetGameEventSettings(gameEventUid).FullProgressReward) {
        if (amount >= 1 && amount <= 999'999) reward[uid] = amount;
    }
    if (reward.empty()) reward = _fallbackFullProgressReward;
    // ShowButtons reads this mark to stop offering the reward. The mark and the payment both come
    // before the popup, so a popup that cannot be created does not cost the player the reward.
    _playerManager->Player().PassportInfo().SetFullProgressRewardCollected(gameEventUid);
    _walletManager->TransactionController().MakeTransaction(
        Transaction()
            .Earn(reward)
            .AddTag("Passport")
            .SetAnalyticsData("passport", "event_full_progress_reward", gameEventUid));
    const auto popup =
        _modalsBuilder->CreateModalView<CurrenciesRewardModalController>(ModalsType::CurrenciesRewardModal);
    if (!popup) return;
    // Shared by the copies of the callback, so that the currencies fly once even if the popup
    // calls back more than once.
    auto flown = std::make_shared<bool>(false);
    Service<IUIWalletManager> walletView = _uiWalletManager;
    popup->SetupInitialParams(reward, "", "", false, [walletView, flown] {
        if (std::exchange(*flown, true) || !walletView) return;
        walletView->VisualizeAllTransactionsWithTag("Passport");
    });
    popup->ShowModal(ShowMode::Delayed, _modalsManager->LastShowedModalTag());
}

// The search starts at 0, so an empty config gives 0, the same as one with a single event at
// position 0.
int PassportTabEventsController::MaxPositionIndex() const {
    int most = 0;
    for (const auto& settings : _passportManager->Config().GameEventsSettings)
        most = std::max(most, settings.PositionIndex);
    return most;
}

// The records are built while a new star is still unvisited, and the visit is marked last. Marked
// first, the star would show as an old one and its panel would not open by itself. The records
// keep the level they were built with, so pictures that arrive after the mark still announce the
// star.
void PassportTabEventsController::OnShow() {
    if (InternalView) {
        OnHide();
        InternalView->OnWanderfeedClickedEvent.Add(this, &PassportTabEventsController::GoToPOIForGameEvent);
        InternalView->OnCollectRewardClickedEvent.Add(this, &PassportTabEventsController::CollectFullProgressReward);
    }
    _notifiers->GetPassportNotifier().ResetNotifier();
    SetupCurrentState(_currentState);
    if (InternalView) InternalView->Setup(_currentState);
    UpdateVisitedState(_currentState);
}

void PassportTabEventsController::SetupCurrentState(std::vector<GameEventPassportSettings>& list) const {
    list.clear();
    // Positions run on from page to page: with 4 slots on a page, page index 1 covers the
    // positions 4 to 7.
    const int min = SLOTS_COUNT * _localPageIndex, max = min + SLOTS_COUNT - 1;
    const auto& settings = _passportManager->Config().GameEventsSettings;
    const auto inPage = [&](const PBConfig::PassportGameEventConfig& event) {
        return event.PositionIndex >= min && event.PositionIndex <= max;
    };
    // The list is as long as the number of events on the page, and an event goes to its position
    // less min. With the positions 0, 1 and 3 there are three entries: entry 2 stays blank and the
    // event at 3 has no place. Of two events at the same position the later one in the config
    // stays.
    list.resize(std::ranges::count_if(settings, inPage));
    const PassportInfo& passport = _playerManager->Player().PassportInfo();
    for (const auto& event : settings) {
        // A place beyond the page's events, after a gap in the positions, is not shown.
        if (!inPage(event) || event.PositionIndex - min >= std::ssize(list)) continue;
        const int count = passport.GetGameEventCompletedCount(event.GameEventUid);
        const int visited = passport.GetLastVisitedStarIndex(event.GameEventUid);
        list[event.PositionIndex - min] = {
            event.GameEventUid, event.FallbackDisplayName,
            _gameEventManager && !event.GameEventUid.empty() ? _gameEventManager->FindGameEventByUid(event.GameEventUid)
                                                             : nullptr,
            _passportManager->CompletedCountToMasteryLevel(count, visited, event.GameEventUid)};
    }
}

// Stores the star that the present count gives, so that the next SetupCurrentState passes it on as
// visited. Entries without a uid, such as those left blank by a gap in the positions, are skipped.
void PassportTabEventsController::UpdateVisitedState(const std::vector<GameEventPassportSettings>& list) const {
    PassportInfo& passport = _playerManager->Player().PassportInfo();
    for (const auto& record : list) {
        if (record.GameEventUid.empty()) continue;
        const int count = passport.GetGameEventCompletedCount(record.GameEventUid);
        passport.SetLastVisitedStarIndex(
            record.GameEventUid,
            static_cast<int>(_passportManager->CompletedCountToStarIndex(count, record.GameEventUid)));
    }
}

}  // namespace QFN
