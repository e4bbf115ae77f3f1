#pragma once

#include "account/player/GameEventTypes.h"
#include "config_tables/QuestTables.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "engine/runtime/Asset.h"
#include "world/passport/PassportModal.h"
#include "world/passport/PassportWonderItem.h"

namespace QFN {

class QuestManager;
class QuestsSorter;
class GenericSpeechBubble;
class UIRewardComponent;
class Image;
class LocalizedTextPro;
class MapPlaceableManager;
class POIManager;
class Animator;
class Template;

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
    /// Plays the overlay of the chosen wonder out; it switches itself off at the end of its animation.
    void HidePoiOverlay();
    /// The end of the overlay's "Hide".
    void OnPoiOverlayHidden();

    Ref<Text> _cityName, _progressText;
    Ref<LocalizedTextPro> _cityGreetingsText;
    Ref<Button> _completeButton, _collectButton, _previewButton, _overlayButton, _discoverButton;
    Ref<Node> _completeButtonHolder, _previewButtonHolder, _lockedCityHolder, _loadingHolder, _poiOverlayHolder;
    Ref<Animator> _poiOverlayAnimator;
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

}  // namespace QFN
